#include <cstring>

#include "platform/basekit/classio/IClassWriter.h"
#include "platform/basekit/logger/Logger.h"

namespace {

void ClassWriterAppendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Tokens go straight into the data stream; begins are checked against ends on a stack so a
// mismatched save is refused at Finish instead of producing a stream the reader rejects.
class CClassWriterLE final : public IClassWriter {
 public:
  void BeginClass(std::uint32_t classId, void const*) override {
    Open('C');
    ClassWriterAppendU32(m_Data, classId);
  }
  void EndClass() override { Close('C', 'c'); }
  void BeginObject() override {
    if (!m_Open.empty()) m_Bad = true;  // roots do not nest
    m_Roots.push_back(static_cast<std::uint32_t>(m_Data.size()));
    Open('O');
  }
  void EndObject() override { Close('O', 'o'); }
  void BeginArray(std::uint32_t count) override {
    Open('A');
    ClassWriterAppendU32(m_Data, count);
  }
  void EndArray() override { Close('A', 'a'); }
  void BeginNestedMember() override { Open('N'); }
  void EndNestedMember() override { Close('N', 'n'); }
  void WriteValue(void const* data, std::uint32_t bytes) override { Blob('V', data, bytes); }
  void WriteString(char const* text, std::uint32_t length) override { Blob('S', text, length); }

  bool Finish() override {
    if (m_Bad || !m_Open.empty()) {
      SC_LOG_ERROR("ClassWriter: unbalanced blocks ({} still open); nothing written",
                   m_Open.size());
      m_Data.clear();
      m_Table.clear();
      return false;
    }
    m_Table.clear();
    ClassWriterAppendU32(m_Table, static_cast<std::uint32_t>(m_Roots.size()));
    for (std::uint32_t offset : m_Roots) ClassWriterAppendU32(m_Table, offset);
    m_Finished = true;
    return true;
  }

  std::vector<std::uint8_t> const& GetStream(int index) const override {
    static const std::vector<std::uint8_t> kEmpty;
    if (!m_Finished) return kEmpty;
    if (index == 0) return m_Data;
    if (index == 1) return m_Table;
    return kEmpty;
  }

 private:
  void Open(char tag) {
    m_Open.push_back(tag);
    m_Data.push_back(static_cast<std::uint8_t>(tag));
  }
  void Close(char open, char end) {
    if (m_Open.empty() || m_Open.back() != open) {
      m_Bad = true;
      return;
    }
    m_Open.pop_back();
    m_Data.push_back(static_cast<std::uint8_t>(end));
  }
  void Blob(char tag, void const* data, std::uint32_t bytes) {
    m_Data.push_back(static_cast<std::uint8_t>(tag));
    ClassWriterAppendU32(m_Data, bytes);
    const auto* p = static_cast<const std::uint8_t*>(data);
    if (bytes != 0) m_Data.insert(m_Data.end(), p, p + bytes);
  }

  std::vector<std::uint8_t> m_Data;
  std::vector<std::uint8_t> m_Table;
  std::vector<std::uint32_t> m_Roots;
  std::vector<char> m_Open;
  bool m_Bad = false;
  bool m_Finished = false;
};

}  // namespace

void IClassWriter::WriteU32(std::uint32_t value) {
  std::uint8_t bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
  WriteValue(bytes, 4);
}

void IClassWriter::WriteU64(std::uint64_t value) {
  std::uint8_t bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
  WriteValue(bytes, 8);
}

void IClassWriter::WriteFloat(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  WriteU32(bits);
}

void IClassWriter::WriteDouble(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, 8);
  WriteU64(bits);
}

IClassWriter* CreateClassWriter(int platform) {
  if (platform != 0 && platform != 1) {
    SC_LOG_ERROR("CreateClassWriter: unknown platform {}; no writer", platform);
    return nullptr;
  }
  return new CClassWriterLE();
}
