#include "rendercore/Postprocess/CPPManager.h"

CPPManager* g_pPostProcess = nullptr;

bool CPPManager::SetScript(int viewport, const char* name) {
  if (!name || !*name) return false;
  m_Scripts[viewport] = name;
  return true;
}

const char* CPPManager::GetScript(int viewport) const {
  auto it = m_Scripts.find(viewport);
  return it == m_Scripts.end() ? "" : it->second.c_str();
}

const char* CPPManager::GetForcedScript(int viewport) const {
  auto it = m_Forced.find(viewport);
  return it == m_Forced.end() ? "" : it->second.c_str();
}

void CPPManager::SetForcedScript(int viewport, const char* name) { m_Forced[viewport] = name ? name : ""; }

void CPPManager::ApplyVideoSettings(int, int, int, float, float) {}

int CPPManager::GetCommitCount(int viewport) const {
  auto it = m_Commits.find(viewport);
  return it == m_Commits.end() ? 0 : it->second;
}
