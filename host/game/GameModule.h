#pragma once
// Entry points of the sample game-script module.
class IScriptManager;

extern "C" {
// The module's script manager (lives as long as the module). Never null.
IScriptManager* InitializeGameScriptDLL();
// The module's shutdown entry; runs before the manager's OnShutdown.
void ShutdownGameScriptDLL();
// Logic ticks after which the sample game asks to end (3 by default; 0: never).
void SampleGameSetTicksToRun(int ticks);
// The registered name of the sample game class.
const char* SampleGameClassName();
}
