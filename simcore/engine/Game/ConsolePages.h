#pragma once
// The engine console pages the start-up registers.

// Makes the engine's pages ("Simulation") exist on the engine console and registers the
// component system calls page, leaving the current page as it was; a second call adds
// nothing. Never fails.
void RegisterConsolePages();

// The statistics page "CBS: Component System Calls": the profile entry "Frame" (graph mode)
// and one float variable per call kind ("OnFrame" ... "OnSync", default "0"). Registers once
// until released; never fails.
void RegisterComponentSystemCallsPage();
// Gives back what RegisterComponentSystemCallsPage acquired (the game's teardown); nothing
// when it holds nothing.
void ReleaseComponentSystemCallsPage();
