#include <gtest/gtest.h>

#include <memory>

#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "tests/support/ExpectLog.h"

namespace {

class EsRegistryFakeSystem : public cbs::CSystemBase {
 public:
  EsRegistryFakeSystem() : cbs::CSystemBase(64) {}
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};

int g_EsCreatorACalls = 0;
int g_EsCreatorBCalls = 0;
cbs::CSystemBase* EsCreatorA() {
  ++g_EsCreatorACalls;
  return new EsRegistryFakeSystem();
}
cbs::CSystemBase* EsCreatorB() {
  ++g_EsCreatorBCalls;
  return new EsRegistryFakeSystem();
}
cbs::CSystemBase* EsCreatorNull() { return nullptr; }

class ComponentSystemManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_EsCreatorACalls = 0;
    g_EsCreatorBCalls = 0;
  }
  void TearDown() override {
    for (const auto& e : m_Manager.GetEntries()) delete e.m_System;
  }
  cbs::CComponentSystemManager m_Manager;
};

TEST_F(ComponentSystemManagerTest, SameNameAndCreatorYieldsOneSystemAndCasesDiffer) {
  cbs::CSystemBase* first = m_Manager.Register(&EsCreatorA, "CoThing");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(m_Manager.Register(&EsCreatorA, "CoThing"), first);
  EXPECT_EQ(g_EsCreatorACalls, 1);

  cbs::CSystemBase* other = m_Manager.Register(&EsCreatorA, "cothing");
  EXPECT_NE(other, first);
  EXPECT_EQ(g_EsCreatorACalls, 2);
  EXPECT_EQ(m_Manager.Find("CoThing"), first);
  EXPECT_EQ(m_Manager.Find("cothing"), other);
  EXPECT_EQ(m_Manager.Find("CoThin"), nullptr);
}

TEST_F(ComponentSystemManagerTest, TakenNameWithAnotherCreatorIsFatal) {
  cbs::CSystemBase* first = m_Manager.Register(&EsCreatorA, "CoThing");
  qe::test::FatalThrows fatal;
  EXPECT_THROW(m_Manager.Register(&EsCreatorB, "CoThing"), qe::test::FatalError);
  EXPECT_EQ(g_EsCreatorBCalls, 0);
  EXPECT_EQ(m_Manager.Find("CoThing"), first);
  EXPECT_EQ(m_Manager.GetEntries().size(), 1u);
}

TEST_F(ComponentSystemManagerTest, NullCreatorOrNullSystemIsFatalAndRecordsNothing) {
  qe::test::FatalThrows fatal;
  EXPECT_THROW(m_Manager.Register(&EsCreatorNull, "CoNothing"), qe::test::FatalError);
  EXPECT_THROW(m_Manager.Register(nullptr, "CoNothing"), qe::test::FatalError);
  EXPECT_THROW(m_Manager.Register(&EsCreatorA, nullptr), qe::test::FatalError);
  EXPECT_TRUE(m_Manager.GetEntries().empty());
  EXPECT_EQ(g_EsCreatorACalls, 0);
}

TEST_F(ComponentSystemManagerTest, UnregisterNeedsTheRegisteringCreatorAndKeepsTheEntry) {
  cbs::CSystemBase* system = m_Manager.Register(&EsCreatorA, "CoThing");
  m_Manager.Unregister(&EsCreatorB, system);
  EXPECT_EQ(m_Manager.Find("CoThing"), system);

  m_Manager.Unregister(&EsCreatorA, system);  // destroys the system
  EXPECT_EQ(m_Manager.Find("CoThing"), nullptr);
  ASSERT_EQ(m_Manager.GetEntries().size(), 1u);
  EXPECT_EQ(m_Manager.GetEntries()[0].m_System, nullptr);
  const char* name = nullptr;
  EXPECT_FALSE(m_Manager.TryGetSystemName(system, name));
  // The name stays taken: a later registration finds the cleared entry, creates nothing.
  EXPECT_EQ(m_Manager.Register(&EsCreatorA, "CoThing"), nullptr);
  EXPECT_EQ(g_EsCreatorACalls, 1);
}

class EsCountedSystem : public cbs::CSystemBase {
 public:
  EsCountedSystem() : cbs::CSystemBase(64) {}
  ~EsCountedSystem() override { ++s_Destroyed; }
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
  static int s_Destroyed;
};
int EsCountedSystem::s_Destroyed = 0;
cbs::CSystemBase* EsCountedCreator() { return new EsCountedSystem(); }

TEST_F(ComponentSystemManagerTest, UnregisterDestroysTheSystemOnceWithItsCallManager) {
  EsCountedSystem::s_Destroyed = 0;
  cbs::CSystemBase* system = m_Manager.Register(&EsCountedCreator, "CoCounted");
  ASSERT_NE(system, nullptr);
  system->GetSystemCallManager();  // freed by the system's destructor (the sanitizer build checks)
  m_Manager.Unregister(&EsCreatorA, system);
  EXPECT_EQ(EsCountedSystem::s_Destroyed, 0) << "another creator's unregister leaves it alive";
  m_Manager.Unregister(&EsCountedCreator, system);
  EXPECT_EQ(EsCountedSystem::s_Destroyed, 1);
  // A second unload call finds no entry holding it: nothing is freed twice.
  m_Manager.Unregister(&EsCountedCreator, system);
  EXPECT_EQ(EsCountedSystem::s_Destroyed, 1);
  EXPECT_EQ(m_Manager.Find("CoCounted"), nullptr);
}

TEST(SystemFrameSkip, CanInvokeFrameFollowsIntervalAndOffset) {
  struct Case {
    const char* name;
    std::uint16_t interval, offset;
    unsigned frame;
    bool want;
  };
  constexpr Case kCases[] = {
      {"every_frame", 0, 7, 5, true},         {"i3o1_f2", 3, 1, 2, true},   {"i3o1_f5", 3, 1, 5, true},
      {"i3o1_f8", 3, 1, 8, true},             {"i3o1_f0", 3, 1, 0, false},  {"i3o1_f1", 3, 1, 1, false},
      {"i3o1_f3", 3, 1, 3, false},            {"i3o1_f4", 3, 1, 4, false},  {"wraps_32bit", 2, 1, 0xFFFFFFFFu, true},
      {"wraps_32bit_odd", 3, 2, 0xFFFFFFFFu, false},
  };
  EsRegistryFakeSystem system;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    system.GetFrameDescriptor().m_FrameInterval = c.interval;
    system.GetFrameDescriptor().m_FrameOffset = c.offset;
    EXPECT_EQ(system.CanInvokeFrame(c.frame), c.want);
  }
}

}  // namespace
