#include "simcore/engine/Rtti/CRTTIFieldVirtual.h"

#include <typeinfo>

#include "platform/basekit/kvl/format.h"
#include "simcore/engine/CBS/Prefab/ClassWriterMismatch.h"
#include "simcore/engine/Rtti/ERTTIType.h"

kvl::string_base<char> CRTTIFieldDestinations::ClassWriterCompare(const CRTTI*, const CRTTI*,
                                                                   const CRTTIFieldDestinations& other) const {
  kvl::string_base<char> report;
  const std::size_t lhsCount = m_Destinations.size();
  const std::size_t rhsCount = other.m_Destinations.size();
  if (lhsCount != rhsCount) kvl::vformat_to(report, "Vector size mismatch in {}\n", fmt::make_format_args("m_Destinations"));
  const std::size_t common = lhsCount < rhsCount ? lhsCount : rhsCount;
  for (std::size_t i = 0; i < common; ++i) {
    const std::size_t before = report.length();
    const Destination& a = m_Destinations[i];
    const Destination& b = other.m_Destinations[i];
    AppendFieldMismatch(report, "field", a.m_Field, b.m_Field);
    if (a.m_Index != b.m_Index) kvl::vformat_to(report, "Mismatch in {}\n", fmt::make_format_args("subobject"));
    if (report.length() != before)
      kvl::vformat_to(report, "Mismatch in {} element {}\n", fmt::make_format_args("m_Destinations", i));
  }
  return report;
}

kvl::string_base<char> CRTTIFieldDestinationsWithRTTI::ClassWriterCompare(
    const CRTTI* lhsClass, const CRTTI* rhsClass, const CRTTIFieldDestinationsWithRTTI& other) const {
  kvl::string_base<char> report = CRTTIFieldDestinations::ClassWriterCompare(lhsClass, rhsClass, other);
  AppendRttiMismatch(report, "m_FieldsRTTI", m_FieldsRTTI, other.m_FieldsRTTI);
  return report;
}

namespace rtti::detail {

bool NotifyFieldChanged(CRTTIObject* sub, const CRTTIField* field, bool flag) {
  return sub && field && sub->OnFieldChanged2(field, flag);
}

namespace {
// Behaviour flags that must agree between a virtual field and its destinations.
constexpr std::uint32_t kVirtualMatchedFlags = 0xADFCF078u;
}  // namespace

bool CheckVirtualFieldDestination(const CRTTIField& virtualField, const CRTTIField* destination, bool sameClass,
                                  const CRTTIFieldDestinations& list, unsigned subObject,
                                  kvl::string_base<char>* errors) {
  return CheckVirtualFieldDestination(virtualField, destination, sameClass, list, subObject, errors, false);
}

bool CheckVirtualFieldDestination(const CRTTIField& virtualField, const CRTTIField* destination, bool sameClass,
                                  const CRTTIFieldDestinations& list, unsigned subObject,
                                  kvl::string_base<char>* errors, bool plainKind) {
  auto report = [errors](const kvl::string_base<char>& line) {
    if (errors) errors->append(line);
  };
  if (destination == nullptr || !sameClass) {
    report(kvl::vformat("Destination field type '{}' is different than virtual field's type '{}'!\n",
                        fmt::make_format_args(destination ? GetRTTITypeName(destination->GetType()) : "unknown",
                                              GetRTTITypeName(virtualField.GetType()))));
    return false;
  }
  bool ok = true;
  const std::uint32_t flagDiff = (destination->GetFlags() ^ virtualField.GetFlags()) & kVirtualMatchedFlags;
  if (flagDiff != 0) {
    report(kvl::vformat("Rtti flags don't match {:#x}!\n", fmt::make_format_args(flagDiff)));
    ok = false;
  }
  if ((virtualField.GetEditFlags() & rtti::editflags::kOverride) == 0) {
    const ERTTIEditFlags editDiff = destination->GetEditFlags() ^ virtualField.GetEditFlags();
    if (editDiff != 0) {
      report(kvl::vformat("Rtti edit flags don't match {:#x}!\n", fmt::make_format_args(editDiff)));
      ok = false;
    }
  }
  if (plainKind) {
    // Plain kinds report the exposure rule whatever the flag tests gave.
    if (list.IsFirstOrTargetFieldExposed(destination)) {
      report(kvl::vformat(
          "Virtual field leading to purely exposed field cannot have more than 1 destination! Dest_field '{}' in "
          "sub_object {}\n",
          fmt::make_format_args(destination->GetName(), subObject)));
      return false;
    }
    return ok;
  }
  if (!ok) return false;
  if (list.IsFirstOrTargetFieldExposed(destination)) {
    report(kvl::vformat(
        "Virtual field '{}' leading to purely exposed field cannot have more than 1 destination! dest_field '{}' in "
        "sub_object {}\n",
        fmt::make_format_args(virtualField.GetName(), destination->GetName(), subObject)));
    return false;
  }
  return true;
}

bool AppendVirtualFieldKindLines(kvl::string_base<char>& report, const CRTTIField& lhs, const CRTTIField& rhs,
                                 bool sameKind, const char* label) {
  if (typeid(lhs) != typeid(rhs)) {
    const char* lhsType = typeid(lhs).name();
    const char* rhsType = typeid(rhs).name();
    kvl::vformat_to(report, "Mismatch in type! LHS: {}, RHS {}\n", fmt::make_format_args(lhsType, rhsType));
  }
  if (!sameKind) kvl::vformat_to(report, "RHS is not an instance of {} class\n", fmt::make_format_args(label));
  return sameKind;
}

}  // namespace rtti::detail

#define QE_RTTI_INSTANTIATE_VIRTUAL_VALUE_FIELD(T) template class CRTTIFieldVirtual<T, CRTTIFieldTyped<T>>;
QE_RTTI_FOR_EACH_VALUE_TYPE(QE_RTTI_INSTANTIATE_VIRTUAL_VALUE_FIELD)
#undef QE_RTTI_INSTANTIATE_VIRTUAL_VALUE_FIELD
