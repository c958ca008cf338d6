#include "platform/win32/Clipboard.h"

#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace {

struct GlobalBlock {
  std::vector<unsigned char> m_Bytes;
  int m_Locks = 0;
  bool m_OnClipboard = false;
};

struct ClipboardState {
  std::mutex m_Lock;
  std::map<HGLOBAL, GlobalBlock> m_Blocks;
  std::uintptr_t m_NextHandle = 0x4000;
  std::map<UINT, HGLOBAL> m_Formats;
  bool m_Open = false;
  std::thread::id m_Owner;
};

ClipboardState& Clip() {
  static ClipboardState state;
  return state;
}

bool ClipOpenHere(const ClipboardState& s) { return s.m_Open && s.m_Owner == std::this_thread::get_id(); }

void ClipDropFormat(ClipboardState& s, UINT format) {
  auto it = s.m_Formats.find(format);
  if (it == s.m_Formats.end()) return;
  s.m_Blocks.erase(it->second);
  s.m_Formats.erase(it);
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  if (bytes == 0) return nullptr;
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  GlobalBlock block;
  try {
    block.m_Bytes.resize(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  // resize zeroes anyway; the flag is kept for callers that rely on it.
  if (flags & win32::kGmemZeroInit) std::memset(block.m_Bytes.data(), 0, bytes);
  HGLOBAL handle = reinterpret_cast<HGLOBAL>(s.m_NextHandle);
  s.m_NextHandle += 0x10;
  s.m_Blocks.emplace(handle, std::move(block));
  return handle;
}

LPVOID GlobalLock(HGLOBAL memory) {
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  auto it = s.m_Blocks.find(memory);
  if (it == s.m_Blocks.end()) return nullptr;
  ++it->second.m_Locks;
  return it->second.m_Bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory) {
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  auto it = s.m_Blocks.find(memory);
  if (it == s.m_Blocks.end() || it->second.m_Locks == 0) return FALSE;
  return --it->second.m_Locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  auto it = s.m_Blocks.find(memory);
  // A block on the clipboard is the clipboard's to free.
  if (it == s.m_Blocks.end() || it->second.m_OnClipboard) return memory;
  s.m_Blocks.erase(it);
  return nullptr;
}

SIZE_T GlobalSize(HGLOBAL memory) {
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  auto it = s.m_Blocks.find(memory);
  return it == s.m_Blocks.end() ? 0 : it->second.m_Bytes.size();
}

BOOL OpenClipboard(HWND) {
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  if (s.m_Open && s.m_Owner != std::this_thread::get_id()) return FALSE;
  s.m_Open = true;
  s.m_Owner = std::this_thread::get_id();
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  if (!ClipOpenHere(s)) return FALSE;
  s.m_Open = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  if (!ClipOpenHere(s)) return FALSE;
  while (!s.m_Formats.empty()) ClipDropFormat(s, s.m_Formats.begin()->first);
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE memory) {
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  if (!ClipOpenHere(s)) return nullptr;
  auto it = s.m_Blocks.find(memory);
  if (it == s.m_Blocks.end()) return nullptr;
  if (s.m_Formats.count(format) && s.m_Formats[format] != memory) ClipDropFormat(s, format);
  it->second.m_OnClipboard = true;
  s.m_Formats[format] = memory;
  return memory;
}

HANDLE GetClipboardData(UINT format) {
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  if (!ClipOpenHere(s)) return nullptr;
  auto it = s.m_Formats.find(format);
  return it == s.m_Formats.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  ClipboardState& s = Clip();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  return s.m_Formats.count(format) ? TRUE : FALSE;
}
