#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "rendercore/Renderer/CVarMgr.h"
#include "simcore/NetServices/ServicesConfig.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/CScreenshotTaker.h"
#include "simcore/engine/Game/IGame.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/HeadlessGame.h"

namespace {

std::vector<std::uint8_t> ReadShotFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ScreenshotPathsTest, StreamingWaitStopsOnceStreamedAndIsBounded) {
  struct Case {
    const char* name;
    int streamedAt;  // the pass that first answers "streamed"; 0 = never
    int want;
  };
  constexpr Case kCases[] = {{"first", 1, 1}, {"third", 3, 3}, {"last_allowed", 101, 101}, {"never", 0, 101}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    struct Counter {
      int passes = 0;
      int streamedAt = 0;
    } counter{0, c.streamedAt};
    const int passes = CGame::RunStreamingWaitPasses(
        [](void* ctx) {
          Counter* k = static_cast<Counter*>(ctx);
          ++k->passes;
          return k->streamedAt != 0 && k->passes >= k->streamedAt;
        },
        &counter);
    EXPECT_EQ(passes, c.want);
    EXPECT_EQ(counter.passes, c.want);
  }
}

// Each capture fills its image with the pass number (row-major, from 1) in every byte, and
// records the exposure variable it saw.
struct PassRecorder {
  int n = 0;
  int passes = 0;
  int failAt = -1;
  std::vector<float> exposure;
};
bool RecordPass(void* ctx, int i, int j, std::uint8_t* image, int w, int h) {
  PassRecorder* r = static_cast<PassRecorder*>(ctx);
  r->exposure.push_back(CVarMgr::GetFloatVar("f_auto_exposure_force_previous_on", -1.f));
  if (r->passes++ == r->failAt) return false;
  std::fill(image, image + w * h * 3, static_cast<std::uint8_t>(i * r->n + j + 1));
  return true;
}
bool RecordPass2x1(void* ctx, int i, int j, std::uint8_t* image) { return RecordPass(ctx, i, j, image, 2, 1); }

TEST(ScreenshotPathsTest, OnePassHandsTheCaptureOverUnchanged) {
  PassRecorder r;
  r.n = 1;
  const std::vector<std::uint8_t> image = CGame::ComposeHighResolutionShot(2, 1, 1, 1, &RecordPass2x1, &r);
  EXPECT_EQ(image, std::vector<std::uint8_t>(6, 1));
  EXPECT_EQ(r.passes, 1);
}

TEST(ScreenshotPathsTest, MultiplierPlacesPassesAndSupersamplingAverages) {
  CVarMgr::SetFloatVar("f_auto_exposure_force_previous_on", 0.25f);
  {
    // m = 2: pass (i, j) lands at pixel (2x + j, 2y + i) of a 4 x 2 image.
    PassRecorder r;
    r.n = 2;
    const std::vector<std::uint8_t> image = CGame::ComposeHighResolutionShot(2, 1, 2, 1, &RecordPass2x1, &r);
    ASSERT_EQ(image.size(), 4u * 2u * 3u);
    const std::uint8_t want[2][4] = {{1, 2, 1, 2}, {3, 4, 3, 4}};
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(image[(y * 4 + x) * 3], want[y][x]) << x << "," << y;
    // The first pass keeps the exposure setting; later passes force the previous exposure.
    EXPECT_EQ(r.exposure, (std::vector<float>{0.25f, 1.f, 1.f, 1.f}));
  }
  {
    // k = 2: four passes average into one pixel each: (1 + 2 + 3 + 4) / 4 = 2.
    PassRecorder r;
    r.n = 2;
    const std::vector<std::uint8_t> image = CGame::ComposeHighResolutionShot(2, 1, 1, 2, &RecordPass2x1, &r);
    EXPECT_EQ(image, std::vector<std::uint8_t>(6, 2));
  }
  EXPECT_FLOAT_EQ(CVarMgr::GetFloatVar("f_auto_exposure_force_previous_on", -1.f), 0.25f);
}

TEST(ScreenshotPathsTest, BadShotsGiveNoImage) {
  struct Case {
    const char* name;
    int w, h, m, k, failAt;
  };
  constexpr Case kCases[] = {{"zero_width", 0, 1, 1, 1, -1},
                             {"supersampling_overflows_sums", 2, 1, 1, 17, -1},
                             {"failed_capture", 2, 1, 2, 1, 2}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PassRecorder r;
    r.n = c.m * c.k;
    r.failAt = c.failAt;
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_TRUE(CGame::ComposeHighResolutionShot(c.w, c.h, c.m, c.k, &RecordPass2x1, &r).empty());
  }
}

TEST(ScreenshotPathsTest, WriterWritesATopDownBgrTgaOnce) {
  qe::test::ScopedWorkDir dir("shotwriter");
  CScreenshotTaker taker("out/screenshots/", "shot", ".tga");
  taker.RequestScreenshot();
  taker.Copy();
  ASSERT_TRUE(taker.IsCapturePending());
  const std::uint8_t rgb[2 * 1 * 3] = {10, 20, 30, 40, 50, 60};
  ASSERT_TRUE(taker.WriteImage(rgb, 2, 1));
  EXPECT_FALSE(taker.IsCapturePending());
  const std::vector<std::uint8_t> file = ReadShotFile("out/screenshots/shot.tga");
  const std::vector<std::uint8_t> want = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0x20,
                                          30, 20, 10, 60, 50, 40};
  EXPECT_EQ(file, want);
  // The logic copy still says "requested": only a new request arms the next shot.
  taker.Copy();
  EXPECT_FALSE(taker.IsCapturePending());
  taker.RequestScreenshot();
  taker.Copy();
  EXPECT_TRUE(taker.IsCapturePending());
}

TEST(ScreenshotPathsTest, FormatsWithoutAnEncoderAreRefusedAndTaken) {
  qe::test::ScopedWorkDir dir("shotpng");
  CScreenshotTaker taker("out/screenshots/", "shot", ".PNG");
  taker.RequestScreenshot();
  taker.Copy();
  const std::uint8_t rgb[3] = {1, 2, 3};
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_FALSE(taker.WriteImage(rgb, 1, 1));
  }
  EXPECT_FALSE(std::filesystem::exists("out/screenshots/shot.PNG"));
  EXPECT_FALSE(taker.IsCapturePending());
}

TEST(ScreenshotPathsTest, RecordingNumbersItsImages) {
  qe::test::ScopedWorkDir dir("shotrecord");
  CScreenshotTaker taker("out/screenshots", "name", ".tga");
  taker.SetContinuousRecording(true);
  taker.Copy();
  const std::uint8_t rgb[3] = {1, 2, 3};
  ASSERT_TRUE(taker.WriteImage(rgb, 1, 1));
  ASSERT_TRUE(taker.WriteImage(rgb, 1, 1));
  const std::string folder = taker.GetRecordingFolder();
  EXPECT_TRUE(std::filesystem::exists(folder + "name_000000.tga"));
  EXPECT_TRUE(std::filesystem::exists(folder + "name_000001.tga"));
  EXPECT_TRUE(taker.IsCapturePending());
}

class ScreenshotHost : public IGame {};

TEST(ScreenshotPathsTest, AFrameWithAPendingShotWritesTheNullRenderersImage) {
  qe::test::ScopedWorkDir dir("shotframe");
  qe::test::AllowThreadPriority priority;
  {
    ScreenshotHost host;
    auto game = std::make_unique<CGame>(&host);
    ASSERT_EQ(qe::test::StartHeadlessGame(*game, "game --wd /norender /nosound /nolightfx", true), 0);
    CScreenshotTaker& shot = game->GetScreenshotTaker();
    shot.RequestScreenshot();
    shot.Copy();
    host.RenderGame();
    const std::vector<std::uint8_t> file = ReadShotFile("out/screenshots/screenshot.tga");
    ASSERT_EQ(file.size(), 18u + 1920u * 1080u * 3u);
    EXPECT_EQ(file[12] | (file[13] << 8), 1920);
    EXPECT_EQ(file[14] | (file[15] << 8), 1080);
    EXPECT_FALSE(shot.IsWaiting());
    std::filesystem::remove("out/screenshots/screenshot.tga");
    // Taken once: the next frame writes nothing.
    host.RenderGame();
    EXPECT_FALSE(std::filesystem::exists("out/screenshots/screenshot.tga"));
    game.reset();
  }
}

}  // namespace
