#pragma once
// The root interface of engine objects that class descriptors create (CRTTI::CreateObject).

class IObject {
 public:
  virtual ~IObject() = default;
};
