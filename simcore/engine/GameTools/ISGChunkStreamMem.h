#pragma once
// ISGChunkStreamMem: the in-memory stream under a save-game chunk tree, as the game-script
// module sees it (the slot order is shared with the module).
#include <cstdint>

namespace fs {
class ifile;
}

class ISGChunkStreamMem {
 public:
  virtual ~ISGChunkStreamMem() = default;
  // Writes the recorded bytes to `file`; false when the stream failed or the file is null.
  virtual bool WriteTo(fs::ifile* file) = 0;
  // Writes the bytes to a new file at `path`; false when the stream failed or the file
  // cannot be written.
  virtual bool SaveToFile(const char* path) = 0;
  // A malloc'd copy of the bytes that the caller frees; false when the stream failed.
  virtual bool CopyData(void*& data, std::int32_t& size) = 0;
  // The internal buffer and its byte count, no copy and no failure check.
  virtual void GetData(void*& data, std::int32_t& size) = 0;
  // True once a write could not be stored completely.
  virtual bool HasFailed() = 0;
};
