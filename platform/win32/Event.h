#pragma once
// Events: manual-reset events stay signalled until reset; auto-reset events release one
// waiter and reset themselves. Waited on with WaitForSingleObject, closed with CloseHandle.
#include "platform/win32/Handle.h"

// A new event (never null). Names are not
// shared between calls: every call makes a new event.
HANDLE CreateEventA(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState,
                    LPCSTR name);
// FALSE with ERROR_INVALID_HANDLE when the handle is not a live event.
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
