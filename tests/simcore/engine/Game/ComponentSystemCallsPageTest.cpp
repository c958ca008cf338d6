#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Console/CEngineConsolePage.h"
#include "simcore/engine/Console/CVariable.h"
#include "simcore/engine/Console/ConsoleProfiler.h"
#include "simcore/engine/Game/ConsolePages.h"

namespace {

constexpr const char* kStatsPage = "CBS: Component System Calls";

// Another game of this binary may hold the page: every test starts and ends without it.
class ComponentSystemCallsPageTest : public ::testing::Test {
 protected:
  void SetUp() override { ReleaseComponentSystemCallsPage(); }
  void TearDown() override { ReleaseComponentSystemCallsPage(); }
};

TEST_F(ComponentSystemCallsPageTest, FrameEntryAndOneFloatPerCallKindInKindOrder) {
  CEngineConsolePage* before = CEngineConsole::Instance()->GetCurrentPage();
  RegisterComponentSystemCallsPage();
  EXPECT_EQ(CEngineConsole::Instance()->GetCurrentPage(), before);

  ConsoleProfiler::Entry* entry = ConsoleProfiler::FindEntry(kStatsPage, "Frame");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetMode(), 12);
  EXPECT_EQ(entry->GetRefCount(), 1);

  const CEngineConsolePage* page = CEngineConsole::Instance()->FindPage(kStatsPage);
  ASSERT_NE(page, nullptr);
  std::vector<std::string> floats;
  for (CVariable* v : page->GetVariables()) {
    if (v->GetType() != EVariable_Float) continue;
    floats.push_back(v->GetName());
    EXPECT_STREQ(v->GetDefaultText(), "0");
    EXPECT_FLOAT_EQ(static_cast<const float&>(*v), 0.f);
  }
  EXPECT_EQ(floats, (std::vector<std::string>{"OnFrame", "OnFrameEditor", "OnPostUpdate", "OnPostUpdateEditor", "OnSync"}));
}

TEST_F(ComponentSystemCallsPageTest, RegisteringTwiceHoldsOnceAndTheReleaseEmptiesThePage) {
  RegisterConsolePages();
  RegisterConsolePages();
  ConsoleProfiler::Entry* entry = ConsoleProfiler::FindEntry(kStatsPage, "Frame");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetRefCount(), 1);
  EXPECT_EQ(CEngineConsole::Instance()->FindVariable(kStatsPage, "OnSync")->m_ShareCount, 1);

  ReleaseComponentSystemCallsPage();
  EXPECT_EQ(ConsoleProfiler::FindEntry(kStatsPage, "Frame"), nullptr);
  EXPECT_EQ(CEngineConsole::Instance()->FindVariable(kStatsPage, "OnSync"), nullptr);
  EXPECT_TRUE(CEngineConsole::Instance()->FindPage(kStatsPage)->GetVariables().empty());
  ReleaseComponentSystemCallsPage();  // holds nothing: nothing happens
}

}  // namespace
