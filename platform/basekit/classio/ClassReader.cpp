#include "platform/basekit/classio/ClassReader.h"

#include <cstring>

#include "platform/basekit/classio/ClassReaderResolve.h"
#include "platform/basekit/logger/Logger.h"

namespace {

// Deep enough for any record tree we save; a hostile stream cannot exhaust memory with it.
constexpr std::size_t kClassReaderMaxDepth = 256;

std::uint32_t ClassReaderLoadU32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

}  // namespace

bool ClassReaderResolve::NextBlob(std::uint8_t tag, const std::uint8_t*& data,
                                  std::uint32_t& size) const {
  // Skip nested structure markers; values of nested blocks are read in order as well, so
  // an owner can read its members' values without its own walk.
  while (m_Pos < m_End) {
    const std::uint8_t t = *m_Pos;
    if (t == 'V' || t == 'S') break;
    m_Pos += (t == 'C' || t == 'A') ? 5 : 1;
  }
  if (m_Pos >= m_End || *m_Pos != tag) {
    m_Failed = true;
    return false;
  }
  size = ClassReaderLoadU32(m_Pos + 1);  // validated by the reader
  data = m_Pos + 5;
  m_Pos = data + size;
  return true;
}

bool ClassReaderResolve::ReadValue(void* out, std::uint32_t bytes) const {
  const std::uint8_t* save = m_Pos;
  const std::uint8_t* data = nullptr;
  std::uint32_t size = 0;
  if (!NextBlob('V', data, size) || size != bytes) {
    m_Pos = save;
    m_Failed = true;
    return false;
  }
  if (bytes != 0) std::memcpy(out, data, bytes);
  return true;
}

bool ClassReaderResolve::ReadU32(std::uint32_t& out) const {
  std::uint8_t b[4];
  if (!ReadValue(b, 4)) return false;
  out = ClassReaderLoadU32(b);
  return true;
}

bool ClassReaderResolve::ReadI64(std::int64_t& out) const {
  std::uint8_t b[8];
  if (!ReadValue(b, 8)) return false;
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | b[i];
  out = static_cast<std::int64_t>(v);
  return true;
}

bool ClassReaderResolve::ReadFloat(float& out) const {
  std::uint32_t bits = 0;
  if (!ReadU32(bits)) return false;
  std::memcpy(&out, &bits, 4);
  return true;
}

bool ClassReaderResolve::ReadString(std::string& out) const {
  const std::uint8_t* save = m_Pos;
  const std::uint8_t* data = nullptr;
  std::uint32_t size = 0;
  if (!NextBlob('S', data, size)) {
    m_Pos = save;
    return false;
  }
  out.assign(reinterpret_cast<const char*>(data), size);
  return true;
}

bool ClassReader::Initialize(const void* data, std::size_t dataSize, const void* table,
                             std::size_t tableSize) {
  m_Data.clear();
  m_Roots.clear();
  m_Blocks.clear();
  if ((dataSize != 0 && data == nullptr) || (tableSize != 0 && table == nullptr) ||
      dataSize > 0xFFFFFFF0u) {
    SC_LOG_ERROR("ClassReader: missing or oversized stream ({} data bytes); nothing read",
                 dataSize);
    return false;
  }
  const auto* t = static_cast<const std::uint8_t*>(table);
  if (tableSize < 4 || (tableSize - 4) / 4 < ClassReaderLoadU32(t) ||
      tableSize != 4 + 4 * std::size_t{ClassReaderLoadU32(t)}) {
    SC_LOG_ERROR("ClassReader: root table of {} bytes does not match its count; nothing read",
                 tableSize);
    return false;
  }
  const auto* d = static_cast<const std::uint8_t*>(data);
  m_Data.assign(d, d + dataSize);
  const std::uint32_t count = ClassReaderLoadU32(t);
  for (std::uint32_t i = 0; i < count; ++i) m_Roots.push_back(ClassReaderLoadU32(t + 4 + 4 * i));
  if (!Validate()) {
    m_Data.clear();
    m_Roots.clear();
    m_Blocks.clear();
    return false;
  }
  return true;
}

bool ClassReader::Validate() {
  std::vector<std::uint8_t> open;
  std::vector<std::size_t> openBlock;
  std::vector<std::uint32_t> rootStarts;
  const std::size_t size = m_Data.size();
  std::size_t pos = 0;
  while (pos < size) {
    const std::uint8_t tag = m_Data[pos];
    const std::size_t at = pos;
    switch (tag) {
      case 'O':
      case 'N':
      case 'C':
      case 'A': {
        if (open.size() >= kClassReaderMaxDepth) {
          SC_LOG_ERROR("ClassReader: blocks nested deeper than {} at offset {}; rejected",
                       kClassReaderMaxDepth, at);
          return false;
        }
        if (tag == 'O') {
          if (!open.empty()) {
            SC_LOG_ERROR("ClassReader: root object inside a block at offset {}; rejected", at);
            return false;
          }
          rootStarts.push_back(static_cast<std::uint32_t>(at));
        }
        pos += 1;
        if (tag == 'C' || tag == 'A') {
          if (size - pos < 4) {
            SC_LOG_ERROR("ClassReader: truncated block header at offset {}; rejected", at);
            return false;
          }
          if (tag == 'C') {
            openBlock.push_back(m_Blocks.size());
            m_Blocks.push_back(
                {ClassReaderLoadU32(&m_Data[pos]), static_cast<std::uint32_t>(pos + 4), 0});
          }
          pos += 4;
        }
        open.push_back(tag);
        break;
      }
      case 'o':
      case 'n':
      case 'c':
      case 'a': {
        const std::uint8_t want = static_cast<std::uint8_t>(tag - ('a' - 'A'));
        if (open.empty() || open.back() != want) {
          SC_LOG_ERROR("ClassReader: block end '{}' without its begin at offset {}; rejected",
                       char(tag), at);
          return false;
        }
        open.pop_back();
        if (tag == 'c') {
          m_Blocks[openBlock.back()].end = static_cast<std::uint32_t>(at);
          openBlock.pop_back();
        }
        pos += 1;
        break;
      }
      case 'V':
      case 'S': {
        if (size - pos - 1 < 4 || pos + 1 > size) {
          SC_LOG_ERROR("ClassReader: truncated value header at offset {}; rejected", at);
          return false;
        }
        const std::uint32_t bytes = ClassReaderLoadU32(&m_Data[pos + 1]);
        pos += 5;
        if (bytes > size - pos) {
          SC_LOG_ERROR("ClassReader: value of {} bytes at offset {} runs past the end; rejected",
                       bytes, at);
          return false;
        }
        pos += bytes;
        break;
      }
      default:
        SC_LOG_ERROR("ClassReader: unknown tag {} at offset {}; rejected", unsigned{tag}, at);
        return false;
    }
  }
  if (!open.empty()) {
    SC_LOG_ERROR("ClassReader: {} blocks still open at the end; rejected", open.size());
    return false;
  }
  if (rootStarts != m_Roots) {
    SC_LOG_ERROR("ClassReader: root table ({} roots) does not match the data ({} roots); rejected",
                 m_Roots.size(), rootStarts.size());
    return false;
  }
  return true;
}

const void* ClassReader::GetObjectA(unsigned index) const {
  if (index >= m_Roots.size()) return nullptr;
  return m_Data.data() + m_Roots[index];
}

unsigned ClassReader::GetObjectClass(unsigned index) const {
  if (index >= m_Roots.size()) return 0;
  const std::size_t pos = m_Roots[index] + 1;
  if (pos + 5 > m_Data.size() || m_Data[pos] != 'C') return 0;
  return ClassReaderLoadU32(&m_Data[pos + 1]);
}

bool ClassReader::Resolve(ConstructFunction construct) {
  if (construct == nullptr) construct = &ClassReader::DefaultConstruct;
  bool ok = true;
  for (const SBlock& block : m_Blocks) {
    ClassReaderResolve resolve(block.classId, m_Data.data() + block.begin,
                               m_Data.data() + block.end);
    if (!construct(m_Data.data() + block.begin, block.classId, 1, &resolve)) ok = false;
  }
  return ok;
}

bool ClassReader::DefaultConstruct(void*, unsigned classId, unsigned, void*) {
  if (classId == kVectorClassId || classId == kStringClassId) return true;
  SC_LOG_ERROR("ClassReader: no construction step for class 0x{:08X}; block left unresolved",
               classId);
  return false;
}
