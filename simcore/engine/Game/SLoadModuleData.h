#pragma once
// One asynchronous module load, from IGame::LoadModuleBegin to IGame::LoadModuleEnd (which
// frees it; it must be called exactly once per record).
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

class CGame;
class CGSObject;
class CLevel;
class IProgressIndicator;

struct SLoadModuleData {
  std::thread m_Thread;  // the "Load Level Thread"; not joinable once joined
  std::uint32_t m_ThreadId = 0;
  CGame* m_Game = nullptr;
  std::string m_ModuleName;
  CGSObject* m_Owner = nullptr;
  IProgressIndicator* m_Progress = nullptr;
  CLevel* m_Result = nullptr;
  std::atomic<bool> m_Finished{false};  // the load thread's very last write
};
