#include "platform/win32/Gdi.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Pixels are 0x00RRGGBB, rows top-down.
struct GdiSurface {
  int m_Width = 0;
  int m_Height = 0;
  std::vector<std::uint32_t> m_Pixels;
};

enum class GdiKind { Dc, Bitmap, Brush };

struct GdiObject {
  GdiKind m_Kind = GdiKind::Dc;
  bool m_Stock = false;
  // Context
  HWND m_Window = nullptr;  // window context: draws into the window's surface
  HGDIOBJ m_Bitmap = nullptr;  // memory context: the selected bitmap
  HGDIOBJ m_Brush = nullptr;
  int m_StretchMode = win32::kColorOnColor;
  POINT m_BrushOrigin{0, 0};
  int m_Selections = 0;  // bitmap: contexts it is selected into
  // Bitmap
  std::shared_ptr<GdiSurface> m_Surface;
  // Brush
  COLORREF m_Color = 0;
};

struct GdiState {
  std::recursive_mutex m_Lock;
  std::map<HGDIOBJ, GdiObject> m_Objects;
  std::map<HWND, std::shared_ptr<GdiSurface>> m_WindowSurfaces;
  std::uintptr_t m_Next = 0x8000;
  HGDIOBJ m_BlackBrush = nullptr;
};

GdiState& Gdi() {
  static GdiState state;
  return state;
}

HGDIOBJ GdiAdd(GdiState& s, GdiObject object) {
  HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(s.m_Next);
  s.m_Next += 0x10;
  s.m_Objects.emplace(handle, std::move(object));
  return handle;
}

GdiObject* GdiFind(GdiState& s, HGDIOBJ handle, GdiKind kind) {
  auto it = s.m_Objects.find(handle);
  return it != s.m_Objects.end() && it->second.m_Kind == kind ? &it->second : nullptr;
}

// The surface a context draws into (the window's, or its selected bitmap's); null if none.
GdiSurface* GdiSurfaceOf(GdiState& s, HDC dc) {
  GdiObject* context = GdiFind(s, dc, GdiKind::Dc);
  if (!context) return nullptr;
  if (context->m_Window) {
    auto it = s.m_WindowSurfaces.find(context->m_Window);
    return it == s.m_WindowSurfaces.end() ? nullptr : it->second.get();
  }
  GdiObject* bitmap = GdiFind(s, context->m_Bitmap, GdiKind::Bitmap);
  return bitmap ? bitmap->m_Surface.get() : nullptr;
}

HDC GdiWindowDc(HWND window) {
  RECT client{};
  if (!GetClientRect(window, &client)) return nullptr;
  GdiState& s = Gdi();
  std::lock_guard<std::recursive_mutex> lock(s.m_Lock);
  std::shared_ptr<GdiSurface>& surface = s.m_WindowSurfaces[window];
  const int width = std::max<int>(0, client.right);
  const int height = std::max<int>(0, client.bottom);
  if (!surface || surface->m_Width != width || surface->m_Height != height) {
    // A resized window starts over black, as a fresh client area does.
    surface = std::make_shared<GdiSurface>();
    surface->m_Width = width;
    surface->m_Height = height;
    surface->m_Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
  }
  GdiObject context;
  context.m_Kind = GdiKind::Dc;
  context.m_Window = window;
  return static_cast<HDC>(GdiAdd(s, std::move(context)));
}

std::uint32_t GdiFromColorRef(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
COLORREF GdiToColorRef(std::uint32_t p) { return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16); }

}  // namespace

HDC GetDC(HWND window) { return GdiWindowDc(window); }

int ReleaseDC(HWND, HDC dc) { return DeleteDC(dc) ? 1 : 0; }

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  HDC dc = GdiWindowDc(window);
  if (!dc) return nullptr;
  if (paint) {
    std::memset(paint, 0, sizeof(*paint));
    paint->hdc = dc;
    paint->fErase = TRUE;
    GetClientRect(window, &paint->rcPaint);
  }
  return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) { return paint && DeleteDC(paint->hdc) ? TRUE : FALSE; }

HDC CreateCompatibleDC(HDC) {
  GdiState& s = Gdi();
  std::lock_guard<std::recursive_mutex> lock(s.m_Lock);
  GdiObject context;
  context.m_Kind = GdiKind::Dc;
  return static_cast<HDC>(GdiAdd(s, std::move(context)));
}

BOOL DeleteDC(HDC dc) {
  GdiState& s = Gdi();
  std::lock_guard<std::recursive_mutex> lock(s.m_Lock);
  GdiObject* context = GdiFind(s, dc, GdiKind::Dc);
  if (!context) return FALSE;
  if (GdiObject* bitmap = GdiFind(s, context->m_Bitmap, GdiKind::Bitmap)) --bitmap->m_Selections;
  s.m_Objects.erase(dc);
  return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  GdiState& s = Gdi();
  std::lock_guard<std::recursive_mutex> lock(s.m_Lock);
  GdiObject* context = GdiFind(s, dc, GdiKind::Dc);
  if (!context) return nullptr;
  if (GdiObject* bitmap = GdiFind(s, object, GdiKind::Bitmap)) {
    if (context->m_Window) return nullptr;  // a window context keeps its surface
    HGDIOBJ previous = context->m_Bitmap;
    if (GdiObject* old = GdiFind(s, previous, GdiKind::Bitmap)) --old->m_Selections;
    ++bitmap->m_Selections;
    context->m_Bitmap = object;
    return previous ? previous : object;
  }
  if (GdiFind(s, object, GdiKind::Brush)) {
    HGDIOBJ previous = context->m_Brush;
    context->m_Brush = object;
    return previous ? previous : object;
  }
  return nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
  GdiState& s = Gdi();
  std::lock_guard<std::recursive_mutex> lock(s.m_Lock);
  auto it = s.m_Objects.find(object);
  if (it == s.m_Objects.end() || it->second.m_Kind == GdiKind::Dc || it->second.m_Stock) return FALSE;
  if (it->second.m_Kind == GdiKind::Bitmap && it->second.m_Selections > 0) return FALSE;
  s.m_Objects.erase(it);
  return TRUE;
}

HBITMAP CreateDIBitmap(HDC, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO*, UINT) {
  if (!header || header->biWidth <= 0 || header->biHeight == 0 || header->biCompression != win32::kBiRgb ||
      (header->biBitCount != 24 && header->biBitCount != 32))
    return nullptr;
  const long long width = header->biWidth;
  const long long height = header->biHeight < 0 ? -static_cast<long long>(header->biHeight) : header->biHeight;
  // Refuse sizes no desktop bitmap reaches rather than allocate gigabytes for a bad header.
  if (width > 32768 || height > 32768) return nullptr;
  auto surface = std::make_shared<GdiSurface>();
  surface->m_Width = static_cast<int>(width);
  surface->m_Height = static_cast<int>(height);
  surface->m_Pixels.assign(static_cast<std::size_t>(width * height), 0u);
  if ((init & win32::kCbmInit) && bits) {
    const std::size_t bytesPerPixel = header->biBitCount / 8u;
    const std::size_t stride = (static_cast<std::size_t>(width) * bytesPerPixel + 3u) & ~std::size_t{3};
    const auto* src = static_cast<const std::uint8_t*>(bits);
    for (long long row = 0; row < height; ++row) {
      const long long y = header->biHeight < 0 ? row : height - 1 - row;
      const std::uint8_t* line = src + static_cast<std::size_t>(row) * stride;
      for (long long x = 0; x < width; ++x) {
        const std::uint8_t* p = line + static_cast<std::size_t>(x) * bytesPerPixel;
        surface->m_Pixels[static_cast<std::size_t>(y * width + x)] =
            (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
      }
    }
  }
  GdiState& s = Gdi();
  std::lock_guard<std::recursive_mutex> lock(s.m_Lock);
  GdiObject bitmap;
  bitmap.m_Kind = GdiKind::Bitmap;
  bitmap.m_Surface = std::move(surface);
  return static_cast<HBITMAP>(GdiAdd(s, std::move(bitmap)));
}

int GetObjectA(HGDIOBJ object, int bytes, void* out) {
  GdiState& s = Gdi();
  std::lock_guard<std::recursive_mutex> lock(s.m_Lock);
  GdiObject* bitmap = GdiFind(s, object, GdiKind::Bitmap);
  if (!bitmap || !out || bytes < static_cast<int>(sizeof(BITMAP))) return 0;
  BITMAP info{};
  info.bmWidth = bitmap->m_Surface->m_Width;
  info.bmHeight = bitmap->m_Surface->m_Height;
  info.bmWidthBytes = info.bmWidth * 4;
  info.bmPlanes = 1;
  info.bmBitsPixel = 32;
  std::memcpy(out, &info, sizeof(info));
  return static_cast<int>(sizeof(BITMAP));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  GdiState& s = Gdi();
  std::lock_guard<std::recursive_mutex> lock(s.m_Lock);
  GdiObject brush;
  brush.m_Kind = GdiKind::Brush;
  brush.m_Color = color;
  return static_cast<HBRUSH>(GdiAdd(s, std::move(brush)));
}

HGDIOBJ GetStockObject(int index) {
  if (index != win32::kBlackBrush) return nullptr;
  GdiState& s = Gdi();
  std::lock_guard<std::recursive_mutex> lock(s.m_Lock);
  if (!s.m_BlackBrush) {
    GdiObject brush;
    brush.m_Kind = GdiKind::Brush;
    brush.m_Stock = true;
    brush.m_Color = RGB(0, 0, 0);
    s.m_BlackBrush = GdiAdd(s, std::move(brush));
  }
  return s.m_BlackBrush;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  GdiState& s = Gdi();
  std::lock_guard<std::recursive_mutex> lock(s.m_Lock);
  GdiSurface* surface = GdiSurfaceOf(s, dc);
  GdiObject* fill = GdiFind(s, brush, GdiKind::Brush);
  if (!surface || !fill || !rect) return 0;
  const std::uint32_t color = GdiFromColorRef(fill->m_Color);
  const int x0 = std::max<int>(0, rect->left), x1 = std::min<int>(surface->m_Width, rect->right);
  const int y0 = std::max<int>(0, rect->top), y1 = std::min<int>(surface->m_Height, rect->bottom);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) surface->m_Pixels[static_cast<std::size_t>(y) * surface->m_Width + x] = color;
  return 1;
}

int SetStretchBltMode(HDC dc, int mode) {
  if (mode < 1 || mode > win32::kHalftone) return 0;
  GdiState& s = Gdi();
  std::lock_guard<std::recursive_mutex> lock(s.m_Lock);
  GdiObject* context = GdiFind(s, dc, GdiKind::Dc);
  if (!context) return 0;
  const int previous = context->m_StretchMode;
  context->m_StretchMode = mode;
  return previous;
}

int GetStretchBltMode(HDC dc) {
  GdiState& s = Gdi();
  std::lock_guard<std::recursive_mutex> lock(s.m_Lock);
  GdiObject* context = GdiFind(s, dc, GdiKind::Dc);
  return context ? context->m_StretchMode : 0;
}

BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous) {
  GdiState& s = Gdi();
  std::lock_guard<std::recursive_mutex> lock(s.m_Lock);
  GdiObject* context = GdiFind(s, dc, GdiKind::Dc);
  if (!context) return FALSE;
  if (previous) *previous = context->m_BrushOrigin;
  context->m_BrushOrigin = POINT{x, y};
  return TRUE;
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop) {
  if (rop != win32::kSrcCopy || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return FALSE;
  GdiState& s = Gdi();
  std::lock_guard<std::recursive_mutex> lock(s.m_Lock);
  GdiSurface* to = GdiSurfaceOf(s, dst);
  GdiSurface* from = GdiSurfaceOf(s, src);
  GdiObject* context = GdiFind(s, dst, GdiKind::Dc);
  if (!to || !from || !context) return FALSE;
  const bool halftone = context->m_StretchMode == win32::kHalftone;
  for (int dy = 0; dy < height; ++dy) {
    const int ty = y + dy;
    if (ty < 0 || ty >= to->m_Height) continue;
    const long long sy0 = srcY + static_cast<long long>(dy) * srcHeight / height;
    long long sy1 = srcY + static_cast<long long>(dy + 1) * srcHeight / height;
    if (!halftone || sy1 <= sy0) sy1 = sy0 + 1;
    for (int dx = 0; dx < width; ++dx) {
      const int tx = x + dx;
      if (tx < 0 || tx >= to->m_Width) continue;
      const long long sx0 = srcX + static_cast<long long>(dx) * srcWidth / width;
      long long sx1 = srcX + static_cast<long long>(dx + 1) * srcWidth / width;
      if (!halftone || sx1 <= sx0) sx1 = sx0 + 1;
      std::uint64_t r = 0, g = 0, b = 0, n = 0;
      for (long long sy = sy0; sy < sy1; ++sy) {
        if (sy < 0 || sy >= from->m_Height) continue;
        for (long long sx = sx0; sx < sx1; ++sx) {
          if (sx < 0 || sx >= from->m_Width) continue;
          const std::uint32_t p = from->m_Pixels[static_cast<std::size_t>(sy * from->m_Width + sx)];
          r += (p >> 16) & 0xFF;
          g += (p >> 8) & 0xFF;
          b += p & 0xFF;
          ++n;
        }
      }
      if (n == 0) continue;  // outside the source: left as it was
      to->m_Pixels[static_cast<std::size_t>(ty) * to->m_Width + tx] =
          static_cast<std::uint32_t>(((r / n) << 16) | ((g / n) << 8) | (b / n));
    }
  }
  return TRUE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  GdiState& s = Gdi();
  std::lock_guard<std::recursive_mutex> lock(s.m_Lock);
  GdiSurface* surface = GdiSurfaceOf(s, dc);
  if (!surface || x < 0 || y < 0 || x >= surface->m_Width || y >= surface->m_Height) return win32::kClrInvalid;
  return GdiToColorRef(surface->m_Pixels[static_cast<std::size_t>(y) * surface->m_Width + x]);
}

void win32::ForgetWindowSurface(HWND window) {
  GdiState& s = Gdi();
  std::lock_guard<std::recursive_mutex> lock(s.m_Lock);
  s.m_WindowSurfaces.erase(window);
}
