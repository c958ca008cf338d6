#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/Rtti/CRTTI.h"

namespace {

class WalkFakeSystem final : public cbs::CSystemBase {
 public:
  explicit WalkFakeSystem(bool pooled) : CSystemBase(64) {
    if (pooled) cbs::GetComponentsPool().RegisterComponentSystem(*this);
  }
  ~WalkFakeSystem() override { cbs::GetComponentsPool().UnregisterComponentSystem(*this); }
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};

class WalkObject final : public cbs::CComponentBase {
 public:
  explicit WalkObject(cbs::CSystemBase& system) : m_System(system) {}
  cbs::CSystemBase& GetSystem() const override { return m_System; }
  void Activate(bool on) { SetLowLevelActive(on); }
  cbs::CSystemBase& m_System;
};

WalkObject* WalkMake(WalkFakeSystem& system, cbs::WorldIndex world) {
  cbs::detail::Handle handle{};
  void* slot = cbs::GetComponentsPool().AllocateComponent(world, system.GetSystemId(), handle);
  if (slot == nullptr) return nullptr;
  auto* object = ::new (slot) WalkObject(system);
  object->SetPoolHandle(handle);
  return object;
}

// An interface without pool index and two classes below it, as the per-frame dispatch sees them.
TEST(PoolClassWalk, InterfaceWalkVisitsActiveLiveObjectsOfDerivedClassesInOneWorld) {
  CRTTI iface("WalkIface", CLASS_ID_UNREGISTERED, nullptr, nullptr, nullptr, nullptr, true, true, false, 8,
              EMem::MEM_UNKNOWN, false, nullptr);
  CRTTI first("WalkFirst", CLASS_ID_UNREGISTERED, nullptr, &iface, nullptr, nullptr, false, false, false, 64,
              EMem::MEM_UNKNOWN, false, nullptr);
  CRTTI second("WalkSecond", CLASS_ID_UNREGISTERED, nullptr, &iface, nullptr, nullptr, false, false, false, 64,
               EMem::MEM_UNKNOWN, false, nullptr);
  WalkFakeSystem ifaceSystem(false), firstSystem(true), secondSystem(true);
  iface.SetSystem(&ifaceSystem);
  first.SetSystem(&firstSystem);
  second.SetSystem(&secondSystem);

  WalkObject* a = WalkMake(firstSystem, 4);
  WalkObject* inactive = WalkMake(firstSystem, 4);
  WalkObject* b = WalkMake(secondSystem, 4);
  WalkObject* releasedInWalk = WalkMake(secondSystem, 4);
  WalkObject* otherWorld = WalkMake(firstSystem, 5);
  for (WalkObject* o : {a, b, releasedInWalk, otherWorld}) o->Activate(true);
  (void)inactive;

  std::vector<cbs::CComponentBase*> seen;
  cbs::ForEachComponentOfClass(
      [&](cbs::CComponentBase* c) {
        seen.push_back(c);
        if (c == b) cbs::GetComponentsPool().Release(releasedInWalk->GetHandle());
      },
      4, &iface, true, true, true);
  // Child lists are linked at the head: the class registered last comes first.
  const std::vector<cbs::CComponentBase*> want = {b, a};
  EXPECT_EQ(seen, want);

  seen.clear();
  cbs::ForEachComponentOfClass([&](cbs::CComponentBase* c) { seen.push_back(c); }, 64, &iface, true, true, true);
  cbs::ForEachComponentOfClass([&](cbs::CComponentBase* c) { seen.push_back(c); }, 4, &iface, false, true, true);
  EXPECT_TRUE(seen.empty());

  cbs::ComponentsPool& pool = cbs::GetComponentsPool();
  for (WalkObject* o : {a, inactive, b, otherWorld}) pool.Release(o->GetHandle());
  pool.ReleaseDestroyedObjects();
  first.SetSystem(nullptr);
  second.SetSystem(nullptr);
  iface.SetSystem(nullptr);
}

}  // namespace
