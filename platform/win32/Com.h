#pragma once
// COM start-up per thread: counted like Windows, so each successful CoInitialize(Ex) takes
// one CoUninitialize.
#include "platform/win32/Types.h"

constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT RPC_E_CHANGED_MODE = static_cast<HRESULT>(0x80010106u);

// S_OK for the thread's first start, S_FALSE for a further one (both need a matching
// CoUninitialize), RPC_E_CHANGED_MODE (not counted) when the thread started with the other
// threading model.
HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit);
// CoInitializeEx with COINIT_APARTMENTTHREADED.
HRESULT CoInitialize(LPVOID reserved);
// Ends one start of the calling thread; nothing when it has none (as at library unload on a
// thread that never started COM).
void CoUninitialize();
