#pragma once
// cbs::CComponentBase: base of every component, element and message composer: the world it
// lives in, its owning entity and the creation-phase hooks the entity drives.
#include <cstdint>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/logger/Assert.h"
#include "simcore/engine/CBS/Core/CBaseObject.h"
#include "simcore/engine/CBS/Core/Call.h"
#include "simcore/engine/CBS/Core/Contracts.h"
#include "simcore/engine/CBS/Core/Handle.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/RttiClassMacros.h"

namespace cbs {

class CSystemBase;
class CEntity;
class PrefabElement;
class CComponentBase;
template <class X>
class CSystemWorldData;
template <class X, class WorldData>
class CAbstractSystem;

// The static per-frame method that a class's call table holds for one call kind.
using CallMethod = void (*)(CComponentBase* component);

class CComponentBase : public CBaseObject {
  QE_RTTI_DECLARE_CLASS(cbs::CComponentBase)

 public:
  // The class's system is abstract: it creates nothing, but a method installed in the call
  // table reaches the active pooled objects of every class below.
  using ThisSystem = CAbstractSystem<CComponentBase, CSystemWorldData<CComponentBase>>;
  static ThisSystem& s_System;
  // Registered as "cbs::CComponentBase" on the first call; a failed creation is fatal.
  static ThisSystem& GetSystemInstance();
  // The call-table slot of a call kind; null until something installs a method.
  static CallMethod& GetMethodToCallImpl(Call::TYPE type);

  CComponentBase() = default;
  ~CComponentBase() override = default;

  // The system of the component's class.
  virtual CSystemBase& GetSystem() const = 0;
  virtual bool IsEntity() const { return false; }
  // This object as an entity; null for anything that is not one.
  virtual CEntity* CastToEntity() { return nullptr; }
  virtual const CEntity* CastToEntity() const { return nullptr; }
  // Whether flattening may merge the object into its flattened parent; false unless a class
  // says so (entities do).
  virtual bool AllowsFlattening() const { return false; }
  // Whether flattening must leave the object out altogether; false here.
  virtual bool ForceSkipDuringFlattening() const { return false; }

  // Called once by the code that asked the system for the object (prefab creation, spawners;
  // not the system's Create): registers the object as a user of its class's static pipe set.
  virtual void OnConstructObject(contracts::ApiComponentOnConstructObject = {});
  // Creation phases, run by the owning entity in list order; empty here.
  virtual void OnPreCreate(contracts::ApiComponentOnPreCreate = {}) {}
  virtual void OnResolveHierarchy(contracts::ApiComponentOnResolveHierarchy = {}) {}
  virtual void OnCreate(contracts::ApiComponentOnCreate = {}) {}
  virtual void OnPostCreate(contracts::ApiComponentOnPostCreate = {}) {}
  // Destruction: only the low-level active bit goes here; release adds nothing.
  virtual void OnDestroy(contracts::ApiComponentOnDestroy = {}) { SetLowLevelActive(false); }
  virtual void OnRelease(contracts::ApiComponentOnRelease = {}) {}
  // Called after the owning entity changed; plain components ignore it.
  virtual void OnEntityChanged(CEntity* /*entity*/, bool /*notify*/, contracts::ApiComponentOnEntityChanged = {}) {}

  // The entity holding this object in its lists (for an entity: its parent); null when free.
  CEntity* GetEntity() const { return m_Entity; }
  void SetEntity(CEntity* entity, bool notify) {
    m_Entity = entity;
    OnEntityChanged(entity, notify);
  }

  // The world the component was created in; -1 before its system places it.
  WorldIndex GetWorld() const { return m_World; }
  // Worlds are -1..63; anything else is our own bug.
  void SetWorld(WorldIndex world) {
    SC_ASSERT(world >= -1 && world < 64);
    m_World = static_cast<std::int8_t>(world);
  }

  // The prefab element this object was made from; null for objects made at run time.
  PrefabElement* GetPrefabElement() { return m_PrefabComponent; }
  const PrefabElement* GetPrefabElement() const { return m_PrefabComponent; }
  void SetPrefabComponent(PrefabElement* element) { m_PrefabComponent = element; }

  // Whether the per-frame calls of the object run.
  bool GetLowLevelActive() const { return m_LowLevelActive; }

  // The base description, then "Component of entity:\n" and the entity's description, or,
  // without an entity, "Defined in '<prefab>.prefab'\n" when the prefab element's prefab has
  // a name. Never fails.
  kvl::string_base<char> GetDebugDescription() const override;

  // --- Read-only views of the handle for the editor; `object` is null when there is none.
  using CBaseObject::GetHandle;
  // "{:016X}" of the handle, "<Invalid>" for handle 0, "<None>" without an object.
  static void GetHandle(const CRTTIObject* object, kvl::string_base<char>& out);
  // Handle bits 28-33; 0xFFFFFFFF without an object.
  static void GetWorld(const CRTTIObject* object, std::uint32_t& out);
  // Handle bits 34-43; 0xFFFFFFFF without an object.
  static void GetSystem(const CRTTIObject* object, std::uint32_t& out);
  // Handle bits 44-63; 0 without an object.
  static void GetGeneration(const CRTTIObject* object, std::uint32_t& out);
  // The slot address (bits 0-27 times 16) cut to 32 bits; 0xFFFFFFFF without an object.
  static void GetAddress(const CRTTIObject* object, std::uint32_t& out);

 protected:
  // Also keeps the pool's active bit of a pooled object, which the active-only walks read.
  void SetLowLevelActive(bool active);
  // The same, inlined into the one-pass entity lifecycle, where the out-of-line call cost as
  // much as the update; defined in Detail/LifecycleInline.h, which its callers include.
  [[gnu::always_inline]] inline void SetLowLevelActiveInline(bool active);

 private:
  CEntity* m_Entity = nullptr;
  PrefabElement* m_PrefabComponent = nullptr;
  // One byte: with the component's own small members it leaves room for the "this" output
  // inside the 64-byte pool stride of small components.
  std::int8_t m_World = -1;
  bool m_LowLevelActive = false;
};

}  // namespace cbs
