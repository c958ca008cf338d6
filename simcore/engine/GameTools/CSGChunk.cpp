#include "simcore/engine/GameTools/CSGChunk.h"

#include <cstring>
#include <new>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/GameTools/CSGChunkStreamMem.h"

bool CSGChunk::s_WritingEnabled = true;

namespace {

// Offsets added to the characters of scrambled strings, by position modulo the cycle.
constexpr unsigned char kChunkScrambleCycle[8] = {0x35, 0x11, 0x6B, 0x02, 0x4F, 0x27, 0x5C, 0x19};

void ChunkScramble(kvl::string_base<char>& text, bool forward) {
  const std::uint32_t n = text.size();
  if (n == 0) return;
  char* bytes = text.c_str_write();
  for (std::uint32_t i = 0; i < n; ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    const unsigned char off = kChunkScrambleCycle[i % 8];
    bytes[i] = static_cast<char>(static_cast<unsigned char>(forward ? b + off : b - off));
  }
}

void ChunkPutLE(std::uint8_t* out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t ChunkGetLE(const std::uint8_t* in, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  return v;
}

std::uint32_t ChunkFloatBits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

float ChunkBitsFloat(std::uint32_t u) {
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

}  // namespace

// --- Section: creation

CSGChunk* CSGChunk::CreateWriteRoot(CSGChunkStreamMem* output, CSGChunkStreamMem* scratch, bool staged) {
  CSGChunk* root = new (std::nothrow) CSGChunk();
  if (root == nullptr) {
    delete output;
    delete scratch;
    return nullptr;
  }
  root->m_Target = output;
  root->m_Scratch = scratch;
  root->m_Staged = staged;
  if (s_WritingEnabled && output != nullptr) {
    std::uint8_t header[8];
    ChunkPutLE(header, static_cast<std::uint32_t>(-1), 4);
    ChunkPutLE(header + 4, 0, 4);
    output->write(header, sizeof(header));
  }
  return root;
}

CSGChunk* CSGChunk::CreateReadRoot(CSGChunkStreamMem* source) {
  CSGChunk* root = new (std::nothrow) CSGChunk();
  if (root == nullptr) {
    delete source;
    return nullptr;
  }
  root->m_Source = source;
  root->m_Reading = true;
  root->m_ValuesReadOnly = true;
  root->ReadHeader();
  return root;
}

CSGChunk* CSGChunk::CreateWriteChild(CSGChunk* parent, int id) {
  CSGChunk* child = new (std::nothrow) CSGChunk();
  if (child == nullptr) return nullptr;
  CSGChunk* root = parent;
  while (root->m_Parent != nullptr) root = root->m_Parent;
  child->m_Id = id;
  child->m_Parent = parent;
  child->m_Scratch = root->m_Scratch;
  child->m_Target = root->m_Scratch;
  if (parent->IsRoot() && parent->m_Staged && child->m_Scratch != nullptr) {
    child->m_Scratch->seek(0, fs::ifile::SEEK_FROM_START);
    child->m_Scratch->Truncate();
  }
  if (s_WritingEnabled && child->m_Target != nullptr) {
    std::uint8_t id4[4];
    ChunkPutLE(id4, static_cast<std::uint32_t>(id), 4);
    child->m_Target->write(id4, 4);
    child->m_SizePosition = child->m_Target->tell();
    std::uint8_t zero[4] = {};
    child->m_Target->write(zero, 4);
  }
  return child;
}

CSGChunk* CSGChunk::CreateReadChild(CSGChunk* parent) {
  CSGChunk* child = new (std::nothrow) CSGChunk();
  if (child == nullptr) return nullptr;
  child->m_Parent = parent;
  child->m_Source = parent->m_Source;
  child->m_Reading = true;
  child->m_ValuesReadOnly = true;
  if (!child->ReadHeader()) {
    delete child;
    return nullptr;
  }
  return child;
}

bool CSGChunk::ReadHeader() {
  if (m_Source == nullptr) {
    m_Failed = true;
    return false;
  }
  // The header is read within the parent's payload: a child never starts past its parent.
  const std::int64_t end = m_Parent ? m_Parent->GetReadEnd() : m_Source->GetCapacity();
  m_Source->SetReadLimit(end);
  std::uint8_t buf[4];
  const bool gotId = m_Source->read(buf, 4) == 4;
  if (!gotId) {
    m_Source->SetReadLimit(-1);
    m_Failed = true;  // the end of the data: no further chunk, nothing to report
    return false;
  }
  m_Id = static_cast<std::int32_t>(ChunkGetLE(buf, 4));
  const bool gotSize = m_Source->read(buf, 4) == 4;
  m_Source->SetReadLimit(-1);
  if (!gotSize) {
    SC_LOG_ERROR("Save-game chunk {}: header cut short (no size field); chunk skipped", m_Id);
    m_Failed = true;
    return false;
  }
  m_PayloadSize = static_cast<std::int32_t>(ChunkGetLE(buf, 4));
  m_PayloadStart = m_Source->tell();
  if (m_Parent != nullptr && (m_PayloadSize < 0 || m_PayloadStart + m_PayloadSize > end)) {
    SC_LOG_ERROR("Save-game chunk {}: size {} runs past the {} bytes its parent holds; reads stop there", m_Id,
                 static_cast<std::uint32_t>(m_PayloadSize), end - m_PayloadStart);
    m_PayloadSize = static_cast<std::int32_t>(end - m_PayloadStart);
  }
  return true;
}

// --- Section: closing

CSGChunk::~CSGChunk() {
  if (m_Parent == nullptr) {
    // A root owns its streams; children only borrow them.
    delete m_Target;
    delete m_Source;
    delete m_Scratch;
    return;
  }
  if (m_Reading) {
    if (!m_Failed && m_Source != nullptr) m_Source->seek(m_PayloadStart + m_PayloadSize, fs::ifile::SEEK_FROM_START);
    return;
  }
  if (!s_WritingEnabled || m_Target == nullptr || m_SizePosition < 0) return;
  const std::int64_t end = m_Target->tell();
  std::uint8_t size4[4];
  ChunkPutLE(size4, static_cast<std::uint32_t>(end - m_SizePosition - 4), 4);
  m_Target->seek(m_SizePosition, fs::ifile::SEEK_FROM_START);
  m_Target->write(size4, 4);
  m_Target->seek(end, fs::ifile::SEEK_FROM_START);
  if (m_Parent->IsRoot() && m_Parent->m_Staged && m_Scratch != nullptr) {
    CSGChunkStreamMem* output = m_Parent->m_Target;
    if (output != nullptr && !m_Scratch->HasFailed()) {
      void* data = nullptr;
      std::int32_t size = 0;
      m_Scratch->GetData(data, size);
      output->write(data, static_cast<std::size_t>(size));
    }
    m_Scratch->seek(0, fs::ifile::SEEK_FROM_START);
    m_Scratch->Truncate();
  }
}

// --- Section: writing

bool CSGChunk::CanWrite() const { return s_WritingEnabled && !m_ValuesReadOnly && m_Target != nullptr; }

void CSGChunk::WriteRaw(const void* data, std::uint32_t size) {
  if (CanWrite() && size != 0) m_Target->write(data, size);
}

void CSGChunk::WriteInt(std::int32_t value) {
  std::uint8_t b[4];
  ChunkPutLE(b, static_cast<std::uint32_t>(value), 4);
  WriteRaw(b, 4);
}
void CSGChunk::WriteShort(std::int16_t value) {
  std::uint8_t b[2];
  ChunkPutLE(b, static_cast<std::uint16_t>(value), 2);
  WriteRaw(b, 2);
}
void CSGChunk::WriteBool(bool value) {
  const std::uint8_t b = value ? 1 : 0;
  WriteRaw(&b, 1);
}
void CSGChunk::WriteChar(char value) { WriteRaw(&value, 1); }
void CSGChunk::WriteInt64(long long value) {
  std::uint8_t b[8];
  ChunkPutLE(b, static_cast<std::uint64_t>(value), 8);
  WriteRaw(b, 8);
}
void CSGChunk::WriteFloat(float value) {
  std::uint8_t b[4];
  ChunkPutLE(b, ChunkFloatBits(value), 4);
  WriteRaw(b, 4);
}
void CSGChunk::WriteVec2(const vec2& value) {
  WriteFloat(value.x);
  WriteFloat(value.y);
}
void CSGChunk::WriteVec3(const vec3& value) {
  WriteFloat(value.x);
  WriteFloat(value.y);
  WriteFloat(value.z);
}
void CSGChunk::WriteVec4(const vec4& value) {
  WriteFloat(value.x);
  WriteFloat(value.y);
  WriteFloat(value.z);
  WriteFloat(value.w);
}
void CSGChunk::WriteQuat(const quat& value) {
  WriteFloat(value.x);
  WriteFloat(value.y);
  WriteFloat(value.z);
  WriteFloat(value.w);
}
void CSGChunk::WriteWString(const kvl::string_base<wchar16>& value) {
  if (CanWrite()) *m_Target << value;
}
void CSGChunk::WriteString(const kvl::string_base<char>& value) {
  if (CanWrite()) *m_Target << value;
}
void CSGChunk::WriteScrambledString(const kvl::string_base<char>& value) {
  if (!CanWrite()) return;
  kvl::string_base<char> scrambled(value);
  ChunkScramble(scrambled, true);
  *m_Target << scrambled;
}
void CSGChunk::WriteBytes(const void* data, std::int32_t size) {
  if (data == nullptr || size <= 0) return;
  WriteRaw(data, static_cast<std::uint32_t>(size));
}

// --- Section: reading

std::int64_t CSGChunk::GetReadEnd() const {
  if (m_Source == nullptr) return 0;
  if (m_Parent == nullptr) return m_Source->GetCapacity();
  return m_PayloadStart + m_PayloadSize;
}

void CSGChunk::ReportTruncated(const char* what, std::uint32_t wanted) {
  if (!m_ReadTruncated)
    SC_LOG_ERROR("Save-game chunk {}: {} of {} bytes runs past the chunk's end; missing bytes read as zero", m_Id,
                 what, wanted);
  m_ReadTruncated = true;
}

bool CSGChunk::ReadRaw(void* data, std::uint32_t size) {
  // Reads stay inside the chunk's payload: a short or hostile chunk must not hand out its
  // sibling's bytes as its own values.
  if (m_Source == nullptr || m_Failed) {
    ReportTruncated("value", size);
    return false;
  }
  m_Source->SetReadLimit(GetReadEnd());
  const std::size_t got = m_Source->read(data, size);
  m_Source->SetReadLimit(-1);
  if (got == size) return true;
  ReportTruncated("value", size);
  return false;
}

std::int32_t CSGChunk::ReadInt() {
  std::uint8_t b[4] = {};
  ReadRaw(b, 4);
  return static_cast<std::int32_t>(ChunkGetLE(b, 4));
}
std::int16_t CSGChunk::ReadShort() {
  std::uint8_t b[2] = {};
  ReadRaw(b, 2);
  return static_cast<std::int16_t>(ChunkGetLE(b, 2));
}
bool CSGChunk::ReadBool() {
  std::uint8_t b = 0;
  ReadRaw(&b, 1);
  return b != 0;
}
char CSGChunk::ReadChar() {
  char c = 0;
  ReadRaw(&c, 1);
  return c;
}
long long CSGChunk::ReadInt64() {
  std::uint8_t b[8] = {};
  ReadRaw(b, 8);
  return static_cast<long long>(ChunkGetLE(b, 8));
}
float CSGChunk::ReadFloat() {
  std::uint8_t b[4] = {};
  ReadRaw(b, 4);
  return ChunkBitsFloat(static_cast<std::uint32_t>(ChunkGetLE(b, 4)));
}
vec2& CSGChunk::ReadVec2(vec2& out) {
  out.x = ReadFloat();
  out.y = ReadFloat();
  return out;
}
vec3& CSGChunk::ReadVec3(vec3& out) {
  out.x = ReadFloat();
  out.y = ReadFloat();
  out.z = ReadFloat();
  return out;
}
vec4& CSGChunk::ReadVec4(vec4& out) {
  out.x = ReadFloat();
  out.y = ReadFloat();
  out.z = ReadFloat();
  out.w = ReadFloat();
  return out;
}
quat& CSGChunk::ReadQuat(quat& out) {
  out = quat(0.f, 0.f, 0.f, 1.f);
  float* parts[4] = {&out.x, &out.y, &out.z, &out.w};
  for (float* p : parts) {
    std::uint8_t b[4] = {};
    if (!ReadRaw(b, 4)) break;
    *p = ChunkBitsFloat(static_cast<std::uint32_t>(ChunkGetLE(b, 4)));
  }
  return out;
}

kvl::string_base<char> CSGChunk::ReadString() {
  kvl::string_base<char> text;
  if (m_Source == nullptr || m_Failed) {
    ReportTruncated("string", 2);
    return text;
  }
  m_Source->clear_read_failed();
  m_Source->SetReadLimit(GetReadEnd());
  *m_Source >> text;
  m_Source->SetReadLimit(-1);
  if (m_Source->read_failed()) {
    ReportTruncated("string", 2);
    text = kvl::string_base<char>();
  }
  return text;
}

kvl::string_base<wchar16> CSGChunk::ReadWString() {
  kvl::string_base<wchar16> text;
  if (m_Source == nullptr || m_Failed) {
    ReportTruncated("wide string", 2);
    return text;
  }
  m_Source->clear_read_failed();
  m_Source->SetReadLimit(GetReadEnd());
  *m_Source >> text;
  m_Source->SetReadLimit(-1);
  if (m_Source->read_failed()) {
    ReportTruncated("wide string", 2);
    text = kvl::string_base<wchar16>();
  }
  return text;
}

kvl::string_base<char> CSGChunk::ReadScrambledString() {
  kvl::string_base<char> text = ReadString();
  ChunkScramble(text, false);
  return text;
}

std::int32_t CSGChunk::ReadBytes(void* data, std::int32_t size) {
  if (data == nullptr || size <= 0 || m_Source == nullptr || m_Failed) return 0;
  m_Source->SetReadLimit(GetReadEnd());
  const std::size_t got = m_Source->read(data, static_cast<std::size_t>(size));
  m_Source->SetReadLimit(-1);
  if (got < static_cast<std::size_t>(size)) ReportTruncated("byte block", static_cast<std::uint32_t>(size));
  return static_cast<std::int32_t>(got);
}

// --- Section: state

std::int32_t CSGChunk::GetBytesLeft() {
  if (m_Failed) return 0;
  if (m_Parent == nullptr) return 1;
  if (m_Source == nullptr) return 0;
  return static_cast<std::int32_t>(m_PayloadStart + m_PayloadSize - m_Source->tell());
}

std::int32_t CSGChunk::GetWrittenSize() {
  if (m_Parent == nullptr || m_Reading || !s_WritingEnabled || m_Scratch == nullptr || m_SizePosition < 0) return 0;
  return static_cast<std::int32_t>(m_Scratch->tell() - m_SizePosition - 4);
}

bool CSGChunk::HasFailed() {
  if (m_ReadTruncated || (m_Scratch != nullptr && m_Scratch->HasFailed())) return true;
  // A write root's output that ran past its capacity lost the rest of the save: the root
  // must not report success while its bytes are cut short.
  return m_Parent == nullptr && !m_Reading && m_Target != nullptr && m_Target->HasFailed();
}

// --- Section: free functions

ISGChunk* CreateRootISGChunk(unsigned int capacity, bool compressed) {
  auto* output = new (std::nothrow) CSGChunkStreamMem(capacity, compressed, true);
  auto* scratch = new (std::nothrow) CSGChunkStreamMem(CSGChunk::kScratchCapacity, false, true);
  if (output == nullptr || scratch == nullptr) {
    delete output;
    delete scratch;
    return nullptr;
  }
  return CSGChunk::CreateWriteRoot(output, scratch, true);
}

ISGChunk* CreateChildISGChunk(ISGChunk* parent, int id) {
  auto* chunk = dynamic_cast<CSGChunk*>(parent);
  return chunk ? CSGChunk::CreateWriteChild(chunk, id) : nullptr;
}

ISGChunk* LoadChildISGChunk(ISGChunk* parent) {
  auto* chunk = dynamic_cast<CSGChunk*>(parent);
  return chunk ? CSGChunk::CreateReadChild(chunk) : nullptr;
}

ISGChunk* ReopenISGChunkForRead(ISGChunk* root) {
  auto* chunk = dynamic_cast<CSGChunk*>(root);
  if (chunk == nullptr || !chunk->IsRoot()) return nullptr;
  CSGChunkStreamMem* stream = chunk->GetRootStream();
  if (stream == nullptr) return nullptr;
  void* data = nullptr;
  std::int32_t size = 0;
  stream->GetData(data, size);
  if (chunk->IsReading()) size = static_cast<std::int32_t>(stream->GetCapacity());
  auto* copy = new (std::nothrow) CSGChunkStreamMem(data, static_cast<std::uint32_t>(size), stream->IsCompressed());
  if (copy == nullptr) return nullptr;
  return CSGChunk::CreateReadRoot(copy);
}
