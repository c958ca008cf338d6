#pragma once
// cbs::PrefabElement: one component description of a prefab. Each component kind of the
// prefab subsystem derives from it and supplies its id and its class-writer check.
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/math/aabb.h"
#include "simcore/engine/CBS/Core/CPcidPath.h"

class CRTTI;
class CRTTIField;

namespace cbs {

class CComponent;
class Prefab;
class PrefabResolveContext;

class PrefabElement {
 public:
  virtual ~PrefabElement() = default;
  // The element's prefab component id.
  virtual pcid_t GetPcId() const = 0;
  // Class-writer check against another element: a line per difference; never fails.
  virtual kvl::string_base<char> ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                                    const PrefabElement& rhs) const = 0;
  // The text of the value the element itself holds for the named field; false (out
  // untouched) when it holds none. Elements without stored values hold none.
  virtual bool GetFieldValue(kvl::string_const<char>, kvl::string_base<char>&) const { return false; }
  // The box the element stores for its component; EMPTY for kinds that store none.
  virtual aabb GetLocalExtents() const { return aabb::EMPTY; }
  // Whether the element holds a value of its own for the field; false for null.
  virtual bool HasFieldValue(const CRTTIField* field) const;
  // Applies the element's description to a component made from it while its entity resolves
  // the prefab; nothing here (component descriptors override it).
  virtual void SetupComponent(CComponent* component, const PrefabResolveContext& context) const {
    (void)component;
    (void)context;
  }

  // The prefab the element is defined in (set when the prefab lists it); null before that.
  const Prefab* GetPrefab() const { return m_Prefab; }
  void SetPrefab(const Prefab* prefab) { m_Prefab = prefab; }

 private:
  const Prefab* m_Prefab = nullptr;
};

}  // namespace cbs
