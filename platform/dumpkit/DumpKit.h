#pragma once
// dumpkit: per-frame allocators and memory dumps.
class CJobManager;

// The process-wide job manager, set by whoever creates it; null before that.
extern CJobManager* g_MDJobManager;
