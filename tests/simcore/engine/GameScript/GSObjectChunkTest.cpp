#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/basekit/fs/vectorfile.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CSerializableObject.h"
#include "tests/support/ExpectLog.h"

namespace {

std::vector<std::uint8_t> ChunkU32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

std::vector<std::uint8_t> ChunkString(const std::string& s) {
  std::vector<std::uint8_t> out;
  out.reserve(s.size() + 2);
  out.push_back(static_cast<std::uint8_t>(s.size()));
  out.push_back(static_cast<std::uint8_t>(s.size() >> 8));
  for (char c : s) out.push_back(static_cast<std::uint8_t>(c));
  return out;
}

class GSObjectChunkTest : public ::testing::Test {
 protected:
  bool Load(std::uint16_t id, const std::vector<std::uint8_t>& payload, int size = -1) {
    fs::vectorfile file(payload);
    return m_Engine->LoadChunk(file, id, size < 0 ? static_cast<int>(payload.size()) : size);
  }
  void SetUp() override { m_Engine->SetLevel(&m_Level, false); }
  void TearDown() override { m_Engine->SetLevel(nullptr, false); }

  CGame m_Game{nullptr};
  CLevel m_Level;
  std::unique_ptr<IGSObject> m_Script = std::make_unique<IGSObject>();
  std::unique_ptr<CGSObject> m_Engine = std::make_unique<CGSObject>(m_Script.get());
};

TEST_F(GSObjectChunkTest, KnownChunksSetIdentity) {
  EXPECT_TRUE(Load(20, ChunkU32(77)));
  EXPECT_EQ(m_Engine->GetID(), 77);
  EXPECT_EQ(m_Level.FindInIdIndex(77), m_Engine.get());
  EXPECT_EQ(m_Level.GetHighestLoadedId(), 77);
  EXPECT_TRUE(Load(22, ChunkString("door")));
  EXPECT_EQ(m_Engine->GetName(), "door");
  EXPECT_TRUE(Load(167, ChunkString("heavy")));
  EXPECT_EQ(m_Engine->GetPresetsData(), "heavy");
  EXPECT_EQ(m_Engine->GetPresetsId(), 0u);
}

TEST_F(GSObjectChunkTest, OwnerChunkKeepsAllOnesPublic) {
  EXPECT_TRUE(Load(124, ChunkU32(0xFFFFFFFFu)));
  EXPECT_EQ(m_Game.GetObjectOwnerId(m_Engine.get()), 0xFFFFFFFFu);
  EXPECT_TRUE(Load(124, ChunkU32(5)));
  EXPECT_EQ(m_Game.GetObjectOwnerId(m_Engine.get()), 5u);
}

TEST_F(GSObjectChunkTest, UnknownChunksAreLeftToTheCaller) {
  EXPECT_FALSE(Load(125, {}));
  EXPECT_FALSE(Load(999, ChunkU32(1)));
}

TEST_F(GSObjectChunkTest, ShortPayloadsAreRefusedAndLogged) {
  struct Case {
    const char* name;
    std::uint16_t id;
    std::vector<std::uint8_t> payload;
    int size;
  };
  const Case kCases[] = {
      {"id_two_bytes", 20, {1, 0}, 2},
      {"owner_empty", 124, {}, 0},
      {"name_longer_than_chunk", 22, ChunkString("a long name"), 4},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_FALSE(Load(c.id, c.payload, c.size));
  }
  EXPECT_EQ(m_Engine->GetID(), 0);
  EXPECT_EQ(m_Engine->GetName(), "");
}

}  // namespace

namespace {

// Restores the process-wide resolver of level loads after a test.
struct ChunkResolverScope {
  explicit ChunkResolverScope(IPtrResolver* resolver) { CSerializableObject::SetFieldPtrResolver(resolver); }
  ~ChunkResolverScope() { CSerializableObject::SetFieldPtrResolver(nullptr); }
};

TEST_F(GSObjectChunkTest, FieldChunkNeedsALevelLoadResolver) {
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  EXPECT_FALSE(Load(121, {0xFF}));
}

TEST_F(GSObjectChunkTest, FieldChunkIsReadWithinItsOwnBytes) {
  CPtrResolverDeferred resolver;
  ChunkResolverScope scope(&resolver);
  // An empty field list, then the next chunk's bytes, which must stay unread.
  std::vector<std::uint8_t> bytes = {0xFF, 0x14, 0x00};
  fs::vectorfile file(bytes);
  EXPECT_TRUE(m_Engine->LoadChunk(file, 121, 1));
  EXPECT_EQ(file.tell(), 1);
}

// A list cut short (no end marker inside the chunk) must not run on into the next chunk.
TEST_F(GSObjectChunkTest, FieldListWithoutEndMarkerStopsAtTheChunkEnd) {
  CPtrResolverDeferred resolver;
  ChunkResolverScope scope(&resolver);
  std::vector<std::uint8_t> bytes = {0x01, 0x02, 0x00, 'i', 'd', 0xFF, 0xFF};
  fs::vectorfile file(bytes);
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_TRUE(m_Engine->LoadChunk(file, 121, 5));
  }
  EXPECT_EQ(file.tell(), 5);
}

TEST_F(GSObjectChunkTest, FieldChunkLongerThanTheFileIsSkipped) {
  CPtrResolverDeferred resolver;
  ChunkResolverScope scope(&resolver);
  fs::vectorfile file(std::vector<std::uint8_t>{0xFF});
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  EXPECT_FALSE(m_Engine->LoadChunk(file, 121, 40));
}

// Chunk 122 holds a stored object: a class-name chunk (23), then the object's chunks.
TEST_F(GSObjectChunkTest, NestedObjectOfUnknownClassIsSkippedWhole) {
  std::vector<std::uint8_t> payload = {23, 0};
  const std::vector<std::uint8_t> name = ChunkString("NoSuchNestedClass");
  const std::vector<std::uint8_t> size = ChunkU32(static_cast<std::uint32_t>(name.size()));
  payload.insert(payload.end(), size.begin(), size.end());
  payload.insert(payload.end(), name.begin(), name.end());
  // One chunk of the object's own data, a kind chunk 61 naming kind 0x4003 (no substitute).
  const std::vector<std::uint8_t> kind = {61, 0, 4, 0, 0, 0, 0x03, 0x40, 0, 0};
  payload.insert(payload.end(), kind.begin(), kind.end());
  fs::vectorfile file(payload);
  EXPECT_TRUE(m_Engine->LoadChunk(file, 122, static_cast<int>(payload.size())));
  EXPECT_EQ(file.tell(), static_cast<std::int64_t>(payload.size()));
}

TEST_F(GSObjectChunkTest, NestedChunkWithoutClassNameIsLoggedAndSkipped) {
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  const std::vector<std::uint8_t> payload = {5, 0, 1, 0, 0, 0, 9, 1, 2, 3};
  fs::vectorfile file(payload);
  EXPECT_TRUE(m_Engine->LoadChunk(file, 122, static_cast<int>(payload.size())));
  EXPECT_EQ(file.tell(), static_cast<std::int64_t>(payload.size()));
}

}  // namespace
