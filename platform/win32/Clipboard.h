#pragma once
// The clipboard and the movable global memory it trades in. There is no desktop here: the
// clipboard is one buffer per process, shared by its threads, with the Windows rules kept
// (one thread has it open at a time; data handed over belongs to the clipboard).
#include <cstddef>

#include "platform/win32/Types.h"

struct HWND__;
using HWND = HWND__*;
using HGLOBAL = HANDLE;
using SIZE_T = std::size_t;

namespace win32 {
constexpr UINT kCfText = 1;
constexpr UINT kCfUnicodeText = 13;
constexpr UINT kGmemMoveable = 0x0002;
constexpr UINT kGmemZeroInit = 0x0040;
}  // namespace win32

// A block of `bytes` bytes (zeroed with kGmemZeroInit); null when bytes is 0 or memory runs out.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's bytes, counting one lock; null for an unknown handle.
LPVOID GlobalLock(HGLOBAL memory);
// Drops one lock; FALSE once no lock is left (as Windows answers) or for an unknown handle.
BOOL GlobalUnlock(HGLOBAL memory);
// Null on success; the handle back when it is unknown or belongs to the clipboard.
HGLOBAL GlobalFree(HGLOBAL memory);
// 0 for an unknown handle.
SIZE_T GlobalSize(HGLOBAL memory);

// FALSE while another thread has the clipboard open. Opening it again on the same thread
// succeeds.
BOOL OpenClipboard(HWND owner);
// FALSE when this thread does not have it open.
BOOL CloseClipboard();
// Frees every format; FALSE unless this thread has the clipboard open.
BOOL EmptyClipboard();
// Hands `memory` to the clipboard as `format` (replacing what the format held); null when the
// clipboard is not open on this thread or the handle is unknown.
HANDLE SetClipboardData(UINT format, HANDLE memory);
// The clipboard's block of `format` (still the clipboard's: lock it, never free it); null
// when the clipboard is not open on this thread or holds no such format.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
