// The frame-settings dump of the component system manager: one table of the registered
// systems' frame skipping, one of the call counts per call kind.
#include <cstdio>

#include "platform/basekit/fs/file.h"
#include "platform/basekit/sys/CrashLog.h"
#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Core/CSystemCallManager.h"
#include "simcore/engine/CBS/Core/TabbedOutput.h"

namespace cbs {

namespace {

using CsmDumpTable = CTabbedOutputT<CTabbedOutputStackAllocator<4096, 524288>, fs::ifile>;

// The short names of the call kinds, in kind order.
constexpr const char* kCsmCallKindNames[Call::kCount] = {"OnFrame", "OnFrameEditor", "OnPostUpdate",
                                                         "OnPostUpdateEditor", "OnSync"};

}  // namespace

void CComponentSystemManager::DumpFrameSkipSettings() const {
  const auto name = CrashLog::CreateDumpFilename("out/cbs-component-system-frame-settings", "", ".txt");
  if (name.empty()) return;
  fs::file out;
  if (!out.open(name.c_str(), fs::file::MODE_WRITE)) return;
  DumpFrameSkipSettings(out);
  out.close();
}

void CComponentSystemManager::DumpFrameSkipSettings(fs::ifile& out) const {
  {
    CsmDumpTable table;
    table.AddHeader("name\0valid\0frame-interval\0frame-offset\0frame-updates\0", false);
    for (const SEntry& e : m_Entries) {
      if (e.m_System == nullptr) continue;
      const SSystemFrameDescriptor& frame = e.m_System->GetFrameDescriptor();
      char interval[16], offset[16], updates[16];
      std::snprintf(interval, sizeof(interval), "%u", static_cast<unsigned>(frame.m_FrameInterval));
      std::snprintf(offset, sizeof(offset), "%u", static_cast<unsigned>(frame.m_FrameOffset));
      std::snprintf(updates, sizeof(updates), "%u", static_cast<unsigned>(frame.m_FrameUpdates));
      table.AddRow(e.m_Name != nullptr ? e.m_Name : "", frame.m_FrameInterval != 0 ? "1" : "0", interval, offset,
                   updates, static_cast<const char*>(nullptr));
    }
    table.WriteTable(out, " | ", 100, false);
  }
  CallManagerFrameStats stats;
  GetFrameStats(stats);
  CsmDumpTable table;
  table.AddHeader("name\0count\0", false);
  for (int kind = 0; kind < Call::kCount; ++kind) {
    char count[24];
    std::snprintf(count, sizeof(count), "%llu", static_cast<unsigned long long>(stats.m_Calls[kind]));
    table.AddRow(kCsmCallKindNames[kind], count, static_cast<const char*>(nullptr));
  }
  table.WriteTable(out, " | ", 100, false);
}

}  // namespace cbs
