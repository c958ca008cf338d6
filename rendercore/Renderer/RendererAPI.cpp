#include "rendercore/Renderer/RendererAPI.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

std::mutex g_RendererApiLock;
RendererAPI::SDeviceInfo g_RendererApiDevice;
std::atomic<std::uint64_t> g_RendererApiPings{0};
std::atomic<std::uint32_t> g_RendererApiLastMessage{0};
std::atomic<std::uint64_t> g_RendererApiLastFrame{0};

}  // namespace

namespace RendererAPI {

void RGetDeviceInfo(SDeviceInfo& out) {
  std::lock_guard<std::mutex> lock(g_RendererApiLock);
  out = g_RendererApiDevice;
}

void SetDeviceInfo(const SDeviceInfo& info) {
  std::lock_guard<std::mutex> lock(g_RendererApiLock);
  g_RendererApiDevice = info;
  g_RendererApiDevice.m_OutputCount = std::clamp(info.m_OutputCount, 1, SDeviceInfo::kMaxOutputs);
}

SOutputInfo GetOutput(int monitorIndex) {
  std::lock_guard<std::mutex> lock(g_RendererApiLock);
  if (monitorIndex < 0 || monitorIndex >= g_RendererApiDevice.m_OutputCount) return g_RendererApiDevice.m_Outputs[0];
  return g_RendererApiDevice.m_Outputs[monitorIndex];
}

void RLatencyReductionPing(std::uint64_t frame, std::uint32_t message) {
  g_RendererApiLastFrame.store(frame);
  g_RendererApiLastMessage.store(message);
  g_RendererApiPings.fetch_add(1);
}

std::uint64_t GetLatencyPingCount() { return g_RendererApiPings.load(); }
std::uint32_t GetLastLatencyPingMessage() { return g_RendererApiLastMessage.load(); }
std::uint64_t GetLastLatencyPingFrame() { return g_RendererApiLastFrame.load(); }

void* RDXRTCommand(int command, void* data) {
  static_cast<void>(command);
  static_cast<void>(data);
  return nullptr;
}

}  // namespace RendererAPI
