// Animation LOD from the level's current camera, and the "UpdateObject count" counter.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/assetcorekit/IMeshFile.h"
#include "platform/assetmgmtkit/MeshMgr.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "rendercore/Renderer/CBaseCamera.h"
#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Console/CVariable.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Scene/CMesh.h"
#include "simcore/engine/ctrlobj/CModelObject.h"
#include "tests/simcore/engine/ctrlobj/CtrlObjTestSupport.h"

namespace {

// "looker.msh": thresholds (squared) 100, 400, 900, 1600.
void AcRegisterMesh() {
  std::vector<IMeshFile::SNode> nodes(1);
  nodes[0] = {"root", -1, 0, ctrlobj_test::CoTranslation(0, 0, 0), 0x1, 0};
  auto file = std::make_unique<IMeshFile>("looker.msh", std::move(nodes), std::vector<IMeshFile::SSkin>{{"Default", false}});
  for (unsigned i = 0; i < 4; ++i) file->SetVisibilityParam(4 + i, 100.f * static_cast<float>((i + 1) * (i + 1)));
  CMeshMgr::Instance().RegisterMeshFile(std::move(file));
}

class ModelAnimCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    AcRegisterMesh();
    m_Model.SetMeshName("looker.msh");
    m_Model.InitializeMesh();
    m_Model.GetEmbeddedMesh()->SetExtents(extents(vec3(-1, -1, -1), vec3(1, 1, 1)));
    m_Model.SetWorldPos(vec3(0, 0, 20));
    m_Camera.SetFrustumPlanes({vec4(0, 0, 1, 0)});  // looks along +z from the origin
  }
  void TearDown() override { m_Model.SetLevel(nullptr, false); }
  CLevel m_Level;
  CBaseCamera m_Camera;
  CModelObject m_Model{nullptr};
};

TEST_F(ModelAnimCamera, LodComesFromTheLevelsCameraOfTheCallingContext) {
  struct Case {
    const char* name;
    bool inLevel;
    bool logicCamera;
    std::uint8_t forced;
    std::uint8_t want;
  };
  constexpr Case kCases[] = {
      {"no_level", false, false, 0xFF, 3},
      {"level_without_camera", true, false, 0xFF, 3},
      {"logic_camera", true, true, 0xFF, 1},  // D = (20 - sqrt 3)^2 ~ 333.7
      {"forced_wins", true, true, 2, 2},
      {"forced_without_camera", true, false, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    m_Model.SetLevel(c.inLevel ? &m_Level : nullptr, false);
    m_Level.SetCurrentCamera(c.logicCamera ? &m_Camera : nullptr, false);
    m_Model.SetForcedAnimLod(static_cast<char>(c.forced));
    m_Model.AnimCalculateLod();
    EXPECT_EQ(m_Model.AnimGetLod(), c.want);
  }
  // The render copy's camera is not the logic side's.
  m_Model.SetForcedAnimLod(static_cast<char>(0xFF));
  m_Model.SetLevel(&m_Level, false);
  m_Level.SetCurrentCamera(nullptr, false);
  m_Level.SetCurrentCamera(&m_Camera, true);
  m_Model.AnimCalculateLod();
  EXPECT_EQ(m_Model.AnimGetLod(), 3);
}

TEST(LevelCamera, OneCameraPerContextCopy) {
  CLevel level;
  CBaseCamera logic;
  CBaseCamera render;
  level.SetCurrentCamera(&logic, false);
  level.SetCurrentCamera(&render, true);
  const std::uint32_t saved = g_ThreadContextManager.GetThreadContext();
  struct Case {
    std::uint32_t context;
    const CBaseCamera* want;
  };
  const Case kCases[] = {{0, &logic}, {1, &logic}, {2, &render}, {3, &render}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.context);
    g_ThreadContextManager.SetThreadContext(c.context);
    EXPECT_EQ(level.GetCurrentCamera(), c.want);
  }
  g_ThreadContextManager.SetThreadContext(saved);
}

TEST(ModelUpdateObjectCount, EachListUpdateAddsItsEntriesRemovedOnesIncluded) {
  CVariable& counter = CModelObject::GetUpdateObjectCounter();
  EXPECT_EQ(&counter, CEngineConsole::Instance()->FindVariable("Simulation", "UpdateObject count"));
  EXPECT_EQ(&CModelObject::GetUpdateObjectCounter(), &counter);  // registered once
  CLevel level;
  CModelObject a(nullptr);
  CModelObject b(nullptr);
  a.SetLevel(&level, false);
  b.SetLevel(&level, false);
  a.AnimRegisterUpdate();
  b.AnimRegisterUpdate();
  b.AnimUnregisterUpdate();  // leaves a null entry until the next walk
  std::vector<CModelObject*> full;
  std::vector<CModelObject*> updateOnly;
  const int before = static_cast<const int&>(counter);
  CModelObject::UpdateAnimations(level.GetTimeHandlerManager(), 1.f, full, updateOnly);
  EXPECT_EQ(static_cast<const int&>(counter), before + 2);
  CModelObject::UpdateAnimations(level.GetTimeHandlerManager(), 2.f, full, updateOnly);
  EXPECT_EQ(static_cast<const int&>(counter), before + 3);
  a.AnimUnregisterUpdate();
  a.SetLevel(nullptr, false);
  b.SetLevel(nullptr, false);
}

}  // namespace
