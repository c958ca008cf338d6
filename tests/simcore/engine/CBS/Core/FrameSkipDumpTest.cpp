#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/basekit/fs/ifile.h"
#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/Console/CParamList.h"
#include "simcore/engine/Console/IEngineConsole.h"
#include "tests/support/ExpectLog.h"

namespace {

// A write-only file in memory.
class EcMemoryFile final : public fs::ifile {
 public:
  std::size_t read(void*, std::size_t) override { return 0; }
  std::size_t write(const void* buffer, std::size_t bytes) override {
    m_Text.append(static_cast<const char*>(buffer), bytes);
    return bytes;
  }
  bool seek(std::int64_t, int) override { return false; }
  std::int64_t tell() const override { return static_cast<std::int64_t>(m_Text.size()); }
  std::int64_t length() const override { return static_cast<std::int64_t>(m_Text.size()); }
  bool is_open() const override { return true; }
  void close() override {}
  std::string m_Text;
};

class EcDumpSystem final : public cbs::CSystemBase {
 public:
  EcDumpSystem() : CSystemBase(64) {}
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};
cbs::CSystemBase* EcDumpSkipCreator() { return new EcDumpSystem(); }
cbs::CSystemBase* EcDumpIdleCreator() { return new EcDumpSystem(); }

class EcDumpConsole final : public IEngineConsole {
 public:
  CVariable* CreateVariable(const kvl::string_base<char>&, EVariable, void*, bool, bool, bool) override { return nullptr; }
  CVariable* CreateVariable(const kvl::string_base<char>&, EVariable, const kvl::string_base<char>&, bool, bool,
                            bool) override {
    return nullptr;
  }
  bool RegisterCommand(FConsoleCommand callback, const char* name, const SCommandParam*, int paramCount, kvl::lstring,
                       FParamHelpCallback, void*) override {
    if (std::strcmp(name, "CBS_DumpSystemFrameSkipSettings") == 0) {
      m_Dump = callback;
      m_DumpParams = paramCount;
    }
    return true;
  }
  bool UnregisterCommand(FConsoleCommand) override { return true; }
  FConsoleCommand m_Dump = nullptr;
  int m_DumpParams = -1;
};

// The data row of a registry name in the first table; empty when not listed.
std::string RowOf(const std::string& text, const std::string& name) {
  std::size_t at = 0;
  while ((at = text.find(name, at)) != std::string::npos) {
    if (at == 0 || text[at - 1] == '\n') return text.substr(at, text.find('\n', at) - at);
    at += name.size();
  }
  return {};
}

TEST(FrameSkipDump, ListsEverySystemWithItsSettingsThenTheCallCounts) {
  cbs::CComponentSystemManager& manager = cbs::CComponentSystemManager::Get();
  ASSERT_NE(manager.Register(&EcDumpSkipCreator, "EcDumpSkipSystem"), nullptr);
  ASSERT_NE(manager.Register(&EcDumpIdleCreator, "EcDumpIdleSystem"), nullptr);
  ASSERT_TRUE(manager.SetFrameSettings("EcDumpSkipSystem", 4, 1));
  manager.SetFrameUpdates("EcDumpSkipSystem", 7);

  EcMemoryFile out;
  manager.DumpFrameSkipSettings(out);
  const std::string& text = out.m_Text;
  ASSERT_EQ(text.rfind("name", 0), 0u);
  EXPECT_NE(text.find("| valid | frame-interval | frame-offset | frame-updates\n"), std::string::npos);

  const std::string skip = RowOf(text, "EcDumpSkipSystem");
  const std::string idle = RowOf(text, "EcDumpIdleSystem");
  ASSERT_FALSE(skip.empty());
  ASSERT_FALSE(idle.empty());
  struct Case {
    const char* name;
    const std::string* row;
    std::vector<std::string> cells;  // valid, interval, offset, updates
  };
  const Case kCases[] = {{"skipping", &skip, {"1", "4", "1", "7"}}, {"every_frame", &idle, {"0", "0", "0", "0"}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t bar; (bar = c.row->find(" | ", start)) != std::string::npos; start = bar + 3)
      cells.push_back(c.row->substr(start, bar - start));
    cells.push_back(c.row->substr(start));
    ASSERT_EQ(cells.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) {
      const std::string& cell = cells[i + 1];
      EXPECT_EQ(cell.substr(0, cell.find(' ')), c.cells[i]) << "column " << i + 1;
    }
  }

  // The second table follows: one row per call kind, in kind order.
  const std::size_t second = text.find("\nname");
  ASSERT_NE(second, std::string::npos);
  std::size_t previous = second;
  for (const char* kind : {"OnFrame ", "OnFrameEditor ", "OnPostUpdate ", "OnPostUpdateEditor ", "OnSync "}) {
    const std::size_t at = text.find(std::string("\n") + kind, previous);
    ASSERT_NE(at, std::string::npos) << kind;
    EXPECT_GT(at, previous);
    previous = at;
  }
}

TEST(FrameSkipDump, ConsoleCommandTakesNoArgumentsAndWritesTheFile) {
  EcDumpConsole console;
  cbs::CComponentSystemManager::RegisterCommands(console);
  ASSERT_NE(console.m_Dump, nullptr);
  EXPECT_EQ(console.m_DumpParams, 0);
  qe::test::ScopedWorkDir dir("ec_frame_skip_dump");
  CParamList none;
  EXPECT_EQ(console.m_Dump(none), ECommandError_Ok);
  std::string written;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(dir.Path()) / "out"))
    if (entry.path().filename().string().rfind("cbs-component-system-frame-settings", 0) == 0)
      written = entry.path().string();
  ASSERT_FALSE(written.empty());
  std::ifstream in(written);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.rfind("name", 0), 0u);
}

}  // namespace
