#include "simcore/engine/RmlBridge/RmluiImplCEngine.h"

#include <gtest/gtest.h>

namespace {

class RmluiImplCEngineTest : public ::testing::Test {
 protected:
  void SetUp() override { RmluiImplCEngine::Destroy(); }
  void TearDown() override { RmluiImplCEngine::Destroy(); }
};

TEST_F(RmluiImplCEngineTest, OneSharedInstance) {
  EXPECT_EQ(RmluiImplCEngine::Get(), nullptr);
  RmluiImplCEngine* overlay = RmluiImplCEngine::Prepare();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(RmluiImplCEngine::Prepare(), overlay);
  EXPECT_EQ(RmluiImplCEngine::Get(), overlay);
  RmluiImplCEngine::Destroy();
  EXPECT_EQ(RmluiImplCEngine::Get(), nullptr);
  RmluiImplCEngine::Destroy();  // none: nothing
}

TEST_F(RmluiImplCEngineTest, PackageNeedsASizeAndShowNeedsThePackage) {
  RmluiImplCEngine* overlay = RmluiImplCEngine::Prepare();
  struct Case {
    const char* name;
    int width, height;
    bool ok;
  };
  const Case kCases[] = {{"zero", 0, 600, false}, {"negative", 800, -1, false}, {"ok", 800, 600, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.ok) {
      overlay->Show(800, 600);  // not yet initialized: stays hidden
      EXPECT_FALSE(overlay->IsShown());
    }
    EXPECT_EQ(overlay->InitPackage(c.width, c.height, "steam"), c.ok);
    EXPECT_EQ(overlay->IsInitialized(), c.ok);
  }
  overlay->Show(1024, 768);
  EXPECT_TRUE(overlay->IsShown());
  EXPECT_EQ(overlay->GetWidth(), 1024);
  overlay->Hide();
  EXPECT_FALSE(overlay->IsShown());
}

TEST_F(RmluiImplCEngineTest, FrameStepRunsFramesUntilADestroyIsAsked) {
  RmluiImplCEngine::RunFrameStep();  // none: nothing
  RmluiImplCEngine* overlay = RmluiImplCEngine::Prepare();
  ASSERT_TRUE(overlay->InitPackage(640, 480, "epic"));
  for (int i = 0; i < 3; ++i) RmluiImplCEngine::RunFrameStep();
  EXPECT_EQ(overlay->GetFramesRun(), 3);
  overlay->RequestDestroy();
  RmluiImplCEngine::RunFrameStep();
  EXPECT_EQ(RmluiImplCEngine::Get(), nullptr);
}

}  // namespace
