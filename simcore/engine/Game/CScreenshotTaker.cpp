#include "simcore/engine/Game/CScreenshotTaker.h"

#include <fmt/format.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/basekit/logger/Logger.h"

namespace {

// Names go into a printf pattern: a '%' of a folder or name must stay a literal character,
// or the capture would read arguments that were never passed.
std::string ScreenshotEscapePercent(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '%') out += '%';
  }
  return out;
}

}  // namespace

CScreenshotTaker::CScreenshotTaker(const char* folder, const char* baseName, const char* extension) {
  SetFolder(folder);
  SetBaseName(baseName);
  SetExtension(extension);
}

void CScreenshotTaker::ResetDefaults() {
  m_CaptureFactorX = 1;
  m_CaptureFactorY = 1;
  m_Folder = "out/screenshots/";
  m_BaseName = "screenshot";
  m_Extension = ".tga";
  m_Format = FORMAT_TGA;
  m_TimeStampSingleShots = true;
  m_WaitForStreaming = true;
  m_SaverFlags[0] = 0;
  m_SaverFlags[1] = 0;
}

void CScreenshotTaker::SetExtension(const char* extension) {
  m_Extension = extension ? extension : "";
  std::string lower = m_Extension;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == ".png")
    m_Format = FORMAT_PNG;
  else if (lower == ".tga")
    m_Format = FORMAT_TGA;
  else if (lower == ".jpg")
    m_Format = FORMAT_JPG;
  else
    m_Format = FORMAT_OTHER;
}

void CScreenshotTaker::RequestScreenshot() {
  SFrameData& data = GetForWrite();
  data.m_ShotRequested = true;
  ++data.m_RequestSerial;
}

void CScreenshotTaker::SetContinuousRecording(bool on) {
  SFrameData& data = GetForWrite();
  if (!data.m_Recording && on) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    m_RecordingFolder = fmt::format("{}/{:04d}{:02d}{:02d}_{:02d}{:02d}{:02d}/", m_Folder, local.tm_year + 1900,
                                    local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    // The name part keeps a printf field for the frame number: "<base>_%06i<ext>".
    m_FramePattern = ScreenshotEscapePercent(m_RecordingFolder) + ScreenshotEscapePercent(m_BaseName) + "_%06i" +
                     ScreenshotEscapePercent(m_Extension);
    m_FrameNumber = 0;
  }
  data.m_Recording = on;
}

bool CScreenshotTaker::IsCapturePending() const {
  const SFrameData& data = Get();
  return data.m_Recording || (data.m_ShotRequested && data.m_RequestSerial != m_TakenSerial);
}

std::string CScreenshotTaker::GetNextImagePath() const {
  if (!IsCapturePending()) return {};
  if (Get().m_Recording) {
    char name[1024];
    const int n = std::snprintf(name, sizeof(name), m_FramePattern.c_str(), m_FrameNumber);
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof(name)) return {};
    return name;
  }
  return m_Folder + m_BaseName + m_Extension;
}

bool CScreenshotTaker::WriteImage(const std::uint8_t* rgb, int w, int h) {
  const SFrameData& data = Get();
  const bool recording = data.m_Recording;
  const std::string path = GetNextImagePath();
  // A single shot is taken once, written or not: a failing write must not repeat every frame.
  if (!recording) m_TakenSerial = data.m_RequestSerial;
  if (path.empty()) {
    SC_LOG_ERROR("Screenshot: no capture pending or the file name is too long; nothing written");
    return false;
  }
  if (recording) ++m_FrameNumber;
  if (!rgb || w <= 0 || h <= 0 || w > 0xFFFF || h > 0xFFFF) {
    SC_LOG_ERROR("Screenshot: image of {} x {} cannot be written to '{}'", w, h, path);
    return false;
  }
  if (m_Format != FORMAT_TGA) {
    SC_LOG_ERROR("Screenshot: no encoder for '{}' (only .tga is written); '{}' not written", m_Extension, path);
    return false;
  }
  std::error_code error;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, error);
  std::ofstream out(path, std::ios::binary);
  if (!out) {
    SC_LOG_ERROR("Screenshot: cannot open '{}' for writing", path);
    return false;
  }
  // Uncompressed true-colour TGA, origin top left, pixels as blue, green, red.
  const std::uint8_t header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                   static_cast<std::uint8_t>(w & 0xFF), static_cast<std::uint8_t>(w >> 8),
                                   static_cast<std::uint8_t>(h & 0xFF), static_cast<std::uint8_t>(h >> 8),
                                   24, 0x20};
  out.write(reinterpret_cast<const char*>(header), sizeof(header));
  std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 3);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* src = rgb + static_cast<std::size_t>(y) * row.size();
    for (std::size_t x = 0; x < row.size(); x += 3) {
      row[x] = src[x + 2];
      row[x + 1] = src[x + 1];
      row[x + 2] = src[x];
    }
    out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size()));
  }
  if (!out) {
    SC_LOG_ERROR("Screenshot: writing '{}' failed", path);
    return false;
  }
  return true;
}

bool CScreenshotTaker::IsScaledCapturePending() const {
  return IsCapturePending() && (m_CaptureFactorX > 1 || m_CaptureFactorY > 1);
}
