#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CBaseObject.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CSystemBase.h"
#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"

namespace {

using cbs::CComponent;
using cbs::CEntity;
namespace FComponent = cbs::FComponent;

class FlagsTestSystem final : public cbs::CSystemBase {
 public:
  FlagsTestSystem() : CSystemBase(0) {}
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};

class PhaseComponent : public CComponent {
 public:
  cbs::CSystemBase& GetSystem() const override {
    static FlagsTestSystem* s_System = new FlagsTestSystem();
    return *s_System;
  }
  void OnPreCreate(cbs::contracts::ApiComponentOnPreCreate tag = {}) override {
    m_Log.push_back("pre");
    CComponent::OnPreCreate(tag);
  }
  void OnResolveHierarchy(cbs::contracts::ApiComponentOnResolveHierarchy tag = {}) override {
    m_Log.push_back("resolve");
    CComponent::OnResolveHierarchy(tag);
  }
  void OnCreate(cbs::contracts::ApiComponentOnCreate tag = {}) override {
    m_Log.push_back("create");
    CComponent::OnCreate(tag);
  }
  void OnPostCreate(cbs::contracts::ApiComponentOnPostCreate tag = {}) override {
    m_Log.push_back("post");
    CComponent::OnPostCreate(tag);
  }
  void OnActivate(cbs::contracts::ApiComponentOnActivate = {}) override { m_Log.push_back("activate"); }
  void OnDeactivate(cbs::contracts::ApiComponentOnDeactivate = {}) override { m_Log.push_back("deactivate"); }
  std::vector<std::string> m_Log;
};

TEST(ComponentFlags, AllAndAnyTests) {
  PhaseComponent c;
  const std::uint32_t flags = c.GetComponentFlags();
  struct Case {
    const char* name;
    std::uint32_t f;
  };
  const Case kCases[] = {{"none", 0u}, {"self_active", FComponent::SELF_ACTIVE},
                         {"pending", FComponent::PENDING_ACTIVATE}, {"all_bits", ~0u},
                         {"self_and_pending", FComponent::SELF_ACTIVE | FComponent::PENDING_ACTIVATE}};
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(c.AllComponentFlagsSet(k.f), (flags & k.f) == k.f);
    EXPECT_EQ(c.AnyComponentFlagSet(k.f), (flags & k.f) != 0);
  }
  EXPECT_TRUE(c.AllComponentFlagsSet(0));  // the empty mask is always complete
  EXPECT_FALSE(c.AnyComponentFlagSet(0));
}

TEST(ComponentFlags, SelfActiveSetterActivatesAndStores) {
  EXPECT_TRUE(CComponent::SetSelfActive(nullptr, true));
  PhaseComponent c;
  c.Activate();
  ASSERT_TRUE(c.IsActive());
  EXPECT_TRUE(CComponent::SetSelfActive(&c, false));
  EXPECT_FALSE(c.IsActive());
  EXPECT_FALSE(c.GetSelfActive());
  EXPECT_TRUE(CComponent::SetSelfActive(&c, true));
  EXPECT_TRUE(c.IsActive());
  EXPECT_TRUE(c.GetSelfActive());
  EXPECT_EQ(c.m_Log, (std::vector<std::string>{"activate", "deactivate", "activate"}));
}

TEST(ComponentFlags, SelfInactiveComponentWaitsForTheSetterAfterCreation) {
  CEntity entity;
  PhaseComponent c;
  entity.AddComponent(&c);
  CComponent::SetSelfActive(&c, false);
  entity.Initialize(true);
  EXPECT_FALSE(c.IsActive());
  EXPECT_EQ(std::count(c.m_Log.begin(), c.m_Log.end(), "activate"), 0);
  CComponent::SetSelfActive(&c, true);
  EXPECT_TRUE(c.IsActive());
  EXPECT_EQ(c.m_Log.back(), "activate");
  entity.RemoveComponent(&c);
}

TEST(ComponentFlags, MakeFullyInitializedRunsThePhasesInOrder) {
  PhaseComponent c;
  c.MakeFullyInitialized({});
  // A component without an entity activates as soon as its pre-creation allows it.
  std::vector<std::string> phases;
  std::copy_if(c.m_Log.begin(), c.m_Log.end(), std::back_inserter(phases),
               [](const std::string& s) { return s != "activate"; });
  EXPECT_EQ(phases, (std::vector<std::string>{"pre", "resolve", "create", "post"}));
  EXPECT_EQ(std::count(c.m_Log.begin(), c.m_Log.end(), "activate"), 1);
  EXPECT_TRUE(c.IsActive());
  EXPECT_TRUE(c.IsCreated());
}

// Appends its number to a shared log when run; counts deletions.
struct NumberedCall final : CEntity::ICall {
  NumberedCall(int n, std::vector<int>& log, int& deleted) : m_N(n), m_Log(log), m_Deleted(deleted) {}
  ~NumberedCall() override { ++m_Deleted; }
  void Invoke() override { m_Log.push_back(m_N); }
  int m_N;
  std::vector<int>& m_Log;
  int& m_Deleted;
};

TEST(ComponentFlags, CallReversedRunsOldestFirstAndFreesEach) {
  struct Case {
    const char* name;
    int count;
  };
  const Case kCases[] = {{"none", 0}, {"one", 1}, {"three", 3}, {"long_chain", 100000}};
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    std::vector<int> log;
    int deleted = 0;
    CEntity::ICall* head = nullptr;  // newest at the head, as queued
    for (int i = 0; i < k.count; ++i) {
      auto* call = new NumberedCall(i, log, deleted);
      call->m_Next = head;
      head = call;
    }
    CEntity::CallReversed(head);
    ASSERT_EQ(static_cast<int>(log.size()), k.count);
    for (int i = 0; i < k.count; ++i) ASSERT_EQ(log[i], i);
    EXPECT_EQ(deleted, k.count);
  }
}

TEST(ComponentFlags, InvalidateHandleRetiresOldCopies) {
  g_ThreadContextManager.Synchronize();
  CoHierarchy* h = CoHierarchy::Create(3);
  ASSERT_NE(h, nullptr);
  const cbs::CPointer<CoHierarchy> old(h);
  const cbs::detail::Handle before = h->GetHandle();
  h->InvalidateHandle({});
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_EQ(cbs::CPointer<CoHierarchy>(h).Get(), h);
  EXPECT_EQ(cbs::detail::HandleGeneration(h->GetHandle()), cbs::detail::HandleGeneration(before) + 1);
  EXPECT_EQ(h->GetHandle() & (cbs::detail::kHandleGenerationStep - 1), before & (cbs::detail::kHandleGenerationStep - 1));
  CoHierarchy::GetSystemInstance().Release(h->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();

  PhaseComponent outside;  // not pooled: nothing to renew
  outside.InvalidateHandle({});
  EXPECT_EQ(outside.GetHandle(), cbs::detail::kNullHandle);
  g_ThreadContextManager.Synchronize();
}

TEST(ComponentFlags, LevelLookupsOutsideTheTableAreNull) {
  for (cbs::WorldIndex world : {-1, 0, 63, 64, 1000}) {
    SCOPED_TRACE(world);
    EXPECT_EQ(cbs::GetCLevel(world), nullptr);  // no game runs in this binary
    EXPECT_EQ(cbs::GetILevel(world), nullptr);
  }
  PhaseComponent c;
  EXPECT_EQ(c.GetCLevel(), nullptr);
  EXPECT_EQ(c.GetILevel(), nullptr);
}

}  // namespace
