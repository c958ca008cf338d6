#include "simcore/engine/Animations/CMonitor.h"

namespace Anim {

CMonitor* CMonitor::GetInstance(bool create) {
  static std::atomic<CMonitor*> s_Monitor{nullptr};
  CMonitor* monitor = s_Monitor.load();
  if (monitor || !create) return monitor;
  // Never destroyed: the tick of a game ending late may still reach it.
  static CMonitor s_Instance;
  s_Monitor.store(&s_Instance);
  return &s_Instance;
}

}  // namespace Anim
