// What control objects tell their level's environment collision trees and physics manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Physics/Bullet/CBulletManager.h"
#include "simcore/engine/Physics/Bullet/CEnvTrees.h"
#include "tests/simcore/engine/ctrlobj/CtrlObjTestSupport.h"

namespace {

using ctrlobj_test::CoBody;
using ctrlobj_test::CoPair;

// Trees that log every notice as one short word.
class EtTrees : public CEnvTrees {
 public:
  void OnCollFlagsChanged(CControlObject*) override { m_Log.push_back("coll"); }
  void UpdateCollisionScheme(CControlObject* o) override {
    m_Log.push_back("scheme");
    m_Scheme = o->GetCollisionScheme();
  }
  void OnControlObjectFlagsChanged(CControlObject*, std::uint32_t oldFlags, std::uint32_t newFlags) override {
    m_Log.push_back("flags");
    m_OldFlags = oldFlags;
    m_NewFlags = newFlags;
  }
  void OnControlObjectMoved(CControlObject*, std::uint8_t moveFlags) override {
    m_Log.push_back("moved" + std::to_string(moveFlags));
  }
  void OnControlObjectActiveChanged(CControlObject*, bool active) override {
    m_Log.push_back(active ? "active" : "inactive");
  }
  void RemoveControlObject(CControlObject*) override { m_Log.push_back("remove"); }
  std::vector<std::string> m_Log;
  CollisionScheme m_Scheme;
  std::uint32_t m_OldFlags = 0;
  std::uint32_t m_NewFlags = 0;
};

class EtManager : public CBulletManager {
 public:
  void ReleasePhysics(CBulletPhysics* body) override { m_Released.push_back(body); }
  std::vector<CBulletPhysics*> m_Released;
};

class ControlObjectEnvTrees : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Physics.SetEnvTrees(&m_Trees);
    m_Level.SetPhysicsManager(&m_Physics);
    m_Object->SetLevel(&m_Level, false);
    m_Trees.m_Log.clear();
  }
  void TearDown() override { m_Object->SetLevel(nullptr, false); }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(m_Trees.m_Log);
    return out;
  }

  EtTrees m_Trees;
  EtManager m_Physics;
  CLevel m_Level;
  CoPair m_Object;
};

using EtLog = std::vector<std::string>;

TEST_F(ControlObjectEnvTrees, CollisionFlagsRefileOnlyWhenTheTreeBitChangesTheRightWay) {
  struct Case {
    const char* name;
    std::uint32_t start;
    char op;  // 's' set, 'c' clear, 'r' replace
    std::uint32_t arg;
    std::uint32_t want;
    bool refiled;
  };
  constexpr Case kCases[] = {
      {"set_new_tree_bit", 0x0, 's', 0x1000, 0x1000, true},
      {"set_present_tree_bit", 0x1000, 's', 0x1000, 0x1000, false},
      {"set_other_bit", 0x1000, 's', 0x20, 0x1020, false},
      {"clear_tree_bit", 0x1020, 'c', 0x1000, 0x20, true},
      {"clear_absent_tree_bit", 0x20, 'c', 0x1000, 0x20, false},
      {"clear_other_bit", 0x1020, 'c', 0x20, 0x1000, false},
      {"replace_adds_tree_bit", 0x000FF123 & ~0x1000u, 'r', 0x00034000 | 0x1000, 0x00035123, true},
      {"replace_drops_tree_bit", 0x000FF123, 'r', 0x00034000, 0x00034123, true},
      {"replace_keeps_tree_bit", 0x1000, 'r', 0x00001000, 0x1000, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    m_Object->ClearCollFlags(-1);
    m_Object->SetCollFlags(static_cast<int>(c.start));
    ASSERT_EQ(m_Object->GetCollFlags(), c.start);
    Take();
    if (c.op == 's') m_Object->SetCollFlags(static_cast<int>(c.arg));
    if (c.op == 'c') m_Object->ClearCollFlags(static_cast<int>(c.arg));
    if (c.op == 'r') m_Object->ReplaceCollFlags(static_cast<int>(c.arg));
    EXPECT_EQ(m_Object->GetCollFlags(), c.want);
    EXPECT_EQ(Take(), c.refiled ? EtLog{"coll"} : EtLog{});
  }
  // The collision type alone never reaches the trees.
  m_Object->SetCollType(3);
  EXPECT_EQ(Take(), EtLog{});
}

TEST_F(ControlObjectEnvTrees, SchemeSettersTellTreesAndBodiesOnlyOnChange) {
  CoBody body;
  m_Object->RegisterPhysics(&body);
  m_Object->SetCollisionMask(-1);  // the current mask
  m_Object->SetCollisionGroup(1);  // the current group
  m_Object->SetCollisionCallbackMask(-1);
  EXPECT_EQ(Take(), EtLog{});
  EXPECT_TRUE(body.m_Masks.empty());

  m_Object->SetCollisionMask(0x30);
  m_Object->SetCollisionGroup(4);
  EXPECT_EQ(Take(), (EtLog{"scheme", "scheme"}));
  EXPECT_EQ(m_Trees.m_Scheme.group, 4);
  EXPECT_EQ(m_Trees.m_Scheme.mask, 0x30);
  EXPECT_EQ(body.m_Masks, std::vector<long long>{0x30});
  EXPECT_EQ(body.m_Groups, std::vector<long long>{4});
  // The callback mask reaches the trees but not the bodies.
  m_Object->SetCollisionCallbackMask(0x7);
  EXPECT_EQ(Take(), EtLog{"scheme"});
  EXPECT_EQ(body.m_Masks.size(), 1u);
  m_Object->UnregisterPhysics(&body);
}

TEST_F(ControlObjectEnvTrees, FlagWordChangesAndMovesReachTheTrees) {
  const std::uint32_t before = m_Object->GetFlags();
  m_Object->SetFlags(before);
  EXPECT_EQ(Take(), EtLog{});
  m_Object->SetFlag(COFlags::NOT_STATIC);
  EXPECT_EQ(Take(), EtLog{"flags"});
  EXPECT_EQ(m_Trees.m_OldFlags, before);
  EXPECT_EQ(m_Trees.m_NewFlags, before | COFlags::NOT_STATIC);

  m_Object->SetWorldPos(vec3(1, 2, 3));
  EXPECT_EQ(Take(), EtLog{"moved1"});
  m_Object->OnObjectMoved(0, FOnObjectMovedPropagate::ALL);  // no move at all
  EXPECT_EQ(Take(), EtLog{});
}

TEST_F(ControlObjectEnvTrees, ActiveStateChangesAddAndRemoveOnce) {
  m_Object->SetActiveOnLevel(true);
  m_Object->SetActiveOnLevel(true);
  m_Object->SetActiveOnLevel(false);
  m_Object->SetActiveOnLevel(false);
  EXPECT_EQ(Take(), (EtLog{"active", "inactive"}));
}

TEST_F(ControlObjectEnvTrees, DestroyReleasesBodiesAndLeavesTheTrees) {
  CoBody a("a");
  CoBody b("b");
  m_Object->RegisterPhysics(&a);
  m_Object->RegisterPhysics(&b);
  m_Object->DestroyObject();
  EXPECT_EQ(m_Physics.m_Released, (std::vector<CBulletPhysics*>{&a, &b}));
  EXPECT_EQ(m_Object->GetPhysicsNum(), 0u);
  const EtLog log = Take();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "remove");
}

TEST(ControlObjectEnvTreesAbsent, LevelsWithoutPhysicsManagerTakeNoNotices) {
  CLevel level;
  CoPair o;
  o->SetLevel(&level, false);
  CoBody body;
  o->RegisterPhysics(&body);
  o->SetCollFlags(0x1000);
  o->SetCollisionMask(2);
  o->SetFlag(COFlags::NOT_STATIC);
  o->SetActiveOnLevel(true);
  o->SetWorldPos(vec3(0, 1, 0));
  o->ReleaseAllAttachedBulletPhysics();
  EXPECT_EQ(o->GetPhysicsNum(), 0u);
  EXPECT_EQ(body.m_Masks, std::vector<long long>{2});
  o->SetLevel(nullptr, false);
}

}  // namespace
