#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/basekit/fs/vectorfile.h"

namespace {

TEST(VectorFilePeekTest, ShowsTheBytesFromThePositionToTheEnd) {
  fs::vectorfile f(std::vector<std::uint8_t>{1, 2, 3, 4});
  std::size_t available = 99;
  const std::uint8_t* at = f.peek(available);
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(available, 4u);
  EXPECT_EQ(at[0], 1);

  ASSERT_TRUE(f.seek(3, fs::ifile::SEEK_FROM_START));
  at = f.peek(available);
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(available, 1u);
  EXPECT_EQ(at[0], 4);
}

TEST(VectorFilePeekTest, NothingAtOrPastTheEndOrWhenClosed) {
  fs::vectorfile f(std::vector<std::uint8_t>{1, 2});
  std::size_t available = 99;
  ASSERT_TRUE(f.seek(0, fs::ifile::SEEK_FROM_END));
  EXPECT_EQ(f.peek(available), nullptr);
  EXPECT_EQ(available, 0u);
  ASSERT_TRUE(f.seek(10, fs::ifile::SEEK_FROM_START));
  EXPECT_EQ(f.peek(available), nullptr);
  EXPECT_EQ(available, 0u);
  f.seek(0, fs::ifile::SEEK_FROM_START);
  f.close();
  EXPECT_EQ(f.peek(available), nullptr);
  EXPECT_EQ(available, 0u);
}

// Readers that take the in-memory members must see exactly what the stream calls see.
TEST(VectorFilePeekTest, FromFindsOnlyInMemoryFilesAndSharesTheirPosition) {
  fs::vectorfile f(std::vector<std::uint8_t>{1, 2, 3});
  fs::ifile& asFile = f;
  fs::vectorfile* memory = fs::vectorfile::from(asFile);
  ASSERT_EQ(memory, &f);
  EXPECT_EQ(memory->size(), 3u);
  EXPECT_EQ(memory->bytes()[2], 3);
  memory->set_position(2);
  EXPECT_EQ(asFile.tell(), 2);
  std::uint8_t b = 0;
  EXPECT_EQ(asFile.read(&b, 1), 1u);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(memory->position(), 3);
  f.close();
  EXPECT_EQ(memory->size(), 0u);
  EXPECT_EQ(memory->position(), asFile.tell());

  struct OtherFile final : fs::ifile {
    std::size_t read(void*, std::size_t) override { return 0; }
    std::size_t write(const void*, std::size_t) override { return 0; }
    bool seek(std::int64_t, int) override { return false; }
    std::int64_t tell() const override { return 0; }
    std::int64_t length() const override { return 0; }
    bool is_open() const override { return false; }
    void close() override {}
  } other;
  EXPECT_EQ(fs::vectorfile::from(other), nullptr);
}

}  // namespace
