// The engine's own initialisation callbacks: each hands one group of commands to the
// engine console when the game-script module connects. The handlers belong to the
// subsystems that own the commands (network services, replication, diagnostics, entity
// system); until those are part of the build each command answers success and does
// nothing.
#include <initializer_list>

#include "simcore/engine/Console/CEngineConsole.h"
#include "simcore/engine/Game/IScriptManager.h"

namespace {

ECommandError EngineInitCommandStandIn(CParamList&) { return ECommandError_Ok; }

// A module that connects again (a restarted game) finds its commands already there.
void EngineInitRegister(std::initializer_list<const char*> names) {
  CEngineConsole* console = CEngineConsole::Instance();
  for (const char* name : names)
    if (!console->HasCommand(name))
      console->RegisterCommand(&EngineInitCommandStandIn, name, nullptr, 0, kvl::lstring(), &ParamHelpCallbackDefault,
                               nullptr);
}

void EngineInitInventoryCommands() {
  EngineInitRegister({"engine.Net.Services.Inventory.QueryItems", "engine.Net.Services.Inventory.PurgeItems"});
}

void EngineInitReplicatedFieldsCommands() { EngineInitRegister({"engine.Replication.DumpReplicatedFields"}); }

void EngineInitInitialDataCommands() {
  EngineInitRegister({"engine.Replication.WriteAllInitialData", "engine.Replication.ReadAllInitialData",
                      "engine.Replication.Game_ParallelReplication"});
}

void EngineInitDiagnosticsCommands() {
  EngineInitRegister({"engine.Diagnostics.EnableLogging", "engine.Diagnostics.DisableLogging"});
}

void EngineInitCompressionCommands() {
  EngineInitRegister({"engine.Net.Repl.Compression.Mode", "engine.Net.Repl.Compression.Level"});
}

void EngineInitCommerceCommands() {
  EngineInitRegister({"engine.Net.Services.Commerce.QueryItems", "engine.Net.Services.Commerce.PurchaseItems",
                      "engine.Net.Services.Commerce.QueryOffers", "engine.Net.Services.Commerce.QueryOffersV2",
                      "engine.Net.Services.Commerce.ResetPurchases"});
}

void EngineInitReplicationStatsCommands() {
  EngineInitRegister({"engine.Net.Repl.Stats.Compression_Start", "engine.Net.Repl.Stats.Compression_Stop",
                      "engine.Net.Repl.Stats.Traffic_Start", "engine.Net.Repl.Stats.Traffic_Stop",
                      "engine.Net.Repl.Stats.IntervalMultiplier", "engine.Net.Repl.Stats.PlayerIntervalMultiplier"});
}

void EngineInitEntitySystemCommands() {
  EngineInitRegister({"engine.cbs.CmdDumpPrefabFieldValues", "engine.cbs.CmdDumpTotalApplyValuesTime",
                      "engine.cbs.CmdDumpPrefabElementPaths", "engine.cbs.CmdStartPrefabCreateEntityStats",
                      "engine.cbs.CmdEndPrefabCreateEntityStats", "engine.cbs.CmdDumpPrefabCreateEntityStats",
                      "engine.cbs.diagnostics.PtrDeref_Dump", "engine.cbs.diagnostics.PtrDeref_Drop",
                      "engine.cbs.diagnostics.PtrDeref_MeasureFrames"});
}

// Registered while the library loads, in this order.
const bool g_EngineInitCallbacksAdded =
    IScriptManager::AddInitializationCallback(&EngineInitInventoryCommands) &&
    IScriptManager::AddInitializationCallback(&EngineInitReplicatedFieldsCommands) &&
    IScriptManager::AddInitializationCallback(&EngineInitInitialDataCommands) &&
    IScriptManager::AddInitializationCallback(&EngineInitDiagnosticsCommands) &&
    IScriptManager::AddInitializationCallback(&EngineInitCompressionCommands) &&
    IScriptManager::AddInitializationCallback(&EngineInitCommerceCommands) &&
    IScriptManager::AddInitializationCallback(&EngineInitReplicationStatsCommands) &&
    IScriptManager::AddInitializationCallback(&EngineInitEntitySystemCommands);

}  // namespace
