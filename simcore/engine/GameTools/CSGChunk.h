#pragma once
// CSGChunk: the only ISGChunk. All children of a write root share the root's scratch stream,
// so children close in reverse creation order and a top-level child closes before the next
// one opens. Children own nothing and must not outlive their root.
#include <cstdint>

#include "simcore/engine/GameTools/ISGChunk.h"

class CSGChunkStreamMem;

class CSGChunk : public ISGChunk {
 public:
  // Capacity of the scratch stream of roots made by CreateRootISGChunk.
  static constexpr std::uint32_t kScratchCapacity = 262144;

  // A write root over `output` (owned) and `scratch` (owned); writes the root header.
  static CSGChunk* CreateWriteRoot(CSGChunkStreamMem* output, CSGChunkStreamMem* scratch, bool staged);
  // A read root over `source` (owned); reads the header at once.
  static CSGChunk* CreateReadRoot(CSGChunkStreamMem* source);
  // A write child of `parent`; writes its header.
  static CSGChunk* CreateWriteChild(CSGChunk* parent, int id);
  // A read child of `parent`; null (nothing kept) when no id could be read.
  static CSGChunk* CreateReadChild(CSGChunk* parent);

  ~CSGChunk() override;

  void WriteInt(std::int32_t value) override;
  void WriteShort(std::int16_t value) override;
  void WriteBool(bool value) override;
  void WriteChar(char value) override;
  void WriteInt64(long long value) override;
  void WriteFloat(float value) override;
  void WriteVec2(const vec2& value) override;
  void WriteVec3(const vec3& value) override;
  void WriteVec4(const vec4& value) override;
  void WriteWString(const kvl::string_base<wchar16>& value) override;
  void WriteString(const kvl::string_base<char>& value) override;
  void WriteScrambledString(const kvl::string_base<char>& value) override;
  void WriteBytes(const void* data, std::int32_t size) override;
  std::int32_t ReadInt() override;
  std::int16_t ReadShort() override;
  bool ReadBool() override;
  char ReadChar() override;
  long long ReadInt64() override;
  float ReadFloat() override;
  vec2& ReadVec2(vec2& out) override;
  vec3& ReadVec3(vec3& out) override;
  vec4& ReadVec4(vec4& out) override;
  kvl::string_base<char> ReadString() override;
  kvl::string_base<wchar16> ReadWString() override;
  kvl::string_base<char> ReadScrambledString() override;
  std::int32_t ReadBytes(void* data, std::int32_t size) override;
  void SetWritingEnabled(bool enabled) override { s_WritingEnabled = enabled; }
  std::int32_t GetBytesLeft() override;
  std::int32_t GetWrittenSize() override;
  void SetChangedFlag() override { m_Changed = 1; }
  std::int32_t GetId() override { return m_Id; }
  bool HasFailed() override;
  quat& ReadQuat(quat& out) override;
  void WriteQuat(const quat& value) override;

  bool IsRoot() const { return m_Parent == nullptr; }
  bool IsReading() const { return m_Reading; }
  // The stream holding a root's bytes: its source when reading, else its output.
  CSGChunkStreamMem* GetRootStream() const { return m_Reading ? m_Source : m_Target; }

  static bool s_WritingEnabled;

 private:
  CSGChunk() = default;
  bool CanWrite() const;
  void WriteRaw(const void* data, std::uint32_t size);
  // Reads exactly `size` bytes within the payload; false (and failed) when cut short.
  bool ReadRaw(void* data, std::uint32_t size);
  // Position where this chunk's readable bytes end.
  std::int64_t GetReadEnd() const;
  bool ReadHeader();
  void ReportTruncated(const char* what, std::uint32_t wanted);

  std::int32_t m_Id = -1;
  bool m_ValuesReadOnly = false;
  std::int32_t m_Changed = 0;
  CSGChunkStreamMem* m_Source = nullptr;
  CSGChunkStreamMem* m_Target = nullptr;
  CSGChunkStreamMem* m_Scratch = nullptr;
  bool m_Reading = false;
  std::int64_t m_SizePosition = -1;
  bool m_Staged = false;
  bool m_Failed = false;
  std::int32_t m_PayloadSize = 0;
  CSGChunk* m_Parent = nullptr;
  // Stream position where the payload starts (after the size field) when reading.
  std::int64_t m_PayloadStart = 0;
  // A read cut short by the payload's end.
  bool m_ReadTruncated = false;
};
