#include "simcore/engine/Game/CScreenshotTaker.h"

#include <fmt/format.h>

#include <cctype>
#include <ctime>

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

void CScreenshotTaker::RequestScreenshot() { GetForWrite().m_ShotRequested = true; }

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
  return data.m_Recording || data.m_ShotRequested;
}

bool CScreenshotTaker::IsScaledCapturePending() const {
  return IsCapturePending() && (m_CaptureFactorX > 1 || m_CaptureFactorY > 1);
}
