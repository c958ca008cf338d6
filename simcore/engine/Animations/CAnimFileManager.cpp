#include "simcore/engine/Animations/CAnimFileManager.h"

#include <strings.h>

#include <fmt/format.h>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Resources/CResourceLoadingRuntime.h"

namespace Anim {

namespace {
thread_local const char* t_AnimBankOwner = "";
}  // namespace

CAnimFileManager& CAnimFileManager::Instance() {
  static CAnimFileManager s_Manager;
  return s_Manager;
}

CLegacySequenceBank* CAnimFileManager::Find(const char* name) const {
  if (!name || !*name) return nullptr;
  for (const auto& bank : m_Banks)
    if (strcasecmp(bank->GetName().c_str(), name) == 0) return bank.get();
  return nullptr;
}

bool CAnimFileManager::RegisterSequenceBank(const std::string& name, std::unique_ptr<AnimBankContainer> container) {
  std::lock_guard<std::mutex> guard(m_Lock);
  for (auto it = m_Banks.begin(); it != m_Banks.end(); ++it) {
    if (strcasecmp((*it)->GetName().c_str(), name.c_str()) != 0) continue;
    if ((*it)->m_OpenCount > 0) {
      SC_LOG_ERROR("CAnimFileManager: bank '{}' is open ({} users); new contents dropped", name, (*it)->m_OpenCount);
      return false;
    }
    m_Banks.erase(it);
    break;
  }
  m_Banks.push_back(std::make_unique<CLegacySequenceBank>(name, std::move(container)));
  return true;
}

void CAnimFileManager::ClearUnusedBanks() {
  std::lock_guard<std::mutex> guard(m_Lock);
  std::erase_if(m_Banks, [](const std::unique_ptr<CLegacySequenceBank>& b) { return b->m_OpenCount == 0; });
}

bool CAnimFileManager::IsValidSequenceBank(const char* name) const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return Find(name) != nullptr;
}

CLegacySequenceBank* CAnimFileManager::OpenSequenceBank_Legacy(const char* name, const char*, bool) {
  std::lock_guard<std::mutex> guard(m_Lock);
  CLegacySequenceBank* bank = Find(name);
  if (!bank) {
    SC_LOG_ERROR("CAnimFileManager: no sequence bank '{}' (owner '{}'); not opened", name ? name : "",
                 CBankOwner::GetCurrent());
    return nullptr;
  }
  ++bank->m_OpenCount;
  return bank;
}

bool CAnimFileManager::CloseSequenceBank_Legacy(const AnimBankContainer* container) {
  std::lock_guard<std::mutex> guard(m_Lock);
  for (const auto& bank : m_Banks)
    if (container && bank->GetBankContainer() == container && bank->m_OpenCount > 0) {
      --bank->m_OpenCount;
      return true;
    }
  SC_LOG_ERROR("CAnimFileManager: closing a bank that is not open; ignored");
  return false;
}

int CAnimFileManager::GetOpenCount(const char* name) const {
  std::lock_guard<std::mutex> guard(m_Lock);
  const CLegacySequenceBank* bank = Find(name);
  return bank ? bank->m_OpenCount : 0;
}

// --- Section: start-up and tick

void CAnimFileManager::Initialize(int mode) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (m_Initialized) return;
  m_Initialized = true;
  m_Mode = mode;
}

bool CAnimFileManager::IsInitialized() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_Initialized;
}

void CAnimFileManager::RegisterValueGenerator(void* generator) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_ValueGenerator = generator;
}

void* CAnimFileManager::GetValueGenerator() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_ValueGenerator;
}

void CAnimFileManager::Tick() {
  std::lock_guard<std::mutex> guard(m_Lock);
  ++m_Ticks;
}

std::uint64_t CAnimFileManager::GetTicks() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_Ticks;
}

// --- Section: packs and the streaming cache

void CAnimFileManager::InitializeFilesystem() {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_FilesystemReady = true;
}

bool CAnimFileManager::IsFilesystemInitialized() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_FilesystemReady;
}

void CAnimFileManager::OpenForRpackLoading() {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_OpenForPacks = true;
}

void CAnimFileManager::CloseForRpackLoading() {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_OpenForPacks = false;
}

CAnimFileManager::SAnimRpackResult CAnimFileManager::LoadAnimRpack(const char* name) {
  SAnimRpackResult result;
  {
    std::lock_guard<std::mutex> guard(m_Lock);
    if (!m_OpenForPacks) {
      SC_LOG_ERROR("CAnimFileManager: pack '{}' asked for outside pack loading; not loaded", name ? name : "");
      return result;
    }
  }
  CResourceLoadingRuntime* runtime = res::GetIResourceLoadingRuntime();
  if (!name || !runtime) return result;
  std::string file = fmt::format("{}_pc.rpack", name);
  for (char& c : file)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  CResourceDataPack* packs[4] = {};
  if (runtime->LoadPack(fs::full_path(file).c_str(), packs, 0, nullptr) < 0) return result;
  result.m_Loaded = true;
  for (CResourceDataPack* pack : packs)
    if (pack && pack->HasStreamingCache()) result.m_HasStreamingCache = true;
  return result;
}

void CAnimFileManager::SetStreamingCacheLimit(std::uint64_t bytes) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_StreamingCacheLimit = bytes;
}

std::uint64_t CAnimFileManager::GetStreamingCacheLimit() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_StreamingCacheLimit;
}

void CAnimFileManager::AddStreamingCachePopulatingList(const char* name) {
  if (!name || !*name) return;
  std::lock_guard<std::mutex> guard(m_Lock);
  for (const std::string& pending : m_PendingLists)
    if (pending == name) return;
  m_PendingLists.emplace_back(name);
}

void CAnimFileManager::LoadStreamingCachePopulatingLists() {
  std::lock_guard<std::mutex> guard(m_Lock);
  for (std::string& name : m_PendingLists) {
    bool known = false;
    for (const std::string& list : m_PopulatingLists) known = known || list == name;
    if (!known) m_PopulatingLists.push_back(std::move(name));
  }
  m_PendingLists.clear();
}

int CAnimFileManager::MapStreamingCachePopulatingList(const char* name) const {
  if (!name) return -1;
  std::lock_guard<std::mutex> guard(m_Lock);
  for (std::size_t i = 0; i < m_PopulatingLists.size(); ++i)
    if (m_PopulatingLists[i] == name) return static_cast<int>(i);
  return -1;
}

bool CAnimFileManager::StartPopulatingStreamingCache(int id) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (id < 0 || static_cast<std::size_t>(id) >= m_PopulatingLists.size()) return false;
  m_Populating = id;
  return true;
}

void CAnimFileManager::ForcePopulateStreamingCache() {
  std::lock_guard<std::mutex> guard(m_Lock);
  // Nothing streams in this form: the population is complete the moment it is forced.
  if (m_Populating >= 0) ++m_Populated;
}

void CAnimFileManager::StopPopulatingStreamingCache(int id) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (id == m_Populating) m_Populating = -1;
}

int CAnimFileManager::GetPopulatingList() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_Populating;
}

int CAnimFileManager::GetPopulatedCount() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_Populated;
}

void CAnimFileManager::DeleteAllBanks() {
  std::lock_guard<std::mutex> guard(m_Lock);
  std::size_t open = 0;
  std::erase_if(m_Banks, [&open](const std::unique_ptr<CLegacySequenceBank>& b) {
    if (b->m_OpenCount > 0) ++open;
    return b->m_OpenCount == 0;
  });
  if (open > 0) SC_LOG_WARNING("CAnimFileManager: {} bank(s) still open; kept until their models close them", open);
}

void CAnimFileManager::PushKeepAllResources() {
  std::lock_guard<std::mutex> guard(m_Lock);
  ++m_KeepAllDepth;
}

void CAnimFileManager::PopKeepAllResources() {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (m_KeepAllDepth == 0) {
    SC_LOG_ERROR("CAnimFileManager: keep-all-resources popped more often than pushed; ignored");
    return;
  }
  --m_KeepAllDepth;
}

int CAnimFileManager::GetKeepAllResourcesDepth() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_KeepAllDepth;
}

CBankOwner::CBankOwner(const char* name) : m_Previous(t_AnimBankOwner) { t_AnimBankOwner = name ? name : ""; }

CBankOwner::~CBankOwner() { t_AnimBankOwner = m_Previous; }

const char* CBankOwner::GetCurrent() { return t_AnimBankOwner; }

}  // namespace Anim
