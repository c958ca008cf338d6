#include "platform/win32/Gdi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

LRESULT GdiTestProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &GdiTestProc;
    wc.lpszClassName = "gdi_test_class";
    ASSERT_NE(RegisterClassExA(&wc), 0);
    m_Window = CreateWindowExW(0, u"gdi_test_class", u"", win32::kWsPopup, 0, 0, 8, 4, nullptr, nullptr, nullptr,
                               nullptr);
    ASSERT_NE(m_Window, nullptr);
  }
  void TearDown() override {
    DestroyWindow(m_Window);
    UnregisterClassA("gdi_test_class", nullptr);
  }
  // A 24-bit bottom-up DIB whose pixels are given top row first as 0xRRGGBB.
  static HBITMAP MakeBitmap(int width, int height, const std::vector<std::uint32_t>& topDown) {
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 24;
    const int stride = (width * 3 + 3) & ~3;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride * height), 0xEE);  // padding bytes are junk
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const std::uint32_t p = topDown[static_cast<std::size_t>(y * width + x)];
        std::uint8_t* out = &bits[static_cast<std::size_t>((height - 1 - y) * stride + x * 3)];
        out[0] = p & 0xFF;
        out[1] = (p >> 8) & 0xFF;
        out[2] = (p >> 16) & 0xFF;
      }
    return CreateDIBitmap(nullptr, &h, win32::kCbmInit, bits.data(), nullptr, win32::kDibRgbColors);
  }
  HWND m_Window = nullptr;
};

TEST_F(GdiTest, FillAndStretchIntoAWindow) {
  // Two columns: white | black.
  HBITMAP bitmap = MakeBitmap(2, 1, {0xFFFFFF, 0x000000});
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  ASSERT_EQ(GetObjectA(bitmap, sizeof(info), &info), static_cast<int>(sizeof(info)));
  EXPECT_EQ(info.bmWidth, 2);
  EXPECT_EQ(info.bmHeight, 1);

  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(m_Window, &paint);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(paint.rcPaint.right, 8);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  ASSERT_EQ(FillRect(dc, &paint.rcPaint, blue), 1);
  EXPECT_EQ(GetPixel(dc, 7, 3), RGB(0, 0, 255));

  HDC memory = CreateCompatibleDC(dc);
  SelectObject(memory, bitmap);
  EXPECT_FALSE(DeleteObject(bitmap));  // still selected
  // Nearest: each source column widens to four.
  ASSERT_TRUE(StretchBlt(dc, 0, 0, 8, 2, memory, 0, 0, 2, 1, win32::kSrcCopy));
  EXPECT_EQ(GetPixel(dc, 3, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 4, 1), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 4, 2), RGB(0, 0, 255));  // below the target: untouched
  // Halftone: shrinking averages what a pixel covers.
  EXPECT_EQ(SetStretchBltMode(dc, win32::kHalftone), win32::kColorOnColor);
  ASSERT_TRUE(StretchBlt(dc, 0, 3, 1, 1, memory, 0, 0, 2, 1, win32::kSrcCopy));
  EXPECT_EQ(GetPixel(dc, 0, 3), RGB(127, 127, 127));
  // Off-surface parts are clipped.
  EXPECT_TRUE(StretchBlt(dc, -4, -4, 100, 100, memory, 0, 0, 2, 1, win32::kSrcCopy));
  EXPECT_EQ(GetPixel(dc, -1, 0), win32::kClrInvalid);
  EXPECT_FALSE(StretchBlt(dc, 0, 0, 0, 1, memory, 0, 0, 2, 1, win32::kSrcCopy));
  EXPECT_FALSE(StretchBlt(dc, 0, 0, 1, 1, memory, 0, 0, 2, 1, 0x00EE0086));  // other raster operation

  DeleteDC(memory);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteObject(blue));
  EXPECT_TRUE(EndPaint(m_Window, &paint));
  // The surface outlives the paint: a later context reads what was drawn last (the white
  // half of the enlarged picture covers the whole window).
  HDC again = GetDC(m_Window);
  EXPECT_EQ(GetPixel(again, 7, 3), RGB(255, 255, 255));
  ReleaseDC(m_Window, again);
}

TEST_F(GdiTest, BadBitmapsAndObjectsAreRefused) {
  BITMAPINFOHEADER h{};
  h.biSize = 40;
  h.biWidth = 2;
  h.biHeight = 2;
  h.biPlanes = 1;
  struct Case {
    const char* name;
    int width, height, bits;
    unsigned compression;
  };
  const Case kCases[] = {{"8_bit", 2, 2, 8, 0}, {"rle", 2, 2, 24, 1}, {"zero_width", 0, 2, 24, 0},
                         {"zero_height", 2, 0, 24, 0}, {"huge", 100000, 100000, 32, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    h.biWidth = c.width;
    h.biHeight = c.height;
    h.biBitCount = static_cast<WORD>(c.bits);
    h.biCompression = c.compression;
    EXPECT_EQ(CreateDIBitmap(nullptr, &h, 0, nullptr, nullptr, win32::kDibRgbColors), nullptr);
  }
  EXPECT_EQ(CreateDIBitmap(nullptr, nullptr, 0, nullptr, nullptr, 0), nullptr);
  EXPECT_FALSE(DeleteObject(GetStockObject(win32::kBlackBrush)));
  EXPECT_EQ(GetStockObject(99), nullptr);
  EXPECT_EQ(GetDC(nullptr), nullptr);
  EXPECT_EQ(FillRect(nullptr, nullptr, nullptr), 0);
  HDC memory = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetPixel(memory, 0, 0), win32::kClrInvalid);  // no bitmap selected
  DeleteDC(memory);
}

}  // namespace
