#pragma once
// The system layers of a component class X (least forms until the entity-component core is
// built): CAbstractSystem keeps X's 64 per-world data slots, binds itself into X's
// descriptor and dispatches X's call table; CSystem adds the pool registration;
// CComponentSystem / CComponentBaseSystem are the final classes that create components.
// A system is owned by its class's system binding (see Rtti/Generated/GeneratedClass.h).
#include <array>
#include <memory>
#include <new>

#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/CBS/Core/CSystemBase.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "platform/basekit/logger/Assert.h"
#include "simcore/engine/Rtti/CRTTI.h"

namespace cbs {

// Per-world data of X's system: the world it was made for. A type may declare its own
// world-data class, constructible from the world index.
template <class X>
class CSystemWorldData {
 public:
  explicit CSystemWorldData(WorldIndex world = -1) : m_World(world) {}
  WorldIndex GetWorldIndex() const { return m_World; }

 private:
  WorldIndex m_World;
};

// Calls `handler(CComponentBase*)` for the pooled objects of `cls` in `world` (slot order,
// full chunks first) and then, depth first in derived-class list order, for those of every
// derived class when `includeDerived`. Classes without a pooled system add none of their
// own. `skipReleased` skips objects released during the walk, `onlyActive` walks only
// objects whose active bit is set. Nothing for a world outside 0..63.
template <class F>
void ForEachComponentOfClass(F&& handler, WorldIndex world, const CRTTI* cls, bool includeDerived, bool skipReleased,
                             bool onlyActive) {
  if (cls == nullptr || world < 0 || world >= kMaxWorlds) return;
  if (const CSystemBase* system = cls->GetSystem(); system != nullptr && !system->IsAbstract()) {
    ComponentPoolEnumerator e = GetComponentsPool().GetEnumerator(
        world, system->GetSystemId(), onlyActive ? kEnumerateActive : kEnumerateAllocated);
    if (skipReleased) {
      e.ForEach([&handler](void* object) {
        auto* component = static_cast<CComponentBase*>(object);
        if (component->GetHandle() != detail::kNullHandle) handler(component);
      });
    } else {
      e.ForEach([&handler](void* object) { handler(static_cast<CComponentBase*>(object)); });
    }
  }
  if (!includeDerived) return;
  for (const CRTTI* child = cls->GetChildClass(); child != nullptr; child = child->GetNextClass())
    ForEachComponentOfClass(handler, world, child, true, skipReleased, onlyActive);
}

template <class X, class WorldData>
class CAbstractSystem : public CSystemBase {
 public:
  CAbstractSystem() : CSystemBase(static_cast<unsigned>(sizeof(X))), m_Class(X::GetSTTI()) { m_Class->SetSystem(this); }
  ~CAbstractSystem() override {
    if (m_Class->GetSystem() == this) m_Class->SetSystem(nullptr);
    for (int w = kMaxWorlds - 1; w >= 0; --w) m_WorldData[w].reset();
  }

  // A system paired with one of its worlds.
  struct CWorldProxy {
    CAbstractSystem* m_System;
    WorldIndex m_World;
  };
  // The pair of this system and `world`; `world` is not checked.
  CWorldProxy operator[](WorldIndex world) { return CWorldProxy{this, world}; }

  // The world's data; null while the world has none (its creation makes it, and systems the
  // pool does not serve, such as abstract ones, never get any) and for a world outside 0..63.
  // Reading never makes data: a lookup from a component of a world already gone must not
  // bring that world's data back.
  WorldData* GetWorldData(WorldIndex world) const {
    if (world < 0 || world >= kMaxWorlds) return nullptr;
    return m_WorldData[world].get();
  }

  // Fresh data for the world (replacing any it had), then OnWorldCreated; nothing for a
  // world outside 0..63.
  void WorldCreated(WorldIndex world) override {
    if (!MakeWorldData(world)) return;
    OnWorldCreated(world);
  }
  // The same without the hook, for editor worlds.
  void EditorWorldCreated(WorldIndex world) { MakeWorldData(world); }
  // OnWorldDestroyed while the data still exists, then the data goes; nothing for a world
  // outside 0..63.
  void WorldDestroyed(WorldIndex world) override {
    if (world < 0 || world >= kMaxWorlds) return;
    OnWorldDestroyed(world);
    std::unique_ptr<WorldData> gone = std::move(m_WorldData[world]);
  }
  virtual void OnWorldCreated(WorldIndex) {}
  virtual void OnWorldDestroyed(WorldIndex) {}
  bool HasWorldData(WorldIndex world) const { return world >= 0 && world < kMaxWorlds && m_WorldData[world]; }

  const CRTTI* GetCallableRTTI() const override { return m_Class; }

  void CallSystemMethods(WorldIndex world, Call::TYPE type) override {
    if (world < 0 || world >= kMaxWorlds || type < 0 || type >= Call::kCount) return;
    CallMethod method = X::GetMethodToCallImpl(type);
    if (method == nullptr) return;
    // Active, live objects of the class and its derived classes, slot order: the snapshot
    // leaves out objects made during the walk, and objects released meanwhile are skipped.
    ForEachComponentOfClass([method](CComponentBase* c) { method(c); }, world, m_Class, true, true, true);
  }

 private:
  bool MakeWorldData(WorldIndex world) {
    if (world < 0 || world >= kMaxWorlds) return false;
    // The new data is built before the old goes; a failed allocation leaves the entry null.
    m_WorldData[world].reset(new (std::nothrow) WorldData(world));
    return true;
  }

  CRTTI* m_Class;
  std::array<std::unique_ptr<WorldData>, kMaxWorlds> m_WorldData;
};

template <class X, class WorldData>
class CSystem : public CAbstractSystem<X, WorldData> {
 public:
  CSystem() { GetComponentsPool().RegisterComponentSystem(*this); }
  ~CSystem() override { GetComponentsPool().UnregisterComponentSystem(*this); }

  // A new X constructed in pool memory of `world`, with its handle; null for a world outside
  // 0..63 or a system without pool index. Creation phases and activation are the caller's.
  X* Create(WorldIndex world) {
    if (world < 0 || world >= kMaxWorlds || this->GetSystemId() == kInvalidSystemIndex) return nullptr;
    ComponentsPool& pool = GetComponentsPool();
    detail::Handle handle = detail::kNullHandle;
    void* slot = pool.AllocateComponent(world, this->GetSystemId(), handle);
    if (slot == nullptr) return nullptr;
    X* component = ::new (slot) X();
    // The pool reads the handle at the slot start: the base must sit at offset 0.
    SC_ASSERT(static_cast<void*>(static_cast<CComponentBase*>(component)) == slot);
    // Stored only now: a store made before construction may be dropped by the compiler.
    component->SetPoolHandle(handle);
    component->SetWorld(world);
    return component;
  }
  CComponentBase* CreateObject(WorldIndex world) override { return Create(world); }

  // Destroys a component this system created at once (no OnRelease, no deferral); nothing
  // for null or an object no longer live in the pool.
  void DestroyComponent(X* component) {
    if (component == nullptr) return;
    ComponentsPool& pool = GetComponentsPool();
    const detail::Handle handle = component->GetHandle();
    if (pool.GetComponentImpl(handle) != component) return;
    pool.DeallocateComponent(handle);
  }
};

template <class X, class WorldData>
class CComponentSystem : public CSystem<X, WorldData> {
 public:
  CComponent* CreateComponent(WorldIndex world) override { return this->Create(world); }
};

template <class X, class WorldData>
class CComponentBaseSystem : public CSystem<X, WorldData> {
 public:
  CComponentBase* CreateComponentBase(WorldIndex world) override { return this->Create(world); }
};

}  // namespace cbs
