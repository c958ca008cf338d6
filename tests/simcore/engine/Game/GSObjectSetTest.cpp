#include "simcore/engine/Game/CGSObjectSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/basekit/classio/IClassWriter.h"
#include "platform/basekit/fs/vectorfile.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "tests/support/ExpectLog.h"

namespace set_test {

// A script class with two int fields, "Count" and "Limit".
class SetScript : public IGSObject {
  QE_RTTI_DECLARE_CLASS(SetScript)

 public:
  int m_Count = 0;
  int m_Limit = 0;
};

}  // namespace set_test

// A fixed id: the set names its classes by id.
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<set_test::SetScript>, set_test::SetScript, IGSObject::GetSTTI(),
                           0x10E61, false, false, true, static_cast<EMem::TYPE>(93))

namespace {

class SetCountField final : public CRTTIFieldTyped<int> {
 public:
  void Get(const CRTTIObject* obj, int& out) const override { out = static_cast<const set_test::SetScript*>(obj)->m_Count; }
  void Set(CRTTIObject* obj, SetArg value) const override { static_cast<set_test::SetScript*>(obj)->m_Count = value; }
};

class SetLimitField final : public CRTTIFieldTyped<int> {
 public:
  void Get(const CRTTIObject* obj, int& out) const override { out = static_cast<const set_test::SetScript*>(obj)->m_Limit; }
  void Set(CRTTIObject* obj, SetArg value) const override { static_cast<set_test::SetScript*>(obj)->m_Limit = value; }
};

}  // namespace

void set_test::SetScript::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti, new SetCountField(), "Count", "", 0);
  rtti::RegisterField(rtti, new SetLimitField(), "Limit", "", 0);
}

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

// One record: its script class, ID, name, presets data and binary field list.
struct SetRecord {
  std::uint32_t cls = 0;
  std::uint32_t id = 7;
  std::string name;
  std::string presets;
  Bytes fields = {0xFF};  // an empty field list
  bool complete = true;   // false: the ID alone
};

void SetWriteString(IClassWriter& w, const std::string& text) {
  w.WriteString(text.data(), static_cast<std::uint32_t>(text.size()));
}

// A set file: the root table block, then the object data block.
Bytes SetFileOf(const std::vector<SetRecord>& records) {
  std::unique_ptr<IClassWriter> w(CreateClassWriter(0));
  for (const SetRecord& r : records) {
    w->BeginObject();
    w->BeginClass(r.cls, nullptr);
    w->WriteU32(r.id);
    if (r.complete) {
      SetWriteString(*w, r.name);
      SetWriteString(*w, r.presets);
      SetWriteString(*w, std::string(r.fields.begin(), r.fields.end()));
    }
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

Bytes SetFile(const std::vector<std::uint32_t>& rootClasses) {
  std::vector<SetRecord> records;
  for (std::uint32_t cls : rootClasses) {
    SetRecord record;
    record.cls = cls;
    records.push_back(record);
  }
  return SetFileOf(records);
}

// One binary field record (u16 name length) of a 4-byte int.
void SetAppendIntField(Bytes& out, const std::string& name, std::int32_t value) {
  out.push_back(static_cast<std::uint8_t>(RTTI_TYPE_INT));
  out.push_back(static_cast<std::uint8_t>(name.size()));
  out.push_back(0);
  out.insert(out.end(), name.begin(), name.end());
  SetPutU32(out, 4);
  SetPutU32(out, static_cast<std::uint32_t>(value));
}

class GSObjectSetTest : public ::testing::Test {
 protected:
  void SetUp() override { m_Factory = new CFactoryBind(); }
  void TearDown() override {
    m_Factory->DeletePendingObjects();
    delete m_Factory;
  }
  std::uint32_t ObjectClassId() const { return static_cast<std::uint32_t>(IGSObject::GetSTTI()->GetClassID()); }
  std::uint32_t ScriptClassId() const {
    return static_cast<std::uint32_t>(set_test::SetScript::GetSTTI()->GetClassID());
  }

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

TEST_F(GSObjectSetTest, RecordsGiveIdNamePresetsAndFieldValues) {
  SetRecord door{ScriptClassId(), 12, "door", "wooden"};
  door.fields.clear();
  SetAppendIntField(door.fields, "Count", 3);
  SetAppendIntField(door.fields, "Limit", -4);
  door.fields.push_back(0xFF);
  SetRecord plain{ObjectClassId(), 13, "", ""};
  fs::vectorfile file(SetFileOf({door, plain}));
  CGSObjectSet set(&SetAlloc, &SetRelease, &m_Memory);
  std::vector<CGSObject*> loaded;
  ASSERT_TRUE(set.Load(file, &m_Level, loaded));
  ASSERT_EQ(loaded.size(), 2u);
  auto* script = dynamic_cast<set_test::SetScript*>(loaded[0]->ToIGSObject());
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->m_Count, 3);
  EXPECT_EQ(script->m_Limit, -4);
  EXPECT_EQ(loaded[0]->GetID(), 12);
  EXPECT_EQ(loaded[0]->GetName(), "door");
  EXPECT_EQ(loaded[0]->GetPresetsData(), "wooden");
  EXPECT_EQ(m_Level.FindInIdIndex(12), loaded[0]);
  EXPECT_EQ(m_Level.FindInIdIndex(13), loaded[1]);
  EXPECT_EQ(m_Level.FindInIdIndex(0), nullptr);
}

// A damaged field list stops at the damage (logged); the record itself is whole.
TEST_F(GSObjectSetTest, DamagedFieldListKeepsTheValuesBeforeIt) {
  struct Case {
    const char* name;
    Bytes tail;
  };
  const Case kCases[] = {
      {"no_end_marker", {}},
      {"size_beyond_list", {static_cast<std::uint8_t>(RTTI_TYPE_INT), 5, 0, 'L', 'i', 'm', 'i', 't', 0xFF, 0xFF, 0, 0}},
      {"cut_in_header", {static_cast<std::uint8_t>(RTTI_TYPE_INT), 9}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetRecord record{ScriptClassId(), 4, "crate", ""};
    record.fields.clear();
    SetAppendIntField(record.fields, "Count", 8);
    record.fields.insert(record.fields.end(), c.tail.begin(), c.tail.end());
    fs::vectorfile file(SetFileOf({record}));
    CGSObjectSet set(&SetAlloc, &SetRelease, &m_Memory);
    std::vector<CGSObject*> loaded;
    {
      qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
      ASSERT_TRUE(set.Load(file, &m_Level, loaded));
    }
    ASSERT_EQ(loaded.size(), 1u);
    auto* script = static_cast<set_test::SetScript*>(loaded[0]->ToIGSObject());
    EXPECT_EQ(script->m_Count, 8);
    EXPECT_EQ(script->m_Limit, 0);
  }
}

// One incomplete record fails the whole set: the objects made before it go again.
TEST_F(GSObjectSetTest, IncompleteRecordFailsTheSetAndUndoesItsObjects) {
  SetRecord whole{ScriptClassId(), 1, "first", ""};
  SetRecord cut{ScriptClassId(), 2, "second", ""};
  cut.complete = false;
  fs::vectorfile file(SetFileOf({whole, cut}));
  CGSObjectSet set(&SetAlloc, &SetRelease, &m_Memory);
  std::vector<CGSObject*> loaded;
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_FALSE(set.Load(file, &m_Level, loaded));
  }
  EXPECT_TRUE(loaded.empty());
  EXPECT_TRUE(set.GetObjects().empty());
  EXPECT_EQ(m_Factory->GetObjectCount(), 0);
  EXPECT_EQ(m_Memory.allocs, 1);
  EXPECT_EQ(m_Memory.releases, 1);
  EXPECT_EQ(m_Level.FindInIdIndex(1), nullptr);
}

}  // namespace
