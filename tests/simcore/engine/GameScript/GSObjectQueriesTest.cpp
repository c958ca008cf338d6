#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/basekit/math/vec.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CLevel.h"

namespace {

TEST(GSObjectRayQueries, NonFinitePointsAndMissingLevelAnswerFalse) {
  CLevel level;
  IGSObject script;
  CGSObject engine(&script);
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    vec3 from;
    vec3 to;
  };
  const Case kCases[] = {{"finite", vec3(0, 0, 0), vec3(0, 0, 10)},
                         {"inf_start", vec3(inf, 0, 0), vec3(0, 0, 10)},
                         {"nan_end", vec3(0, 0, 0), vec3(0, nan, 10)}};
  for (bool withLevel : {false, true}) {
    engine.SetLevel(withLevel ? &level : nullptr, false);
    for (const Case& c : kCases) {
      SCOPED_TRACE(c.name);
      EXPECT_FALSE(script.Raytest(0, c.from, c.to, 0, false, nullptr, 0, 0, 0, {}));
    }
  }
  engine.SetLevel(nullptr, false);
}

TEST(GSObjectRayQueries, HitModeFollowsTheQueryFlags) {
  struct Case {
    std::uint32_t flags;
    int mode;
  };
  constexpr Case kCases[] = {{0x0, 0}, {0x20, 1}, {0x8, 2}, {0x28, 3}, {0x17, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(IGSObject::RayHitMode(c.flags), c.mode);
    EXPECT_EQ(IGSObject::RayQueryFlags(c.flags), c.flags | 0x8u);
  }
}

TEST(GSObjectReplicationQueries, UnreplicatedObjectIsOwnedLocallyAndNotReplicated) {
  IGSObject object;
  EXPECT_TRUE(object.GetNetIsOwner());
  EXPECT_TRUE(object.GetNetIsUniqueOwner());
  EXPECT_FALSE(object.IsReplicable());
  EXPECT_FALSE(object.IsReplicationEnabled());
  EXPECT_EQ(object.GetNetOwnerID(), 0xFFFF);
  object.SetIsReplicationEnabled(true);  // nothing to tell without a replication object
  EXPECT_FALSE(object.IsReplicationEnabled());
}

}  // namespace

namespace g6_editor {

// Records the editor notifications it hears.
class G6EditorProbe : public IGSObject {
 public:
  void OnEditorSelect(bool selected, bool second) override {
    ++m_Selects;
    m_Selected = selected;
    m_Second = second;
  }
  void EnableVisualizationEditor(bool on) override { m_Visualisation = on ? 1 : 0; }
  void OnRenderVis(bool selected, const vec3& camera) override {
    ++m_Renders;
    m_RenderSelected = selected;
    m_Camera = camera;
  }
  int m_Selects = 0;
  bool m_Selected = false;
  bool m_Second = true;
  int m_Visualisation = -1;
  int m_Renders = 0;
  bool m_RenderSelected = true;
  vec3 m_Camera;
};

TEST(GSObjectEditorForwarding, SelectionAndVisualisationReachTheScriptHalf) {
  G6EditorProbe script;
  CGSObject engine(&script);
  engine.SelectObjectEditor(true);
  EXPECT_EQ(script.m_Selects, 1);
  EXPECT_TRUE(script.m_Selected);
  EXPECT_FALSE(script.m_Second);
  engine.EnableVisualizationEditor(false);
  EXPECT_EQ(script.m_Visualisation, 0);
  EXPECT_EQ(engine.GetComment(), u"");  // no editor data: no comment
  EXPECT_EQ(script.EditorGetAttributeMarkedToSaveCount(), 0u);
  EXPECT_EQ(script.EditorGetAttributeMarkedToSave(0), nullptr);
}

TEST(GSObjectEditorForwarding, VisualisationRendersOnlyWhenForcedAndNotCarried) {
  G6EditorProbe script;
  CGSObject engine(&script);
  const vec3 camera(1, 2, 3);
  engine.RenderVisualisation(camera);
  EXPECT_EQ(script.m_Renders, 0);
  engine.SetGSOFlags(CGSObject::kGSOVisualisationForced);
  engine.RenderVisualisation(camera);
  ASSERT_EQ(script.m_Renders, 1);
  EXPECT_FALSE(script.m_RenderSelected);
  EXPECT_EQ(script.m_Camera.y, 2.f);

  // Any non-null address stands for a carrying component; it is never dereferenced.
  int marker = 0;
  script.SetProxyComponent(reinterpret_cast<CoIGSObjectProxy*>(&marker));
  engine.RenderVisualisation(camera);
  EXPECT_EQ(script.m_Renders, 1);
  script.SetProxyComponent(nullptr);
}

}  // namespace g6_editor

namespace {

TEST(GSObjectIdentity, AcquiredObjectsTakeTheLevelAndItsModuleIdsInTurn) {
  CLevel level;
  IGSObject owner;
  CGSObject ownerEngine(&owner);
  ownerEngine.SetLevel(&level, false);
  IGSObject first;
  CGSObject firstEngine(&first);
  IGSObject second;
  CGSObject secondEngine(&second);
  owner.AcquireObjectModule(&first);
  owner.AcquireObjectModule(&second);
  EXPECT_EQ(firstEngine.GetLevel(), &level);
  EXPECT_EQ(first.GetID(), 0);
  EXPECT_EQ(second.GetID(), 1);
  EXPECT_EQ(level.FindInIdIndex(1), &secondEngine);
  // The dynamic-ID counter is a separate one.
  EXPECT_EQ(level.NextDynamicId(), 1);

  IGSObject levelLess;
  IGSObject untouched;
  CGSObject untouchedEngine(&untouched);
  levelLess.AcquireObjectModule(&untouched);
  EXPECT_EQ(untouchedEngine.GetLevel(), nullptr);
  owner.AcquireObjectModule(nullptr);

  for (CGSObject* e : {&ownerEngine, &firstEngine, &secondEngine}) e->SetLevel(nullptr, false);
}

TEST(GSObjectIdentity, NameTextAndMillisecondStepWithAndWithoutPartners) {
  IGSObject unpaired;
  EXPECT_STREQ(unpaired.GetNameCStr(), "");
  EXPECT_EQ(unpaired.GetTimeDeltaMiliseconds(), 0.f);
  EXPECT_FALSE(unpaired.IsLevelShutdown());
  EXPECT_EQ(unpaired.FindObjectByID(1), nullptr);

  CLevel level;
  IGSObject script;
  CGSObject engine(&script);
  engine.SetName("door");
  engine.SetLevel(&level, false);
  level.AdvanceTime(0.25f);
  EXPECT_STREQ(script.GetNameCStr(), "door");
  EXPECT_FLOAT_EQ(script.GetTimeDeltaMiliseconds(), 250.f);
  engine.SetLevel(nullptr, false);
}

}  // namespace

namespace {

TEST(GSObjectIdentity, EngineHalfFindsLevelMatesById) {
  CLevel level;
  IGSObject a;
  CGSObject aEngine(&a);
  IGSObject b;
  CGSObject bEngine(&b);
  aEngine.SetLevel(&level, true);
  bEngine.SetLevel(&level, true);
  EXPECT_EQ(aEngine.FindObjectByID(bEngine.GetID()), &b);
  EXPECT_EQ(aEngine.FindObjectByID(999), nullptr);
  CGSObject levelLess(nullptr);
  EXPECT_EQ(levelLess.FindObjectByID(bEngine.GetID()), nullptr);
  aEngine.SetLevel(nullptr, false);
  bEngine.SetLevel(nullptr, false);
}

}  // namespace

namespace {

TEST(GSObjectEditorCopy, PresetsDataOfAGameObjectIsCopied) {
  IGSObject sourceScript;
  CGSObject source(&sourceScript);
  source.SetPresetsData("heavy");
  IGSObject targetScript;
  CGSObject target(&targetScript);
  target.CopyObjectEditor(&source);
  EXPECT_EQ(target.GetPresetsData(), "heavy");
  target.SetPresetsData("kept");
  target.CopyObjectEditor(nullptr);
  target.CopyObjectEditor(&target);
  EXPECT_EQ(target.GetPresetsData(), "kept");
}

}  // namespace
