#pragma once
// The forwarding operations to the renderer back end that the engine core calls. No graphics
// back end exists yet, so each operation answers what a back end without a GPU would: the
// device information is what a back end last reported (one 1920x1080 output at the desktop's
// origin until then), ray tracing is available only when that report says so, textures are
// always streamed in, and markers, commands and flushes are recorded so callers' order can
// be checked.
#include <cstdint>
#include <string>
#include <vector>

struct SBridgeRenderContext;

namespace RendererAPI {

struct SOutputInfo {
  int m_Left = 0;
  int m_Top = 0;
  int m_Width = 1920;
  int m_Height = 1080;
  // The output's HDR luminance range in nits.
  float m_MinLuminance = 0.0001f;
  float m_MaxLuminance = 1000.f;
};

struct SDeviceInfo {
  static constexpr int kMaxOutputs = 8;
  // Capability bit of a device that can trace rays.
  static constexpr std::uint32_t kCapRayTracing = 1u << 5;
  int m_OutputCount = 1;
  SOutputInfo m_Outputs[kMaxOutputs];
  std::uint32_t m_Capabilities = 0;
};

// GPU timings of the last frame in microseconds (all 0 without a GPU).
struct RProfileInfo {
  std::uint32_t m_GpuWait = 0;
  std::uint32_t m_GpuTime = 0;
};

// The ray-tracing commands the engine sends.
namespace EDXRTCommand {
enum TYPE : int {
  IsAvailable = 0,
  EmsVarlistId = 3,
  EmissiveFactor = 4,
  FrameCamera = 17,
  FrameEnd = 19,
  FramePrepare = 24,
  RayRangeMultiplier = 41,
};
}  // namespace EDXRTCommand

// Data of the frame camera command: whether any ray-traced effect is on, and where from.
struct SDxrtFrameCamera {
  bool m_AnyRayTracingOn = false;
  float m_Position[3] = {0.f, 0.f, 0.f};
};

// The texture streamer's command that asks whether every texture is streamed in; its data is
// a 32-bit int set to 1 (all in) or 0.
constexpr int kTextureStreamAllStreamedIn = 22;

// Fills `out` with the device information; never fails.
void RGetDeviceInfo(SDeviceInfo& out);
// What the back end reports about its device; counts outside 1..kMaxOutputs are clamped.
void SetDeviceInfo(const SDeviceInfo& info);
// The output a monitor index names: the first output for an index outside the list.
SOutputInfo GetOutput(int monitorIndex);

// Tells the latency reduction a window message arrived during `frame`; never fails.
void RLatencyReductionPing(std::uint64_t frame, std::uint32_t message);
// Pings so far, and the message and frame of the last one (0 before any).
std::uint64_t GetLatencyPingCount();
std::uint32_t GetLastLatencyPingMessage();
std::uint64_t GetLastLatencyPingFrame();

// Marks where the game's frame starts and stops for the latency reduction; never fails.
void RLatencyReductionFrameStart(std::uint64_t frame);
void RLatencyReductionFrameStop(std::uint64_t frame);
// Starts and stops marked so far (each counts one), and the frame of the last of each (0
// before any).
std::uint64_t GetLatencyFrameMarkCount();
std::uint64_t GetLastLatencyFrameStart();
std::uint64_t GetLastLatencyFrameStop();

// A ray-tracing command. Command 0 asks whether ray tracing is available: non-null only when
// the reported device can trace rays. Every other command is recorded and answers null.
void* RDXRTCommand(int command, void* data);
// The ray-tracing commands other than 0 sent so far, oldest first (at most 1024 kept).
std::vector<int> GetDxrtCommands();

// Opens and closes a named GPU marker on a render context (null: the device's own). A pop
// without a push is ignored.
void RPixPushMarker(SBridgeRenderContext* context, const char* name);
void RPixPopMarker(SBridgeRenderContext* context);
// Open markers, the markers pushed so far (oldest first, at most 1024 kept).
int GetPixMarkerDepth();
std::vector<std::string> GetPixMarkers();

// A command of the command stream (the frame's 1, 2 and 0); recorded, at most 1024 kept.
void RWinDXCommandStreamCommand(int command, void* data);
std::vector<int> GetCommandStreamCommands();

// A texture streamer command; command 22 writes 1 into its int: nothing streams here.
void RTextureStreamCommand(int command, void* data);
std::vector<int> GetTextureStreamCommands();

// Submits the recorded work; counted.
void RFlush();
std::uint64_t GetFlushCount();

// The last frame's GPU timings (zeros without a GPU).
const RProfileInfo& RGetProfileInfo();

// Forgets every recorded command, marker and flush; the device information stays.
void ResetRecords();

}  // namespace RendererAPI
