#pragma once
// The forwarding operations to the renderer back end that the engine core calls. No graphics
// back end exists yet: the device information is what a back end last reported (one
// 1920x1080 output at the desktop's origin until then) and the latency pings are counted.
#include <cstdint>

namespace RendererAPI {

struct SOutputInfo {
  int m_Left = 0;
  int m_Top = 0;
  int m_Width = 1920;
  int m_Height = 1080;
};

struct SDeviceInfo {
  static constexpr int kMaxOutputs = 8;
  int m_OutputCount = 1;
  SOutputInfo m_Outputs[kMaxOutputs];
};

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

// A ray-tracing command to the back end (0 asks whether ray tracing is available). No back
// end traces rays here: every command answers null (for command 0: not available).
void* RDXRTCommand(int command, void* data);

}  // namespace RendererAPI
