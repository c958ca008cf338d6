#pragma once
// The class-writer comparison shared by the virtual field kinds: the plain field report, a
// type mismatch line, then the destination lists compared when both sides are of one class.

#include <typeinfo>

#include "platform/basekit/kvl/format.h"
#include "simcore/engine/Rtti/CRTTIField.h"

namespace rtti::detail {

// `mine` is the caller's own destination list; a right side without that list base is reported.
template <class DestinationList>
kvl::string_base<char> CompareVirtualFieldWith(const CRTTIField& self, const DestinationList& mine,
                                               const CRTTI* lhsClass, const CRTTI* rhsClass, const CRTTIField& other,
                                               const char* className, bool sameClass) {
  kvl::string_base<char> report = self.CRTTIField::ClassWriterCompare(lhsClass, rhsClass, other);
  if (typeid(self) != typeid(other)) {
    const char* lhsType = typeid(self).name();
    const char* rhsType = typeid(other).name();
    kvl::vformat_to(report, "Mismatch in type! LHS: {}, RHS {}\n", fmt::make_format_args(lhsType, rhsType));
  }
  const auto* list = dynamic_cast<const DestinationList*>(&other);
  if (sameClass && list)
    report.append(mine.ClassWriterCompare(lhsClass, rhsClass, *list));
  else
    kvl::vformat_to(report, "RHS is not an instance of {} class\n", fmt::make_format_args(className));
  return report;
}

}  // namespace rtti::detail
