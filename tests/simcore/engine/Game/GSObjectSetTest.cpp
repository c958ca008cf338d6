#include "simcore/engine/Game/CGSObjectSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/basekit/classio/IClassWriter.h"
#include "platform/basekit/fs/vectorfile.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "tests/support/ExpectLog.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct SetMemory {
  int allocs = 0;
  int releases = 0;
  std::size_t lastSize = 0;
  std::size_t lastAlignment = 0;
  void* lastBlock = nullptr;
  void* released = nullptr;
};

void* SetAlloc(std::size_t size, std::size_t alignment, void* user) {
  auto* memory = static_cast<SetMemory*>(user);
  ++memory->allocs;
  memory->lastSize = size;
  memory->lastAlignment = alignment;
  memory->lastBlock = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  return memory->lastBlock;
}

void SetRelease(void* data, void* user) {
  auto* memory = static_cast<SetMemory*>(user);
  ++memory->releases;
  memory->released = data;
  std::free(data);
}

void SetPutU32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A set file: the root table block, then the object data block.
Bytes SetFile(const std::vector<std::uint32_t>& rootClasses) {
  std::unique_ptr<IClassWriter> w(CreateClassWriter(0));
  for (std::uint32_t cls : rootClasses) {
    w->BeginObject();
    w->BeginClass(cls, nullptr);
    w->WriteU32(7);
    w->EndClass();
    w->EndObject();
  }
  EXPECT_TRUE(w->Finish());
  Bytes file;
  SetPutU32(file, static_cast<std::uint32_t>(w->GetStream(1).size()));
  file.insert(file.end(), w->GetStream(1).begin(), w->GetStream(1).end());
  SetPutU32(file, static_cast<std::uint32_t>(w->GetStream(0).size()));
  file.insert(file.end(), w->GetStream(0).begin(), w->GetStream(0).end());
  return file;
}

class GSObjectSetTest : public ::testing::Test {
 protected:
  void SetUp() override { m_Factory = new CFactoryBind(); }
  void TearDown() override {
    m_Factory->DeletePendingObjects();
    delete m_Factory;
  }
  std::uint32_t ObjectClassId() const { return static_cast<std::uint32_t>(IGSObject::GetSTTI()->GetClassID()); }

  CFactoryBind* m_Factory = nullptr;
  CLevel m_Level;
  SetMemory m_Memory;
};

TEST_F(GSObjectSetTest, ObjectsJoinTheFactoryTheLevelAndTheCallerUntilFreed) {
  fs::vectorfile file(SetFile({ObjectClassId(), ObjectClassId()}));
  std::vector<CGSObject*> loaded;
  {
    CGSObjectSet set(&SetAlloc, &SetRelease, &m_Memory);
    ASSERT_TRUE(set.Load(file, &m_Level, loaded));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(m_Factory->GetObjectCount(), 2);
    EXPECT_EQ(m_Factory->GetFirst(), loaded[1]);  // linked at the head
    for (CGSObject* object : loaded) EXPECT_EQ(object->GetLevel(), &m_Level);
    EXPECT_EQ(m_Memory.allocs, 1);
    EXPECT_EQ(m_Memory.lastAlignment, 8u);
    EXPECT_EQ(m_Memory.releases, 0);
  }
  EXPECT_EQ(m_Factory->GetObjectCount(), 0);
  EXPECT_EQ(m_Factory->GetPendingCount(), 2u);
  EXPECT_EQ(m_Memory.releases, 1);
  EXPECT_EQ(m_Memory.released, m_Memory.lastBlock);
}

TEST_F(GSObjectSetTest, EmptyBlocksLoadNothingAndSucceed) {
  Bytes empty;
  SetPutU32(empty, 0);
  SetPutU32(empty, 0);
  fs::vectorfile file(empty);
  CGSObjectSet set(nullptr, nullptr, nullptr);  // no callback needed for nothing
  std::vector<CGSObject*> loaded;
  EXPECT_TRUE(set.Load(file, &m_Level, loaded));
  EXPECT_TRUE(loaded.empty());
}

TEST_F(GSObjectSetTest, BadFilesFailCleanlyAndGiveTheMemoryBack) {
  const Bytes good = SetFile({ObjectClassId()});
  Bytes hugeData;
  SetPutU32(hugeData, 4);
  SetPutU32(hugeData, 0);
  SetPutU32(hugeData, 0x7FFFFFFF);  // more than the file holds
  Bytes unknownClass = SetFile({0x7A7A7A7Au});
  struct Case {
    const char* name;
    Bytes bytes;
    int allocs;
  };
  const Case kCases[] = {{"cut_in_length", Bytes(good.begin(), good.begin() + 2), 0},
                         {"cut_in_table", Bytes(good.begin(), good.begin() + 6), 0},
                         {"cut_in_data", Bytes(good.begin(), good.end() - 1), 0},
                         {"data_length_beyond_file", hugeData, 0},
                         {"unknown_class", unknownClass, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetMemory memory;
    fs::vectorfile file(c.bytes);
    CGSObjectSet set(&SetAlloc, &SetRelease, &memory);
    std::vector<CGSObject*> loaded;
    {
      qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
      EXPECT_FALSE(set.Load(file, &m_Level, loaded));
    }
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(memory.allocs, c.allocs);
    EXPECT_EQ(memory.releases, c.allocs);
    EXPECT_EQ(m_Factory->GetObjectCount(), 0);
  }
}

TEST_F(GSObjectSetTest, MissingAllocationCallbackFails) {
  fs::vectorfile file(SetFile({ObjectClassId()}));
  CGSObjectSet set(nullptr, &SetRelease, &m_Memory);
  std::vector<CGSObject*> loaded;
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  EXPECT_FALSE(set.Load(file, &m_Level, loaded));
  EXPECT_TRUE(loaded.empty());
}

}  // namespace
