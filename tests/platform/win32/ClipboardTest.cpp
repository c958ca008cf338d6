#include "platform/win32/Clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

HGLOBAL ClipTestText(const char* text) {
  const std::size_t n = std::strlen(text) + 1;
  HGLOBAL block = GlobalAlloc(win32::kGmemMoveable, n);
  std::memcpy(GlobalLock(block), text, n);
  GlobalUnlock(block);
  return block;
}

std::string ClipTestRead(UINT format) {
  HANDLE data = GetClipboardData(format);
  if (!data) return "<none>";
  const char* bytes = static_cast<const char*>(GlobalLock(data));
  std::string text(bytes);
  GlobalUnlock(data);
  return text;
}

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
  }
};

TEST_F(ClipboardTest, TextRoundTripsAndReplaces) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_NE(SetClipboardData(win32::kCfText, ClipTestText("first")), nullptr);
  EXPECT_NE(SetClipboardData(win32::kCfText, ClipTestText("second")), nullptr);
  EXPECT_TRUE(CloseClipboard());

  EXPECT_TRUE(IsClipboardFormatAvailable(win32::kCfText));
  EXPECT_FALSE(IsClipboardFormatAvailable(win32::kCfUnicodeText));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(ClipTestRead(win32::kCfText), "second");
  EXPECT_EQ(ClipTestRead(win32::kCfUnicodeText), "<none>");
  CloseClipboard();
}

TEST_F(ClipboardTest, NeedsTheClipboardOpenOnThisThread) {
  HGLOBAL block = ClipTestText("x");
  EXPECT_EQ(SetClipboardData(win32::kCfText, block), nullptr);
  EXPECT_EQ(GetClipboardData(win32::kCfText), nullptr);
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_EQ(GlobalFree(block), nullptr);

  // Another thread holding it open keeps this one out until it closes.
  ASSERT_TRUE(OpenClipboard(nullptr));
  bool otherOpened = true;
  std::thread([&] { otherOpened = OpenClipboard(nullptr) != FALSE; }).join();
  EXPECT_FALSE(otherOpened);
  CloseClipboard();
  std::thread([&] {
    otherOpened = OpenClipboard(nullptr) != FALSE;
    CloseClipboard();
  }).join();
  EXPECT_TRUE(otherOpened);
}

TEST_F(ClipboardTest, ClipboardOwnsHandedBlocks) {
  HGLOBAL block = ClipTestText("owned");
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_EQ(SetClipboardData(win32::kCfText, block), block);
  // Freeing what the clipboard owns is refused: the handle comes back.
  EXPECT_EQ(GlobalFree(block), block);
  EmptyClipboard();
  CloseClipboard();
  // Emptying freed it.
  EXPECT_EQ(GlobalSize(block), 0u);
  EXPECT_EQ(GlobalLock(block), nullptr);
}

TEST(GlobalMemoryTest, LockCountsAndBadHandles) {
  EXPECT_EQ(GlobalAlloc(win32::kGmemMoveable, 0), nullptr);
  HGLOBAL block = GlobalAlloc(win32::kGmemMoveable | win32::kGmemZeroInit, 8);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 8u);
  unsigned char* a = static_cast<unsigned char*>(GlobalLock(block));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a[7], 0);
  EXPECT_EQ(GlobalLock(block), a);
  EXPECT_TRUE(GlobalUnlock(block));   // one lock left
  EXPECT_FALSE(GlobalUnlock(block));  // none left
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalFree(block), block);
  EXPECT_EQ(GlobalLock(nullptr), nullptr);
}

}  // namespace
