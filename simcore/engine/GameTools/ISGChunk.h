#pragma once
// ISGChunk: one node of a save-game chunk tree (id, size, then values and nested chunks, all
// little-endian, no type tags). The game-script module calls it by slot order: never reorder.
#include <cstdint>

#include "platform/basekit/compat/Types.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/math/quat.h"
#include "platform/basekit/math/vec.h"

class ISGChunk {
 public:
  // Closes the chunk: a written child patches its size, a read child skips to its end.
  virtual ~ISGChunk() = default;

  // Value writes do nothing while writing is switched off or the chunk is read-only.
  virtual void WriteInt(std::int32_t value) = 0;
  virtual void WriteShort(std::int16_t value) = 0;
  virtual void WriteBool(bool value) = 0;
  virtual void WriteChar(char value) = 0;
  virtual void WriteInt64(long long value) = 0;
  virtual void WriteFloat(float value) = 0;
  virtual void WriteVec2(const vec2& value) = 0;
  virtual void WriteVec3(const vec3& value) = 0;
  virtual void WriteVec4(const vec4& value) = 0;
  virtual void WriteWString(const kvl::string_base<wchar16>& value) = 0;
  virtual void WriteString(const kvl::string_base<char>& value) = 0;
  virtual void WriteScrambledString(const kvl::string_base<char>& value) = 0;
  virtual void WriteBytes(const void* data, std::int32_t size) = 0;

  // Reads stop at the end of the chunk's payload; a read cut short leaves the missing bytes
  // zero (or the value empty), logs an error and makes HasFailed true.
  virtual std::int32_t ReadInt() = 0;
  virtual std::int16_t ReadShort() = 0;
  virtual bool ReadBool() = 0;
  virtual char ReadChar() = 0;
  virtual long long ReadInt64() = 0;
  virtual float ReadFloat() = 0;
  virtual vec2& ReadVec2(vec2& out) = 0;
  virtual vec3& ReadVec3(vec3& out) = 0;
  virtual vec4& ReadVec4(vec4& out) = 0;
  virtual kvl::string_base<char> ReadString() = 0;
  virtual kvl::string_base<wchar16> ReadWString() = 0;
  virtual kvl::string_base<char> ReadScrambledString() = 0;
  // Bytes read, fewer when the payload ends first.
  virtual std::int32_t ReadBytes(void* data, std::int32_t size) = 0;

  // The process-wide writing switch (on at start).
  virtual void SetWritingEnabled(bool enabled) = 0;
  // Payload bytes left for a read child; 1 for a root; 0 after a failed header read.
  virtual std::int32_t GetBytesLeft() = 0;
  // Payload bytes written so far by a child; 0 otherwise.
  virtual std::int32_t GetWrittenSize() = 0;
  virtual void SetChangedFlag() = 0;
  virtual std::int32_t GetId() = 0;
  // True when a write did not fit the scratch stream (or, on a write root, its output) or a
  // read was cut short.
  virtual bool HasFailed() = 0;
  // `out` starts as the identity; components that could not be read keep it.
  virtual quat& ReadQuat(quat& out) = 0;
  virtual void WriteQuat(const quat& value) = 0;
};

// A root for writing over a new output stream of `capacity` bytes; null when out of memory.
ISGChunk* CreateRootISGChunk(unsigned int capacity, bool compressed);
// A child for writing; null when `parent` is null or not one of ours.
ISGChunk* CreateChildISGChunk(ISGChunk* parent, int id);
// The next child for reading; null when `parent` is null or not ours, or no header follows.
ISGChunk* LoadChildISGChunk(ISGChunk* parent);
// A new read root over a copy of `root`'s bytes; null unless `root` is one of our roots.
ISGChunk* ReopenISGChunkForRead(ISGChunk* root);
