#include "simcore/engine/Game/CGameScriptConsole.h"

#include <gtest/gtest.h>

#include <string>

#include "simcore/engine/Game/CGameScriptConsolePage.h"

namespace {

TEST(GameScriptConsoleTest, StartsHiddenWithItsOutputPageCurrent) {
  CGameScriptConsole console;
  EXPECT_EQ(console.GetPageCount(), 1);
  ASSERT_NE(console.GetCurrentPage(), nullptr);
  EXPECT_EQ(console.GetCurrentPage(), console.GetPage(0));
  EXPECT_EQ(console.GetCurrentPage()->GetName(), "Game script console");
  EXPECT_EQ(console.GetCurrentPage()->GetIndex(), 0);
  EXPECT_EQ(console.GetPage(1), nullptr);
  EXPECT_EQ(console.GetPage(-1), nullptr);
  EXPECT_STREQ(console.GetDumpPath(), "FieldsDump.txt");
  EXPECT_STREQ(console.GetInput(), "");
  EXPECT_TRUE(console.IsHidden());
  EXPECT_FALSE(console.IsInitialized());
  EXPECT_EQ(console.GetMode(), 1);
  EXPECT_EQ(console.GetVisibleLines(), 10);
}

TEST(GameScriptConsoleTest, FreePagesLeavesNoDanglingCurrentPage) {
  CGameScriptConsole console;
  console.FreePages();
  EXPECT_EQ(console.GetPageCount(), 0);
  EXPECT_EQ(console.GetCurrentPage(), nullptr);
  EXPECT_EQ(console.GetPage(0), nullptr);
}

TEST(GameScriptConsoleTest, PageNamesAreCutAt127Characters) {
  const std::string longName(300, 'w');
  CGameScriptConsolePage page(longName.c_str(), 3);
  EXPECT_EQ(page.GetName(), std::string(127, 'w'));
  CGameScriptConsolePage unnamed(nullptr, 1);
  EXPECT_EQ(unnamed.GetName(), "");
}

// The library's instance exists before any test runs.
TEST(GameScriptConsoleTest, LibraryInstanceIsBuiltAtLoad) { EXPECT_EQ(g_GameScriptConsole.GetPageCount(), 1); }

}  // namespace
