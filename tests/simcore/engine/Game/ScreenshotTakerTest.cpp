#include "simcore/engine/Game/CScreenshotTaker.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

TEST(ScreenshotTakerTest, ExtensionPicksTheFormatAndIsKeptAsGiven) {
  struct Case {
    const char* ext;
    CScreenshotTaker::EFormat want;
  };
  constexpr Case kCases[] = {{".png", CScreenshotTaker::FORMAT_PNG},   {".PNG", CScreenshotTaker::FORMAT_PNG},
                             {".tga", CScreenshotTaker::FORMAT_TGA},   {".Jpg", CScreenshotTaker::FORMAT_JPG},
                             {".jpeg", CScreenshotTaker::FORMAT_OTHER}, {"png", CScreenshotTaker::FORMAT_OTHER},
                             {"", CScreenshotTaker::FORMAT_OTHER}};
  CScreenshotTaker taker("out/screenshots/", "screenshot", ".tga");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.ext);
    taker.SetExtension(c.ext);
    EXPECT_EQ(taker.GetFormat(), c.want);
    EXPECT_EQ(taker.GetExtension(), c.ext);
  }
  taker.ResetDefaults();
  EXPECT_EQ(taker.GetFormat(), CScreenshotTaker::FORMAT_TGA);
  EXPECT_EQ(taker.GetFolder(), "out/screenshots/");
}

TEST(ScreenshotTakerTest, RecordingMakesATimeStampedFolderOnlyWhenItStarts) {
  CScreenshotTaker taker("out/shots", "cap%n", ".png");
  EXPECT_FALSE(taker.IsCapturePending());
  taker.SetContinuousRecording(true);
  EXPECT_TRUE(taker.IsCapturePending());
  const std::string folder = taker.GetRecordingFolder();
  // "out/shots/" + YYYYMMDD_HHMMSS + "/"
  ASSERT_EQ(folder.size(), std::string("out/shots/").size() + 16);
  EXPECT_EQ(folder.compare(0, 10, "out/shots/"), 0);
  for (std::size_t i = 10; i < 25; ++i) {
    SCOPED_TRACE(i);
    if (i == 18)
      EXPECT_EQ(folder[i], '_');
    else
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(folder[i])));
  }
  EXPECT_EQ(folder.back(), '/');
  // The '%' of the base name stays literal in the printf pattern.
  EXPECT_EQ(taker.GetFramePattern(), folder + "cap%%n_%06i.png");
  EXPECT_EQ(taker.GetFrameNumber(), 0);

  taker.SetBaseName("other");
  taker.SetContinuousRecording(true);  // already on: folder and pattern stay
  EXPECT_EQ(taker.GetFramePattern(), folder + "cap%%n_%06i.png");
  taker.SetContinuousRecording(false);
  EXPECT_FALSE(taker.IsCapturePending());
  EXPECT_EQ(taker.GetRecordingFolder(), folder);
}

TEST(ScreenshotTakerTest, ScaledCaptureNeedsARequestAndAFactorAboveOne) {
  CScreenshotTaker taker("out/screenshots/", "screenshot", ".tga");
  taker.SetCaptureFactors(2, 1);
  EXPECT_FALSE(taker.IsScaledCapturePending());
  taker.RequestScreenshot();
  EXPECT_TRUE(taker.IsCapturePending());
  EXPECT_TRUE(taker.IsScaledCapturePending());
  taker.SetCaptureFactors(1, 1);
  EXPECT_FALSE(taker.IsScaledCapturePending());
}

}  // namespace
