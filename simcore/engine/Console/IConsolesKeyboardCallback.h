#pragma once
// Receives the text of the on-screen keyboard that a console asks for. A base of every
// game-script object; nothing in the engine opens that keyboard yet.

class IConsolesKeyboardCallback {
 public:
  virtual ~IConsolesKeyboardCallback() = default;
  // Called with the entered text; null when the keyboard was cancelled.
  virtual void OnKeyboardText(const char* text) = 0;
};
