#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Levels/InstallationManager.h"
#include "tests/support/ExpectLog.h"

namespace {

// A provider that records what it is asked and answers fixed values.
class RecordingProvider : public NullInstallationProvider {
 public:
  EInstallStatus::TYPE GetStatus(const Ids& ids) override {
    m_StatusIds = ids;
    return EInstallStatus::Installing;
  }
  void Prioritize(const Ids& ids) override { m_Prioritized.push_back(ids); }
  std::int32_t GetChunkAvailability(std::int32_t id) override { return id == 3 ? 2 : 0; }
  void SetPriorityMode(EInstallPriority::TYPE mode) override { m_Modes.push_back(mode); }
  bool Poll() override {
    ++m_Polls;
    return true;
  }
  Ids m_StatusIds;
  std::vector<Ids> m_Prioritized;
  std::vector<int> m_Modes;
  int m_Polls = 0;
};

float g_InstallNow = 0.f;
float InstallClock() { return g_InstallNow; }

class InstallationManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream("InstallChunks.scr") << "Chunk(\"launch_movies\", 3, 0) { File(\"movies/a.bk2\") }\n"
                                          "ChunkGroup(\"Movies\") { Chunk(\"launch_movies\") Chunk(\"late\") Chunk(\"nope\") }\n"
                                          "Chunk(\"late\", 7, 0)\n"
                                          "Chunk(\"negative\", -1, 0)\n"
                                          "ChunkGroup(\"Speech\") { Chunk(\"late\") }\n";
    m_Manager.LoadChunkList(-2);
    auto provider = std::make_unique<RecordingProvider>();
    m_Provider = provider.get();
    m_Manager.SetProvider(std::move(provider));
  }
  qe::test::ScopedWorkDir m_WorkDir{"installchunks"};
  InstallationManager m_Manager;
  RecordingProvider* m_Provider = nullptr;
};

TEST_F(InstallationManagerTest, ScriptGivesChunksAndGroupsNamingLaterChunks) {
  EXPECT_TRUE(m_Manager.IsBaseListLoaded());
  EXPECT_EQ(m_Manager.GetChunkCount(), 2u);  // the negative id is skipped
  ASSERT_NE(m_Manager.FindChunkByName("late"), nullptr);
  EXPECT_EQ(m_Manager.FindChunkByName("late")->m_Id, 7);
  EXPECT_EQ(m_Manager.FindChunkByName("Late"), nullptr);  // exact names
  const InstallationManager::SGroup* movies = m_Manager.FindGroupByName("movies");
  ASSERT_NE(movies, nullptr);
  EXPECT_EQ(movies->m_Ids, (std::vector<std::int32_t>{3, 7}));
}

TEST_F(InstallationManagerTest, GroupLookupTable) {
  struct Case {
    const char* name;
    const char* query;
    const char* want;  // null: none
  };
  constexpr Case kCases[] = {{"ignoring_case", "SPEECH", "Speech"},
                             {"prefix", "Mov", "Movies"},
                             {"prefix_is_case_sensitive", "mov", nullptr},
                             {"empty_finds_first", "", "Movies"},
                             {"none", "Music", nullptr}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const InstallationManager::SGroup* group = m_Manager.FindGroupByName(c.query);
    if (!c.want) {
      EXPECT_EQ(group, nullptr);
    } else {
      ASSERT_NE(group, nullptr);
      EXPECT_EQ(group->m_Name, c.want);
    }
  }
}

TEST_F(InstallationManagerTest, RequestsAndPrioritiesReachTheProvider) {
  EXPECT_EQ(m_Manager.RequestChunks("late,unknown,launch_movies"), EInstallStatus::Installing);
  EXPECT_EQ(m_Provider->m_StatusIds, (std::vector<std::int32_t>{7, 3}));
  EXPECT_EQ(m_Manager.RequestChunks("unknown"), 0);
  m_Manager.PrioritizeChunk("launch_movies");
  m_Manager.PrioritizeChunk("unknown");
  m_Manager.PrioritizeGroups("Speech,,Movies");
  ASSERT_EQ(m_Provider->m_Prioritized.size(), 2u);
  EXPECT_EQ(m_Provider->m_Prioritized[0], (std::vector<std::int32_t>{3}));
  EXPECT_EQ(m_Provider->m_Prioritized[1], (std::vector<std::int32_t>{7, 3, 7}));
  EXPECT_EQ(m_Manager.GetChunkAvailability("launch_movies"), 2);
  EXPECT_EQ(m_Manager.GetChunkAvailability("unknown"), 0);
  EXPECT_EQ(m_Manager.GetGroupsStatus("Music"), EInstallStatus::Error);  // no group, list loaded
  EXPECT_FLOAT_EQ(m_Manager.GetGroupsProgress("Music"), -1.f);
}

TEST_F(InstallationManagerTest, CompletionIsPolledAtMostOnceASecond) {
  m_Manager.SetTimeSource(&InstallClock);
  g_InstallNow = 10.f;
  m_Manager.Update();  // first call: only remembers the time
  g_InstallNow = 11.f;
  m_Manager.Update();  // exactly one second: not yet
  EXPECT_EQ(m_Provider->m_Polls, 0);
  g_InstallNow = 11.5f;
  m_Manager.Update();
  EXPECT_EQ(m_Provider->m_Polls, 1);
  EXPECT_TRUE(m_Manager.IsComplete());
  g_InstallNow = 20.f;
  m_Manager.Update();  // complete: never asked again
  EXPECT_EQ(m_Provider->m_Polls, 1);
  EXPECT_EQ(m_Manager.GetTotalStatus(), EInstallStatus::Ready);
  EXPECT_FLOAT_EQ(m_Manager.GetTotalProgress(), 1.f);
}

TEST(InstallationManager, NamesOfStatusesAndPriorities) {
  EXPECT_EQ(EInstallStatus::ToString(3), "Installing");
  EXPECT_EQ(EInstallStatus::ToString(6), "???");
  EXPECT_EQ(EInstallStatus::ToString(-1), "???");
  EXPECT_EQ(EInstallPriority::ToString(2), "PrioritizeInstall");
  EXPECT_EQ(EInstallPriority::ToString(3), "???");
}

TEST(InstallationManager, MissingScriptAndContentPacksChangeNothing) {
  qe::test::ScopedWorkDir dir("installnone");
  InstallationManager manager;
  manager.LoadChunkList(-2);
  EXPECT_FALSE(manager.IsBaseListLoaded());
  {
    qe::test::ExpectLog warn(core::logger::MessageSeverity::Warning, 1);
    manager.LoadChunkList(5);
  }
  EXPECT_EQ(manager.GetChunkCount(), 0u);
  EXPECT_EQ(manager.RequestChunks("anything"), 0);  // no provider
  manager.Reset();
  ASSERT_NE(manager.GetProvider(), nullptr);
  EXPECT_EQ(manager.GetProvider()->GetChunkStatus(1), EInstallStatus::Ready);
}

}  // namespace

namespace {

// The console lists the monitor once, under its name, until the manager lets it go.
TEST(InstallationMonitorPanel, MadeOnceListedInTheConsoleAndRemoved) {
  InstallationManager manager;
  CEngineConsole* console = CEngineConsole::Instance();
  ASSERT_NE(console, nullptr);
  const auto listed = [&] {
    int n = 0;
    for (CEngineConsolePanel* panel : console->GetPanels())
      if (panel == manager.GetInstallationMonitor()) ++n;
    return n;
  };
  InstallationMonitor* monitor = manager.CreateInstallationMonitor();
  ASSERT_NE(monitor, nullptr);
  EXPECT_STREQ(monitor->GetName(), "Installation Manager");
  EXPECT_EQ(monitor->GetManager(), &manager);
  EXPECT_EQ(manager.CreateInstallationMonitor(), monitor);
  EXPECT_EQ(listed(), 1);
  manager.DestroyInstallationMonitor();
  EXPECT_EQ(manager.GetInstallationMonitor(), nullptr);
  for (CEngineConsolePanel* panel : console->GetPanels()) EXPECT_NE(panel, static_cast<CEngineConsolePanel*>(monitor));
  manager.DestroyInstallationMonitor();  // nothing left to destroy
}

}  // namespace
