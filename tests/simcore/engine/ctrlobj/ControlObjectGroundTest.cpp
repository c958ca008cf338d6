// Ground alignment through the level's ray test, debug boxes of the world extents and the
// pre-render pass of control objects.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "rendercore/Renderer/CBaseCamera.h"
#include "rendercore/Renderer/CRenderer.h"
#include "rendercore/Renderer/SPreRender.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Physics/Bullet/CBulletManager.h"
#include "simcore/engine/Physics/Bullet/SExtCollInfo.h"
#include "tests/simcore/engine/ctrlobj/CtrlObjTestSupport.h"

namespace {

using ctrlobj_test::CoPair;

// A physics environment with one ground whose normal the test sets.
class GrManager : public CBulletManager {
 public:
  int RayTest(std::uint32_t flags, const vec3& from, const vec3& to, SExtCollInfo* info) override {
    m_Flags.push_back(flags);
    m_From = from;
    m_To = to;
    if (!m_Hit) return 0;
    if (info) {
      info->m_HitPosition = to;
      info->m_HitNormal = m_Normal;
    }
    return 1;
  }
  bool m_Hit = true;
  vec3 m_Normal{0.f, 1.f, 0.f};
  std::vector<std::uint32_t> m_Flags;
  vec3 m_From;
  vec3 m_To;
};

void GrExpectOrthonormal(const mtx34& m) {
  const vec3 x = m.get_column(0);
  const vec3 y = m.get_column(1);
  const vec3 z = m.get_column(2);
  EXPECT_NEAR(x.Length(), 1.f, 1e-5f);
  EXPECT_NEAR(y.Length(), 1.f, 1e-5f);
  EXPECT_NEAR(z.Length(), 1.f, 1e-5f);
  EXPECT_NEAR(dot(x, y), 0.f, 1e-5f);
  EXPECT_NEAR(dot(y, z), 0.f, 1e-5f);
  EXPECT_NEAR(dot(x, z), 0.f, 1e-5f);
  EXPECT_VEC3_NEAR(cross(x, y), z, 1e-5f);  // left x up = forward
}

class ControlObjectGround : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Level.SetPhysicsManager(&m_Physics);
    m_Object->SetLevel(&m_Level, false);
  }
  void TearDown() override { m_Object->SetLevel(nullptr, false); }
  GrManager m_Physics;
  CLevel m_Level;
  CoPair m_Object;
};

TEST_F(ControlObjectGround, GroundNormalBecomesTheUpAxis) {
  const float s = std::sqrt(0.5f);
  struct Case {
    const char* name;
    vec3 forward;
    vec3 normal;
    vec3 wantForward;
  };
  const Case kCases[] = {
      {"flat", vec3(0, 0, 1), vec3(0, 1, 0), vec3(0, 0, 1)},
      {"flat_turned", vec3(1, 0, 0), vec3(0, 1, 0), vec3(1, 0, 0)},
      {"slope_under_forward", vec3(0, 0, 1), vec3(0, s, -s), vec3(0, s, s)},
      {"slope_across_forward", vec3(0, 0, 1), vec3(s, s, 0), vec3(0, 0, 1)},
      {"forward_along_normal", vec3(0, 1, 0), vec3(0, 1, 0), vec3(0, 0, 0)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    m_Object->SetWorldPosDir(vec3(3, 7, -2), c.forward);
    m_Physics.m_Normal = c.normal;
    m_Physics.m_Flags.clear();
    m_Object.script->AlignToGround();
    EXPECT_EQ(m_Physics.m_Flags, std::vector<std::uint32_t>{0x4});
    EXPECT_EQ(m_Physics.m_From, vec3(3, 7, -2));
    EXPECT_EQ(m_Physics.m_To, vec3(3, 6, -2));
    const mtx34& m = m_Object->GetWorldXform();
    EXPECT_EQ(m.get_translation(), vec3(3, 7, -2));
    EXPECT_VEC3_NEAR(m.get_column(1), c.normal, 1e-5f);
    GrExpectOrthonormal(m);
    if (c.wantForward.LengthSq() > 0.f) EXPECT_VEC3_NEAR(m.get_column(2), c.wantForward, 1e-5f);
  }
}

TEST_F(ControlObjectGround, NoHitOrNoLevelLeavesTheMatrix) {
  m_Object->SetWorldPosDir(vec3(1, 2, 3), vec3(1, 0, 1));
  const mtx34 before = m_Object->GetWorldXform();
  m_Physics.m_Hit = false;
  m_Object.script->AlignToGround();
  EXPECT_EQ(m_Object->GetWorldXform(), before);
  m_Physics.m_Hit = true;
  m_Physics.m_Normal = vec3(1, 0, 0);
  m_Object->SetLevel(nullptr, false);
  m_Object.script->AlignToGround();
  EXPECT_EQ(m_Object->GetWorldXform(), before);
  ctrlobj_test::CoScript unpaired;
  unpaired.AlignToGround();
}

TEST_F(ControlObjectGround, LevelRayTestReachesOnlyThePhysicsEnvironment) {
  SExtCollInfo info;
  EXPECT_EQ(m_Level.RayTest(0x2, vec3(0, 1, 0), vec3(0, 0, 0), &info), 0);  // lofter geometry: none
  EXPECT_TRUE(m_Physics.m_Flags.empty());
  EXPECT_EQ(m_Level.RayTest(0x1, vec3(0, 1, 0), vec3(0, 0, 0), &info), 1);
  EXPECT_EQ(m_Level.RayTest(0x4, vec3(0, 1, 0), vec3(0, 0, 0), nullptr), 1);
  EXPECT_EQ(m_Physics.m_Flags, (std::vector<std::uint32_t>{0x1, 0x4}));
  EXPECT_EQ(info.m_HitNormal, vec3(0, 1, 0));
  CLevel bare;
  EXPECT_EQ(bare.RayTest(0x5, vec3(0, 1, 0), vec3(0, 0, 0), &info), 0);
}

TEST(ControlObjectDebugBox, WorldExtentsGoToTheRendererWithColourAndFlag) {
  CRenderer renderer;
  CRenderer* const saved = g_pRenderer;
  g_pRenderer = &renderer;
  CoPair o;
  o->SetWorldPos(vec3(5, 0, 0));
  o.script->RenderWorldExtents(vec4(1, 0, 0, 0.5f), true);
  ctrlobj_test::CoScript unpaired;
  unpaired.RenderWorldExtents(vec4(0, 1, 0, 1), false);
  const std::vector<CRenderer::SDebugBox> boxes = renderer.GetDebugBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].m_Box, o->GetExtentsInWorld());
  EXPECT_EQ(boxes[0].m_Colour, vec4(1, 0, 0, 0.5f));
  EXPECT_TRUE(boxes[0].m_Flag);

  // A frame's queue is bounded: drawing every frame without a consumer cannot grow it.
  for (std::size_t i = 0; i < CRenderer::kMaxDebugBoxes + 10; ++i) o.script->RenderWorldExtents(vec4(), false);
  EXPECT_EQ(renderer.GetDebugBoxes().size(), CRenderer::kMaxDebugBoxes);
  renderer.ClearDebugBoxes();
  EXPECT_TRUE(renderer.GetDebugBoxes().empty());

  g_pRenderer = nullptr;
  o.script->RenderWorldExtents(vec4(1, 1, 1, 1), false);  // no renderer: nothing
  g_pRenderer = saved;
}

TEST(ControlObjectAudio, NoEngineHalfOrNoAudioComponentAttachesNothing) {
  ctrlobj_test::CoScript unpaired;
  EXPECT_EQ(unpaired.AttachAudioEvent(kvl::string_base<char>("step"), nullptr, vec3(0, 0, 0)), 0u);
  CoPair o;
  EXPECT_EQ(o.script->AttachAudioEvent(kvl::string_base<char>("step"), nullptr, vec3(0, 1, 0)), 0u);
}

// A script half that records where its visualisation was drawn from.
class GrVisScript : public ctrlobj_test::CoScript {
 public:
  void OnRenderVis(bool, const vec3& camera) override { m_Cameras.push_back(camera); }
  std::vector<vec3> m_Cameras;
};

TEST(ControlObjectPreRender, VisualisationSeesThePassCameraOrTheOrigin) {
  GrVisScript script;
  CControlObject o(&script);
  o.SetGSOFlags(CGSObject::kGSOVisualisationForced);
  CBaseCamera camera;
  camera.SetPosition(vec3(4, 5, 6));
  SPreRender pass;
  pass.m_Camera = &camera;
  o.PreRenderObject(&pass);
  SPreRender noCamera;
  o.PreRenderObject(&noCamera);
  o.PreRenderObject(nullptr);
  EXPECT_EQ(script.m_Cameras, (std::vector<vec3>{vec3(4, 5, 6), vec3(0, 0, 0), vec3(0, 0, 0)}));
  // Outside the editor an object with its rendering switched off still shows it.
  o.EnableRendering(false);
  o.PreRenderObject(&pass);
  EXPECT_EQ(script.m_Cameras.size(), 4u);
}

}  // namespace
