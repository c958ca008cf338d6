#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assetcorekit/IMeshFile.h"
#include "platform/assetmgmtkit/MeshMgr.h"
#include "platform/basekit/fs/FileSystem.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/ctrlobj/CModelObject.h"
#include "simcore/engine/ctrlobj/IMissingMeshReporter.h"
#include "simcore/engine/ctrlobj/IModelObject.h"
#include "tests/simcore/engine/ctrlobj/CtrlObjTestSupport.h"
#include "tests/support/ExpectLog.h"

namespace ctrlobj_report_test {

class MrScript : public IGSObject, public IControlObject, public IModelObject {
 public:
  void SetEngineObject(CGSObject* engine) override {
    IGSObject::SetEngineObject(engine);
    IControlObject::SetEngineObject(engine);
    IModelObject::SetEngineObject(engine);
  }
};

class MrReporter : public IMissingMeshReporter {
 public:
  void ReportMissingMesh(kvl::string_base<char> name) override { m_Names.emplace_back(name.c_str()); }
  std::vector<std::string> m_Names;
};

class MrGame : public IGame {
 public:
  bool SkipsMissingMeshCheck() const override { return m_Skip; }
  bool m_Skip = false;
};

}  // namespace ctrlobj_report_test

namespace {

using ctrlobj_report_test::MrGame;
using ctrlobj_report_test::MrReporter;
using ctrlobj_report_test::MrScript;

void MrRegister(const char* name) {
  std::vector<IMeshFile::SNode> nodes(1);
  nodes[0].m_Name = "root";
  CMeshMgr::Instance().RegisterMeshFile(
      std::make_unique<IMeshFile>(name, std::move(nodes), std::vector<IMeshFile::SSkin>{{"Default", false}}));
}

// Editor game, reporter and a mounted folder holding "present.msh" for one test.
class ModelMeshReport : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Saved = IGame::GetGame();
    m_Game.SetRunMode(IGame::kRunModeEditor);
    IGame::SetGame(&m_Game);
    CModelObject::SetMissingMeshReporter(&m_Reporter);
    m_Mounted = fs::mount(qe::test::TestDataPath("simcore/engine/ctrlobj/data"));
    MrRegister("present.msh");
    MrRegister("unmounted.msh");
    MrRegister(CModelObject::kNoMeshName);
  }
  void TearDown() override {
    if (m_Mounted) fs::unmount(qe::test::TestDataPath("simcore/engine/ctrlobj/data"));
    CModelObject::SetMissingMeshReporter(nullptr);
    IGame::SetGame(m_Saved);
  }
  std::unique_ptr<CModelObject> Load(const char* mesh) {
    auto model = std::make_unique<CModelObject>(&m_Script);
    model->SetMeshName(mesh);
    model->InitializeMesh();
    return model;
  }

  IGame* m_Saved = nullptr;
  MrGame m_Game;
  MrReporter m_Reporter;
  MrScript m_Script;
  bool m_Mounted = false;
};

TEST_F(ModelMeshReport, EditorReportsEachMissingNameOnce) {
  ASSERT_TRUE(m_Mounted);
  struct Case { const char* name; const char* mesh; bool reported; const char* shown; };
  const Case kCases[] = {
      {"loaded_and_on_disk", "present.msh", false, "present.msh"},
      {"loaded_not_on_disk", "unmounted.msh", true, "unmounted.msh"},
      {"not_loadable", "absent.msh", true, "NoMesh.msh"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    m_Reporter.m_Names.clear();
    auto model = Load(c.mesh);
    EXPECT_EQ(m_Reporter.m_Names, c.reported ? std::vector<std::string>{c.mesh} : std::vector<std::string>{});
    ASSERT_NE(model->GetMeshFile(), nullptr);
    EXPECT_NE(model->GetPathName().find(c.shown), std::string::npos);
  }
}

TEST_F(ModelMeshReport, GameMaySwitchTheFileCheckOffAndGamesDoNotReport) {
  m_Game.m_Skip = true;
  auto quiet = Load("unmounted.msh");
  EXPECT_TRUE(m_Reporter.m_Names.empty());
  auto failed = Load("absent.msh");  // a failed load is still reported
  EXPECT_EQ(m_Reporter.m_Names, std::vector<std::string>{"absent.msh"});

  m_Reporter.m_Names.clear();
  m_Game.SetRunMode(0);
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Warning, 1);  // the failed load only
    auto game = Load("absent.msh");
    EXPECT_EQ(game->GetMeshFile(), nullptr);
  }
  EXPECT_TRUE(m_Reporter.m_Names.empty());
}

TEST_F(ModelMeshReport, WithoutReporterAWarningIsLogged) {
  CModelObject::SetMissingMeshReporter(nullptr);
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Warning, 1);
  auto model = Load("unmounted.msh");
}

TEST(ModelDefaultMesh, DefaultFileStandsInForMissingOnes) {
  MrRegister("fallback.msh");
  MrRegister("real.msh");
  ASSERT_TRUE(CMeshMgr::Instance().SetDefaultMeshFile("fallback.msh"));
  MrScript a;
  MrScript b;
  {
    CModelObject missing(&a);
    missing.SetMeshName("nowhere.msh");
    missing.InitializeMesh();
    CModelObject real(&b);
    real.SetMeshName("real.msh");
    real.InitializeMesh();
    EXPECT_TRUE(a.IsDefaultMeshLoaded());
    EXPECT_FALSE(b.IsDefaultMeshLoaded());
    EXPECT_FALSE(IModelObject::MeshExist("nowhere.msh"));
    std::vector<kvl::string_base<char>> skins;
    IModelObject::CollectMeshSkins("nowhere.msh", false, skins);
    EXPECT_TRUE(skins.empty());
  }
  EXPECT_FALSE(CMeshMgr::Instance().SetDefaultMeshFile("unknown.msh"));
  EXPECT_EQ(CMeshMgr::Instance().GetDefaultMeshFile(), nullptr);
  MrScript unpaired;
  EXPECT_FALSE(unpaired.IsDefaultMeshLoaded());
}

}  // namespace
