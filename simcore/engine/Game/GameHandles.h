#pragma once
// Window and icon handles the host passes to the game. Opaque: the headless window layer
// never dereferences them.
struct HWND__;
using HWND = HWND__*;
struct HICON__;
using HICON = HICON__*;
