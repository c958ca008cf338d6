#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/basekit/fs/vectorfile.h"
#include "simcore/engine/Rtti/CSerializableObject.h"
#include "tests/support/ExpectLog.h"

namespace {

void SerialAppendChunk(std::vector<std::uint8_t>& out, std::uint16_t id, const std::vector<std::uint8_t>& data) {
  out.push_back(static_cast<std::uint8_t>(id));
  out.push_back(static_cast<std::uint8_t>(id >> 8));
  const auto size = static_cast<std::uint32_t>(data.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
  out.insert(out.end(), data.begin(), data.end());
}

// Takes chunk 7 by reading one byte of it; declines the others.
class SerialProbe : public CSerializableObject {
 public:
  bool LoadChunk(fs::ifile& file, unsigned short id, int size) override {
    m_Seen.push_back(id);
    if (id != 7 || size < 1) return false;
    std::uint8_t v = 0;
    file.read(&v, 1);
    m_Value = v;
    return true;
  }
  std::vector<unsigned short> m_Seen;
  int m_Value = -1;
};

std::vector<std::uint8_t> SerialTwoChunks() {
  std::vector<std::uint8_t> bytes;
  SerialAppendChunk(bytes, 3, {1, 2, 3});
  SerialAppendChunk(bytes, 7, {42});
  return bytes;  // 9 + 7 = 16 bytes
}

TEST(SerializableObject, ChunksThatEndExactlyAtSizeComplete) {
  fs::vectorfile file(SerialTwoChunks());
  SerialProbe obj;
  obj.Load(file, 16);
  EXPECT_TRUE(obj.IsLoadComplete());
  EXPECT_EQ(obj.m_Seen, (std::vector<unsigned short>{3, 7}));
  EXPECT_EQ(obj.m_Value, 42);
}

TEST(SerializableObject, ChunkPastSizeIsIncomplete) {
  fs::vectorfile file(SerialTwoChunks());
  SerialProbe obj;
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  obj.Load(file, 15);
  EXPECT_FALSE(obj.IsLoadComplete());
}

TEST(SerializableObject, EmptyObjectReadsNothing) {
  const int sizes[] = {0, -4};
  for (int size : sizes) {
    fs::vectorfile file(SerialTwoChunks());
    SerialProbe obj;
    obj.Load(file, size);
    EXPECT_TRUE(obj.IsLoadComplete());
    EXPECT_TRUE(obj.m_Seen.empty());
    EXPECT_EQ(file.tell(), 0);
  }
}

TEST(SerializableObject, TruncatedFileStopsIncomplete) {
  std::vector<std::uint8_t> bytes = SerialTwoChunks();
  bytes.resize(11);  // second header cut short
  fs::vectorfile file(bytes);
  SerialProbe obj;
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  obj.Load(file, 0x7FFFFFFF);
  EXPECT_FALSE(obj.IsLoadComplete());
  EXPECT_EQ(obj.m_Seen, (std::vector<unsigned short>{3}));
}

}  // namespace
