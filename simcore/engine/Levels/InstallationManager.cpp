#include "simcore/engine/Levels/InstallationManager.h"

#include <strings.h>

#include <cstring>

#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/parser/FuncIterator.h"
#include "platform/basekit/parser/ParamIterator.h"
#include "platform/basekit/parser/Parse.h"
#include "platform/basekit/parser/Tree.h"
#include "simcore/engine/Console/CEngineConsole.h"

namespace EInstallStatus {
std::string ToString(std::int32_t status) {
  static constexpr const char* kNames[] = {"Unknown", "Pending", "Queued", "Installing", "Ready", "Error"};
  return status >= 0 && status <= 5 ? kNames[status] : "???";
}
}  // namespace EInstallStatus

namespace EInstallPriority {
std::string ToString(std::int32_t priority) {
  static constexpr const char* kNames[] = {"SuspendInstall", "PrioritizeGame", "PrioritizeInstall"};
  return priority >= 0 && priority <= 2 ? kNames[priority] : "???";
}
}  // namespace EInstallPriority

InstallationManager* GetInstallationManager() {
  static InstallationManager manager;
  return &manager;
}

void InstallationManager::Reset() {
  LoadChunkList(-2);
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  m_Provider = std::make_unique<NullInstallationProvider>();
}

void InstallationManager::LoadChunkList(std::int32_t pack) {
  if (pack >= 0 && pack <= 36) {
    SC_LOG_WARNING("InstallationManager: content pack {} has no install chunk script here; skipped", pack);
    return;
  }
  const char* file = "InstallChunks.scr";
  parser::tree* script = parser::Parse(file, "main");
  if (!script) return;
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  for (parser::func_iterator stmt = script->get_first_stmt(); stmt; ++stmt) {
    if (!stmt.equal("Chunk")) continue;
    if (stmt.get_num_params() < 2) {
      SC_LOG_ERROR("InstallationManager: {}({}): Chunk needs a name and an id; skipped", file, stmt.get_debug_line());
      continue;
    }
    const std::int32_t id = stmt.get_param(1).get_int();
    if (id < 0) continue;
    m_Chunks.push_back({stmt.get_string(0).c_str(), id});
    m_AllIds.push_back(id);
  }
  // Groups in their own pass, so a group may name chunks declared after it.
  for (parser::func_iterator stmt = script->get_first_stmt(); stmt; ++stmt) {
    if (!stmt.equal("ChunkGroup") || stmt.get_num_params() < 1) continue;
    SGroup group{stmt.get_string(0).c_str(), {}};
    for (parser::func_iterator child = stmt.get_child_stmt(); child; ++child) {
      if (!child.equal("Chunk") || child.get_num_params() < 1) continue;
      if (const SChunk* chunk = FindChunkByName(child.get_string(0).c_str())) group.m_Ids.push_back(chunk->m_Id);
    }
    m_Groups.push_back(std::move(group));
  }
  script->release();
  if (pack == -2) m_BaseListLoaded = true;
}

void InstallationManager::SetProvider(std::unique_ptr<IInstallationProvider> provider) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  m_Provider = std::move(provider);
}

void InstallationManager::UseNullProvider() { SetProvider(std::make_unique<NullInstallationProvider>()); }

IInstallationProvider* InstallationManager::GetProvider() const {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  return m_Provider.get();
}

const InstallationManager::SChunk* InstallationManager::FindChunkByName(const char* name) const {
  if (!name) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  for (const SChunk& chunk : m_Chunks)
    if (chunk.m_Name == name) return &chunk;
  return nullptr;
}

const InstallationManager::SGroup* InstallationManager::FindGroupLocked(const char* name, std::size_t length) const {
  for (const SGroup& group : m_Groups)
    if (group.m_Name.size() == length && strncasecmp(group.m_Name.c_str(), name, length) == 0) return &group;
  for (const SGroup& group : m_Groups)
    if (group.m_Name.compare(0, length, name, length) == 0) return &group;
  return nullptr;
}

const InstallationManager::SGroup* InstallationManager::FindGroupByName(const char* name) const {
  if (!name) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  return FindGroupLocked(name, std::strlen(name));
}

std::vector<std::int32_t> InstallationManager::GroupIds(const char* names) const {
  std::vector<std::int32_t> ids;
  if (!names) return ids;
  const char* piece = names;
  while (true) {
    const char* end = std::strchr(piece, ',');
    const std::size_t length = end ? static_cast<std::size_t>(end - piece) : std::strlen(piece);
    // Empty pieces are dropped (an empty name would find the first group).
    if (length > 0)
      if (const SGroup* group = FindGroupLocked(piece, length)) ids.insert(ids.end(), group->m_Ids.begin(), group->m_Ids.end());
    if (!end) break;
    piece = end + 1;
  }
  return ids;
}

std::int32_t InstallationManager::RequestChunks(const char* names) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  if (!names || !m_Provider) return 0;
  std::vector<std::int32_t> ids;
  const char* piece = names;
  while (true) {
    const char* end = std::strchr(piece, ',');
    const std::string name = end ? std::string(piece, end) : std::string(piece);
    if (const SChunk* chunk = FindChunkByName(name.c_str())) ids.push_back(chunk->m_Id);
    if (!end) break;
    piece = end + 1;
  }
  if (ids.empty()) return 0;
  return m_Provider->GetStatus(ids);
}

void InstallationManager::PrioritizeChunk(const char* name) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  const SChunk* chunk = FindChunkByName(name);
  if (chunk && m_Provider) m_Provider->Prioritize({chunk->m_Id});
}

std::int32_t InstallationManager::GetChunkAvailability(const char* name) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  const SChunk* chunk = FindChunkByName(name);
  return chunk && m_Provider ? m_Provider->GetChunkAvailability(chunk->m_Id) : 0;
}

EInstallStatus::TYPE InstallationManager::GetGroupsStatus(const char* names) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  const std::vector<std::int32_t> ids = GroupIds(names);
  if (!ids.empty() && m_Provider) return m_Provider->GetStatus(ids);
  return m_BaseListLoaded ? EInstallStatus::Error : EInstallStatus::Unknown;
}

float InstallationManager::GetGroupsProgress(const char* names) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  const std::vector<std::int32_t> ids = GroupIds(names);
  return !ids.empty() && m_Provider ? m_Provider->GetProgress(ids) : -1.f;
}

std::int32_t InstallationManager::GetGroupsSecondsLeft(const char* names) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  const std::vector<std::int32_t> ids = GroupIds(names);
  return !ids.empty() && m_Provider ? m_Provider->GetSecondsLeft(ids) : -1;
}

void InstallationManager::PrioritizeGroups(const char* names) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  const std::vector<std::int32_t> ids = GroupIds(names);
  if (!ids.empty() && m_Provider) m_Provider->Prioritize(ids);
}

float InstallationManager::GetTotalProgress() {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  if (m_Complete) return 1.f;
  return m_Provider ? m_Provider->GetProgress(m_AllIds) : 0.f;
}

std::int32_t InstallationManager::GetTotalSecondsLeft() {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  if (m_Complete) return 0;
  return m_Provider ? m_Provider->GetSecondsLeft(m_AllIds) : -1;
}

EInstallStatus::TYPE InstallationManager::GetTotalStatus() {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  if (m_Complete) return EInstallStatus::Ready;
  return m_Provider ? m_Provider->GetStatus(m_AllIds) : EInstallStatus::Unknown;
}

void InstallationManager::SetProviderMode(std::int32_t mode) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  if (m_Provider) m_Provider->SetPriorityMode(static_cast<EInstallPriority::TYPE>(mode));
}

void InstallationManager::ConfigureProvider(std::uintptr_t value) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  if (m_Provider) m_Provider->Configure(value);
}

void InstallationManager::Update() {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  if (m_Complete) return;
  const float now = m_TimeSource ? m_TimeSource() : 0.f;
  if (m_LastPollTime < 0.f) m_LastPollTime = now;
  if (now - m_LastPollTime > 1.f) {
    m_Complete = m_Provider && m_Provider->Poll();
    m_LastPollTime = now;
  }
}

bool InstallationManager::IsComplete() const {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  return m_Complete;
}

bool InstallationManager::IsBaseListLoaded() const {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  return m_BaseListLoaded;
}

std::size_t InstallationManager::GetChunkCount() const {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  return m_Chunks.size();
}

void InstallationManager::SetTimeSource(TimeSource source) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  m_TimeSource = source;
}

void InstallationManager::Clear() {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  m_Provider.reset();
  m_Chunks.clear();
  m_AllIds.clear();
  m_Groups.clear();
  m_LastPollTime = -1.f;
  m_Complete = false;
  m_BaseListLoaded = false;
}

InstallationMonitor* InstallationManager::CreateInstallationMonitor() {
  if (m_Monitor) return m_Monitor.get();
  CEngineConsole* console = CEngineConsole::Instance();
  if (console == nullptr) return nullptr;
  m_Monitor = std::make_unique<InstallationMonitor>(this);
  console->AddPanel(m_Monitor.get());
  return m_Monitor.get();
}

void InstallationManager::DestroyInstallationMonitor() {
  if (!m_Monitor) return;
  if (CEngineConsole* console = CEngineConsole::Instance()) console->RemovePanel(m_Monitor.get());
  m_Monitor.reset();
}
