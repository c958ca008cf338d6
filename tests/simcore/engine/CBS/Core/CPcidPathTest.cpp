#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/basekit/fs/vectorfile.h"
#include "platform/basekit/kvl/string.h"
#include "simcore/engine/CBS/Core/CPcidPath.h"
#include "tests/support/ExpectLog.h"

namespace {

using cbs::CPcidPath;
using cbs::pcid_t;

std::vector<std::uint32_t> PcidIds(const CPcidPath& p) {
  std::vector<std::uint32_t> ids;
  for (std::uint32_t i = 0; i < p.Length(); ++i) ids.push_back(p[i]);
  return ids;
}

// Collects written bytes; the stock memory file is read-only.
class PcidByteSink final : public fs::ifile {
 public:
  std::size_t read(void*, std::size_t) override { return 0; }
  std::size_t write(const void* buffer, std::size_t bytes) override {
    const auto* b = static_cast<const std::uint8_t*>(buffer);
    m_Bytes.insert(m_Bytes.end(), b, b + bytes);
    return bytes;
  }
  bool seek(std::int64_t, int) override { return false; }
  std::int64_t tell() const override { return static_cast<std::int64_t>(m_Bytes.size()); }
  std::int64_t length() const override { return static_cast<std::int64_t>(m_Bytes.size()); }
  bool is_open() const override { return true; }
  void close() override {}
  std::vector<std::uint8_t> m_Bytes;
};

std::string PcidText(const CPcidPath& p) {
  kvl::string_base<char> s;
  p.AppendString(s);
  return s.c_str();
}

TEST(CPcidPath, ShortPathsStayInPlaceUntilSecondId) {
  CPcidPath empty;
  CPcidPath one(pcid_t(42));
  CPcidPath copied(one);
  CPcidPath moved(std::move(copied));
  EXPECT_FALSE(empty.IsPath());
  EXPECT_FALSE(moved.IsPath());
  EXPECT_EQ(PcidIds(moved), std::vector<std::uint32_t>{42});
  EXPECT_TRUE(copied.Empty());

  one += pcid_t(7);
  EXPECT_TRUE(one.IsPath());
  EXPECT_EQ(one.Capacity(), 8u);
  EXPECT_EQ(PcidIds(one), (std::vector<std::uint32_t>{42, 7}));
}

// The in-place form keeps one id: any index reads it, and never past the path.
TEST(CPcidPath, InPlaceIdAnswersEveryIndex) {
  const CPcidPath one(pcid_t(7));
  EXPECT_EQ(static_cast<std::uint32_t>(one[5]), 7u);
  EXPECT_EQ(static_cast<std::uint32_t>(one[0]), 7u);

  CPcidPath writable(pcid_t(7));
  writable[3] = pcid_t(9);
  EXPECT_EQ(PcidIds(writable), std::vector<std::uint32_t>{9});

  CPcidPath block(1, 2);
  block[1] = pcid_t(5);
  EXPECT_EQ(PcidIds(block), (std::vector<std::uint32_t>{1, 5}));
}

TEST(CPcidPath, ClearedBlockPathStaysInBlockAndEqualsEmpty) {
  CPcidPath p(1, 2);
  p.PopBack();
  p.PopBack();
  p.PopBack();  // nothing on empty
  EXPECT_TRUE(p.IsPath());
  EXPECT_TRUE(p.Empty());
  EXPECT_EQ(PcidText(p), "");
  EXPECT_TRUE(p == CPcidPath());
  CPcidPath q(3, 4, 5);
  q.Clear();
  EXPECT_TRUE(q.IsPath());
  EXPECT_TRUE(q == CPcidPath());
}

TEST(CPcidPath, OrderingIsUnsignedAndPrefixFirst) {
  struct Case {
    CPcidPath a, b;
    bool less;
  };
  const Case cases[] = {
      {CPcidPath(1, 2), CPcidPath(1, 2, 0), true},
      {CPcidPath(1, 2, 9), CPcidPath(1, 3), true},
      {CPcidPath(pcid_t(1)), CPcidPath(pcid_t(0xFFFFFFFFu)), true},
      {CPcidPath(pcid_t(0xFFFFFFFFu)), CPcidPath(pcid_t(1)), false},
      {CPcidPath(), CPcidPath(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.a < c.b, c.less) << PcidText(c.a) << " vs " << PcidText(c.b);
}

TEST(CPcidPath, FromStringReadsEachPiece) {
  struct Case {
    const char* text;
    std::vector<std::uint32_t> ids;
  };
  const Case cases[] = {
      {"1/2/", {1, 2}}, {"/5", {0, 5}}, {"1//2", {1, 0, 2}}, {"", {}}, {nullptr, {}}, {"4/17/300", {4, 17, 300}},
      {"x/3", {0, 3}},
  };
  for (const Case& c : cases) {
    CPcidPath p;
    p.FromString(c.text);
    EXPECT_EQ(PcidIds(p), c.ids) << (c.text ? c.text : "(null)");
  }
  CPcidPath appended(pcid_t(9));
  appended.FromString("8");
  EXPECT_EQ(PcidText(appended), "9/8");
}

TEST(CPcidPath, SubstrClampsEnd) {
  const CPcidPath p(7, 8, 9);
  EXPECT_EQ(PcidIds(p.Substr(1, 99)), (std::vector<std::uint32_t>{8, 9}));
  EXPECT_TRUE(p.Substr(2, 2).Empty());
  EXPECT_TRUE(p.Substr(5, 9).Empty());
}

TEST(CPcidPath, BulkAppendCapacities) {
  CPcidPath three(1, 2, 3);
  three += pcid_t(4);  // grows the 3-slot block by 8
  EXPECT_EQ(three.Capacity(), 11u);

  CPcidPath src(1, 2, 3);
  CPcidPath empty;
  empty += src;
  EXPECT_EQ(empty.Capacity(), src.Capacity());
  CPcidPath one(pcid_t(0));
  one += src;
  EXPECT_EQ(one.Capacity(), 8u);
  EXPECT_EQ(PcidIds(one), (std::vector<std::uint32_t>{0, 1, 2, 3}));

  CPcidPath self(5, 6);
  self += self;
  EXPECT_EQ(PcidIds(self), (std::vector<std::uint32_t>{5, 6, 5, 6}));
  self += self.ToView();
  EXPECT_EQ(self.Length(), 8u);
}

TEST(CPcidPath, CopyAssignmentKeepsTargetBlock) {
  CPcidPath target(1, 2, 3);
  const CPcidPath single(pcid_t(9));
  target = single;
  EXPECT_TRUE(target.IsPath());
  EXPECT_EQ(PcidIds(target), std::vector<std::uint32_t>{9});

  CPcidPath small(pcid_t(1));
  const CPcidPath big(4, 5, 6, 7);
  small = big;
  EXPECT_TRUE(small == big);
  EXPECT_EQ(small.Capacity(), big.Capacity());
}

TEST(CPcidPath, SaveWritesCountThenIdsLittleEndian) {
  PcidByteSink sink;
  ASSERT_TRUE(CPcidPath(4, 17).Save(sink));
  const std::vector<std::uint8_t> expected = {2, 0, 0, 0, 4, 0, 0, 0, 0x11, 0, 0, 0};
  EXPECT_EQ(sink.m_Bytes, expected);

  fs::vectorfile file(sink.m_Bytes);
  CPcidPath loaded(pcid_t(99));
  ASSERT_TRUE(loaded.Load(file));
  EXPECT_EQ(PcidIds(loaded), (std::vector<std::uint32_t>{4, 17}));
}

TEST(CPcidPath, TruncatedOrHostileInputFailsCleanly) {
  struct Case {
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {{}},                                   // no count
      {{2, 0}},                               // half a count
      {{2, 0, 0, 0, 4, 0, 0, 0}},             // one id of two
      {{0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}}, // huge count, one id
  };
  for (const Case& c : cases) {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    fs::vectorfile file(c.bytes);
    CPcidPath p(pcid_t(3));
    EXPECT_FALSE(p.Load(file));
    EXPECT_TRUE(p.Empty());
  }
}

}  // namespace
