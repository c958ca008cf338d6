#include "simcore/engine/Animations/CAnimFileManager.h"

#include <strings.h>

#include "platform/basekit/logger/Logger.h"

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

CBankOwner::CBankOwner(const char* name) : m_Previous(t_AnimBankOwner) { t_AnimBankOwner = name ? name : ""; }

CBankOwner::~CBankOwner() { t_AnimBankOwner = m_Previous; }

const char* CBankOwner::GetCurrent() { return t_AnimBankOwner; }

}  // namespace Anim
