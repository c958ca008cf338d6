#include <gtest/gtest.h>

#include <memory>

#include "simcore/engine/Game/IGame.h"
#include "tests/simcore/engine/ctrlobj/CtrlObjTestSupport.h"

namespace {

using namespace ctrlobj_test;

TEST(ControlObjectCollision, CollisionFlagWords) {
  struct Case {
    const char* name;
    std::uint32_t start;
    int op;  // 0 replace, 1 set, 2 clear
    std::uint32_t arg;
    std::uint32_t want;
  };
  constexpr Case kCases[] = {
      {"replace_group", 0x000FF123, 0, 0x00034000, 0x00034123},
      {"replace_adds_outside_bits", 0x000FF123, 0, 0x00034008, 0x0003412B},
      {"set", 0x1, 1, 0x1000, 0x1001},
      {"clear", 0x1003, 2, 0x1001, 0x2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CoPair o;
    o->ReplaceCollFlags(static_cast<int>(c.start));
    o->ClearCollFlags(static_cast<int>(~c.start));
    ASSERT_EQ(o->GetCollFlags(), c.start);
    if (c.op == 0) o.script->ReplaceCollFlags(c.arg);
    if (c.op == 1) o.script->SetCollFlags(c.arg);
    if (c.op == 2) o.script->ClearCollFlags(c.arg);
    EXPECT_EQ(o->GetCollFlags(), c.want);
  }
  CoPair o;
  o->SetCollFlags(0x1000);
  o->SetCollType(0x1F);
  EXPECT_EQ(o->GetCollFlags(), 0x100Fu);
}

TEST(ControlObjectCollision, SchemeReachesBodiesOnlyOnChange) {
  CoPair o;
  CoBody body;
  o->RegisterPhysics(&body);
  o.script->SetCollisionMask(-1);
  o.script->SetCollisionGroup(1);
  EXPECT_TRUE(body.m_Masks.empty());
  EXPECT_TRUE(body.m_Groups.empty());
  o.script->SetCollisionScheme(CollisionScheme{4, 0xF0});
  EXPECT_EQ(body.m_Groups, (std::vector<long long>{4}));
  EXPECT_EQ(body.m_Masks, (std::vector<long long>{0xF0}));
  EXPECT_EQ(o.script->GetCollisionGroup(), 4);
  EXPECT_EQ(o.script->GetCollisionMask(), 0xF0);
  o.script->SetCollisionCallbackMask(3);
  EXPECT_EQ(o.script->GetCollisionCallbackMask(), 3);
}

TEST(ControlObjectPhysics, RegisterAndUnregister) {
  CoPair o;
  CoBody a("a"), b("b"), c("c");
  o->RegisterPhysics(&a);
  o->RegisterPhysics(&b);
  o->RegisterPhysics(nullptr);
  o->RegisterPhysics(&c);
  o->RegisterPhysics(&b);
  ASSERT_EQ(o->GetPhysicsNum(), 4u);
  o->UnregisterPhysics(&b);
  ASSERT_EQ(o->GetPhysicsNum(), 2u);
  EXPECT_EQ(o->GetPhysics(0), &a);
  EXPECT_EQ(o->GetPhysics(1), &c);
  EXPECT_EQ(o->GetPhysics(o->GetPhysicsNum()), nullptr);
  EXPECT_EQ(o.script->GetPhysics(static_cast<int>(o.script->GetPhysicsNum())), nullptr);
  EXPECT_EQ(o.script->GetPhysics(-1), nullptr);
  EXPECT_FALSE(o->IsPhysicsRegistered(&b));
  EXPECT_EQ(o.script->PhysicsGetClutchInfo(), "ac");
  o.script->PhysicsClutch(vec3(1, 2, 3));
  o.script->PhysicsUnclutch();
  EXPECT_EQ(a.m_Log, "wake;clutch;unclutch;");
  o->SetWorldPos(vec3(1, 0, 0));
  EXPECT_EQ(a.m_Moves, (std::vector<std::uint8_t>{1}));
  o->ReleaseAllAttachedBulletPhysics();
  EXPECT_EQ(o->GetPhysicsNum(), 0u);
  EXPECT_EQ(o.script->PhysicsGetClutchInfo(), "");
}

TEST(ControlObjectPhysics, StepCallbacksAreNotMadeInTheEditor) {
  CoPair o;
  o->CallOnPhysicsStepStart(nullptr, 0.1f);
  o->CallOnPhysicsStepEnd(nullptr, 0.1f);
  EXPECT_EQ(o.script->m_StepCalls, 2);

  IGame editor;
  editor.SetRunMode(IGame::kRunModeEditor);
  IGame* saved = IGame::GetGame();
  IGame::SetGame(&editor);
  o->CallOnPhysicsStepStart(nullptr, 0.1f);
  o->CallOnPhysicsStepPostCollision(nullptr, 0.1f);
  o->CallOnPhysicsStepEnd(nullptr, 0.1f);
  o->CallOnPhysicsSynchroMesh(nullptr, 0.f, 1.f);
  IGame::SetGame(saved);
  EXPECT_EQ(o.script->m_StepCalls, 2);
  EXPECT_EQ(o.script->m_SynchroMeshCalls, 1);
}

}  // namespace
