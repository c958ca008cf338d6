#pragma once
// The console commands of resource keeping.
class CGame;
class IEngineConsole;

namespace gamepacks {

// Registers "KeepResources" (one integer: non-zero keeps, 0 releases) for `game`, which
// must outlive the registration. False when the console refused it.
bool RegisterCommands(IEngineConsole& console, CGame* game);
// Removes what RegisterCommands added; nothing when it is not registered.
void UnregisterCommands(IEngineConsole& console);

}  // namespace gamepacks
