#include "simcore/engine/Animations/AnimBindRegistry.h"

namespace Anim {

CAnimBindRegistry& CAnimBindRegistry::Instance() {
  static CAnimBindRegistry s_Registry;
  return s_Registry;
}

void CAnimBindRegistry::Add(const CRTTI* cls, IAnimBind* bind) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Binds[cls].insert(bind);
}

bool CAnimBindRegistry::Remove(const CRTTI* cls, IAnimBind* bind) {
  std::lock_guard<std::mutex> guard(m_Lock);
  auto it = m_Binds.find(cls);
  if (it == m_Binds.end() || it->second.erase(bind) == 0) return false;
  if (it->second.empty()) m_Binds.erase(it);
  return true;
}

std::size_t CAnimBindRegistry::GetCount(const CRTTI* cls) const {
  std::lock_guard<std::mutex> guard(m_Lock);
  auto it = m_Binds.find(cls);
  return it == m_Binds.end() ? 0 : it->second.size();
}

}  // namespace Anim
