#pragma once
// A named page of the console that lists variables and other items.

class IEngineConsolePage {
 public:
  // Appends the item unless it is already on the page.
  virtual void AddItem(void* item) = 0;
  virtual ~IEngineConsolePage() = default;
};
