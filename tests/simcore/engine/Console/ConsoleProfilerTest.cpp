#include "simcore/engine/Console/ConsoleProfiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Console/CEngineConsolePage.h"
#include "simcore/engine/Console/CVariable.h"

namespace {

// Each test works on pages named after it, made current by a page of its own so that the
// acquire calls can be seen to leave the current page alone.
class ConsoleProfilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Prefix = std::string("ProfTest.") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    m_Scope = CEngineConsole::Instance()->FindOrAddPage((m_Prefix + ".home").c_str(), 0);
  }
  void TearDown() override { CEngineConsole::Instance()->SetCurrentPage(&m_Scope.m_Previous); }

  std::string PageName(const char* suffix) const { return m_Prefix + "." + suffix; }
  static bool Lists(const CEngineConsolePage* page, const CVariable* v) {
    const auto& vars = page->GetVariables();
    return std::find(vars.begin(), vars.end(), v) != vars.end();
  }
  static bool Draws(const CEngineConsolePage* page, const ConsoleGraph* graph) {
    const auto& graphs = page->GetGraphs();
    return std::find(graphs.begin(), graphs.end(), graph) != graphs.end();
  }

  std::string m_Prefix;
  CEngineConsole::PageScope m_Scope{};
};

TEST_F(ConsoleProfilerTest, SameEntryIsCountedAndGoesWithTheLastRelease) {
  const std::string page = PageName("p");
  ConsoleProfiler::Entry* first = ConsoleProfiler::AcquireEntry(page.c_str(), "Frame", 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CEngineConsole::Instance()->GetCurrentPage(), m_Scope.m_Page);
  ConsoleProfiler::Entry* second = ConsoleProfiler::AcquireEntry(page.c_str(), "Frame", 4);
  EXPECT_EQ(second, first);
  EXPECT_EQ(first->GetRefCount(), 2);
  EXPECT_EQ(first->GetMode(), 1);  // the second acquire changes nothing else

  const CEngineConsolePage* made = CEngineConsole::Instance()->FindPage(page.c_str());
  ASSERT_NE(made, nullptr);
  CVariable* variable = first->GetVariable();
  EXPECT_TRUE(Lists(made, variable));
  EXPECT_EQ(variable->GetType(), EVariable_String);
  EXPECT_STREQ(static_cast<const char*>(*variable), "null");

  ConsoleProfiler::ReleaseEntry(first);
  EXPECT_EQ(ConsoleProfiler::FindEntry(page.c_str(), "Frame"), first);
  ConsoleProfiler::ReleaseEntry(first);
  EXPECT_EQ(ConsoleProfiler::FindEntry(page.c_str(), "Frame"), nullptr);
  EXPECT_TRUE(made->GetVariables().empty());
  ConsoleProfiler::ReleaseEntry(nullptr);  // ignored
}

TEST_F(ConsoleProfilerTest, LookupComparesNamesExactlyAndAnEmptyPageMeansAny) {
  const std::string page = PageName("p");
  ConsoleProfiler::Entry* entry = ConsoleProfiler::AcquireEntry(page.c_str(), "Tick", 0);
  EXPECT_EQ(ConsoleProfiler::FindEntry(page.c_str(), "tick"), nullptr);
  EXPECT_EQ(ConsoleProfiler::FindEntry(PageName("P").c_str(), "Tick"), nullptr);
  EXPECT_EQ(ConsoleProfiler::FindEntry("", "Tick"), entry);
  EXPECT_EQ(ConsoleProfiler::FindEntry(nullptr, "Tick"), entry);
  // Another page makes another entry.
  ConsoleProfiler::Entry* other = ConsoleProfiler::AcquireEntry(PageName("q").c_str(), "Tick", 0);
  EXPECT_NE(other, entry);
  ConsoleProfiler::ReleaseEntry(other);
  ConsoleProfiler::ReleaseEntry(entry);
}

TEST_F(ConsoleProfilerTest, PageDefaultModeTakesTheCurrentPagesDisplayValue) {
  CEngineConsole* console = CEngineConsole::Instance();
  const CEngineConsole::PageScope scope = console->FindOrAddPage(PageName("eight").c_str(), 8);
  ConsoleProfiler::Entry* entry = ConsoleProfiler::AcquireEntry(PageName("eight").c_str(), "Work", 16);
  EXPECT_EQ(entry->GetMode(), 8);
  EXPECT_EQ(entry->GetCreationMode(), 8);
  entry->SetMode(3);
  entry->SetMode(ConsoleProfiler::kModePageDefault);  // back to the creation mode
  EXPECT_EQ(entry->GetMode(), 8);
  console->SetCurrentPage(&scope.m_Previous);
  ConsoleProfiler::ReleaseEntry(entry);
}

TEST_F(ConsoleProfilerTest, GraphModesDrawOnTheEntrysPageOnly) {
  const std::string pageName = PageName("g");
  ConsoleProfiler::Entry* entry = ConsoleProfiler::AcquireEntry(pageName.c_str(), "Frame", 12);
  const CEngineConsolePage* page = CEngineConsole::Instance()->FindPage(pageName.c_str());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(Draws(page, &entry->GetGraph()));
  EXPECT_FALSE(Draws(m_Scope.m_Page, &entry->GetGraph()));
  EXPECT_EQ(entry->GetGraph().m_History.size(), static_cast<std::size_t>(ConsoleGraph::kPoints));
  EXPECT_EQ(entry->GetGraph().m_Source, entry->GetVariable());
  entry->SetMode(2);
  EXPECT_FALSE(Draws(page, &entry->GetGraph()));
  EXPECT_TRUE(entry->GetGraph().m_History.empty());
  entry->SetMode(14);
  EXPECT_TRUE(Draws(page, &entry->GetGraph()));
  ConsoleProfiler::ReleaseEntry(entry);
  EXPECT_TRUE(page->GetGraphs().empty());
}

TEST_F(ConsoleProfilerTest, SharedVariablesAreCountedPerPageAndName) {
  const std::string page = PageName("v");
  CVariable* a = ConsoleProfiler::AcquireVariable(EVariable_Float, "OnFrame", "0", page.c_str());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(CEngineConsole::Instance()->GetCurrentPage(), m_Scope.m_Page);
  EXPECT_EQ(a->GetType(), EVariable_Float);
  EXPECT_FLOAT_EQ(static_cast<const float&>(*a), 0.f);
  EXPECT_EQ(CEngineConsole::Instance()->FindVariable(page.c_str(), "OnFrame"), a);
  CVariable* b = ConsoleProfiler::AcquireVariable(EVariable_Float, "OnFrame", "5", page.c_str());
  EXPECT_EQ(b, a);
  EXPECT_EQ(a->m_ShareCount, 2);

  ConsoleProfiler::ReleaseVariable(a);
  EXPECT_EQ(CEngineConsole::Instance()->FindVariable(page.c_str(), "OnFrame"), a);
  ConsoleProfiler::ReleaseVariable(a);
  EXPECT_EQ(CEngineConsole::Instance()->FindVariable(page.c_str(), "OnFrame"), nullptr);
  ConsoleProfiler::ReleaseVariable(nullptr);
  EXPECT_EQ(ConsoleProfiler::AcquireVariable(EVariable_Int, nullptr, "0", page.c_str()), nullptr);
}

TEST_F(ConsoleProfilerTest, EmbeddedVariablesAreNotReleasedByTheProfiler) {
  CVariable embedded("Embedded", EVariable_Int, "3");  // share count -1: its owner holds it
  ConsoleProfiler::ReleaseVariable(&embedded);
  EXPECT_TRUE(CEngineConsole::Instance()->IsInVariableSet(&embedded));
  // Acquiring it by name hands it out without counting.
  CVariable* got = ConsoleProfiler::AcquireVariable(EVariable_Int, "Embedded", "0", m_Scope.m_Page->GetName());
  EXPECT_EQ(got, &embedded);
  EXPECT_EQ(embedded.m_ShareCount, -1);
}

}  // namespace
