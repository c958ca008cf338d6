#pragma once
// CUidManager: the process-wide registry that objects carrying a Uid report to. In this
// build registration records nothing (register answers true, unregister does nothing); the
// spawning subsystem owns the real maps.
#include "simcore/engine/CBS/Spawners/Uid.h"

class CRTTIObject;

class CUidManager {
 public:
  virtual ~CUidManager() = default;

  // The single manager; null when there is none.
  static CUidManager* GetInstance();
  // Accepts the object; true.
  bool RegisterRTTIObject(const Uid&, const CRTTIObject&) { return true; }
  void UnregisterObject(const Uid&, const CRTTIObject&) {}

  static CUidManager s_Instance;
};

inline CUidManager CUidManager::s_Instance;
inline CUidManager* CUidManager::GetInstance() { return &s_Instance; }
