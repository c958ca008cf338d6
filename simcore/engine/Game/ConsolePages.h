#pragma once
// The engine console pages the start-up registers.

// Makes the engine's pages ("Simulation") exist on the engine console, leaving the current
// page as it was; a second call adds nothing. Never fails.
void RegisterConsolePages();
