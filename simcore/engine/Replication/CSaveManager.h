#pragma once
// CSaveManager: the save manager the game object owns and builds with itself. Least form:
// no saves and no update thread yet (the thread starts with the storage work it serves).
#include "simcore/engine/Replication/ISaveManager.h"

class CSaveManager : public ISaveManager {
 public:
  CSaveManager() = default;
  CSaveManager(const CSaveManager&) = delete;
  CSaveManager& operator=(const CSaveManager&) = delete;
  ~CSaveManager() override = default;
};
