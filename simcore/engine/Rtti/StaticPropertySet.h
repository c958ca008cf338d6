#pragma once
// The static property set embedded in every class descriptor. Least form for the
// reflection core (construction, compare report); properties are added by the component
// property subsystem.
#include "platform/basekit/kvl/string.h"

class CRTTI;

namespace cbs::prop {

class IPropertySet {
 public:
  virtual ~IPropertySet() = default;
};

class StaticPropertySet : public IPropertySet {
 public:
  StaticPropertySet() = default;
  ~StaticPropertySet() override = default;
  // Differences from another set as report lines; empty when equal.
  kvl::string_base<char> ClassWriterCompare(const CRTTI*, const CRTTI*, const IPropertySet&) const {
    return kvl::string_base<char>();
  }
};

}  // namespace cbs::prop
