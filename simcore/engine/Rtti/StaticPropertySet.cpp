#include "simcore/engine/Rtti/StaticPropertySet.h"

#include <typeinfo>

#include "platform/basekit/kvl/format.h"
#include "platform/basekit/logger/Assert.h"
#include "simcore/engine/CBS/Prefab/PrefabPropertySet.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace cbs::prop {

namespace {

// Visits the holder's class and then each base GetBaseClass yields for the starting class;
// `visit` answers true to stop.
template <class Visit>
void WalkPropertyClasses(const CRTTIObject* holder, Visit&& visit) {
  const CRTTI* start = holder->GetRTTI();
  for (const CRTTI* cls = start; cls; cls = cls->GetBaseClass(start))
    if (visit(*cls)) return;
}

}  // namespace

void StaticPropertySet::GetProperties(const CRTTIObject* object, PropertyList& result) const {
  if (!object) return;
  const CRTTIObject* holder = object->GetPropertySetRttiObject();
  WalkPropertyClasses(holder, [&](const CRTTI& cls) {
    for (const CRTTIField* field : cls.GetFields()) {
      if (!field->IsProperty()) continue;
      if (IProperty* property = field->GetProperty(holder)) result.push_back(property);
    }
    return false;
  });
}

IProperty* StaticPropertySet::GetProperty(const CRTTIObject* object, const kvl::pstring& name) const {
  if (!object) return nullptr;
  const CRTTIObject* holder = object->GetPropertySetRttiObject();
  IProperty* found = nullptr;
  WalkPropertyClasses(holder, [&](const CRTTI& cls) {
    for (const CRTTIField* field : cls.GetFields()) {
      if (field->IsProperty() && field->GetPName().word() == name.word()) {
        found = field->GetProperty(holder);
        return true;
      }
    }
    return false;
  });
  return found;
}

IProperty* StaticPropertySet::GetProperty(const CRTTIObject* object, const kvl::pstring& name,
                                          std::uint16_t& index) const {
  SC_ASSERT(object);
  const CRTTIObject* holder = object->GetPropertySetRttiObject();
  IProperty* found = nullptr;
  // Names only: a same-named field that is no property ends the search with null, and a
  // stale cached position answers null rather than searching again.
  WalkPropertyClasses(holder, [&](const CRTTI& cls) {
    const auto& fields = cls.GetFields();
    if (index == 0xFFFF) {
      for (std::uint32_t i = 0; i < fields.size(); ++i) {
        if (fields[i]->GetPName().word() == name.word()) {
          index = static_cast<std::uint16_t>(i);
          found = fields[i]->GetProperty(holder);
          return true;
        }
      }
    } else if (index < fields.size() && fields[index]->GetPName().word() == name.word()) {
      found = fields[index]->GetProperty(holder);
      return true;
    }
    return false;
  });
  return found;
}

void StaticPropertySet::OnOwnerDestroyed(CRTTIObject* object, const cbs::PrefabPropertySet* prefabSet) const {
  if (object && prefabSet) prefabSet->OnDestroyPropertySet(object);
}

kvl::string_base<char> StaticPropertySet::ClassWriterCompare(const CRTTI*, const CRTTI*,
                                                             const IPropertySet& rightSet) const {
  kvl::string_base<char> report;
  if (typeid(*this) != typeid(rightSet)) {
    const char* lhsType = typeid(*this).name();
    const char* rhsType = typeid(rightSet).name();
    kvl::vformat_to(report, "Mismatch in type! LHS: {}, RHS {}\n", fmt::make_format_args(lhsType, rhsType));
  }
  if (!dynamic_cast<const StaticPropertySet*>(&rightSet)) {
    const char* className = "StaticPropertySet";
    kvl::vformat_to(report, "RHS is not an instance of {} class\n", fmt::make_format_args(className));
  }
  return report;
}

}  // namespace cbs::prop
