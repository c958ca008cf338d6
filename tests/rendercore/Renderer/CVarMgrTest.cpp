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

}  // namespace
