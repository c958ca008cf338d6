#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assetmgmtkit/MeshMgr.h"
#include "platform/basekit/text/DAREvidiZerer.h"
#include "platform/basekit/text/Utf.h"
#include "rendercore/Renderer/CVarMgr.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/GameTools/ITools.h"
#include "simcore/engine/GameTools/ToolsCallTable.h"
#include "simcore/engine/Levels/CTimeManager.h"
#include "simcore/engine/RendererIntegration/CVarlist.h"
#include "tests/support/ExpectLog.h"

namespace {

std::int64_t g_ToolsTargetsNowUs = 0;
std::int64_t ToolsTargetsClock() {
  return g_ToolsTargetsNowUs;
}

TEST(ToolsTargets, TimeOperationsForwardToTheGameTimerOrAnswerDefaults) {
  ITools tools;
  ASSERT_EQ(g_game_timer, nullptr);
  // Without a timer: the defaults, and the setters change nothing.
  tools.SetSpeedUp(3.f);
  tools.SetTimer(5.f);
  EXPECT_EQ(tools.GetSpeedUp(), 1.f);
  EXPECT_EQ(tools.GetGameTime(), 0.f);
  EXPECT_EQ(tools.GetGameTimeInResolution(), 0u);
  EXPECT_EQ(tools.GetTimeDelta(), 0.f);

  g_ToolsTargetsNowUs = 0;
  CTimeManager timer;
  timer.SetClock(&ToolsTargetsClock);
  timer.SetLastUpdateNow();
  g_game_timer = &timer;
  tools.SetMaxTimeDeltaInMiliseconds(50);
  tools.SetSpeedUp(0.5f);
  g_ToolsTargetsNowUs = 400000;  // a 400 ms hitch: capped at 50 ms, then halved
  timer.Update();
  EXPECT_FLOAT_EQ(tools.GetTimeDelta(), 0.025f);
  EXPECT_EQ(tools.GetSpeedUp(), 0.5f);
  tools.SetTimer(2.5f);
  EXPECT_FLOAT_EQ(tools.GetGameTime(), 2.5f);
  EXPECT_EQ(tools.GetGameTimeInResolution(), 2500000u);
  EXPECT_EQ(tools.GetTimeDelta(), 0.f);
  g_game_timer = nullptr;
}

class ToolsTargetsHost : public IGame {
 public:
  const char* GetGameFolder() const override { return m_Folder; }
  bool IsRAMSavingModeEnabled() const override { return true; }
  const char* m_Folder = "mygame";
};

TEST(ToolsTargets, GameStateOperationsNeedAGame) {
  ITools tools;
  ASSERT_EQ(g_pGame, nullptr);
  tools.SetCameraFov(90.f);
  tools.SetWidescreenFrustum(true);
  EXPECT_EQ(tools.GetCameraFov(), 0.f);
  EXPECT_FALSE(tools.GetWidescreenFrustum());
  EXPECT_FALSE(tools.IsRAMSavingModeEnabled());
  EXPECT_STREQ(tools.GetGameFolderName(), "");
  const std::string bare = tools.GetGameFolderPath().c_str();
  EXPECT_EQ(bare, std::filesystem::current_path().string() + "/");

  ToolsTargetsHost host;
  {
    CGame game(&host);
    tools.SetCameraFov(90.f);
    EXPECT_NEAR(game.GetFov(), 1.5707963f, 1e-6f);
    EXPECT_NEAR(tools.GetCameraFov(), 90.f, 1e-4f);
    tools.SetWidescreenFrustum(true);
    EXPECT_TRUE(tools.GetWidescreenFrustum());
    EXPECT_TRUE(tools.IsRAMSavingModeEnabled());
    EXPECT_STREQ(tools.GetGameFolderName(), "mygame");
    EXPECT_EQ(std::string(tools.GetGameFolderPath().c_str()), bare + "mygame/");
    host.m_Folder = nullptr;  // a host answering null reads as no folder
    EXPECT_STREQ(tools.GetGameFolderName(), "");
  }
  EXPECT_EQ(tools.GetCameraFov(), 0.f);
}

TEST(ToolsTargets, ExtensionObjectIsMadeOnceAndForgottenWhenDestroyed) {
  ITools tools;
  tools.CreateGameExtensionObject(ITools::String("tools_search::TsBase"));  // no game: nothing
  EXPECT_EQ(tools.GetGameExtensionObject(), nullptr);
  CFactoryBind* factory = new CFactoryBind();
  {
    CGame game(nullptr);
    {
      qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
      tools.CreateGameExtensionObject(ITools::String("tools_no_such_class"));
    }
    EXPECT_EQ(tools.GetGameExtensionObject(), nullptr);
    tools.CreateGameExtensionObject(ITools::String("tools_search::TsBase"));
    void* first = tools.GetGameExtensionObject();
    ASSERT_NE(first, nullptr);
    // A second request keeps the first object, also when another object is made meanwhile.
    IGSObject* other =
        factory->CreateObject("tools_search::TsBase", nullptr, true, nullptr, 0, true, false);
    tools.CreateGameExtensionObject(ITools::String("tools_search::TsBase"));
    EXPECT_EQ(tools.GetGameExtensionObject(), first);
    EXPECT_EQ(factory->GetObjectCount(), 2);
    factory->DestroyObject(static_cast<IGSObject*>(first));
    EXPECT_EQ(tools.GetGameExtensionObject(), nullptr);
    factory->DestroyObject(other);
    factory->DeletePendingObjects();
    EXPECT_EQ(tools.GetGameExtensionObject(), nullptr);
  }
  delete factory;
}

TEST(ToolsTargets, ConsoleArgumentTextsConvertByKind) {
  struct Case {
    const char* name;
    EToolsParamKind kind;
    const char* text;
    const char* error;
  };
  constexpr Case kCases[] = {
      {"int", EToolsParamKind::Int, " -12 ", ""},
      {"int_hex", EToolsParamKind::Int, "0x10", ""},
      {"int_trailing", EToolsParamKind::Int, "12abc", "Invalid parameter"},
      {"int_empty", EToolsParamKind::Int, "", "Invalid parameter"},
      {"uint_negative", EToolsParamKind::UInt, "-1", "Invalid parameter"},
      {"uint_max", EToolsParamKind::UInt, "4294967295", ""},
      {"uint_over", EToolsParamKind::UInt, "4294967296", "Invalid parameter"},
      {"float", EToolsParamKind::Float, "2.5", ""},
      {"float_inf", EToolsParamKind::Float, "inf", "Invalid parameter"},
      {"float_huge", EToolsParamKind::Float, "1e999", "Invalid parameter"},
      {"bool_word", EToolsParamKind::Bool, "false", ""},
      {"bool_other", EToolsParamKind::Bool, "yes", "Invalid parameter"},
      {"string_quoted", EToolsParamKind::String, "\"a, b\"", ""},
      {"vec_commas", EToolsParamKind::Vec3, "1,2,3", ""},
      {"vec_brackets", EToolsParamKind::Vec3, "\"[1 2 3]\"", ""},
      {"vec_two", EToolsParamKind::Vec3, "1 2", "Invalid vector"},
      {"vec_four", EToolsParamKind::Vec3, "1 2 3 4", "Invalid vector"},
      {"vec_double_comma", EToolsParamKind::Vec3, "1,,2,3", "Invalid vector"},
      {"vec_empty", EToolsParamKind::Vec3, "\"\"", "Invalid vector"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SToolsCallArg arg;
    EXPECT_EQ(ConvertToolsCallArg(c.kind, c.text, arg), c.error);
  }
  SToolsCallArg arg;
  ASSERT_EQ(ConvertToolsCallArg(EToolsParamKind::String, "  \"a, b\"  ", arg), "");
  EXPECT_EQ(arg.m_Text, "a, b");
  ASSERT_EQ(ConvertToolsCallArg(EToolsParamKind::Vec3, "\"[1 -2 3.5]\"", arg), "");
  EXPECT_EQ(arg.m_Vec[1], -2.f);
  EXPECT_EQ(arg.m_Vec[2], 3.5f);
}

TEST(ToolsTargets, EveryListedOperationHasItsArgumentsDeclared) {
  std::size_t count = 0;
  const SToolsCallEntry* entries = GetToolsCallEntries(count);
  ASSERT_GT(count, 0u);
  for (std::size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(entries[i].m_Name);
    EXPECT_LE(entries[i].m_ParamCount, SToolsCallEntry::kMaxParams);
    EXPECT_NE(entries[i].m_Invoke, nullptr);
    EXPECT_EQ(FindToolsCallEntry(entries[i].m_Name), &entries[i]);  // names are unique
  }
  EXPECT_EQ(FindToolsCallEntry("getgametime"), nullptr);  // symbol names keep their case
  EXPECT_EQ(FindToolsCallEntry(nullptr), nullptr);
}

std::string ToolsNarrow(const ITools::WString& w) {
  return WStringtoUTF8(w.c_str(), w.size()).c_str();
}

std::string ToolsWriteTemp(const char* name, const char* text) {
  const std::string path = ::testing::TempDir() + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f != nullptr) {
    std::fputs(text, f);
    std::fclose(f);
  }
  return path;
}

TEST(ToolsTargets, LocalisationOperationsUseTheTextTable) {
  DAREvidiZerer::GetInstance().RemoveAll();
  ITools tools;
  const std::string slocText =
      "String(\"&Two&\", \"a\\r\\nb\\rc\")\n"
      "Entry(\"&Picked&\", \"p\")\n"
      "String(\"" +
      std::string(100, 'k') + "\", \"too long\")\n";
  const std::string sloc = ToolsWriteTemp("tools_texts.sloc", slocText.c_str());
  EXPECT_TRUE(tools.LoadLocalization(ITools::String(sloc.c_str()), false, 0));
  ITools::WString out = UTF8toWString("stale");
  EXPECT_EQ(ToolsNarrow(tools.Localized_Get(out, ITools::String("&Two&"))), "a\nb\nc");
  EXPECT_EQ(ToolsNarrow(out), "a\nb\nc");
  EXPECT_FALSE(tools.Localized_Exists(ITools::String("&Picked&")));  // entries need the picker
  EXPECT_EQ(DAREvidiZerer::GetInstance().GetCount(), 1u);

  const std::string scr = ToolsWriteTemp("tools_texts.scr", "String(\"&One&\", \"eins\")\n");
  EXPECT_TRUE(tools.LoadLocalization(ITools::String(scr.c_str()), false, 0));
  EXPECT_EQ(ToolsNarrow(tools.LocalizedWide_Get(out, UTF8toWString("&One&"))), "eins");
  tools.ModifyLocalizedString(ITools::String("&Nope&"), UTF8toWString("x"));
  EXPECT_FALSE(tools.Localized_Exists(ITools::String("&Nope&")));
  tools.ModifyLocalizedString(ITools::String("&One&"), UTF8toWString("uno"));
  EXPECT_EQ(ToolsNarrow(tools.Localized_Get(out, ITools::String("&One&"))), "uno");
  EXPECT_FALSE(tools.Localized_Add(ITools::String("&One&"), UTF8toWString("une"), false, "x"));
  EXPECT_TRUE(tools.Localized_Unload(ITools::String(scr.c_str())));
  EXPECT_FALSE(tools.Localized_Exists(ITools::String("&One&")));
  tools.DelLocalizedString(ITools::String("&Two&"));
  EXPECT_EQ(DAREvidiZerer::GetInstance().GetCount(), 0u);
  EXPECT_TRUE(tools.Localized_Add(ITools::String("&Z&"), UTF8toWString("z"), false, "src"));
  tools.RemoveAllLocalizedStrings();
  EXPECT_FALSE(tools.Localized_Exists(ITools::String("&Z&")));
  {
    qe::test::ExpectLog errors(core::logger::MessageSeverity::Error, 1);
    EXPECT_FALSE(tools.LoadLocalization(ITools::String("/nonexistent/qe/texts.sloc"), true, 0));
  }
  std::remove(sloc.c_str());
  std::remove(scr.c_str());
}

TEST(ToolsTargets, MeshOperationsReachTheMeshManager) {
  ITools tools;
  CMeshMgr& meshes = CMeshMgr::Instance();
  tools.ForceMeshLods(1, 3);
  int first = 0, last = 0;
  meshes.GetForcedLods(first, last);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 3);
  EXPECT_EQ(tools.ForceVisibilityByFactor(2.5f), 0u);  // no game: no levels
  EXPECT_EQ(meshes.GetVisibilityFactor(), 2.5f);
  tools.ForceMeshLods(-1, -1);
  tools.ForceVisibilityByFactor(1.f);

  ASSERT_TRUE(meshes.RegisterMeshFile(std::make_unique<IMeshFile>(
      "tools_dump/box.msh",
      std::vector<IMeshFile::SNode>{IMeshFile::SNode{"root", -1, 0, mtx34::IDENTITY, 0, 0}})));
  const std::string path = ::testing::TempDir() + "tools_mesh_dump.txt";
  tools.DumpMeshes(ITools::String(path.c_str()));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("tools_dump/box.msh 1 nodes\n"), std::string::npos);
  std::remove(path.c_str());
  {
    qe::test::ExpectLog errors(core::logger::MessageSeverity::Error, 1);
    tools.DumpMeshes(ITools::String("/nonexistent/qe/dump.txt"));
  }
}

TEST(ToolsTargets, NoCollisionHullReportIsWrittenEmpty) {
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / "tools_hull_report";
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  {
    std::ofstream stale("NoCollisionHull.txt");
    stale << "stale";
  }
  ITools tools;
  tools.WriteNoCollisionHullReport();
  EXPECT_EQ(std::filesystem::file_size("NoCollisionHull.txt"), 0u);
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);
}

// An owner whose class keeps a variable set and a varlist.
class ToolsVarOwner : public IGSObject {
 public:
  CVarSet* GetVarSet() const override { return m_Set; }
  CVarlist* GetVarlist() const override { return m_List; }
  CVarSet* m_Set = nullptr;
  CVarlist* m_List = nullptr;
};

TEST(ToolsTargets, RendererVariablesGoThroughTheOwner) {
  ITools tools;
  CVarSet set;
  CVarlist list;
  ToolsVarOwner owner;
  // No owner, or an owner without a list: nothing happens and reads answer 0.
  tools.SetVarlistInt(ITools::String("i_x"), 4, nullptr);
  tools.SetVarlistInt(ITools::String("i_x"), 4, &owner);
  EXPECT_EQ(tools.GetVarInt(ITools::String("i_x"), nullptr), 0);

  owner.m_Set = &set;
  owner.m_List = &list;
  tools.SetVarlistInt(ITools::String("i_x"), 4, &owner);
  tools.SetVarlistFloat(ITools::String("f_x"), 0.5f, &owner);
  tools.SetVarlistString(ITools::String("s_x"), ITools::String("text"), &owner);
  tools.SetVarlistVec3(ITools::String("v3_x"), vec3{1.f, 2.f, 3.f}, &owner);
  tools.SetVarlistVec4(ITools::String("v4_x"), vec4{1.f, 2.f, 3.f, 4.f}, &owner);
  EXPECT_EQ(list.GetInt("i_x"), 4);
  EXPECT_EQ(list.GetFloat("f_x"), 0.5f);
  EXPECT_STREQ(list.GetString("s_x"), "text");
  EXPECT_EQ(list.GetVec3("v3_x").z, 3.f);
  EXPECT_EQ(list.GetVec4("v4_x").w, 4.f);
  EXPECT_FALSE(list.ContainVariable("missing"));

  CVarMgr::SetIntVar("i_tools", 7, &set);
  CVarMgr::SetFloatVar("f_tools", 1.25f, &set);
  EXPECT_EQ(tools.GetVarInt(ITools::String("i_tools"), &owner), 7);
  EXPECT_EQ(tools.GetVarFloat(ITools::String("f_tools"), &owner), 1.25f);
  EXPECT_EQ(tools.GetVarInt(ITools::String("i_missing"), &owner), 0);
  EXPECT_EQ(tools.GetVarFloat(ITools::String("i_tools"), &owner), 0.f);  // an int is no float

  EXPECT_FALSE(tools.LoadScriptedVars(nullptr, "tools_vars.scr"));
  EXPECT_STREQ(tools.GetVariableScriptDefs(),
               "!VarInt(s, i) \r\n!VarFloat(s, f) \r\n!VarString(s, s) \r\n!VarVec3(s, v3) "
               "\r\n!VarVec4(s, v4) \r\n");
}

TEST(ToolsTargets, RendererStringAndVectorVariablesThroughTheOwner) {
  ITools tools;
  CVarSet set;
  ToolsVarOwner owner;
  owner.m_Set = &set;
  EXPECT_FALSE(tools.HasRendererVar(ITools::String("v_tools_pos")));
  // A name no vec3 variable has takes nothing: the script makes no renderer variables.
  tools.SetVarVec3(ITools::String("v_tools_pos"), vec3{1.f, 2.f, 3.f}, &owner);
  EXPECT_FALSE(tools.HasRendererVar(ITools::String("v_tools_pos")));

  CVarMgr::AddVec3Var("v_tools_pos", vec3{0.f, 0.f, 0.f});
  CVarMgr::AddVec4Var("v_tools_tint", vec4{0.f, 0.f, 0.f, 1.f});
  CVarMgr::AddStringVar("s_tools_name", "first");
  EXPECT_TRUE(tools.HasRendererVar(ITools::String("v_tools_pos")));
  EXPECT_TRUE(tools.HasRendererVar(ITools::String("s_tools_name")));
  tools.SetVarVec3(ITools::String("v_tools_pos"), vec3{1.f, 2.f, 3.f}, &owner);
  tools.SetVarVec3(ITools::String("v_tools_pos"), vec3{7.f, 7.f, 7.f}, nullptr);  // no owner: nothing
  CVarMgr::SetVec4Var("v_tools_tint", vec4{1.f, 0.5f, 0.25f, 1.f}, &set);
  CVarMgr::SetStringVar("s_tools_name", "second", &set);

  EXPECT_EQ(tools.GetVarVec3(ITools::String("v_tools_pos"), &owner), (vec3{1.f, 2.f, 3.f}));
  EXPECT_EQ(tools.GetVarVec4(ITools::String("v_tools_tint"), &owner), (vec4{1.f, 0.5f, 0.25f, 1.f}));
  EXPECT_STREQ(tools.GetVarString(ITools::String("s_tools_name"), &owner).c_str(), "second");
  // The default set (an owner without a set of its own) was not touched by the owner's writes.
  ToolsVarOwner plain;
  EXPECT_EQ(tools.GetVarVec3(ITools::String("v_tools_pos"), &plain), (vec3{0.f, 0.f, 0.f}));
  EXPECT_STREQ(tools.GetVarString(ITools::String("s_tools_name"), &plain).c_str(), "first");

  // Without an owner, or for a name of another kind: "" and zero.
  EXPECT_STREQ(tools.GetVarString(ITools::String("s_tools_name"), nullptr).c_str(), "");
  EXPECT_EQ(tools.GetVarVec3(ITools::String("s_tools_name"), &owner), (vec3{0.f, 0.f, 0.f}));
  EXPECT_EQ(tools.GetVarVec4(ITools::String("v_tools_pos"), &owner), (vec4{0.f, 0.f, 0.f, 0.f}));
}

TEST(ToolsTargets, TokenizerModes) {
  struct Case {
    const char* name;
    const char* text;
    const char* separators;
    int keep;
    int unit;
    std::vector<std::string> want;
  };
  const Case kCases[] = {
      {"runs_split_once", "  a, b,,c ", " ,", 0, 0, {"a", "b", "c"}},
      {"only_separators", " ,, ", " ,", 1, 0, {}},
      {"empty_text", "", ",", 0, 0, {}},
      {"keep_runs", ",a,,b,", ",", 1, 0, {",", "a", ",,", "b", ","}},
      {"unit_keeps_empty", "a,,b", ",", 0, 1, {"a", "", "b"}},
      {"unit_trailing", "a,b,", ",", 0, 1, {"a", "b", ""}},
      {"unit_trailing_kept", "a,b,", ",", 1, 1, {"a,", "b,"}},
      {"unit_long_delimiter", "a--b", "--", 0, 1, {"a", "b"}},
  };
  ITools tools;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ITools::WStringList out;
    out.push_back(UTF8toWString("stale"));
    tools.StringTokenizer(&out, UTF8toWString(c.text), UTF8toWString(c.separators), c.keep, c.unit);
    std::vector<std::string> got;
    for (const ITools::WString& w : out) got.push_back(ToolsNarrow(w));
    EXPECT_EQ(got, c.want);
  }
  tools.StringTokenizer(nullptr, UTF8toWString("a"), UTF8toWString(","), 0, 0);
}

}  // namespace
