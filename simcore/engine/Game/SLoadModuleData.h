#pragma once
// One asynchronous module load, from IGame::LoadModuleBegin to IGame::LoadModuleEnd (which
// frees it; it must be called exactly once per record). The synchronous load keeps one on
// its stack.
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/basekit/thread/SpThread.h"

class CGame;
class CGSObject;
class CLevel;
class IProgressIndicator;

struct SLoadModuleData {
  // The "Load Level Thread": its handle (null once joined and closed) and id.
  sp_thread m_Thread;
  CGame* m_Game = nullptr;
  std::string m_ModuleName;
  CGSObject* m_Owner = nullptr;
  IProgressIndicator* m_Progress = nullptr;
  CLevel* m_Result = nullptr;
  std::atomic<bool> m_Finished{false};  // the load thread's very last write to the record
};
