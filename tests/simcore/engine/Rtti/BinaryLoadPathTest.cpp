#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/basekit/fs/vectorfile.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/ERTTIType.h"
#include "tests/simcore/engine/Rtti/ObjectIoFixtures.h"

namespace {

using qe::test::IoTestList;
using qe::test::IoTestObject;
using PathBytes = std::vector<std::uint8_t>;

struct PathTestDeleter {
  void operator()(CRTTIObject* o) const { delete o; }
};
template <class T>
using PathTestPtr = std::unique_ptr<T, PathTestDeleter>;

template <class T>
PathTestPtr<T> PathTestNew() {
  return PathTestPtr<T>(static_cast<T*>(T::GetSTTI()->CreateInstance()));
}

// The same bytes as a file that cannot show them in place, so loads take the stream reads.
class PathStreamOnlyFile final : public fs::ifile {
 public:
  explicit PathStreamOnlyFile(const PathBytes& bytes) : m_File(bytes) {}
  std::size_t read(void* buffer, std::size_t bytes) override { return m_File.read(buffer, bytes); }
  std::size_t write(const void*, std::size_t) override { return 0; }
  bool seek(std::int64_t offset, int origin) override { return m_File.seek(offset, origin); }
  std::int64_t tell() const override { return m_File.tell(); }
  std::int64_t length() const override { return m_File.length(); }
  bool is_open() const override { return m_File.is_open(); }
  void close() override { m_File.close(); }

 private:
  fs::vectorfile m_File;
};

struct PathLoadResult {
  int baseValue;
  int count;
  float scale;
  std::int64_t position;
  std::vector<std::string> failed;  // names the hook was given
  std::size_t pendingPointers;
  bool targetCleared;
};

PathLoadResult PathLoad(fs::ifile& in) {
  PathTestPtr<IoTestObject> o = PathTestNew<IoTestObject>();
  o->m_Target = o.get();
  CPtrResolverDeferred resolver;
  o->LoadFields(in, resolver, false);
  return {o->m_BaseValue,
          o->m_Count,
          o->m_Scale,
          in.tell(),
          o->m_FailedBinary,
          resolver.GetPendingCount(),
          o->m_Target == nullptr};
}

// Records parsed in place from memory and records read through the stream must load alike,
// well-formed or not.
TEST(BinaryLoadPathTest, InMemoryAndStreamFilesLoadAlike) {
  struct Case {
    const char* name;
    PathBytes doc;
  };
  std::vector<Case> cases;
  {
    PathBytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "Count", 4, {9, 0, 0, 0});
    qe::test::IoAppendRecord(d, RTTI_TYPE_FLOAT, "Scale", 4, {0, 0, 0x80, 0x3F});
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "BaseValue", 4, {5, 0, 0, 0});
    d.push_back(0xFF);
    d.push_back(0x42);  // the next list starts here
    cases.push_back({"well_formed", d});
  }
  {
    PathBytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, std::string("Count\0old", 9), 4, {3, 0, 0, 0});
    d.push_back(0xFF);
    cases.push_back({"name_with_zero_byte_loads_by_its_first_part", d});
  }
  {
    PathBytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, std::string(287, 'n'), 4, {6, 0, 0, 0});
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "Count", 4, {8, 0, 0, 0});
    d.push_back(0xFF);
    cases.push_back({"longest_name_that_fits", d});
  }
  {
    PathBytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "Count", 4, {6, 0, 0, 0});
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, std::string(288, 'n'), 4, {6, 0, 0, 0});
    d.push_back(0xFF);
    cases.push_back({"name_one_too_long", d});
  }
  {
    PathBytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "Count", 4, {6, 0, 0, 0});
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "BaseValue", 4, {6, 0, 0, 0});
    d.resize(d.size() - 6);  // cut inside the second size word
    cases.push_back({"header_cut_short", d});
  }
  {
    PathBytes d = {RTTI_TYPE_INT, 0xFF, 0xFF, 5, 0, 0, 0, 'C', 'o', 'u', 'n', 't', 4, 0, 0, 0, 1, 0, 0, 0, 0xFF};
    cases.push_back({"long_length_form", d});
  }
  {
    PathBytes d = {RTTI_TYPE_INT, 5};
    cases.push_back({"two_bytes_left", d});
  }
  {
    PathBytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "Count", 6, {4, 0, 0, 0, 9, 9});
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "BaseValue", 2, {7, 0});
    qe::test::IoAppendRecord(d, RTTI_TYPE_FLOAT, "Scale", 4, {0, 0, 0x80, 0x3F});
    d.push_back(0xFF);
    cases.push_back({"values_read_more_or_less_than_their_size", d});
  }
  {
    PathBytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_FLOAT, "Count", 4, {0, 0, 0x80, 0x3F});
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, std::string("Nope\0Count", 10), 4, {1, 0, 0, 0});
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "Custom", 5, {1, 2, 3, 4, 5});
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "Count", 4, {2, 0, 0, 0});
    d.push_back(0xFF);
    cases.push_back({"wrong_type_and_unknown_names_go_to_the_hook", d});
  }
  {
    PathBytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_RAWPTR, "Target", 8, {5, 0, 0, 0, 0, 0, 0, 0});
    d.push_back(0xFF);
    cases.push_back({"pointer_id_is_collected", d});
  }
  {
    PathBytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_RAWPTR, "Target", 8, {0, 0, 0, 0, 0, 0, 0, 0});
    d.push_back(0xFF);
    cases.push_back({"pointer_id_zero_clears", d});
  }
  {
    PathBytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_RAWPTR, "Target", 4, {5, 0, 0, 0});
    d.push_back(0xFF);
    cases.push_back({"pointer_record_shorter_than_an_id_at_the_end", d});
  }
  {
    PathBytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_RAWPTR, "Target", 4, {5, 0, 0, 0});
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "Count", 4, {3, 0, 0, 0});
    d.push_back(0xFF);
    cases.push_back({"pointer_record_shorter_than_an_id_mid_list", d});
  }
  {
    PathBytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "Count", 4, {3, 0, 0, 0});
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "BaseValue", 9, {3, 0, 0, 0});
    cases.push_back({"size_past_the_end", d});
  }
  {
    PathBytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "Count", 4, {3, 0, 0, 0});
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "BaseValue", -4, {3, 0, 0, 0});
    d.push_back(0xFF);
    cases.push_back({"negative_size", d});
  }
  {
    PathBytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "Count", 4, {3, 0, 0, 0});
    cases.push_back({"end_marker_missing", d});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::vectorfile memory(c.doc);
    PathStreamOnlyFile stream(c.doc);
    const PathLoadResult a = PathLoad(memory);
    const PathLoadResult b = PathLoad(stream);
    EXPECT_EQ(a.baseValue, b.baseValue);
    EXPECT_EQ(a.count, b.count);
    EXPECT_FLOAT_EQ(a.scale, b.scale);
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.failed, b.failed);
    EXPECT_EQ(a.pendingPointers, b.pendingPointers);
    EXPECT_EQ(a.targetCleared, b.targetCleared);
  }
}

// What the in-memory path gives for records that are not what their header says: every
// record is still left at its stored end, and only whole ids are taken.
TEST(BinaryLoadPathTest, InMemoryRecordsEndWhereTheirSizeSays) {
  struct Case {
    const char* name;
    PathBytes doc;
    int count;
    int baseValue;
    std::size_t pendingPointers;
  };
  std::vector<Case> cases;
  {
    PathBytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "Count", 6, {4, 0, 0, 0, 9, 9});
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "BaseValue", 4, {7, 0, 0, 0});
    d.push_back(0xFF);
    cases.push_back({"value_with_spare_bytes", d, 4, 7, 0});
  }
  {
    PathBytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_RAWPTR, "Target", 4, {5, 0, 0, 0});
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "Count", 4, {3, 0, 0, 0});
    d.push_back(0xFF);
    // The id runs into the next record's header; that record still loads.
    cases.push_back({"short_pointer_mid_list", d, 3, 11, 1});
  }
  {
    PathBytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_RAWPTR, "Target", 4, {5, 0, 0, 0});
    d.push_back(0xFF);
    cases.push_back({"short_pointer_at_the_end", d, 1, 11, 0});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::vectorfile in(c.doc);
    const PathLoadResult r = PathLoad(in);
    EXPECT_EQ(r.count, c.count);
    EXPECT_EQ(r.baseValue, c.baseValue);
    EXPECT_EQ(r.pendingPointers, c.pendingPointers);
    EXPECT_EQ(r.position, static_cast<std::int64_t>(c.doc.size()));
  }
}

TEST(BinaryLoadPathTest, WellFormedListLoadsAndStopsAfterItsEndMarker) {
  PathBytes d;
  qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "Count", 4, {9, 0, 0, 0});
  qe::test::IoAppendRecord(d, RTTI_TYPE_INT, std::string("Count\0old", 9), 4, {3, 1, 0, 0});
  d.push_back(0xFF);
  d.push_back(0x42);
  fs::vectorfile in(d);
  const PathLoadResult r = PathLoad(in);
  EXPECT_EQ(r.count, 259);
  EXPECT_EQ(r.position, static_cast<std::int64_t>(d.size()) - 1);
}

// Many objects reporting in turns: each id joins the first request of its object and
// field, in report order, and the resolver collects afresh after resolving.
TEST(BinaryLoadPathTest, ResolverCollectsPerObjectAndFieldAcrossManyObjects) {
  constexpr int kOwners = 300;
  std::vector<PathTestPtr<IoTestList>> owners;
  for (int i = 0; i < kOwners; ++i) owners.push_back(PathTestNew<IoTestList>());
  const CRTTIField* items = IoTestList::GetSTTI()->FindField("Items");
  const CRTTIField* one = IoTestList::GetSTTI()->FindField("One");
  ASSERT_NE(items, nullptr);
  ASSERT_NE(one, nullptr);

  // Ids are 1-based positions in `owners`.
  const auto lookup = [](long long id, void* context) -> CRTTIObject* {
    auto& all = *static_cast<std::vector<PathTestPtr<IoTestList>>*>(context);
    return id >= 1 && id <= static_cast<long long>(all.size()) ? all[id - 1].get() : nullptr;
  };
  CPtrResolverDeferred resolver;
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < kOwners; ++i) {
      resolver.ResolvePtr(owners[i].get(), items, (i + round) % kOwners + 1);
      if (round == 1) resolver.ResolvePtr(owners[i].get(), one, kOwners - i);
    }
  EXPECT_EQ(resolver.GetPendingCount(), 2u * kOwners);
  resolver.ResolvePtrs(0, nullptr, lookup, nullptr, nullptr, &owners);
  EXPECT_EQ(resolver.GetPendingCount(), 0u);
  for (int i = 0; i < kOwners; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(owners[i]->m_Items.size(), 3u);
    for (int round = 0; round < 3; ++round)
      EXPECT_EQ(owners[i]->m_Items[round], owners[(i + round) % kOwners].get());
    EXPECT_EQ(owners[i]->m_One, owners[kOwners - 1 - i].get());
  }

  resolver.ResolvePtr(owners[0].get(), items, 2);
  resolver.ResolvePtr(owners[0].get(), items, 3);
  EXPECT_EQ(resolver.GetPendingCount(), 1u);
  resolver.ResolvePtrs(0, nullptr, lookup, nullptr, nullptr, &owners);
  ASSERT_EQ(owners[0]->m_Items.size(), 2u);
  EXPECT_EQ(owners[0]->m_Items[1], owners[2].get());
}

}  // namespace
