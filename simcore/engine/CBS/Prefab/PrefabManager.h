#pragma once
// The process-wide prefab manager, reduced to what the class registry asks of it: a prefab
// descriptor by name. Prefabs are class descriptors made at run time (never registered as
// classes). Loading and parsing prefab documents belong to the prefab subsystem.
#include <cstdint>
#include <cstring>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/CBS/Prefab/PrefabElement.h"
#include "simcore/engine/CBS/Prefab/PrefabInterfaceInfo.h"
#include "simcore/engine/CBS/Prefab/PrefabMessagePipeSet.h"
#include "simcore/engine/CBS/Prefab/PrefabPropertySet.h"
#include "simcore/engine/Rtti/CRTTI.h"

namespace cbs {

class CActor;
class CEntity;
class EntityInterface;
class PrefabEntityComponent;

class Prefab : public CRTTI {
 public:
  // A prefab class named `name` deriving from `base`.
  Prefab(kvl::string_const<char> name, CRTTI* base, EMem::TYPE memCategory) : CRTTI(name, base, memCategory) {}

  // Told when an actor made from this prefab has finished its creation, and when it starts
  // its destruction. Nothing here; game prefab classes may keep track of their actors.
  virtual void OnActorCreated(CActor* /*actor*/) {}
  virtual void OnActorDestroyed(CActor* /*actor*/) {}

  // File extension of prefab documents.
  static constexpr const char* PREFAB_FILE_EXT = ".prefab";
  // The stand-in used when an entity's real prefab could not be found.
  bool IsDefaultPlaceholder() const { return m_IsDefaultPlaceholder; }
  void SetDefaultPlaceholder(bool placeholder) { m_IsDefaultPlaceholder = placeholder; }

  // One target of a prefab-declared virtual field: the component field's name and the
  // component's id.
  struct SVirtualFieldDestination {
    kvl::pstring name;
    std::uint32_t id = 0;
  };
  // A virtual field the prefab declares: its name, its metadata ("Init") text and targets.
  struct SVirtualField {
    kvl::pstring virtual_name;
    kvl::pstring virtual_init;
    kvl::vector<SVirtualFieldDestination> destinations;
  };

  // The prefab's component elements, borrowed from the prefab loader that owns them.
  const kvl::vector<PrefabElement*>& GetPrefabComponents() const { return m_Components; }
  // Lists the element and records this prefab as the one it is defined in; null is ignored.
  void AddPrefabComponent(PrefabElement* element) {
    if (element == nullptr) return;
    element->SetPrefab(this);
    m_Components.push_back(element);
  }
  // The element with that pcid; null when none.
  PrefabElement* FindComponent(pcid_t pcid) const {
    for (PrefabElement* e : m_Components)
      if (e->GetPcId() == pcid) return e;
    return nullptr;
  }
  // Among the elements of exactly class PrefabEntityComponent (derived descriptors place no
  // entity), the one whose preserved path (its own id when that is empty) is the longest
  // prefix of `rest`; the first wins among equally long ones. Null when none is a prefix.
  const PrefabEntityComponent* FindPrefabEntityComponent(CPcidPathView rest) const;
  // The virtual fields the prefab declares, in document order.
  const kvl::vector<SVirtualField>& GetVirtualFields() const { return m_VirtualFields; }
  kvl::vector<SVirtualField>& GetVirtualFields() { return m_VirtualFields; }
  // The message pipes the prefab's interface declares; entities made from it name their
  // added pipes through it.
  const PrefabMessagePipeSet& GetPrefabMessagePipeSet() const { return m_MessagePipeSet; }
  PrefabMessagePipeSet& GetPrefabMessagePipeSet() { return m_MessagePipeSet; }
  // The property descriptions the prefab declares (the class's own property set is CRTTI's).
  const PrefabPropertySet& GetPrefabPropertySet() const { return m_PrefabPropertySet; }

  // The entity interfaces the prefab implements, in document order.
  const kvl::vector<PrefabInterfaceInfo>& GetPrefabInterfaces() const { return m_Interfaces; }
  kvl::vector<PrefabInterfaceInfo>& GetPrefabInterfaces() { return m_Interfaces; }
  // Whether an interface entry has exactly that class; false for null.
  bool ImplementsPrefabInterface(const CRTTI* cls) const {
    if (cls == nullptr) return false;
    for (const PrefabInterfaceInfo& info : m_Interfaces)
      if (info.interface_rtti == cls) return true;
    return false;
  }
  // Finds the interface's entry by its class name and binds it to the entity; false when the
  // prefab has no such entry. Binding the entry's properties, pipes and virtual fields
  // belongs to prefab loading, which this build does not have: an entry binds nothing yet.
  bool LinkInterfaceToEntity(EntityInterface& iface, const CEntity* entity) const;

  // Class flag: entities of this prefab skip the prefab resolution of their components.
  static constexpr std::uint32_t kClassFlagSkipResolvePrefab = 0x20000;

 private:
  bool m_IsDefaultPlaceholder = false;
  PrefabMessagePipeSet m_MessagePipeSet;
  PrefabPropertySet m_PrefabPropertySet;
  kvl::vector<PrefabInterfaceInfo> m_Interfaces;
  kvl::vector<PrefabElement*> m_Components;
  kvl::vector<SVirtualField> m_VirtualFields;
};

class PrefabManager {
 public:
  // The prefab of that exact name; null when none is known. The flag and the out-argument
  // are accepted for the loading variants and not used here.
  Prefab* GetPrefab(kvl::string_const<char> name, bool, bool*) const {
    for (Prefab* p : m_Prefabs)
      if (std::strcmp(p->GetClassNameA(), name.c_str()) == 0) return p;
    return nullptr;
  }
  // Makes a prefab known by name; the caller keeps ownership and removes it before
  // destroying it.
  void AddPrefab(Prefab* prefab) {
    if (prefab) m_Prefabs.push_back(prefab);
  }
  void RemovePrefab(const Prefab* prefab) {
    for (unsigned i = 0; i < m_Prefabs.size(); ++i)
      if (m_Prefabs[i] == prefab) {
        m_Prefabs.remove_at_stable(i);
        return;
      }
  }

  // Start-up: the manager is ready for prefab documents. A second call keeps the prefabs
  // already known. Never fails.
  void Initialize() { m_Initialized = true; }
  // Makes the prefabs that game code implements in C++ known; answers how many it found
  // (none until such prefabs register themselves).
  int DiscoverPrefabsImplementedInCpp() { return 0; }
  bool IsInitialized() const { return m_Initialized; }

 private:
  kvl::vector<Prefab*> m_Prefabs;
  bool m_Initialized = false;
};

// The single prefab manager.
inline PrefabManager& GetPrefabManager() {
  static PrefabManager s_Manager;
  return s_Manager;
}

}  // namespace cbs
