#include "simcore/engine/Rtti/CRTTIFieldVirtual.h"

#include "platform/basekit/kvl/format.h"
#include "simcore/engine/Rtti/ERTTIType.h"

namespace rtti::detail {

namespace {
// Behaviour flags that must agree between a virtual field and its destinations.
constexpr std::uint32_t kVirtualMatchedFlags = 0xADFCF078u;
}  // namespace

bool CheckVirtualFieldDestination(const CRTTIField& virtualField, const CRTTIField* destination, bool sameClass,
                                  const CRTTIFieldDestinations& list, unsigned subObject,
                                  kvl::string_base<char>* errors) {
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

}  // namespace rtti::detail

#define QE_RTTI_INSTANTIATE_VIRTUAL_VALUE_FIELD(T) template class CRTTIFieldVirtual<T, CRTTIFieldTyped<T>>;
QE_RTTI_FOR_EACH_VALUE_TYPE(QE_RTTI_INSTANTIATE_VIRTUAL_VALUE_FIELD)
#undef QE_RTTI_INSTANTIATE_VIRTUAL_VALUE_FIELD
