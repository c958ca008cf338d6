#include "simcore/engine/Game/ChunkFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/fs/vectorfile.h"
#include "platform/basekit/kvl/string.h"
#include "tests/support/ExpectLog.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using core::logger::MessageSeverity;

// A growable in-memory file that can be written, rewound and patched.
class ChunkMemFile final : public fs::ifile {
 public:
  ChunkMemFile() = default;
  explicit ChunkMemFile(Bytes bytes) : m_Bytes(std::move(bytes)) {}

  std::size_t read(void* buffer, std::size_t bytes) override {
    if (m_Pos >= static_cast<std::int64_t>(m_Bytes.size())) return 0;
    const std::size_t n = std::min(bytes, m_Bytes.size() - static_cast<std::size_t>(m_Pos));
    std::memcpy(buffer, m_Bytes.data() + m_Pos, n);
    m_Pos += static_cast<std::int64_t>(n);
    return n;
  }
  std::size_t write(const void* buffer, std::size_t bytes) override {
    const auto end = static_cast<std::size_t>(m_Pos) + bytes;
    if (end > m_Bytes.size()) m_Bytes.resize(end);
    std::memcpy(m_Bytes.data() + m_Pos, buffer, bytes);
    m_Pos = static_cast<std::int64_t>(end);
    return bytes;
  }
  bool seek(std::int64_t offset, int origin) override {
    const std::int64_t base = origin == SEEK_FROM_START ? 0 : origin == SEEK_FROM_CURRENT ? m_Pos
                                                                                         : length();
    if (base + offset < 0) return false;
    m_Pos = base + offset;
    return true;
  }
  std::int64_t tell() const override { return m_Pos; }
  std::int64_t length() const override { return static_cast<std::int64_t>(m_Bytes.size()); }
  bool is_open() const override { return true; }
  void close() override {}

  const Bytes& bytes() const { return m_Bytes; }
  void put(const Bytes& b) { write(b.data(), b.size()); }

 private:
  Bytes m_Bytes;
  std::int64_t m_Pos = 0;
};

Bytes Payload(std::size_t n) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(0xA0 + i);
  return b;
}

TEST(ChunkFileTest, ChunkIsIdSizeThenPayload) {
  ChunkMemFile f;
  EXPECT_EQ(ChunkSaveStart(f, 7), 4u);
  f.put(Payload(10));
  EXPECT_TRUE(ChunkSaveEnd(f));
  Bytes want = {0x07, 0x00, 0x0A, 0x00, 0x00, 0x00};
  const Bytes p = Payload(10);
  want.insert(want.end(), p.begin(), p.end());
  EXPECT_EQ(f.bytes(), want);
  EXPECT_EQ(f.tell(), 16);
}

TEST(ChunkFileTest, EmptyChunkHasSizeZero) {
  ChunkMemFile f;
  ChunkSaveStart(f, 0x1234);
  ChunkSaveEnd(f);
  EXPECT_EQ(f.bytes(), (Bytes{0x34, 0x12, 0, 0, 0, 0}));
}

TEST(ChunkFileTest, NestedChunksCountInnerHeaders) {
  ChunkMemFile f;
  ChunkSaveStart(f, 401);
  f.put(Payload(2));
  ChunkSaveStart(f, 402);
  f.put(Payload(3));
  ChunkSaveEnd(f);
  ChunkSaveEnd(f);
  ASSERT_EQ(f.bytes().size(), 6u + 11u);

  fs::vectorfile in(f.bytes());
  std::uint16_t id = 0;
  EXPECT_EQ(ChunkLoadHeader(in, &id), 11u);
  EXPECT_EQ(id, 401);
  in.seek(2, fs::ifile::SEEK_FROM_CURRENT);
  EXPECT_EQ(ChunkLoadHeader(in, &id), 3u);
  EXPECT_EQ(id, 402);
}

TEST(ChunkFileTest, TwoFilesInterleavedKeepTheirOwnChunks) {
  ChunkMemFile a;
  ChunkMemFile b;
  ChunkSaveStart(a, 1);
  ChunkSaveStart(b, 2);
  a.put(Payload(5));
  ChunkSaveEnd(a);  // closes a's chunk, not b's
  b.put(Payload(1));
  ChunkSaveEnd(b);
  EXPECT_EQ(a.bytes()[2], 5);
  EXPECT_EQ(b.bytes()[2], 1);
}

TEST(ChunkFileTest, ChunksOnAnotherThreadDoNotMix) {
  ChunkMemFile mine;
  ChunkSaveStart(mine, 1);
  ChunkMemFile theirs;
  std::thread t([&] {
    ChunkSaveStart(theirs, 2);
    theirs.put(Payload(4));
    ChunkSaveEnd(theirs);
  });
  t.join();
  mine.put(Payload(2));
  EXPECT_TRUE(ChunkSaveEnd(mine));
  EXPECT_EQ(mine.bytes()[2], 2);
  EXPECT_EQ(theirs.bytes()[2], 4);
}

// A file that sits 3 GiB into a larger one: positions pass the 32-bit range.
class ChunkFarFile final : public fs::ifile {
 public:
  static constexpr std::int64_t kBase = std::int64_t{3} << 30;
  std::size_t read(void* buffer, std::size_t bytes) override { return m_File.read(buffer, bytes); }
  std::size_t write(const void* buffer, std::size_t bytes) override { return m_File.write(buffer, bytes); }
  bool seek(std::int64_t offset, int origin) override {
    return m_File.seek(origin == SEEK_FROM_START ? offset - kBase : offset, origin);
  }
  std::int64_t tell() const override { return kBase + m_File.tell(); }
  std::int64_t length() const override { return kBase + m_File.length(); }
  bool is_open() const override { return true; }
  void close() override {}
  ChunkMemFile m_File;
};

TEST(ChunkFileTest, PositionsBeyond2GiBPatchTheRightPlace) {
  ChunkFarFile f;
  ChunkSaveStart(f, 3);
  f.m_File.put(Payload(5));
  EXPECT_TRUE(ChunkSaveEnd(f));
  EXPECT_EQ(f.m_File.bytes()[2], 5);
  EXPECT_EQ(f.tell(), ChunkFarFile::kBase + 11);
}

TEST(ChunkFileTest, EndWithoutStartFailsCleanly) {
  ChunkMemFile f;
  f.put(Payload(3));
  qe::test::ExpectLog expect(MessageSeverity::Error, 1);
  EXPECT_FALSE(ChunkSaveEnd(f));
  EXPECT_EQ(f.bytes(), Payload(3));
}

TEST(ChunkFileTest, TruncatedHeadersReadAsEmpty) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {{"nothing", {}}, {"id_only", {7, 0}}, {"half_size", {7, 0, 1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::vectorfile in(c.bytes);
    std::uint16_t id = 99;
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_EQ(ChunkLoadHeader(in, &id), 0u);
    EXPECT_EQ(id, 0);
  }
}

TEST(ChunkFileTest, SizeBeyondTheFileIsCutToTheBytesLeft) {
  fs::vectorfile in(Bytes{9, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3});
  std::uint16_t id = 0;
  qe::test::ExpectLog expect(MessageSeverity::Error, 1);
  EXPECT_EQ(ChunkLoadHeader(in, &id), 3u);
  EXPECT_EQ(id, 9);
}

TEST(ChunkFileTest, TerminatedStringsRoundTrip) {
  ChunkMemFile f;
  fwritestring(f, "abc");
  fwritestringstl(f, kvl::string_base<char>("a longer text than seven"));
  fwritestringstl(f, kvl::string_base<char>());
  EXPECT_EQ(f.bytes().size(), 4u + 25u + 1u);
  EXPECT_EQ(f.bytes().back(), 0);

  fs::vectorfile in(f.bytes());
  char buf[64];
  EXPECT_FALSE(freadstring(in, buf, sizeof(buf)));
  EXPECT_STREQ(buf, "abc");
  kvl::string_base<char> s("x");
  EXPECT_FALSE(freadstringstl(in, s));
  EXPECT_STREQ(s.c_str(), "xa longer text than seven");
  kvl::string_base<char> keep("keep");
  EXPECT_FALSE(freadstringstl(in, keep));
  EXPECT_STREQ(keep.c_str(), "keep");
}

TEST(ChunkFileTest, FreadstringCutsTerminatesAndSkipsTheRest) {
  Bytes bytes = {'h', 'e', 'l', 'l', 'o', 0, 'n', 'e', 'x', 't', 0};
  fs::vectorfile in(bytes);
  char buf[4];
  std::memset(buf, 'Z', sizeof(buf));
  EXPECT_TRUE(freadstring(in, buf, sizeof(buf)));
  EXPECT_STREQ(buf, "hel");
  char next[8];
  EXPECT_FALSE(freadstring(in, next, sizeof(next)));
  EXPECT_STREQ(next, "next");
}

TEST(ChunkFileTest, FreadstringAtEndOfFileIsTerminated) {
  struct Case {
    const char* name;
    Bytes bytes;
    const char* want;
  };
  const Case cases[] = {{"empty_file", {}, ""}, {"no_nul", {'a', 'b'}, "ab"}, {"exact_fit", {'a', 'b', 'c', 0}, "abc"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::vectorfile in(c.bytes);
    char buf[4];
    std::memset(buf, 'Z', sizeof(buf));
    freadstring(in, buf, sizeof(buf));
    EXPECT_STREQ(buf, c.want);
  }
  fs::vectorfile in(Bytes{'a', 0});
  char one[1] = {'Z'};
  EXPECT_TRUE(freadstring(in, one, 1));
  EXPECT_EQ(one[0], 0);
}

TEST(ChunkFileTest, FreadstringstlStopsAtEndOfFile) {
  fs::vectorfile in(Bytes{'a', 'b', 'c'});
  kvl::string_base<char> s;
  EXPECT_TRUE(freadstringstl(in, s));
  EXPECT_STREQ(s.c_str(), "ab");
}

Bytes Prefixed(std::int16_t n, std::size_t chars) {
  Bytes b = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(static_cast<std::uint16_t>(n) >> 8)};
  for (std::size_t i = 0; i < chars; ++i) b.push_back(static_cast<std::uint8_t>('a' + i));
  return b;
}

TEST(ChunkFileTest, Freadstring2CutsAndSkipsTheWholeString) {
  Bytes bytes = Prefixed(20, 20);
  bytes.push_back('!');
  fs::vectorfile in(bytes);
  char buf[16];
  EXPECT_FALSE(freadstring2(in, buf, sizeof(buf)));
  EXPECT_STREQ(buf, "abcdefghijklmno");
  EXPECT_EQ(in.tell(), 22);
}

TEST(ChunkFileTest, NegativeLengthIsEmptyAndConsumesNothingMore) {
  const Bytes bytes = {0xFF, 0xFF, 'x', 'y'};
  {
    fs::vectorfile in(bytes);
    char buf[8] = "ZZZZZZZ";
    freadstring2(in, buf, sizeof(buf));
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(in.tell(), 2);
  }
  {
    fs::vectorfile in(bytes);
    char* out = nullptr;
    EXPECT_TRUE(freadstring2alloc(in, &out));
    ASSERT_NE(out, nullptr);
    EXPECT_STREQ(out, "");
    std::free(out);
    EXPECT_EQ(in.tell(), 2);
  }
  {
    fs::vectorfile in(bytes);
    kvl::string_base<char> s("keep");
    EXPECT_FALSE(freadstringstl2(in, s));
    EXPECT_STREQ(s.c_str(), "keep");
    EXPECT_EQ(in.tell(), 2);
  }
}

TEST(ChunkFileTest, LengthPrefixedReaders) {
  {
    fs::vectorfile in(Prefixed(5, 5));
    char* out = nullptr;
    EXPECT_TRUE(freadstring2alloc(in, &out));
    EXPECT_STREQ(out, "abcde");
    std::free(out);
  }
  {
    Bytes bytes = Prefixed(5, 0);
    bytes.insert(bytes.end(), {'a', 'b', 0, 'c', 'd'});
    fs::vectorfile in(bytes);
    kvl::string_base<char> s("old");
    freadstringstl2(in, s);
    EXPECT_STREQ(s.c_str(), "ab");
    EXPECT_EQ(in.tell(), 7);
  }
  {
    fs::vectorfile in(Prefixed(0, 0));
    kvl::string_base<char> s("old");
    freadstringstl2(in, s);
    EXPECT_STREQ(s.c_str(), "old");
  }
}

TEST(ChunkFileTest, TruncatedLengthPrefixedStringsStayInBounds) {
  // Claims 30 characters, holds 3: every reader keeps what is there and terminates it.
  const Bytes bytes = Prefixed(30, 3);
  {
    fs::vectorfile in(bytes);
    char buf[8];
    freadstring2(in, buf, sizeof(buf));
    EXPECT_STREQ(buf, "abc");
  }
  {
    fs::vectorfile in(bytes);
    char* out = nullptr;
    freadstring2alloc(in, &out);
    EXPECT_STREQ(out, "abc");
    std::free(out);
  }
  {
    fs::vectorfile in(bytes);
    kvl::string_base<char> s;
    freadstringstl2(in, s);
    EXPECT_STREQ(s.c_str(), "abc");
  }
}

}  // namespace
