#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/basekit/fs/vectorfile.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/CSerializableObject.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "tests/support/ExpectLog.h"

namespace clg_test {

class ClgProbe : public IGSObject {
  QE_RTTI_DECLARE_CLASS(ClgProbe)
};

}  // namespace clg_test

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<clg_test::ClgProbe>, clg_test::ClgProbe, IGSObject::GetSTTI(), CLASS_ID_AUTO,
                           false, false, true, static_cast<EMem::TYPE>(93))
void clg_test::ClgProbe::RegisterSTTI(CRTTI*) {}

namespace {

using core::logger::MessageSeverity;

// Little-endian writers of the chunk format.
struct ClgBytes {
  std::vector<std::uint8_t> b;
  void U16(std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void Chunk(std::uint16_t id, std::uint32_t size) {
    U16(id);
    U32(size);
  }
  void ClassName(const char* name, std::uint16_t id = 23) {
    const std::uint16_t n = static_cast<std::uint16_t>(std::strlen(name));
    Chunk(id, 2u + n);
    U16(n);
    b.insert(b.end(), name, name + n);
  }
  void IdChunk(std::uint32_t objectId) {
    Chunk(20, 4);
    U32(objectId);
  }
};

class ChunkLoadGSObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Factory = new CFactoryBind();
    CSerializableObject::SetLoadedGSObjectsList(&m_Loaded);
  }
  void TearDown() override {
    CSerializableObject::SetLoadedGSObjectsList(nullptr);
    CGameObject::s_bLoad2Editor = false;
    for (CGSObject* o = m_Factory->GetFirst(); o;) {
      CGSObject* next = o->GetNextObject();
      m_Factory->DestroyObject(o);
      o = next;
    }
    m_Factory->DeletePendingObjects();
    delete m_Factory;
  }
  // Loads the one object the bytes hold (plus a trailing marker) with the given kind.
  CGSObject* Load(const ClgBytes& object, int kind = 1, const CRTTI* required = nullptr) {
    std::vector<std::uint8_t> bytes = object.b;
    bytes.push_back(0xEE);  // must stay unread
    m_File = fs::vectorfile(bytes);
    CSerializableObject loader;
    CGSObject* made = loader.ChunkLoadGSObject(m_File, static_cast<int>(object.b.size()), kind, nullptr, required);
    m_EndPosition = m_File.tell();
    return made;
  }
  CFactoryBind* m_Factory = nullptr;
  kvl::list<CGSObject*> m_Loaded;
  fs::vectorfile m_File;
  std::int64_t m_EndPosition = 0;
};

TEST_F(ChunkLoadGSObjectTest, KnownClassIsCreatedLoadedAndListed) {
  ClgBytes o;
  o.ClassName("clg_test::ClgProbe");
  o.IdChunk(42);
  CGSObject* made = Load(o);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->ToIGSObject()->GetRTTI(), clg_test::ClgProbe::GetSTTI());
  EXPECT_EQ(made->GetID(), 42);
  EXPECT_TRUE(made->IsLoadComplete());
  EXPECT_EQ(m_EndPosition, static_cast<std::int64_t>(o.b.size()));
  ASSERT_EQ(m_Loaded.size(), 1u);
  EXPECT_EQ(m_Loaded.front(), made);
}

TEST_F(ChunkLoadGSObjectTest, ClassKindChunkStaysForTheObjectsOwnLoad) {
  ClgBytes o;
  o.ClassName("clg_test::ClgProbe", 119);
  o.Chunk(61, 4);
  o.U32(0x4003);
  o.IdChunk(7);
  CGSObject* made = Load(o);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetID(), 7);  // chunk 61 was walked over by Load, then chunk 20 read
  EXPECT_EQ(m_EndPosition, static_cast<std::int64_t>(o.b.size()));
}

TEST_F(ChunkLoadGSObjectTest, UnknownClassWithoutSubstituteIsSkipped) {
  struct Case {
    const char* name;
    std::uint32_t kind;
    bool editor;
  };
  const Case cases[] = {{"kind_not_listed", 0x4003, false}, {"editor_mode", 0x4001, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGameObject::s_bLoad2Editor = c.editor;
    ClgBytes o;
    o.ClassName("ClgNoSuchClass");
    o.Chunk(61, 4);
    o.U32(c.kind);
    o.IdChunk(3);
    EXPECT_EQ(Load(o), nullptr);
    EXPECT_EQ(m_EndPosition, static_cast<std::int64_t>(o.b.size()));
  }
  EXPECT_TRUE(m_Loaded.empty());
}

TEST_F(ChunkLoadGSObjectTest, ClassOutsideTheRequiredOneIsSkipped) {
  ClgBytes o;
  o.ClassName("clg_test::ClgProbe");
  o.IdChunk(5);
  EXPECT_EQ(Load(o, 1, CGSObject::GetSTTI()), nullptr);
  EXPECT_EQ(m_EndPosition, static_cast<std::int64_t>(o.b.size()));
  EXPECT_EQ(m_Factory->GetObjectCount(), 0);
}

TEST_F(ChunkLoadGSObjectTest, MalformedRecordsFailCleanly) {
  {
    SCOPED_TRACE("no class-name chunk");
    ClgBytes o;
    o.IdChunk(5);
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_EQ(Load(o), nullptr);
    EXPECT_EQ(m_EndPosition, static_cast<std::int64_t>(o.b.size()));
  }
  {
    SCOPED_TRACE("class chunk larger than the object");
    ClgBytes o;
    o.ClassName("clg_test::ClgProbe");
    std::vector<std::uint8_t> bytes = o.b;
    m_File = fs::vectorfile(bytes);
    CSerializableObject loader;
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_EQ(loader.ChunkLoadGSObject(m_File, static_cast<int>(o.b.size()) - 2, 1, nullptr, nullptr), nullptr);
  }
  {
    SCOPED_TRACE("object of another kind");
    ClgBytes o;
    o.ClassName("clg_test::ClgProbe");
    o.IdChunk(5);
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_EQ(Load(o, 0x4000), nullptr);
    EXPECT_EQ(m_EndPosition, static_cast<std::int64_t>(o.b.size()));
  }
  EXPECT_TRUE(m_Loaded.empty());
}

TEST_F(ChunkLoadGSObjectTest, IncompleteLoadDestroysTheObject) {
  ClgBytes o;
  o.ClassName("clg_test::ClgProbe");
  o.Chunk(20, 4);  // runs 2 bytes past the object's size
  o.U32(9);
  std::vector<std::uint8_t> bytes = o.b;
  m_File = fs::vectorfile(bytes);
  CSerializableObject loader;
  qe::test::ExpectLog expect(MessageSeverity::Error, 1);
  EXPECT_EQ(loader.ChunkLoadGSObject(m_File, static_cast<int>(o.b.size()) - 2, 1, nullptr, nullptr), nullptr);
  EXPECT_TRUE(m_Loaded.empty());
}

}  // namespace
