#include "platform/win32/Window.h"

#include "platform/win32/Gdi.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

struct WindowClassRecord {
  WNDCLASSEXA m_Class{};
  std::string m_Name;
  int m_Windows = 0;
};

struct WindowRecord {
  std::string m_ClassName;
  WNDPROC m_Proc = nullptr;
  std::u16string m_Title;
  RECT m_Rect{};
  bool m_Destroying = false;
};

// One message system per process. Procedures are always called without the lock held, so
// they may send, post and destroy freely.
struct WindowSystem {
  std::mutex m_Lock;
  std::map<std::string, WindowClassRecord> m_Classes;
  std::map<HWND, WindowRecord> m_Windows;
  std::deque<MSG> m_Queue;
  std::uintptr_t m_NextWindow = 0x1000;
  HWND m_Foreground = nullptr;
  int m_CursorCount = 0;
  DWORD m_PriorityClass = win32::kNormalPriorityClass;
};

WindowSystem& Windows() {
  static WindowSystem system;
  return system;
}

WNDPROC WindowProcOf(HWND window) {
  WindowSystem& s = Windows();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  auto it = s.m_Windows.find(window);
  return it == s.m_Windows.end() ? nullptr : it->second.m_Proc;
}

std::string NarrowClassName(LPCWSTR name) {
  std::string out;
  if (!name) return out;
  for (; *name; ++name) out += static_cast<char>(*name < 0x80 ? *name : '?');
  return out;
}

HANDLE const kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-1));

}  // namespace

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
  if (!windowClass || !windowClass->lpszClassName || !*windowClass->lpszClassName || !windowClass->lpfnWndProc)
    return 0;
  WindowSystem& s = Windows();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  const std::string name = windowClass->lpszClassName;
  if (s.m_Classes.count(name)) return 0;
  WindowClassRecord& record = s.m_Classes[name];
  record.m_Class = *windowClass;
  record.m_Name = name;
  record.m_Class.lpszClassName = record.m_Name.c_str();
  return static_cast<ATOM>(0xC000 + s.m_Classes.size());
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  if (!className) return FALSE;
  WindowSystem& s = Windows();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  auto it = s.m_Classes.find(className);
  if (it == s.m_Classes.end() || it->second.m_Windows > 0) return FALSE;
  s.m_Classes.erase(it);
  return TRUE;
}

HWND CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR windowName, DWORD, int x, int y, int width, int height, HWND,
                     HMENU, HINSTANCE, LPVOID) {
  WindowSystem& s = Windows();
  HWND window = nullptr;
  WNDPROC proc = nullptr;
  {
    std::lock_guard<std::mutex> lock(s.m_Lock);
    auto it = s.m_Classes.find(NarrowClassName(className));
    if (it == s.m_Classes.end()) return nullptr;
    window = reinterpret_cast<HWND>(s.m_NextWindow);
    s.m_NextWindow += 0x10;
    WindowRecord& record = s.m_Windows[window];
    record.m_ClassName = it->first;
    record.m_Proc = proc = it->second.m_Class.lpfnWndProc;
    if (windowName) record.m_Title = windowName;
    record.m_Rect = RECT{x, y, x + width, y + height};
    ++it->second.m_Windows;
  }
  if (proc(window, win32::kWmCreate, 0, 0) == -1) {
    DestroyWindow(window);
    return nullptr;
  }
  return window;
}

BOOL DestroyWindow(HWND window) {
  WindowSystem& s = Windows();
  WNDPROC proc = nullptr;
  {
    std::lock_guard<std::mutex> lock(s.m_Lock);
    auto it = s.m_Windows.find(window);
    if (it == s.m_Windows.end() || it->second.m_Destroying) return FALSE;
    it->second.m_Destroying = true;
    proc = it->second.m_Proc;
  }
  proc(window, win32::kWmDestroy, 0, 0);
  std::lock_guard<std::mutex> lock(s.m_Lock);
  auto it = s.m_Windows.find(window);
  if (it != s.m_Windows.end()) {
    auto cls = s.m_Classes.find(it->second.m_ClassName);
    if (cls != s.m_Classes.end()) --cls->second.m_Windows;
    s.m_Windows.erase(it);
  }
  // Messages still queued for it would reach a dead procedure.
  for (auto q = s.m_Queue.begin(); q != s.m_Queue.end();)
    q = q->hwnd == window ? s.m_Queue.erase(q) : q + 1;
  if (s.m_Foreground == window) s.m_Foreground = nullptr;
  win32::ForgetWindowSurface(window);
  return TRUE;
}

BOOL IsWindow(HWND window) { return WindowProcOf(window) ? TRUE : FALSE; }

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc = WindowProcOf(window);
  return proc ? proc(window, message, wParam, lParam) : 0;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowSystem& s = Windows();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  if (window && !s.m_Windows.count(window)) return FALSE;
  s.m_Queue.push_back(MSG{window, message, wParam, lParam, 0, POINT{0, 0}});
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  WindowSystem& s = Windows();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  s.m_Queue.push_back(MSG{nullptr, win32::kWmQuit, static_cast<WPARAM>(exitCode), 0, 0, POINT{0, 0}});
}

BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage) {
  if (!msg) return FALSE;
  WindowSystem& s = Windows();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  for (auto it = s.m_Queue.begin(); it != s.m_Queue.end(); ++it) {
    const bool quit = it->message == win32::kWmQuit;
    const bool windowOk = !window || it->hwnd == window || quit;
    const bool rangeOk = (filterMin == 0 && filterMax == 0) || quit ||
                         (it->message >= filterMin && it->message <= filterMax);
    if (!windowOk || !rangeOk) continue;
    *msg = *it;
    if (removeMessage & win32::kPmRemove) s.m_Queue.erase(it);
    return TRUE;
  }
  return FALSE;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg || !msg->hwnd) return 0;
  return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == win32::kWmClose) DestroyWindow(window);
  return 0;
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
  WindowSystem& s = Windows();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  auto it = s.m_Windows.find(window);
  if (it == s.m_Windows.end()) return FALSE;
  it->second.m_Title = text ? text : u"";
  return TRUE;
}

int GetWindowTextW(HWND window, wchar16* out, int capacity) {
  WindowSystem& s = Windows();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  auto it = s.m_Windows.find(window);
  if (it == s.m_Windows.end() || !out || capacity <= 0) return 0;
  const std::u16string& title = it->second.m_Title;
  const std::size_t n = std::min<std::size_t>(title.size(), static_cast<std::size_t>(capacity - 1));
  title.copy(out, n);
  out[n] = 0;
  return static_cast<int>(n);
}

BOOL SetForegroundWindow(HWND window) {
  WindowSystem& s = Windows();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  if (!s.m_Windows.count(window)) return FALSE;
  s.m_Foreground = window;
  return TRUE;
}

HWND GetForegroundWindow() {
  WindowSystem& s = Windows();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  return s.m_Foreground;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  WindowSystem& s = Windows();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  auto it = s.m_Windows.find(window);
  if (it == s.m_Windows.end() || !rect) return FALSE;
  *rect = RECT{0, 0, it->second.m_Rect.right - it->second.m_Rect.left, it->second.m_Rect.bottom - it->second.m_Rect.top};
  return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  WindowSystem& s = Windows();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  auto it = s.m_Windows.find(window);
  if (it == s.m_Windows.end() || !rect) return FALSE;
  *rect = it->second.m_Rect;
  return TRUE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  RECT before{};
  if (!GetWindowRect(window, &before)) return FALSE;
  WINDOWPOS pos{window, insertAfter, x, y, width, height, flags};
  if (flags & win32::kSwpNoMove) {
    pos.x = before.left;
    pos.y = before.top;
  }
  if (flags & win32::kSwpNoSize) {
    pos.cx = before.right - before.left;
    pos.cy = before.bottom - before.top;
  }
  SendMessageA(window, win32::kWmWindowPosChanging, 0, reinterpret_cast<LPARAM>(&pos));
  // The procedure may have destroyed the window.
  WindowSystem& s = Windows();
  {
    std::lock_guard<std::mutex> lock(s.m_Lock);
    auto it = s.m_Windows.find(window);
    if (it == s.m_Windows.end()) return FALSE;
    const int cx = pos.cx < 0 ? 0 : pos.cx;
    const int cy = pos.cy < 0 ? 0 : pos.cy;
    it->second.m_Rect = RECT{pos.x, pos.y, pos.x + cx, pos.y + cy};
  }
  const bool moved = pos.x != before.left || pos.y != before.top;
  const bool sized = pos.cx != before.right - before.left || pos.cy != before.bottom - before.top;
  const auto pack = [](int lo, int hi) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(hi & 0xFFFF) << 16) | static_cast<std::uint32_t>(lo & 0xFFFF));
  };
  if (moved) SendMessageA(window, win32::kWmMove, 0, pack(pos.x, pos.y));
  if (sized) SendMessageA(window, win32::kWmSize, 0, pack(pos.cx, pos.cy));
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
  return SetWindowPos(window, nullptr, x, y, width, height, win32::kSwpNoZOrder);
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD, BOOL, DWORD) { return rect ? TRUE : FALSE; }

BOOL RedrawWindow(HWND window, const RECT*, void*, UINT flags) {
  if (!IsWindow(window)) return FALSE;
  if (flags & win32::kRdwErase) SendMessageA(window, win32::kWmEraseBkgnd, 0, 0);
  return TRUE;
}

BOOL ImmDisableIME(DWORD) { return TRUE; }

int ShowCursor(BOOL show) {
  WindowSystem& s = Windows();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  s.m_CursorCount += show ? 1 : -1;
  return s.m_CursorCount;
}

HANDLE GetCurrentProcess() { return kCurrentProcess; }

BOOL SetPriorityClass(HANDLE process, DWORD priorityClass) {
  if (process != kCurrentProcess) return FALSE;
  WindowSystem& s = Windows();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  s.m_PriorityClass = priorityClass;
  return TRUE;
}

DWORD GetPriorityClass(HANDLE process) {
  if (process != kCurrentProcess) return 0;
  WindowSystem& s = Windows();
  std::lock_guard<std::mutex> lock(s.m_Lock);
  return s.m_PriorityClass;
}
