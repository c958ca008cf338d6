#pragma once
// Headless GDI: device contexts, device-dependent bitmaps, solid brushes and the few drawing
// calls the engine makes (filling, stretching a bitmap into a window). A window's device
// context draws into a 32-bit surface of the window's client size kept here, so what a
// window procedure paints can be read back with GetPixel.
#include <cstdint>

#include "platform/win32/Types.h"
#include "platform/win32/Window.h"

struct HDC__;
using HDC = HDC__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
using HGDIOBJ = void*;
using COLORREF = DWORD;

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // negative: rows top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;
};

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};

namespace win32 {
constexpr DWORD kCbmInit = 0x04;
constexpr UINT kDibRgbColors = 0;
constexpr DWORD kBiRgb = 0;
constexpr int kBlackBrush = 4;
constexpr int kColorOnColor = 3;
constexpr int kHalftone = 4;
constexpr DWORD kSrcCopy = 0x00CC0020;
constexpr COLORREF kClrInvalid = 0xFFFFFFFFu;
}  // namespace win32

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

// The window's device context (its surface sized to the client area); null for an unknown
// window. Give it back with ReleaseDC.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// The window's context with the paint rectangle = the client area; null for an unknown
// window. EndPaint gives it back.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// A memory context without a surface until a bitmap is selected into it.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// Selects a bitmap (memory contexts) or brush; answers the object it replaces, null on error.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// FALSE for an unknown object, a stock object or a bitmap still selected into a context.
BOOL DeleteObject(HGDIOBJ object);
// A bitmap from uncompressed 24- or 32-bit DIB pixels (rows padded to 4 bytes); with
// kCbmInit the pixels are copied from `bits`. Null for other formats, sizes of 0 or below,
// or a missing header.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage);
// Fills a BITMAP for a bitmap handle; 0 for anything else or a short buffer.
int GetObjectA(HGDIOBJ object, int bytes, void* out);
HBRUSH CreateSolidBrush(COLORREF color);
// kBlackBrush; null for other indices.
HGDIOBJ GetStockObject(int index);
// Clipped to the surface; 0 for a context without one or an unknown brush.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// Answers the previous mode; 0 for an unknown context or mode.
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous);
// Copies (kSrcCopy) the source rectangle into the destination one, scaled: kHalftone averages
// the source pixels each destination pixel covers, other modes take the nearest. Clipped to
// both surfaces. FALSE for contexts without surfaces, other raster operations or empty sizes.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop);
// kClrInvalid outside the surface or without one.
COLORREF GetPixel(HDC dc, int x, int y);

namespace win32 {
// Drops the surface of a destroyed window (DestroyWindow calls it).
void ForgetWindowSurface(HWND window);
}  // namespace win32
