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

}  // namespace
