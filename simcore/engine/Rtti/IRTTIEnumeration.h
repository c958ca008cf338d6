#pragma once
// The interface of an enumeration registered with the reflection system, in its least form:
// enumeration descriptors read only its name.
class IRTTIEnumeration {
 public:
  virtual ~IRTTIEnumeration() = default;
  // The enumeration's registry name; never null ("" when it has none).
  virtual const char* GetName() const = 0;
};

template <class E>
class IRTTIEnumerationTyped : public IRTTIEnumeration {};
