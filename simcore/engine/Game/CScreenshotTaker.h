#pragma once
// CScreenshotTaker: the game's screenshot settings and requests. Game logic arms it (single
// shots, continuous recording of numbered frames); the render side reads the armed state
// from its own copy of the frame data, carried over at frame boundaries. The capture itself
// belongs to the renderer.
#include <cstdint>
#include <string>

#include "platform/basekit/thread/ThreadContextData.h"

// The frame data both sides see: what the next capture must do.
struct SScreenshotFrameData {
  bool m_Recording = false;
  bool m_ShotRequested = false;
  // Counts single-shot requests: the render side takes each one once, without writing
  // back into the logic's copy.
  std::uint32_t m_RequestSerial = 0;
};

class CScreenshotTaker : public CThreadContextData<SScreenshotFrameData, 1, 0, 1, 0> {
 public:
  using SFrameData = SScreenshotFrameData;
  // Image formats chosen by the extension.
  enum EFormat : std::int32_t { FORMAT_TGA = 0, FORMAT_PNG = 1, FORMAT_JPG = 2, FORMAT_OTHER = 3 };

  CScreenshotTaker(const char* folder, const char* baseName, const char* extension);

  // Capture factors 1, 1; "out/screenshots/", "screenshot", ".tga"; time-stamped shots;
  // synchronous saving.
  void ResetDefaults();
  void SetFolder(const char* folder) { m_Folder = folder ? folder : ""; }
  void SetBaseName(const char* baseName) { m_BaseName = baseName ? baseName : ""; }
  // Stores the extension as given and picks the format from it (case-insensitive).
  void SetExtension(const char* extension);
  void SetCaptureFactors(std::int32_t x, std::int32_t y) {
    m_CaptureFactorX = x;
    m_CaptureFactorY = y;
  }
  // Arms a single shot for the next capture.
  void RequestScreenshot();
  // Starting makes a time-stamped folder and restarts the numbering; starting again while on
  // keeps both; stopping keeps them until the next start.
  void SetContinuousRecording(bool on);
  // Whether the calling thread context's copy asks for a capture.
  bool IsCapturePending() const;
  // A pending capture with a capture factor above 1 (the plain back-buffer capture skips it).
  bool IsScaledCapturePending() const;
  // Whether the shot waits until every texture is streamed in (true after ResetDefaults).
  void SetWaitForStreaming(bool wait) { m_WaitForStreaming = wait; }
  bool GetWaitForStreaming() const { return m_WaitForStreaming; }
  // Set by the frame rendering while it renders passes for the streaming wait: no capture
  // is taken then.
  void SetWaiting(bool waiting) { m_Waiting = waiting; }
  bool IsWaiting() const { return m_Waiting; }
  // The multi-pass shot's resolution multiplier and supersampling factor (the capture
  // factors; each at least 1).
  std::int32_t GetResolutionMultiplier() const { return m_CaptureFactorX < 1 ? 1 : m_CaptureFactorX; }
  std::int32_t GetSupersampling() const { return m_CaptureFactorY < 1 ? 1 : m_CaptureFactorY; }
  // Writes a finished image of w x h pixels, 3 bytes each (red, green, blue, rows top
  // down) for the pending capture: the next numbered frame while recording, else
  // folder + name + extension. The single shot counts as taken even when writing fails.
  // False (logged) for an image format without an encoder here (only TGA has one), a
  // size a TGA cannot hold, a null image or a file that cannot be written.
  bool WriteImage(const std::uint8_t* rgb, int w, int h);
  // The file the next WriteImage writes; empty when no capture is pending.
  std::string GetNextImagePath() const;
  bool GetSecondSaverFlag() const { return m_SaverFlags[1] != 0; }

  const std::string& GetFolder() const { return m_Folder; }
  const std::string& GetBaseName() const { return m_BaseName; }
  const std::string& GetExtension() const { return m_Extension; }
  const std::string& GetRecordingFolder() const { return m_RecordingFolder; }
  // printf pattern of recorded frame names, one %06i for the frame number.
  const std::string& GetFramePattern() const { return m_FramePattern; }
  std::int32_t GetFrameNumber() const { return m_FrameNumber; }
  EFormat GetFormat() const { return m_Format; }
  bool GetTimeStampSingleShots() const { return m_TimeStampSingleShots; }

 private:
  std::string m_Folder;
  std::string m_BaseName;
  std::string m_Extension;
  std::string m_RecordingFolder;
  bool m_TimeStampSingleShots = true;
  std::int32_t m_FrameNumber = 0;
  std::string m_FramePattern;
  std::uint8_t m_SaverFlags[2] = {0, 0};
  std::int32_t m_CaptureFactorX = 1;
  std::int32_t m_CaptureFactorY = 1;
  EFormat m_Format = FORMAT_TGA;
  bool m_WaitForStreaming = true;
  bool m_Waiting = false;
  // Render side: the serial of the last single shot taken.
  std::uint32_t m_TakenSerial = 0;
};
