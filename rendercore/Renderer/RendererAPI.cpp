#include "rendercore/Renderer/RendererAPI.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

constexpr std::size_t kRendererApiMaxRecords = 1024;

std::mutex g_RendererApiLock;
RendererAPI::SDeviceInfo g_RendererApiDevice;
std::atomic<std::uint64_t> g_RendererApiPings{0};
std::atomic<std::uint32_t> g_RendererApiLastMessage{0};
std::atomic<std::uint64_t> g_RendererApiLastFrame{0};
std::atomic<std::uint64_t> g_RendererApiFlushes{0};
std::atomic<std::uint64_t> g_RendererApiFrameMarks{0};
std::atomic<std::uint64_t> g_RendererApiFrameStart{0};
std::atomic<std::uint64_t> g_RendererApiFrameStop{0};
std::vector<int> g_RendererApiDxrt;
std::vector<int> g_RendererApiStream;
std::vector<int> g_RendererApiTextureStream;
std::vector<std::string> g_RendererApiMarkers;
int g_RendererApiMarkerDepth = 0;
const RendererAPI::RProfileInfo g_RendererApiProfile;

// Keeps the newest records: a run of many frames must not grow the log without bound.
template <typename T>
void RendererApiRecord(std::vector<T>& log, T value) {
  if (log.size() >= kRendererApiMaxRecords) log.erase(log.begin());
  log.push_back(std::move(value));
}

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

void RLatencyReductionFrameStart(std::uint64_t frame) {
  g_RendererApiFrameStart.store(frame);
  g_RendererApiFrameMarks.fetch_add(1);
}

void RLatencyReductionFrameStop(std::uint64_t frame) {
  g_RendererApiFrameStop.store(frame);
  g_RendererApiFrameMarks.fetch_add(1);
}

std::uint64_t GetLatencyFrameMarkCount() { return g_RendererApiFrameMarks.load(); }
std::uint64_t GetLastLatencyFrameStart() { return g_RendererApiFrameStart.load(); }
std::uint64_t GetLastLatencyFrameStop() { return g_RendererApiFrameStop.load(); }

void* RDXRTCommand(int command, void* data) {
  static_cast<void>(data);
  std::lock_guard<std::mutex> lock(g_RendererApiLock);
  if (command == EDXRTCommand::IsAvailable) {
    // Any non-null answer means "available"; the device information is the only source.
    static int s_Available = 1;
    return (g_RendererApiDevice.m_Capabilities & SDeviceInfo::kCapRayTracing) != 0 ? &s_Available : nullptr;
  }
  RendererApiRecord(g_RendererApiDxrt, command);
  return nullptr;
}

std::vector<int> GetDxrtCommands() {
  std::lock_guard<std::mutex> lock(g_RendererApiLock);
  return g_RendererApiDxrt;
}

void RPixPushMarker(SBridgeRenderContext* /*context*/, const char* name) {
  std::lock_guard<std::mutex> lock(g_RendererApiLock);
  ++g_RendererApiMarkerDepth;
  RendererApiRecord(g_RendererApiMarkers, std::string(name ? name : ""));
}

void RPixPopMarker(SBridgeRenderContext* /*context*/) {
  std::lock_guard<std::mutex> lock(g_RendererApiLock);
  if (g_RendererApiMarkerDepth > 0) --g_RendererApiMarkerDepth;
}

int GetPixMarkerDepth() {
  std::lock_guard<std::mutex> lock(g_RendererApiLock);
  return g_RendererApiMarkerDepth;
}

std::vector<std::string> GetPixMarkers() {
  std::lock_guard<std::mutex> lock(g_RendererApiLock);
  return g_RendererApiMarkers;
}

void RWinDXCommandStreamCommand(int command, void* /*data*/) {
  std::lock_guard<std::mutex> lock(g_RendererApiLock);
  RendererApiRecord(g_RendererApiStream, command);
}

std::vector<int> GetCommandStreamCommands() {
  std::lock_guard<std::mutex> lock(g_RendererApiLock);
  return g_RendererApiStream;
}

void RTextureStreamCommand(int command, void* data) {
  if (command == kTextureStreamAllStreamedIn && data) *static_cast<std::int32_t*>(data) = 1;
  std::lock_guard<std::mutex> lock(g_RendererApiLock);
  RendererApiRecord(g_RendererApiTextureStream, command);
}

std::vector<int> GetTextureStreamCommands() {
  std::lock_guard<std::mutex> lock(g_RendererApiLock);
  return g_RendererApiTextureStream;
}

void RFlush() { g_RendererApiFlushes.fetch_add(1); }
std::uint64_t GetFlushCount() { return g_RendererApiFlushes.load(); }

const RProfileInfo& RGetProfileInfo() { return g_RendererApiProfile; }

void ResetRecords() {
  std::lock_guard<std::mutex> lock(g_RendererApiLock);
  g_RendererApiDxrt.clear();
  g_RendererApiStream.clear();
  g_RendererApiTextureStream.clear();
  g_RendererApiMarkers.clear();
  g_RendererApiMarkerDepth = 0;
  g_RendererApiFlushes.store(0);
}

}  // namespace RendererAPI
