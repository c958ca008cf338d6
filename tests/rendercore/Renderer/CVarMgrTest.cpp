#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "rendercore/Renderer/CVarMgr.h"
#include "tests/support/ExpectLog.h"

namespace {

TEST(VarMgr, ScriptsLoadIntoTheirSetOnceAndUnloadEverywhere) {
  qe::test::ScopedWorkDir dir("varmgr");
  std::ofstream("level.scr") << "// variables\n";
  CVarSet set;
  EXPECT_TRUE(CVarMgr::LoadScripted("level.scr", &set));
  EXPECT_TRUE(CVarMgr::LoadScripted("level.scr", &set));
  EXPECT_EQ(set.GetScripts().size(), 1u);
  {
    qe::test::ExpectLog warn(core::logger::MessageSeverity::Warning, 1);
    EXPECT_FALSE(CVarMgr::LoadScripted("missing.scr", &set));
  }
  EXPECT_TRUE(CVarMgr::UnloadScripted("level.scr"));
  EXPECT_FALSE(CVarMgr::UnloadScripted("level.scr"));
  EXPECT_TRUE(set.GetScripts().empty());
}

TEST(VarMgr, DestroyedSetIsNotReachedByUnloading) {
  qe::test::ScopedWorkDir dir("varmgrgone");
  std::ofstream("gone.scr") << "\n";
  {
    auto set = std::make_unique<CVarSet>();
    ASSERT_TRUE(CVarMgr::LoadScripted("gone.scr", set.get()));
  }
  EXPECT_FALSE(CVarMgr::UnloadScripted("gone.scr"));
}

TEST(VarMgr, ValuesPerSetWithTheDefaultSetAsFallback) {
  CVarSet set;
  CVarMgr::SetFloatVar("f_auto_exposure_force_previous_on", 1.f, &set);
  EXPECT_FLOAT_EQ(CVarMgr::GetFloatVar("f_auto_exposure_force_previous_on", 0.f, &set), 1.f);
  EXPECT_FLOAT_EQ(CVarMgr::GetFloatVar("f_missing", 0.25f, &set), 0.25f);
  CVarMgr::SetIntVar("i_wireframe", 1, nullptr);
  int wireframe = 0;
  EXPECT_TRUE(CVarMgr::GetDefaultVarSet()->GetInt("i_wireframe", wireframe));
  EXPECT_EQ(wireframe, 1);
  EXPECT_FALSE(set.GetInt("i_wireframe", wireframe));
  CVarMgr::SetFloatVar(nullptr, 1.f, &set);  // ignored
  CVarMgr::ExecuteFrameScript(&set);
  CVarMgr::ExecuteFrameScript(&set);
  EXPECT_EQ(set.GetFrameScriptRuns(), 2u);
}

TEST(VarMgr, FindVarSearchesEveryKindInFloatIntStringVec3Vec4Order) {
  EXPECT_EQ(CVarMgr::FindVar("find_none"), nullptr);
  EXPECT_EQ(CVarMgr::FindVar(nullptr), nullptr);
  CVarMgr::AddVec4Var("find_shared", vec4{1.f, 2.f, 3.f, 4.f});
  ASSERT_NE(CVarMgr::FindVar("find_shared"), nullptr);
  EXPECT_EQ(CVarMgr::FindVar("find_shared")->GetId(), CVar::VAR_VEC4);
  CVarMgr::AddStringVar("find_shared", "s");
  EXPECT_EQ(CVarMgr::FindVar("find_shared")->GetId(), CVar::VAR_STRING);
  CVarMgr::SetIntVar("find_shared", 1);
  EXPECT_EQ(CVarMgr::FindVar("find_shared")->GetId(), CVar::VAR_INT);
  CVarMgr::SetFloatVar("find_shared", 1.f);
  CVar* found = CVarMgr::FindVar("find_shared");
  EXPECT_EQ(found->GetId(), CVar::VAR_FLOAT);
  EXPECT_STREQ(found->GetName(), "find_shared");
  EXPECT_EQ(CVarMgr::FindVar("Find_Shared"), nullptr);  // names compare exactly
}

TEST(VarMgr, KindSettersTakeOnlyNamesDeclaredUnderTheirKind) {
  CVarSet set;
  EXPECT_FALSE(CVarMgr::SetVec3Var("v_undeclared", vec3{1.f, 1.f, 1.f}, &set));
  CVarMgr::AddStringVar("v_other_kind", "text");
  EXPECT_FALSE(CVarMgr::SetVec3Var("v_other_kind", vec3{1.f, 1.f, 1.f}, &set));
  EXPECT_FALSE(CVarMgr::SetVec4Var("v_other_kind", vec4{}, &set));
  vec3 untouched{9.f, 9.f, 9.f};
  EXPECT_FALSE(r_GetVarVec3(&untouched, "v_undeclared", &set, nullptr));
  EXPECT_FALSE(r_GetVarVec3(&untouched, "v_other_kind", &set, nullptr));
  EXPECT_EQ(untouched, (vec3{9.f, 9.f, 9.f}));
  EXPECT_EQ(CVarMgr::FindVar("v_undeclared"), nullptr);  // a refused set declares nothing
}

TEST(VarMgr, ReadersGiveTheSetsValueOrZeroForADeclaredVariable) {
  CVarMgr::AddVec3Var("v_wind_test", vec3{1.f, 2.f, 3.f});
  CVarMgr::AddVec4Var("v_tint_test", vec4{0.5f, 0.5f, 0.5f, 1.f});
  CVarMgr::AddStringVar("s_lut_test", "default.lut");
  CVarSet set;

  // Declared, but this set holds nothing yet: zero and empty.
  vec3 v3{7.f, 7.f, 7.f};
  EXPECT_TRUE(r_GetVarVec3(&v3, "v_wind_test", &set, nullptr));
  EXPECT_EQ(v3, (vec3{0.f, 0.f, 0.f}));
  kvl::string_base<char> text("old");
  EXPECT_TRUE(r_GetVarString(text, "s_lut_test", &set, nullptr));
  EXPECT_STREQ(text.c_str(), "");

  // The default set holds the add's value; a null set means it.
  EXPECT_TRUE(r_GetVarVec3(&v3, "v_wind_test", nullptr, nullptr));
  EXPECT_EQ(v3, (vec3{1.f, 2.f, 3.f}));

  EXPECT_TRUE(CVarMgr::SetVec3Var("v_wind_test", vec3{4.f, 5.f, 6.f}, &set));
  EXPECT_TRUE(CVarMgr::SetVec4Var("v_tint_test", vec4{1.f, 0.f, 0.f, 1.f}, &set));
  EXPECT_TRUE(CVarMgr::SetStringVar("s_lut_test", "night.lut", &set));
  EXPECT_TRUE(r_GetVarVec3(&v3, "v_wind_test", &set, nullptr));
  EXPECT_EQ(v3, (vec3{4.f, 5.f, 6.f}));
  vec4 v4;
  EXPECT_TRUE(r_GetVarVec4(&v4, "v_tint_test", &set, nullptr));
  EXPECT_EQ(v4, (vec4{1.f, 0.f, 0.f, 1.f}));
  EXPECT_TRUE(r_GetVarString(text, "s_lut_test", &set, nullptr));
  EXPECT_STREQ(text.c_str(), "night.lut");
  char buffer[16] = "xxxxxxxxxxxxxxx";
  EXPECT_TRUE(r_GetVarString(buffer, "s_lut_test", &set, nullptr));
  EXPECT_STREQ(buffer, "night.lut");
  // The default set kept its own values.
  EXPECT_TRUE(r_GetVarVec3(&v3, "v_wind_test", nullptr, nullptr));
  EXPECT_EQ(v3, (vec3{1.f, 2.f, 3.f}));
}

}  // namespace
