#pragma once
// Headless windows and the message pump: window classes, windows with their procedures,
// a posted-message queue, the cursor display count and the process priority class. Nothing
// reaches a desktop; messages are delivered with the codes and parameters Windows gives
// them, so window procedures run unchanged.
#include <cstdint>

#include "platform/win32/Types.h"

struct HWND__;
using HWND = HWND__*;
struct HICON__;
using HICON = HICON__*;
struct HCURSOR__;
using HCURSOR = HCURSOR__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HMENU__;
using HMENU = HMENU__*;

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using ATOM = WORD;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

struct POINT {
  LONG x;
  LONG y;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

// What WM_WINDOWPOSCHANGING hands the procedure (which may change it before it applies).
struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
};

struct WNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
};

namespace win32 {
constexpr UINT kWmCreate = 0x0001;
constexpr UINT kWmMove = 0x0003;
constexpr UINT kWmWindowPosChanging = 0x0046;
constexpr UINT kWmKeyDown = 0x0100;
constexpr UINT kWmKeyUp = 0x0101;
constexpr UINT kWmChar = 0x0102;
constexpr UINT kWmSysKeyDown = 0x0104;
constexpr UINT kWmLButtonDown = 0x0201;
constexpr UINT kWmLButtonUp = 0x0202;
constexpr UINT kSwpNoSize = 0x0001;
constexpr UINT kSwpNoMove = 0x0002;
constexpr UINT kSwpNoZOrder = 0x0004;
constexpr UINT kWmDestroy = 0x0002;
constexpr UINT kWmSize = 0x0005;
constexpr UINT kWmActivate = 0x0006;
constexpr UINT kWmClose = 0x0010;
constexpr UINT kWmQuit = 0x0012;
constexpr UINT kWmEraseBkgnd = 0x0014;
constexpr DWORD kWsPopup = 0x80000000u;
constexpr DWORD kWsVisible = 0x10000000u;
constexpr DWORD kWsSysMenu = 0x00080000u;
constexpr DWORD kWsExAppWindow = 0x00040000u;
constexpr UINT kCsOwnDc = 0x0020;
constexpr UINT kPmRemove = 0x0001;
constexpr UINT kRdwInvalidate = 0x0001;
constexpr UINT kRdwErase = 0x0004;
constexpr DWORD kNormalPriorityClass = 0x00000020;
constexpr DWORD kAboveNormalPriorityClass = 0x00008000;
}  // namespace win32

// Registers a class by name; 0 when the name is taken, missing or has no procedure.
ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
// FALSE when no class of that name exists or a window of it still lives.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
// Creates a window of a registered class and sends it WM_CREATE; null when the class is
// unknown or the procedure answers -1 to WM_CREATE. The class name is ASCII in UTF-16.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Sends WM_DESTROY and forgets the window and its posted messages; FALSE for an unknown one.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
// Calls the window's procedure at once; 0 for an unknown window.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues a message for the pump; FALSE for an unknown window.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues WM_QUIT with the exit code.
void PostQuitMessage(int exitCode);
// Takes the oldest queued message (with kPmRemove) into `msg`; FALSE when none is queued.
// Filters by window (null: any) and message range (both 0: any); WM_QUIT always matches.
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage);
// No keyboard translation here: always FALSE.
BOOL TranslateMessage(const MSG* msg);
// Calls the procedure of the message's window; 0 when it has none.
LRESULT DispatchMessageA(const MSG* msg);
// WM_CLOSE destroys the window; everything else answers 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// FALSE for an unknown window.
BOOL SetWindowTextW(HWND window, LPCWSTR text);
// Copies the title (cut to `capacity` - 1) and answers its length; 0 for an unknown window.
int GetWindowTextW(HWND window, wchar16* out, int capacity);
BOOL SetForegroundWindow(HWND window);
HWND GetForegroundWindow();
// The window's size from (0, 0); FALSE for an unknown window.
BOOL GetClientRect(HWND window, RECT* rect);
// The window's place on the (virtual) desktop; FALSE for an unknown window.
BOOL GetWindowRect(HWND window, RECT* rect);
// Sends WM_WINDOWPOSCHANGING (the procedure may change the WINDOWPOS), applies the result and
// sends WM_MOVE (client top-left, x low word, y high word) when the place changed and WM_SIZE
// when the size did. kSwpNoMove / kSwpNoSize keep those. FALSE for an unknown window.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// SetWindowPos without z-order change; `repaint` is ignored (nothing is drawn until asked).
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// Headless windows have no frame: the rectangle stays as it is. FALSE for a null rectangle.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
// With kRdwErase, sends WM_ERASEBKGND (a null device context) at once; FALSE for an unknown window.
BOOL RedrawWindow(HWND window, const RECT* update, void* region, UINT flags);
// No input-method editor exists here: TRUE.
BOOL ImmDisableIME(DWORD threadId);
// Changes the cursor display count by one and answers the new count (starts at 0).
int ShowCursor(BOOL show);
// The pseudo handle of this process.
HANDLE GetCurrentProcess();
// Records the process priority class; the scheduler is not asked (an unprivileged Linux
// process cannot raise its priority). FALSE for another process's handle.
BOOL SetPriorityClass(HANDLE process, DWORD priorityClass);
// kNormalPriorityClass until set.
DWORD GetPriorityClass(HANDLE process);
