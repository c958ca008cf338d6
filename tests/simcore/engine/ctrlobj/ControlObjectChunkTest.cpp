#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/basekit/fs/vectorfile.h"
#include "simcore/engine/GameTools/ISGChunk.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/ctrlobj/hashtab.h"
#include "tests/simcore/engine/ctrlobj/CtrlObjTestSupport.h"
#include "tests/support/ExpectLog.h"

namespace {

using namespace ctrlobj_test;

bool CocLoad(CControlObject* o, std::uint16_t id, const std::vector<std::uint8_t>& payload, int size = -1) {
  fs::vectorfile file(payload);
  return o->LoadChunk(file, id, size < 0 ? static_cast<int>(payload.size()) : size);
}

std::vector<std::uint8_t> CocMatrix34(const mtx34& m) {
  std::vector<std::uint8_t> out;
  for (int i = 0; i < 12; ++i) CoPutF32(out, m.at(i));
  return out;
}

TEST(ControlObjectChunks, ColumnMajorMatrixChunk) {
  CoPair o;
  std::vector<std::uint8_t> payload;
  const float cols[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
  for (float f : cols) CoPutF32(payload, f);
  EXPECT_TRUE(CocLoad(o.get(), 4, payload));
  EXPECT_EQ(o->GetLocalXform(), CoTranslation(5, 6, 7));
  EXPECT_EQ(o.script->m_Moves.back(), 1);
}

TEST(ControlObjectChunks, RowMajorMatrixChunkRepairsNaN) {
  CLevel level;
  CoPair o;
  o->SetLevel(&level, false);
  mtx34 m = mtx34::rotation_y(30.f);
  m.set_translation(vec3(1, 2, 3));
  EXPECT_TRUE(CocLoad(o.get(), 223, CocMatrix34(m)));
  EXPECT_EQ(o->GetLocalXform(), m);
  m.m[0][1] = std::numeric_limits<float>::quiet_NaN();
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Warning, 1);
    EXPECT_TRUE(CocLoad(o.get(), 223, CocMatrix34(m)));
  }
  EXPECT_EQ(o->GetLocalXform(), CoTranslation(1, 2, 3));
  ASSERT_NE(level.GetInvalidMatrixObjects(), nullptr);
  EXPECT_EQ(*level.GetInvalidMatrixObjects(), (std::vector<CControlObject*>{o.get()}));
  // A translation that is not finite either: the whole matrix becomes identity.
  m.m[2][3] = std::numeric_limits<float>::infinity();
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Warning, 1);
    EXPECT_TRUE(CocLoad(o.get(), 223, CocMatrix34(m)));
  }
  EXPECT_EQ(o->GetLocalXform(), mtx34::IDENTITY);
  EXPECT_EQ(level.GetInvalidMatrixObjects()->size(), 2u);
  o->DestroyObject();
  EXPECT_TRUE(level.GetInvalidMatrixObjects()->empty());
  o->SetLevel(nullptr, false);
}

TEST(ControlObjectChunks, FlagsChunk) {
  CoPair o;
  std::vector<std::uint8_t> payload;
  CoPutU32(payload, 0x102);
  CoPutU32(payload, 0x1013);
  EXPECT_TRUE(CocLoad(o.get(), 190, payload));
  EXPECT_EQ(o->GetFlags(), 0x40u);
  EXPECT_EQ(o->GetCollFlags(), 0x1003u);
  EXPECT_EQ(o->GetCollType(), 3);
}

TEST(ControlObjectChunks, LodCoarseChunkReachesDescendants) {
  CoPair p;
  CoPair c;
  p->AttachChild(c.get(), true);
  std::vector<std::uint8_t> payload;
  CoPutU32(payload, 0);
  EXPECT_TRUE(CocLoad(p.get(), 314, payload));
  EXPECT_TRUE(p->IsLodCoarseObject());
  EXPECT_TRUE(c->IsLodCoarseObject());
}

TEST(ControlObjectChunks, TruncatedPayloadsAreRefused) {
  struct Case {
    const char* name;
    std::uint16_t id;
    std::vector<std::uint8_t> payload;
    int size;
  };
  const Case kCases[] = {
      {"matrix44_short", 4, std::vector<std::uint8_t>(60, 0), 60},
      {"matrix34_short", 223, std::vector<std::uint8_t>(40, 0), 40},
      {"matrix_size_lies", 223, std::vector<std::uint8_t>(8, 0), 48},
      {"flags_short", 190, {1, 0, 0, 0}, 4},
      {"lod_short", 314, {1, 0}, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CoPair o;
    o->SetLocalPos(vec3(1, 1, 1));
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_FALSE(CocLoad(o.get(), c.id, c.payload, c.size));
    EXPECT_EQ(o->GetLocalPos(), vec3(1, 1, 1));
    EXPECT_EQ(o->GetFlags(), 0x42002068u);
  }
}

TEST(ControlObjectChunks, ChildrenChunkBuildsTheTree) {
  CoPair parent;
  CoPair seven;
  CoPair nine;
  std::vector<std::uint8_t> payload;
  CoPutU32(payload, 7);
  CoPutString(payload, "");
  CoPutU32(payload, 9);
  CoPutString(payload, "hand");
  CoPutU32(payload, 11);
  CoPutString(payload, "");
  EXPECT_TRUE(CocLoad(parent.get(), 137, payload));
  ASSERT_NE(parent->GetChildrenLoadData(), nullptr);
  EXPECT_EQ(parent->GetChildrenLoadData()->size(), 3u);
  EXPECT_TRUE(parent.script->HasChildrenEditor());
  EXPECT_TRUE(parent.script->HasChildrenAttachedToMeshElementEditor());

  hashtab table;
  table.Add(7, seven.get());
  table.Add(9, nine.get());
  // Id 11 is not in the table: skipped. A plain control object ignores named elements.
  parent->BuildHierarchyFromChildrenLoadData(table);
  EXPECT_EQ(seven->GetParent(), parent.get());
  EXPECT_EQ(nine->GetParent(), nullptr);
  EXPECT_EQ(parent->GetChildrenLoadData(), nullptr);
}

TEST(ControlObjectChunks, PreservedChildrenDataSurvivesTheBuild) {
  CoPair parent;
  parent->SetPreserveChildrenLoadData();
  std::vector<std::uint8_t> payload;
  CoPutU32(payload, 7);
  CoPutString(payload, "");
  EXPECT_TRUE(CocLoad(parent.get(), 137, payload));
  parent->BuildHierarchyFromChildrenLoadData(hashtab());
  EXPECT_NE(parent->GetChildrenLoadData(), nullptr);
  EXPECT_EQ(parent->CalcMemoryUsage(), sizeof(CControlObject) + 48u);
}

TEST(ControlObjectChunks, BrokenChildrenChunkKeepsWholeRecords) {
  CoPair parent;
  std::vector<std::uint8_t> payload;
  CoPutU32(payload, 7);
  CoPutString(payload, "ab");
  CoPutU32(payload, 8);
  CoPutString(payload, "toolong");
  // The chunk claims fewer bytes than the second name needs.
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  EXPECT_FALSE(CocLoad(parent.get(), 137, payload, static_cast<int>(payload.size()) - 3));
  ASSERT_NE(parent->GetChildrenLoadData(), nullptr);
  ASSERT_EQ(parent->GetChildrenLoadData()->size(), 1u);
  EXPECT_EQ(parent->GetChildrenLoadData()->front().m_ChildId, 7u);
}

TEST(ControlObjectChunks, HashtabBuckets) {
  EXPECT_EQ(hashtab::Bucket(1024), 128u);
  EXPECT_EQ(hashtab::Bucket(1029), 133u);
  hashtab t;
  CoPair a;
  t.Add(1024, a.get());
  EXPECT_EQ(t.GetBucketSize(128), 1u);
  EXPECT_EQ(t.Find(1024), a.get());
  EXPECT_EQ(t.Find(1029), nullptr);
}

TEST(ControlObjectChunks, OtherIdsGoToTheGameObject) {
  CLevel level;
  CoPair o;
  o->SetLevel(&level, false);
  std::vector<std::uint8_t> payload;
  CoPutU32(payload, 42);
  EXPECT_TRUE(CocLoad(o.get(), 20, payload));
  EXPECT_EQ(o->GetID(), 42);
  EXPECT_FALSE(CocLoad(o.get(), 999, payload));
  o->SetLevel(nullptr, false);
}

TEST(ControlObjectSaveGame, LocalMatrixRecordSizes) {
  struct Case {
    const char* name;
    mtx34 local;
    int bytes;
  };
  mtx34 turned = mtx34::rotation_x(0.001f * 57.29578f);
  turned.set_translation(vec3(1, 2, 3));
  const Case kCases[] = {{"identity_rotation", CoTranslation(1, 2, 3), 13}, {"small_turn", turned, 49}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CoPair o;
    o->SetLocalXform(c.local);
    std::unique_ptr<ISGChunk> root(CreateRootISGChunk(4096, false));
    ASSERT_NE(root, nullptr);
    {
      std::unique_ptr<ISGChunk> child(CreateChildISGChunk(root.get(), 1));
      o.script->SaveLocalMatrix(child.get());
      EXPECT_EQ(child->GetWrittenSize(), c.bytes);
    }
    std::unique_ptr<ISGChunk> reader(ReopenISGChunkForRead(root.get()));
    ASSERT_NE(reader, nullptr);
    std::unique_ptr<ISGChunk> in(LoadChildISGChunk(reader.get()));
    ASSERT_NE(in, nullptr);
    CoPair back;
    back.script->LoadLocalMatrix(in.get());
    EXPECT_EQ(back->GetLocalXform(), o->GetLocalXform());
  }
}

TEST(ControlObjectSaveGame, WorldMatrixRoundTrip) {
  CoPair o;
  mtx34 m = mtx34::rotation_z(20.f);
  m.set_translation(vec3(-4, 5, 6));
  o->SetWorldXform(m);
  std::unique_ptr<ISGChunk> root(CreateRootISGChunk(4096, false));
  {
    std::unique_ptr<ISGChunk> child(CreateChildISGChunk(root.get(), 2));
    o.script->SaveWorldMatrix(child.get());
    EXPECT_EQ(child->GetWrittenSize(), 48);
  }
  std::unique_ptr<ISGChunk> reader(ReopenISGChunkForRead(root.get()));
  std::unique_ptr<ISGChunk> in(LoadChildISGChunk(reader.get()));
  CoPair back;
  back.script->LoadWorldMatrix(in.get());
  EXPECT_EQ(back->GetWorldXform(), m);
  // Not one of our chunks: nothing happens.
  back.script->LoadWorldMatrix(nullptr);
  o.script->SaveWorldMatrix(nullptr);
}

}  // namespace
