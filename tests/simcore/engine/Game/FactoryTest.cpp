#include "simcore/engine/Game/CFactoryBind.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/EngineExports.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "tests/support/ExpectLog.h"

namespace factory_test {

// A plain game object that counts its notifications.
class FtProbe : public IGSObject {
  QE_RTTI_DECLARE_CLASS(FtProbe)

 public:
  void OnPreCreate(IGSObject*) override {
    ++s_PreCreates;
    s_PresetsAtPreCreate = GetPresetsDataStr();
  }
  void OnPreDestroy() override { ++s_PreDestroys; }
  void OnDestroy() override {
    ++s_Destroys;
    IGSObject::OnDestroy();
  }
  static inline int s_PreCreates = 0;
  static inline std::string s_PresetsAtPreCreate;
  static inline int s_PreDestroys = 0;
  static inline int s_Destroys = 0;
};

class FtGame : public IGame {
  QE_RTTI_DECLARE_CLASS(FtGame)
};

}  // namespace factory_test

using factory_test::FtGame;
using factory_test::FtProbe;

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<FtProbe>, factory_test::FtProbe, IGSObject::GetSTTI(), CLASS_ID_AUTO, false,
                           false, true, static_cast<EMem::TYPE>(93))
void factory_test::FtProbe::RegisterSTTI(CRTTI*) {}
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<FtGame>, factory_test::FtGame, IGame::GetSTTI(), CLASS_ID_AUTO, false,
                           false, true, static_cast<EMem::TYPE>(93))
void factory_test::FtGame::RegisterSTTI(CRTTI*) {}

namespace {

class FactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FtProbe::s_PreCreates = FtProbe::s_PreDestroys = FtProbe::s_Destroys = 0;
    m_Factory = new CFactoryBind();
  }
  void TearDown() override {
    for (CGSObject* o = m_Factory->GetFirst(); o;) {
      CGSObject* next = o->GetNextObject();
      m_Factory->DestroyObject(o);
      o = next;
    }
    m_Factory->DeletePendingObjects();
    delete m_Factory;
  }
  IGSObject* Create(const char* name) {
    return m_Factory->CreateObject(name, nullptr, true, nullptr, 0, true, false);
  }
  CFactoryBind* m_Factory = nullptr;
};

TEST_F(FactoryTest, GlobalsFollowTheFactory) {
  EXPECT_EQ(g_pFactoryBind, m_Factory);
  EXPECT_EQ(g_pIFactory, static_cast<IFactory*>(m_Factory));
}

TEST_F(FactoryTest, NewestObjectHeadsTheList) {
  IGSObject* first = Create("factory_test::FtProbe");
  IGSObject* second = Create("factory_test::FtProbe");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(m_Factory->GetFirstObject(), second);
  EXPECT_EQ(m_Factory->GetObjectCount(), 2);
  EXPECT_EQ(first->ToCGSObject()->GetEngineRTTI(), CGSObject::GetSTTI());
  EXPECT_EQ(FtProbe::s_PreCreates, 2);
  EXPECT_TRUE(second->ToCGSObject()->IsCreated());
}

TEST_F(FactoryTest, PresetsAreInPlaceBeforeOnPreCreate) {
  CLevel level;
  IGSObject creator;
  CGSObject creatorEngine(&creator);
  creatorEngine.SetLevel(&level, false);
  FtProbe::s_PresetsAtPreCreate.clear();
  IGSObject* made = creator.CreateObject(FtProbe::GetSTTI(), true, "heavy");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(FtProbe::s_PresetsAtPreCreate, "heavy");
  EXPECT_EQ(FtProbe::s_PreCreates, 1);
  EXPECT_TRUE(made->ToCGSObject()->IsCreated());
  EXPECT_EQ(made->GetEngineLevel(), &level);

  IGSObject* idle = creator.CreateObject(FtProbe::GetSTTI(), false, "light");
  ASSERT_NE(idle, nullptr);
  EXPECT_STREQ(idle->GetPresetsDataStr(), "light");
  EXPECT_EQ(FtProbe::s_PreCreates, 1);
  EXPECT_FALSE(idle->ToCGSObject()->IsCreating());
  made->ToCGSObject()->SetLevel(nullptr, false);
  idle->ToCGSObject()->SetLevel(nullptr, false);
}

TEST_F(FactoryTest, PrefabsAreUsedOnlyOnEntityLevelsWithTheSwitchOn) {
  CGame game(nullptr);
  CLevel level;
  IGSObject creator;
  CGSObject creatorEngine(&creator);
  creatorEngine.SetLevel(&level, false);
  cbs::Prefab prefab(FtProbe::GetSTTI()->GetClassNameA(), IGSObject::GetSTTI(), static_cast<EMem::TYPE>(93));
  cbs::GetPrefabManager().AddPrefab(&prefab);
  struct Case {
    const char* name;
    bool cbs;
    bool prefabsOn;
    bool viaPrefab;
  };
  constexpr Case kCases[] = {
      {"plain_level", false, true, false},
      {"switch_off", true, false, false},
      {"entity_level", true, true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    level.SetCbsEnabled(c.cbs);
    game.SetUseObjectPrefabs(c.prefabsOn);
    // Through the prefab nothing can be built yet, and that is reported.
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, c.viaPrefab ? 1 : 0);
    IGSObject* made = m_Factory->CreateObject(FtProbe::GetSTTI(), &creator, true, nullptr, 0, true, true);
    EXPECT_EQ(made == nullptr, c.viaPrefab);
    if (made) made->ToCGSObject()->SetLevel(nullptr, false);
  }
  // A prefab is never created as a class of its own.
  EXPECT_EQ(m_Factory->CreateObject(&prefab, nullptr, true, nullptr, 0, true, false), nullptr);
  cbs::GetPrefabManager().RemovePrefab(&prefab);
}

TEST_F(FactoryTest, CreatedObjectsJoinTheCreatorsLevelWithNewIds) {
  CLevel level;
  IGSObject creator;
  CGSObject creatorEngine(&creator);
  creatorEngine.SetLevel(&level, false);
  IGSObject* a = creator.CreateObject(FtProbe::GetSTTI());
  IGSObject* b = creator.CreateObject(FtProbe::GetSTTI(), false);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->GetEngineLevel(), &level);
  EXPECT_EQ(a->GetID(), 1);
  EXPECT_EQ(b->GetID(), 2);
  EXPECT_EQ(m_Factory->FindObjectByID(&level, 2), b);
  EXPECT_TRUE(a->ToCGSObject()->IsCreated());
  EXPECT_FALSE(b->ToCGSObject()->IsCreating() || b->ToCGSObject()->IsCreated());
  m_Factory->DestroyObject(a);
  m_Factory->DestroyObject(b);
  m_Factory->DeletePendingObjects();
  creatorEngine.SetLevel(nullptr, false);
}

TEST_F(FactoryTest, SwapExchangesScriptHalvesOfTheSameNativeClass) {
  IGSObject* a = Create("factory_test::FtProbe");
  IGSObject* b = Create("IGSObject");
  CGSObject* ea = a->ToCGSObject();
  CGSObject* eb = b->ToCGSObject();
  ASSERT_TRUE(m_Factory->SwapScriptObjects(ea, eb));
  EXPECT_EQ(ea->ToIGSObject(), b);
  EXPECT_EQ(b->ToCGSObject(), ea);
  EXPECT_EQ(eb->ToIGSObject(), a);
  EXPECT_EQ(a->ToCGSObject(), eb);
}

TEST_F(FactoryTest, UnknownClassNameGivesNull) { EXPECT_EQ(Create("factory_test::NoSuchClass"), nullptr); }

TEST_F(FactoryTest, DestroyingTwiceNotifiesOnceAndQueuesOnce) {
  IGSObject* object = Create("factory_test::FtProbe");
  m_Factory->DestroyObject(object);
  m_Factory->DestroyObject(object);
  EXPECT_EQ(FtProbe::s_PreDestroys, 1);
  EXPECT_EQ(FtProbe::s_Destroys, 1);
  EXPECT_EQ(m_Factory->GetObjectCount(), 0);
  EXPECT_EQ(m_Factory->GetPendingCount(), 1u);
  m_Factory->DeletePendingObjects();
  EXPECT_EQ(m_Factory->GetPendingCount(), 0u);
}

TEST_F(FactoryTest, FindObjectByIdOfALevelLessObject) {
  IGSObject* object = Create("factory_test::FtProbe");
  object->ToCGSObject()->SetID(12);
  EXPECT_EQ(m_Factory->FindObjectByID(nullptr, 12), object);
  EXPECT_EQ(m_Factory->FindObjectByID(nullptr, 13), nullptr);
}

TEST_F(FactoryTest, DumpOfAnEmptyFactoryHasOnlyTheCount) {
  const std::string path = ::testing::TempDir() + "factory_dump.txt";
  ASSERT_TRUE(m_Factory->DumpObjects(path.c_str()));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "Objects number: 0\n");
  std::remove(path.c_str());
  EXPECT_FALSE(m_Factory->DumpObjects(nullptr));
}

TEST_F(FactoryTest, CreateGameAndDestroyGameSetAndClearTheGlobals) {
  EXPECT_EQ(CreateGame("factory_test::FtGame", nullptr, false, "dir"), nullptr);
  EXPECT_EQ(m_Factory->GetObjectCount(), 0);
  EXPECT_EQ(g_pGame, nullptr);

  IGame* game = CreateGame("factory_test::FtGame", nullptr, true, nullptr);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(g_pGame, game->GetEngineGame());
  EXPECT_EQ(g_pIGame, game);
  EXPECT_STREQ(game->GetGameDirectoryName(), "");
  EXPECT_EQ(g_EngineRunning, 1);

  DestroyGame();
  EXPECT_EQ(g_pGame, nullptr);
  EXPECT_EQ(g_pIGame, nullptr);
  EXPECT_EQ(g_EngineRunning, 0);
  EXPECT_EQ(m_Factory->GetObjectCount(), 0);
  EXPECT_EQ(m_Factory->GetPendingCount(), 0u);
  DestroyGame();  // second call: nothing left to do
  EXPECT_EQ(g_pGame, nullptr);
  Main();
  EXPECT_EQ(g_EngineRunning, 1);
}

// A class of another kind is no game: CreateGame undoes it instead of storing a wrong
// object as the game.
TEST_F(FactoryTest, CreateGameOfANonGameClassGivesNull) {
  EXPECT_EQ(CreateGame("factory_test::FtProbe", nullptr, true, nullptr), nullptr);
  EXPECT_EQ(g_pGame, nullptr);
  EXPECT_EQ(m_Factory->GetObjectCount(), 0);
  EXPECT_EQ(m_Factory->GetPendingCount(), 0u);
}

TEST(EngineExportsDumpTest, DumpRttiWritesItsCommentedHeading) {
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
  const std::string dir = ::testing::TempDir() + "dump_rtti_test";
  mkdir(dir.c_str(), 0755);
  mkdir((dir + "/out").c_str(), 0755);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  DumpRTTI();
  std::ifstream in("out/RTTI_dump.yaml");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::remove("out/RTTI_dump.yaml");
  ASSERT_EQ(chdir(previous), 0);
  ASSERT_GE(lines.size(), 3u);
  const std::string stars = "# " + std::string(51, '*');
  EXPECT_EQ(lines[0], stars);
  EXPECT_EQ(lines[1], "# " + std::string(30 - 11, ' ') + "All classes");
  EXPECT_EQ(lines[2], stars);
  // Registered classes are listed, and the summary counts them.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "CGame:"), lines.end());
  const auto summary = std::find(lines.begin(), lines.end(), "# Summary of all classes");
  ASSERT_NE(summary, lines.end());
  ASSERT_LT(summary + 1, lines.end());
  EXPECT_EQ(summary[1].rfind("# Number of classes:\t", 0), 0u);
  EXPECT_NE(summary[1], "# Number of classes:\t0");
}

TEST(EngineExportsDumpTest, DumpRttiWithoutOutFolderWritesNothing) {
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
  const std::string dir = ::testing::TempDir() + "dump_rtti_no_out";
  mkdir(dir.c_str(), 0755);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    DumpRTTI();
  }
  const bool exists = access("out/RTTI_dump.yaml", F_OK) == 0;
  ASSERT_EQ(chdir(previous), 0);
  EXPECT_FALSE(exists);
}

TEST(FactoryGlobalsTest, CreateGameWithoutFactoryIsAnError) {
  ASSERT_EQ(g_pFactoryBind, nullptr);
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  EXPECT_EQ(CreateGame("factory_test::FtGame", nullptr, true, nullptr), nullptr);
  DestroyGame();
  EXPECT_EQ(g_EngineRunning, 0);
  Main();
}

}  // namespace
