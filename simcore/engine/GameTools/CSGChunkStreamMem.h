#pragma once
// CSGChunkStreamMem: a memory file over one fixed buffer. A write that does not fit marks the
// stream failed (when asked) and every later write is dropped. The compressed flag is kept
// for the callers that ask for it; the bytes are stored as they are, which the same
// implementation reads back.
#include <cstdint>

#include "platform/basekit/fs/ifile.h"
#include "simcore/engine/GameTools/ISGChunkStreamMem.h"

class CSGChunkStreamMem : public fs::ifile, public ISGChunkStreamMem {
 public:
  enum EMode { MODE_WRITE = 0, MODE_READ = 1 };
  enum : std::uint8_t {
    FLAG_FAIL_ON_SHORT_WRITE = 0x1,
    FLAG_OPEN = 0x2,
    FLAG_CALLER_BUFFER = 0x4,
    FLAG_FAILED = 0x8,
  };

  // A zero-filled owned buffer of `capacity` bytes, open for writing; not open when out of
  // memory.
  CSGChunkStreamMem(std::uint32_t capacity, bool compressed, bool failOnShortWrite);
  // The caller's buffer: zero-filled and open for writing (MODE_WRITE), or open for reading
  // its bytes (MODE_READ); any other mode gives a stream without buffer.
  CSGChunkStreamMem(void* buffer, std::uint32_t length, int mode, bool compressed, bool failOnShortWrite);
  // An owned copy of `length` bytes, open for reading; not open when out of memory.
  CSGChunkStreamMem(const void* data, std::uint32_t length, bool compressed);
  ~CSGChunkStreamMem() override;
  CSGChunkStreamMem(const CSGChunkStreamMem&) = delete;
  CSGChunkStreamMem& operator=(const CSGChunkStreamMem&) = delete;

  // fs::ifile: reads stop at the buffer end and at the read limit.
  std::size_t read(void* buffer, std::size_t bytes) override;
  std::size_t write(const void* buffer, std::size_t bytes) override;
  bool seek(std::int64_t offset, int origin) override;
  std::int64_t tell() const override { return m_Position; }
  // The recorded length: the highest position reached (or set by Truncate); a stream opened
  // for reading starts with its data's length. Under a read limit, at most the limit.
  std::int64_t length() const override {
    return (m_ReadLimit >= 0 && m_ReadLimit < m_RecordedLength) ? m_ReadLimit : m_RecordedLength;
  }
  bool is_open() const override { return (m_Flags & FLAG_OPEN) != 0 && (m_Flags & FLAG_FAILED) == 0; }
  void close() override {}

  // ISGChunkStreamMem
  bool WriteTo(fs::ifile* file) override;
  bool SaveToFile(const char* path) override;
  bool CopyData(void*& data, std::int32_t& size) override;
  void GetData(void*& data, std::int32_t& size) override;
  bool HasFailed() override { return (m_Flags & FLAG_FAILED) != 0; }

  // Sets the recorded length to the current position.
  void Truncate() { m_RecordedLength = m_Position; }
  // Reads stop at `end` (a position) until cleared with -1; chunks bound their reads by it.
  void SetReadLimit(std::int64_t end) { m_ReadLimit = end; }
  // Bytes a reader may take from the buffer: its capacity in read mode.
  std::int64_t GetCapacity() const { return m_Capacity; }
  bool IsCompressed() const { return m_Compressed; }

 private:
  std::uint8_t* m_Buffer = nullptr;
  std::int64_t m_Capacity = 0;
  std::int64_t m_Position = 0;
  std::int32_t m_RecordedLength = 0;
  std::int64_t m_ReadLimit = -1;
  std::uint8_t m_Flags = 0;
  bool m_Compressed = false;
};
