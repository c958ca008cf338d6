#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "simcore/engine/GameTools/CSGChunk.h"
#include "simcore/engine/GameTools/CSGChunkStreamMem.h"
#include "tests/support/ExpectLog.h"

namespace {

using core::logger::MessageSeverity;

std::vector<std::uint8_t> RootBytes(ISGChunk* root) {
  void* data = nullptr;
  std::int32_t size = 0;
  static_cast<CSGChunk*>(root)->GetRootStream()->GetData(data, size);
  const auto* p = static_cast<const std::uint8_t*>(data);
  return std::vector<std::uint8_t>(p, p + size);
}

std::vector<std::uint8_t> Le32(std::initializer_list<std::uint32_t> words) {
  std::vector<std::uint8_t> out;
  for (std::uint32_t w : words)
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
  return out;
}

std::uint32_t FloatBits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

// A read root over raw bytes, as a hostile or damaged save would arrive.
ISGChunk* ReadRootOver(const std::vector<std::uint8_t>& bytes) {
  return CSGChunk::CreateReadRoot(
      new CSGChunkStreamMem(bytes.data(), static_cast<std::uint32_t>(bytes.size()), false));
}

class SaveGameChunkTest : public ::testing::Test {
 protected:
  void TearDown() override { CSGChunk::s_WritingEnabled = true; }
};

TEST_F(SaveGameChunkTest, ByteLayoutOfRootChildAndGrandchild) {
  ISGChunk* root = CreateRootISGChunk(1024, false);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(RootBytes(root), Le32({0xFFFFFFFFu, 0}));
  ISGChunk* child = CreateChildISGChunk(root, 7);
  child->WriteInt(42);
  child->WriteFloat(1.5f);
  EXPECT_EQ(child->GetWrittenSize(), 8);
  delete child;
  EXPECT_EQ(RootBytes(root), Le32({0xFFFFFFFFu, 0, 7, 8, 42, FloatBits(1.5f)}));
  ISGChunk* parent = CreateChildISGChunk(root, 2);
  ISGChunk* grandchild = CreateChildISGChunk(parent, 3);
  grandchild->WriteInt(9);
  delete grandchild;
  delete parent;
  EXPECT_EQ(RootBytes(root), Le32({0xFFFFFFFFu, 0, 7, 8, 42, FloatBits(1.5f), 2, 12, 3, 4, 9}));
  delete root;
}

TEST_F(SaveGameChunkTest, ValuesAndTreeRoundTrip) {
  ISGChunk* root = CreateRootISGChunk(4096, false);
  {
    ISGChunk* a = CreateChildISGChunk(root, 100);
    a->WriteInt(-5);
    a->WriteShort(-2);
    a->WriteBool(true);
    a->WriteChar('z');
    a->WriteInt64(-1234567890123ll);
    a->WriteFloat(3.25f);
    a->WriteVec2({1, 2});
    a->WriteVec3({3, 4, 5});
    a->WriteVec4({6, 7, 8, 9});
    a->WriteQuat(quat(0.f, 0.6f, 0.f, 0.8f));
    a->WriteString(kvl::string_base<char>("save"));
    a->WriteWString(kvl::string_base<wchar16>(u"w\u00e9de"));
    a->WriteScrambledString(kvl::string_base<char>("secret text"));
    const std::uint8_t raw[3] = {1, 2, 3};
    a->WriteBytes(raw, 3);
    ISGChunk* nested = CreateChildISGChunk(a, 101);
    nested->WriteInt(77);
    delete nested;
    delete a;
    ISGChunk* b = CreateChildISGChunk(root, 200);
    b->WriteInt(1);
    b->WriteInt(2);
    delete b;
  }
  ISGChunk* in = ReopenISGChunkForRead(root);
  delete root;
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->GetId(), -1);
  ISGChunk* a = LoadChildISGChunk(in);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetId(), 100);
  EXPECT_EQ(a->ReadInt(), -5);
  EXPECT_EQ(a->ReadShort(), -2);
  EXPECT_TRUE(a->ReadBool());
  EXPECT_EQ(a->ReadChar(), 'z');
  EXPECT_EQ(a->ReadInt64(), -1234567890123ll);
  EXPECT_EQ(a->ReadFloat(), 3.25f);
  vec2 v2;
  vec3 v3;
  vec4 v4;
  quat q;
  EXPECT_EQ(a->ReadVec2(v2), (vec2{1, 2}));
  EXPECT_EQ(a->ReadVec3(v3), (vec3{3, 4, 5}));
  EXPECT_EQ(a->ReadVec4(v4), (vec4{6, 7, 8, 9}));
  EXPECT_EQ(a->ReadQuat(q), quat(0.f, 0.6f, 0.f, 0.8f));
  EXPECT_STREQ(a->ReadString().c_str(), "save");
  EXPECT_TRUE(a->ReadWString() == kvl::string_base<wchar16>(u"w\u00e9de"));
  EXPECT_STREQ(a->ReadScrambledString().c_str(), "secret text");
  std::uint8_t raw[3] = {};
  EXPECT_EQ(a->ReadBytes(raw, 3), 3);
  EXPECT_EQ(raw[2], 3);
  EXPECT_EQ(a->GetBytesLeft(), 12);  // the nested chunk, left unread
  EXPECT_FALSE(a->HasFailed());
  delete a;  // skips the nested chunk
  ISGChunk* b = LoadChildISGChunk(in);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetId(), 200);
  EXPECT_EQ(b->ReadInt(), 1);
  delete b;  // leaves its second value unread
  EXPECT_EQ(LoadChildISGChunk(in), nullptr);
  delete in;
}

// Root header (8) + child 1 with one int (12) + child 2 with one int (12) = 32 bytes.
TEST_F(SaveGameChunkTest, OutputPastTheRootsCapacityFailsCleanly) {
  struct Case {
    const char* name;
    unsigned capacity;
    bool failed;
    std::int32_t stored;
  };
  constexpr Case kCases[] = {
      {"both_fit", 32, false, 32},
      {"second_cut_short", 24, true, 24},
      {"second_without_room", 20, true, 20},
      {"first_cut_short", 19, true, 19},  // the second child is dropped whole
  };
  qe::test::ScopedWorkDir dir("sgchunk_capacity");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ISGChunk* root = CreateRootISGChunk(c.capacity, false);
    ASSERT_NE(root, nullptr);
    for (int id : {1, 2}) {
      ISGChunk* child = CreateChildISGChunk(root, id);
      child->WriteInt(id * 10);
      delete child;
    }
    ISGChunkStreamMem* output = static_cast<CSGChunk*>(root)->GetRootStream();
    EXPECT_EQ(output->HasFailed(), c.failed);
    EXPECT_EQ(root->HasFailed(), c.failed);  // the caller sees the loss on the root itself
    EXPECT_EQ(RootBytes(root).size(), static_cast<std::size_t>(c.stored));
    void* copy = nullptr;
    std::int32_t size = -1;
    EXPECT_EQ(output->CopyData(copy, size), !c.failed);
    EXPECT_EQ(copy == nullptr, c.failed);
    std::free(copy);
    EXPECT_EQ(output->SaveToFile("capacity.sav"), !c.failed);
    delete root;
  }
}

TEST_F(SaveGameChunkTest, SaveToFileWritesTheRecordedBytes) {
  qe::test::ScopedWorkDir dir("sgchunk_save");
  ISGChunk* root = CreateRootISGChunk(1024, false);
  ISGChunk* child = CreateChildISGChunk(root, 7);
  child->WriteInt(42);
  delete child;
  ISGChunkStreamMem* output = static_cast<CSGChunk*>(root)->GetRootStream();
  ASSERT_TRUE(output->SaveToFile("slot1.sav"));
  std::ifstream in("slot1.sav", std::ios::binary);
  const std::vector<std::uint8_t> saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(saved, Le32({0xFFFFFFFFu, 0, 7, 4, 42}));  // the recorded bytes only, not the capacity
  EXPECT_FALSE(output->SaveToFile("missing_folder/slot1.sav"));
  EXPECT_FALSE(output->SaveToFile(nullptr));
  delete root;
}

TEST_F(SaveGameChunkTest, WritingSwitchedOffLeavesStreamsUntouched) {
  ISGChunk* root = CreateRootISGChunk(256, false);
  root->SetWritingEnabled(false);
  ISGChunk* child = CreateChildISGChunk(root, 1);
  child->WriteInt(5);
  EXPECT_EQ(child->GetWrittenSize(), 0);
  delete child;
  root->SetWritingEnabled(true);
  EXPECT_EQ(RootBytes(root), Le32({0xFFFFFFFFu, 0}));
  delete root;
}

TEST_F(SaveGameChunkTest, ReadsStopAtTheChunkEnd) {
  // Child 1 holds two bytes; child 2 follows with one int.
  std::vector<std::uint8_t> bytes = Le32({0xFFFFFFFFu, 0, 1, 2});
  bytes.push_back(0xAA);
  bytes.push_back(0xBB);
  const auto tail = Le32({2, 4, 99});
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  ISGChunk* root = ReadRootOver(bytes);
  ISGChunk* first = LoadChildISGChunk(root);
  ASSERT_NE(first, nullptr);
  {
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_EQ(first->ReadInt(), 0xBBAA);  // only its own two bytes, the rest zero
    quat q;
    first->ReadQuat(q);
    EXPECT_EQ(q, quat(0.f, 0.f, 0.f, 1.f));
  }
  EXPECT_TRUE(first->HasFailed());
  EXPECT_EQ(first->GetBytesLeft(), 0);
  delete first;
  ISGChunk* second = LoadChildISGChunk(root);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->ReadInt(), 99);
  EXPECT_FALSE(second->HasFailed());
  delete second;
  delete root;
}

TEST_F(SaveGameChunkTest, QuatReadKeepsIdentityForMissingComponents) {
  std::vector<std::uint8_t> bytes = Le32({0xFFFFFFFFu, 0, 4, 8, FloatBits(0.5f), FloatBits(0.25f)});
  ISGChunk* root = ReadRootOver(bytes);
  ISGChunk* child = LoadChildISGChunk(root);
  ASSERT_NE(child, nullptr);
  quat q;
  {
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    child->ReadQuat(q);
  }
  EXPECT_EQ(q, quat(0.5f, 0.25f, 0.f, 1.f));
  EXPECT_TRUE(child->HasFailed());
  delete child;
  delete root;
}

struct DamagedCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  int errors;
};

TEST_F(SaveGameChunkTest, DamagedHeadersFailCleanly) {
  const DamagedCase cases[] = {
      {"id_cut_short", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 5, 0}, 0},
      {"size_missing", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 5, 0, 0, 0}, 1},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    ISGChunk* root = ReadRootOver(c.bytes);
    qe::test::ExpectLog expect(MessageSeverity::Error, c.errors);
    EXPECT_EQ(LoadChildISGChunk(root), nullptr);
    delete root;
  }
  // A size that claims more than the data holds: reads stop at the real end.
  ISGChunk* root = ReadRootOver(Le32({0xFFFFFFFFu, 0, 5, 1000, 11}));
  ISGChunk* child = nullptr;
  {
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    child = LoadChildISGChunk(root);
  }
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->GetBytesLeft(), 4);
  EXPECT_EQ(child->ReadInt(), 11);
  {
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_EQ(child->ReadInt(), 0);
  }
  EXPECT_TRUE(child->HasFailed());
  delete child;
  delete root;
}

TEST_F(SaveGameChunkTest, ChildLargerThanScratchFailsAndAppendsNothing) {
  ISGChunk* root = CreateRootISGChunk(1024, false);
  ISGChunk* child = CreateChildISGChunk(root, 1);
  std::vector<std::uint8_t> big(CSGChunk::kScratchCapacity, 0x5A);
  child->WriteBytes(big.data(), static_cast<std::int32_t>(big.size()));
  EXPECT_TRUE(child->HasFailed());
  delete child;
  EXPECT_TRUE(root->HasFailed());
  EXPECT_EQ(RootBytes(root), Le32({0xFFFFFFFFu, 0}));
  delete root;
}

}  // namespace

namespace {

TEST(SaveGameChunkStream, CallerBufferModesAndFailure) {
  std::uint8_t buffer[6] = {9, 9, 9, 9, 9, 9};
  CSGChunkStreamMem writer(buffer, sizeof(buffer), CSGChunkStreamMem::MODE_WRITE, false, true);
  EXPECT_EQ(buffer[0], 0);  // zero-filled on opening
  const std::uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(writer.write(bytes, 4), 4u);
  EXPECT_FALSE(writer.HasFailed());
  EXPECT_EQ(writer.write(bytes, 4), 2u);  // does not fit: the stream fails
  EXPECT_TRUE(writer.HasFailed());
  EXPECT_EQ(writer.write(bytes, 1), 0u);  // and drops every later write
  void* copy = nullptr;
  std::int32_t size = -1;
  EXPECT_FALSE(writer.CopyData(copy, size));
  EXPECT_EQ(copy, nullptr);
  EXPECT_FALSE(writer.WriteTo(&writer));

  CSGChunkStreamMem reader(buffer, sizeof(buffer), CSGChunkStreamMem::MODE_READ, false, false);
  std::uint8_t got[8] = {};
  EXPECT_EQ(reader.read(got, 8), 6u);
  EXPECT_EQ(got[5], 2);
  CSGChunkStreamMem none(buffer, sizeof(buffer), 7, false, false);
  EXPECT_FALSE(none.is_open());
  EXPECT_EQ(none.write(bytes, 1), 0u);
}

TEST(SaveGameChunkStream, ReopeningAReadRootGivesTheSameTree) {
  ISGChunk* root = CreateRootISGChunk(256, true);
  ISGChunk* child = CreateChildISGChunk(root, 12);
  child->WriteString(kvl::string_base<char>("again"));
  delete child;
  ISGChunk* first = ReopenISGChunkForRead(root);
  delete root;
  ISGChunk* second = ReopenISGChunkForRead(first);
  delete first;
  ASSERT_NE(second, nullptr);
  ISGChunk* again = LoadChildISGChunk(second);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetId(), 12);
  EXPECT_STREQ(again->ReadString().c_str(), "again");
  delete again;
  EXPECT_EQ(ReopenISGChunkForRead(nullptr), nullptr);
  EXPECT_EQ(CreateChildISGChunk(nullptr, 1), nullptr);
  EXPECT_EQ(LoadChildISGChunk(nullptr), nullptr);
  delete second;
}

}  // namespace
