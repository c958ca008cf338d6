#include "simcore/engine/GameScript/CGSObject.h"

#include <gtest/gtest.h>

#include <memory>

#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CLevel.h"

namespace {

struct GsoPair {
  GsoPair() : script(new IGSObject()), engine(new CGSObject(script.get())) {}
  ~GsoPair() { engine->SetLevel(nullptr, false); }
  std::unique_ptr<IGSObject> script;
  std::unique_ptr<CGSObject> engine;
};

TEST(GSObjectTest, PairingPointsBothWays) {
  GsoPair p;
  EXPECT_EQ(p.script->ToCGSObject(), p.engine.get());
  EXPECT_EQ(p.engine->ToIGSObject(), p.script.get());
  EXPECT_EQ(p.script->GetEngineRTTIObject(), p.engine.get());
  EXPECT_EQ(p.engine->GetScriptRTTIObject(), p.script.get());
}

TEST(GSObjectTest, AssignedIdsFollowCreationOrderAndIndexMoves) {
  CLevel level;
  GsoPair a, b, c, kept;
  a.engine->SetLevel(&level, true);
  b.engine->SetLevel(&level, true);
  c.engine->SetLevel(&level, true);
  kept.engine->SetID(40);
  kept.engine->SetLevel(&level, false);
  EXPECT_EQ(a.engine->GetID(), 1);
  EXPECT_EQ(b.engine->GetID(), 2);
  EXPECT_EQ(c.engine->GetID(), 3);
  EXPECT_EQ(kept.engine->GetID(), 40);
  EXPECT_EQ(level.FindInIdIndex(40), kept.engine.get());

  b.engine->SetID(7);
  EXPECT_EQ(level.FindInIdIndex(7), b.engine.get());
  EXPECT_EQ(level.FindInIdIndex(2), nullptr);
}

TEST(GSObjectTest, NamesAndClassText) {
  GsoPair p;
  EXPECT_EQ(p.script->GetNameAndClass(), "<:IGSObject>");
  p.script->SetName("door");
  EXPECT_EQ(p.script->GetNameAndClass(), "<door:IGSObject>");
  p.script->SetName(nullptr);
  EXPECT_EQ(p.script->GetName(), "");
}

TEST(GSObjectTest, LifecycleStatesOnlyMoveForward) {
  GsoPair p;
  EXPECT_FALSE(p.engine->IsCreating());
  p.engine->CallOnPreCreate(nullptr);
  EXPECT_TRUE(p.engine->IsCreating());
  p.engine->CallOnCreate(nullptr);
  p.engine->CallOnPostCreate();
  EXPECT_FALSE(p.engine->IsCreating());
  EXPECT_TRUE(p.engine->IsCreated());
  p.engine->CallOnDestroy();
  EXPECT_TRUE(p.engine->IsDestroying());
  p.engine->DestroyObject();
  EXPECT_FALSE(p.engine->IsDestroying());
  EXPECT_TRUE(p.engine->IsDestroyed());
  EXPECT_FALSE(p.script->ISharedObject_IsValid());
}

TEST(GSObjectTest, LevelLessTimeIsZero) {
  GsoPair p;
  EXPECT_EQ(p.script->GetTime(), 0.f);
  EXPECT_EQ(p.script->GetTimeDelta(), 0.f);
}

}  // namespace
