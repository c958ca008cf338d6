#include "simcore/engine/Rtti/EmbeddedObjectFunc.h"

#include <cstring>

#include "platform/basekit/kvl/format.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"

namespace EmbeddedObjectFunc {

kvl::string_base<char> CreateRelativePathPrefix(const cbs::CEntity* entity, const char* fieldName) {
  kvl::string_base<char> prefix;
  if (entity == nullptr || fieldName == nullptr) return prefix;
  const auto* element = dynamic_cast<const cbs::PrefabEntityComponent*>(entity->GetPrefabElement());
  kvl::string_base<char> name(fieldName);
  // Each step moves one nesting level down; prefab data could link elements in a ring, so a
  // walk longer than any real nesting is cut off.
  constexpr int kMaxNesting = 256;
  for (int depth = 0; element != nullptr && depth < kMaxNesting; ++depth) {
    const cbs::Prefab* prefab = element->GetEntityPrefab();
    if (prefab == nullptr) break;
    kvl::string_base<char> ownValue;
    if (element->GetFieldValue(kvl::string_const<char>(name.c_str()), ownValue)) break;
    const unsigned pcid = static_cast<unsigned>(element->GetPcId());
    kvl::vformat_to(prefix, "/~{}", fmt::make_format_args(pcid));
    const cbs::Prefab::SVirtualField* forwarded = nullptr;
    for (const cbs::Prefab::SVirtualField& v : prefab->GetVirtualFields())
      if (std::strcmp(v.virtual_name.c_str(), name.c_str()) == 0) {
        forwarded = &v;
        break;
      }
    if (forwarded == nullptr || forwarded->destinations.empty()) break;
    const cbs::Prefab::SVirtualFieldDestination& next = forwarded->destinations[0];
    element = dynamic_cast<const cbs::PrefabEntityComponent*>(prefab->FindComponent(static_cast<cbs::pcid_t>(next.id)));
    name = kvl::string_base<char>(next.name.c_str());
  }
  return prefix;
}

}  // namespace EmbeddedObjectFunc
