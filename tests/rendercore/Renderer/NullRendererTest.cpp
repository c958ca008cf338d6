#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rendercore/Renderer/CRenderer.h"
#include "rendercore/Renderer/RendererAPI.h"
#include "rendercore/Renderer/SVideoSettings.h"

namespace {

// Restores the reported device and forgets the records, whatever a test changed.
class RendererApiScope {
 public:
  RendererApiScope() {
    RendererAPI::RGetDeviceInfo(m_Saved);
    RendererAPI::ResetRecords();
  }
  ~RendererApiScope() {
    RendererAPI::SetDeviceInfo(m_Saved);
    RendererAPI::ResetRecords();
  }
  RendererApiScope(const RendererApiScope&) = delete;
  RendererApiScope& operator=(const RendererApiScope&) = delete;

 private:
  RendererAPI::SDeviceInfo m_Saved;
};

TEST(NullRenderer, FramesBeginAndPresentWithoutADevice) {
  CRenderer renderer;
  EXPECT_TRUE(renderer.IsNullRenderer());
  EXPECT_FALSE(renderer.IsDxrtEnabled());
  EXPECT_FALSE(renderer.IsDxrtSupported());
  EXPECT_EQ(renderer.GetMainOutput(), nullptr);
  EXPECT_EQ(renderer.BeginFrame(nullptr, nullptr), 1);
  renderer.RenderRequestExecute(nullptr);  // ignored
  EXPECT_EQ(renderer.GetExecutedRequests(), 0u);
  renderer.EndFrame();
  EXPECT_EQ(renderer.Present(nullptr, nullptr), 1);
  EXPECT_EQ(renderer.Present(nullptr, nullptr), 1);
  EXPECT_EQ(renderer.GetCurrentFrameIndex(), 2u);
  EXPECT_EQ(renderer.GetBegunFrames(), 1u);
  EXPECT_EQ(renderer.GetEndedFrames(), 1u);
}

TEST(NullRenderer, MainOutputKeepsTheFirstWindowUntilReleased) {
  CRenderer renderer;
  HWND__* first = reinterpret_cast<HWND__*>(0x10);
  HWND__* second = reinterpret_cast<HWND__*>(0x20);
  renderer.InitializeMainOutput(first);
  renderer.InitializeMainOutput(second);
  EXPECT_EQ(renderer.GetMainOutputWindow(), first);
  renderer.ReleaseMainOutput();
  EXPECT_EQ(renderer.GetMainOutputWindow(), nullptr);
  renderer.InitializeMainOutput(second);
  EXPECT_EQ(renderer.GetMainOutputWindow(), second);
}

TEST(NullRenderer, DebugExtentsQueueTheSameBoxInBothForms) {
  CRenderer renderer;
  mtx34 world = mtx34::IDENTITY;
  world.m[0][3] = 5.f;  // moved along x
  const vec4 red(1.f, 0.f, 0.f, 1.f);
  renderer.DebugExtents(aabb(vec3(1.f, 1.f, 1.f), vec3(0.5f, 1.f, 2.f)), red, 2u, &world, false, nullptr);
  renderer.DebugExtents(extents(vec3(0.5f, 0.f, -1.f), vec3(1.5f, 2.f, 3.f)), red, 0u, nullptr, true, nullptr);
  const std::vector<CRenderer::SDebugBox> boxes = renderer.GetDebugBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (const CRenderer::SDebugBox& box : boxes) {
    EXPECT_EQ(box.m_Box.min, vec3(0.5f, 0.f, -1.f));
    EXPECT_EQ(box.m_Box.max, vec3(1.5f, 2.f, 3.f));
  }
  EXPECT_FLOAT_EQ(boxes[0].m_World.m[0][3], 5.f);
  EXPECT_EQ(boxes[0].m_Flags, 2u);
  EXPECT_FALSE(boxes[0].m_Flag);
  EXPECT_FLOAT_EQ(boxes[1].m_World.m[0][3], 0.f);  // world space
  EXPECT_TRUE(boxes[1].m_Flag);
}

TEST(RendererApi, RayTracingIsAvailableOnlyWhenTheDeviceSaysSo) {
  RendererApiScope scope;
  EXPECT_EQ(RendererAPI::RDXRTCommand(RendererAPI::EDXRTCommand::IsAvailable, nullptr), nullptr);
  RendererAPI::SDeviceInfo device;
  device.m_Capabilities = RendererAPI::SDeviceInfo::kCapRayTracing;
  RendererAPI::SetDeviceInfo(device);
  EXPECT_NE(RendererAPI::RDXRTCommand(RendererAPI::EDXRTCommand::IsAvailable, nullptr), nullptr);
  // The question is no command of the frame; the others are kept in order.
  RendererAPI::RDXRTCommand(RendererAPI::EDXRTCommand::FramePrepare, nullptr);
  RendererAPI::RDXRTCommand(RendererAPI::EDXRTCommand::FrameEnd, nullptr);
  EXPECT_EQ(RendererAPI::GetDxrtCommands(), (std::vector<int>{24, 19}));
}

TEST(RendererApi, MarkersNestAndAStrayPopIsIgnored) {
  RendererApiScope scope;
  RendererAPI::RPixPopMarker(nullptr);
  EXPECT_EQ(RendererAPI::GetPixMarkerDepth(), 0);
  RendererAPI::RPixPushMarker(nullptr, "outer");
  RendererAPI::RPixPushMarker(nullptr, nullptr);
  EXPECT_EQ(RendererAPI::GetPixMarkerDepth(), 2);
  RendererAPI::RPixPopMarker(nullptr);
  RendererAPI::RPixPopMarker(nullptr);
  EXPECT_EQ(RendererAPI::GetPixMarkerDepth(), 0);
  EXPECT_EQ(RendererAPI::GetPixMarkers(), (std::vector<std::string>{"outer", ""}));
}

TEST(RendererApi, EveryTextureIsStreamedIn) {
  RendererApiScope scope;
  std::int32_t allIn = 0;
  RendererAPI::RTextureStreamCommand(RendererAPI::kTextureStreamAllStreamedIn, &allIn);
  EXPECT_EQ(allIn, 1);
  RendererAPI::RTextureStreamCommand(RendererAPI::kTextureStreamAllStreamedIn, nullptr);  // no answer asked
  EXPECT_EQ(RendererAPI::GetTextureStreamCommands(), (std::vector<int>{22, 22}));
}

TEST(RendererApi, RecordsKeepOnlyTheNewest) {
  RendererApiScope scope;
  for (int i = 0; i < 3000; ++i) RendererAPI::RWinDXCommandStreamCommand(i, nullptr);
  const std::vector<int> commands = RendererAPI::GetCommandStreamCommands();
  ASSERT_EQ(commands.size(), 1024u);
  EXPECT_EQ(commands.front(), 3000 - 1024);
  EXPECT_EQ(commands.back(), 2999);
}

TEST(RendererApi, LatencyFrameMarksAndNoGpuTimings) {
  RendererApiScope scope;
  const std::uint64_t marks = RendererAPI::GetLatencyFrameMarkCount();
  RendererAPI::RLatencyReductionFrameStart(7);
  RendererAPI::RLatencyReductionFrameStop(7);
  EXPECT_EQ(RendererAPI::GetLatencyFrameMarkCount(), marks + 2);
  EXPECT_EQ(RendererAPI::GetLastLatencyFrameStart(), 7u);
  EXPECT_EQ(RendererAPI::GetLastLatencyFrameStop(), 7u);
  EXPECT_EQ(RendererAPI::RGetProfileInfo().m_GpuWait, 0u);
  EXPECT_EQ(RendererAPI::RGetProfileInfo().m_GpuTime, 0u);
}

TEST(VideoSettingsScales, StartAtFullResolution) {
  // A scale of 0 would give the post-processing an empty viewport.
  const SVideoSettings settings;
  EXPECT_FLOAT_EQ(settings.GetScale3D(), 1.f);
  EXPECT_FLOAT_EQ(settings.GetScalePostProcess(), 1.f);
}

}  // namespace
