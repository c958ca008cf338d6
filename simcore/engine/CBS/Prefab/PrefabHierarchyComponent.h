#pragma once
// cbs::PrefabHierarchyComponent: the prefab description of a hierarchy component: where in
// its entity it hangs (another hierarchy component of the same entity, optionally one element
// of a skeleton there).
#include "platform/basekit/kvl/string.h"
#include "simcore/engine/CBS/Prefab/PrefabXformComponent.h"

namespace cbs {

class PrefabHierarchyComponent : public PrefabXformComponent {
 public:
  pcid_t GetPcId() const override { return m_PcId; }
  kvl::string_base<char> ClassWriterCompare(const CRTTI*, const CRTTI*, const PrefabElement&) const override {
    return kvl::string_base<char>();
  }
  // The prefab id of the parent hierarchy component within the same entity; 0 for none.
  pcid_t GetParentComponent() const { return m_ParentComponent; }
  // The parent skeleton element's name; empty for none.
  const kvl::string_base<char>& GetElementName() const { return m_ElementName; }

  pcid_t m_PcId{};
  pcid_t m_ParentComponent{};
  kvl::string_base<char> m_ElementName;
};

}  // namespace cbs
