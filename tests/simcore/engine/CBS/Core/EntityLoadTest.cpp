#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/basekit/fs/vectorfile.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CCoHierarchyLoadResolver.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/CSystemBase.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "tests/support/ExpectLog.h"

namespace {

using cbs::CEntity;
using core::logger::MessageSeverity;

// Little-endian chunk writer for saved entities.
class EntityBytes {
 public:
  EntityBytes& U8(std::uint8_t v) { return Raw(&v, 1); }
  EntityBytes& U16(std::uint16_t v) { return Le(v, 2); }
  EntityBytes& U32(std::uint32_t v) { return Le(v, 4); }
  EntityBytes& U64(std::uint64_t v) { return Le(v, 8); }
  EntityBytes& F32(float f) {
    std::uint32_t w;
    std::memcpy(&w, &f, 4);
    return U32(w);
  }
  EntityBytes& Str(const char* s) {
    U16(static_cast<std::uint16_t>(std::strlen(s)));
    return Raw(s, std::strlen(s));
  }
  EntityBytes& Matrix(const mtx34& m) {
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) F32(m.m[r][c]);
    return *this;
  }
  EntityBytes& Chunk(std::uint16_t id, const EntityBytes& data) {
    U16(id).U32(static_cast<std::uint32_t>(data.m_Bytes.size()));
    return Raw(data.m_Bytes.data(), data.m_Bytes.size());
  }
  EntityBytes& Raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    m_Bytes.insert(m_Bytes.end(), b, b + n);
    return *this;
  }
  int Size() const { return static_cast<int>(m_Bytes.size()); }
  std::vector<std::uint8_t> m_Bytes;

 private:
  EntityBytes& Le(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) m_Bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
};

mtx34 LoadMove(float x, float y, float z) { return mtx34({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {x, y, z}); }

class LoadTestSystem final : public cbs::CSystemBase {
 public:
  LoadTestSystem() : CSystemBase(0) {}
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};

// Reads a fixed number of bytes of its own (or more, when told to misbehave).
class RecordingComponent : public cbs::CComponent {
 public:
  cbs::CSystemBase& GetSystem() const override {
    static LoadTestSystem* s_System = new LoadTestSystem();
    return *s_System;
  }
  bool Load(fs::ifile& f, int size) override {
    m_Sizes.push_back(size);
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size + m_Overread));
    f.read(data.data(), data.size());
    m_Data.insert(m_Data.end(), data.begin(), data.begin() + size);
    return true;
  }
  std::vector<int> m_Sizes;
  std::vector<std::uint8_t> m_Data;
  int m_Overread = 0;
};

class EntityLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { g_ThreadContextManager.Synchronize(); }
  void TearDown() override {
    CEntity::SetCoHierarchyLoadResolver(nullptr);
    g_ThreadContextManager.Synchronize();
  }
};

TEST_F(EntityLoadTest, ComponentChunksReachTheirComponentsByPrefabId) {
  CEntity entity;
  RecordingComponent a, b;
  cbs::PrefabEntityComponent ea, eb;
  ea.m_PcId = static_cast<cbs::pcid_t>(5);
  eb.m_PcId = static_cast<cbs::pcid_t>(9);
  a.SetPrefabComponent(&ea);
  b.SetPrefabComponent(&eb);
  ASSERT_TRUE(entity.AddComponent(&a));
  ASSERT_TRUE(entity.AddComponent(&b));

  EntityBytes bytes;
  bytes.Chunk(401, EntityBytes().U64(0xDEAD000000000009ull).U8(7).U8(8))  // high bits ignored
      .Chunk(401, EntityBytes().U64(77).U8(1).U8(2).U8(3))                // no such component
      .Chunk(999, EntityBytes().U32(0xFFFFFFFF))                          // unknown chunk
      .Chunk(401, EntityBytes().U64(5).U8(4));
  bytes.U32(0xA5A5A5A5);  // whatever follows the entity
  fs::vectorfile f(bytes.m_Bytes);
  EXPECT_TRUE(entity.Load(f, bytes.Size() - 4));
  EXPECT_EQ(f.tell(), bytes.Size() - 4);
  EXPECT_EQ(b.m_Data, (std::vector<std::uint8_t>{7, 8}));
  EXPECT_EQ(a.m_Data, (std::vector<std::uint8_t>{4}));
  EXPECT_EQ(f.get_uint(), 0xA5A5A5A5u);
  EXPECT_TRUE(entity.Load(f, 0));
  entity.RemoveComponent(&b);
  entity.RemoveComponent(&a);
}

TEST_F(EntityLoadTest, AComponentReadingPastItsChunkDoesNotShiftTheNextOne) {
  CEntity entity;
  RecordingComponent a, b;
  cbs::PrefabEntityComponent ea, eb;
  ea.m_PcId = static_cast<cbs::pcid_t>(1);
  eb.m_PcId = static_cast<cbs::pcid_t>(2);
  a.SetPrefabComponent(&ea);
  b.SetPrefabComponent(&eb);
  a.m_Overread = 3;
  ASSERT_TRUE(entity.AddComponent(&a));
  ASSERT_TRUE(entity.AddComponent(&b));
  EntityBytes bytes;
  bytes.Chunk(401, EntityBytes().U64(1).U8(1)).Chunk(401, EntityBytes().U64(2).U8(2).U8(3));
  fs::vectorfile f(bytes.m_Bytes);
  qe::test::ExpectLog expect(MessageSeverity::Error, 1);
  EXPECT_TRUE(entity.Load(f, bytes.Size()));
  EXPECT_EQ(b.m_Data, (std::vector<std::uint8_t>{2, 3}));
  EXPECT_EQ(f.tell(), bytes.Size());
  entity.RemoveComponent(&b);
  entity.RemoveComponent(&a);
}

TEST_F(EntityLoadTest, MalformedDataFailsAndLeavesTheFileAfterTheEntity) {
  struct Case {
    const char* name;
    EntityBytes bytes;
    int size;  // the size the caller claims
  };
  EntityBytes overrun;
  overrun.Chunk(999, EntityBytes().U32(1)).U16(401).U32(4000).U64(1);
  EntityBytes shortHeader;
  shortHeader.Chunk(999, EntityBytes().U8(1)).U16(401).U8(0);
  EntityBytes truncatedFile;
  truncatedFile.Chunk(999, EntityBytes().U32(1));
  const Case kCases[] = {
      {"chunk_overruns_entity", overrun, overrun.Size()},
      {"header_cut_short", shortHeader, shortHeader.Size()},
      {"file_ends_before_entity", truncatedFile, truncatedFile.Size() + 20},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CEntity entity;
    fs::vectorfile f(c.bytes.m_Bytes);
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_FALSE(entity.Load(f, c.size));
    EXPECT_EQ(f.tell(), c.bytes.Size());
  }
}

TEST_F(EntityLoadTest, UnknownPropertiesAreReadAndDropped) {
  CEntity entity;
  RecordingComponent a;
  cbs::PrefabEntityComponent ea;
  ea.m_PcId = static_cast<cbs::pcid_t>(3);
  a.SetPrefabComponent(&ea);
  ASSERT_TRUE(entity.AddComponent(&a));
  EntityBytes bytes;
  bytes.Chunk(402, EntityBytes().U8(1).Str("NoSuchProperty").Str("12").U8(0).Str("Other").Str("x").U8(0xFF))
      .Chunk(401, EntityBytes().U64(3).U8(42));
  fs::vectorfile f(bytes.m_Bytes);
  EXPECT_TRUE(entity.Load(f, bytes.Size()));
  EXPECT_EQ(a.m_Data, (std::vector<std::uint8_t>{42}));
  entity.RemoveComponent(&a);
}

class EntityLoadPooledTest : public EntityLoadTest {
 protected:
  void SetUp() override {
    EntityLoadTest::SetUp();
    m_Parent = CEntity::Create(7);
    m_ParentRoot = CoHierarchy::Create(7);
    m_Child = CEntity::Create(7);
    m_ChildRoot = CoHierarchy::Create(7);
    ASSERT_TRUE(m_Parent && m_ParentRoot && m_Child && m_ChildRoot);
    m_Parent->AddComponent(m_ParentRoot);
    m_Parent->SetRootXform(m_ParentRoot);
    m_Child->AddComponent(m_ChildRoot);
    m_Child->SetRootXform(m_ChildRoot);
  }
  void TearDown() override {
    CEntity::GetSystemInstance().Release(m_Child->GetHandle());
    CEntity::GetSystemInstance().Release(m_Parent->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
    EntityLoadTest::TearDown();
  }
  CEntity* m_Parent = nullptr;
  CoHierarchy* m_ParentRoot = nullptr;
  CEntity* m_Child = nullptr;
  CoHierarchy* m_ChildRoot = nullptr;
};

TEST_F(EntityLoadPooledTest, TransformChunkPlacesTheRootAndRecordsTheParentWhileLoading) {
  const std::uint64_t parentUuid = static_cast<std::uint64_t>(m_Parent->GetHandle());
  EntityBytes bytes;
  bytes.Chunk(403, EntityBytes().Matrix(LoadMove(1, 2, 3)).U64(parentUuid));

  {  // No resolver set: the matrix is applied, nothing recorded anywhere.
    fs::vectorfile f(bytes.m_Bytes);
    EXPECT_TRUE(m_Child->Load(f, bytes.Size()));
    EXPECT_EQ(m_Child->GetWorldPosition(), vec3(1, 2, 3));
  }
  CCoHierarchyLoadResolver* resolver = CreateCoHierarchyLoadResolver();
  ASSERT_NE(resolver, nullptr);
  CEntity::SetCoHierarchyLoadResolver(resolver);
  EntityBytes noParent;
  noParent.Chunk(403, EntityBytes().Matrix(LoadMove(0, 0, 0)).U64(0));
  fs::vectorfile none(noParent.m_Bytes);
  EXPECT_TRUE(m_Parent->Load(none, noParent.Size()));
  EXPECT_EQ(resolver->GetCount(), 0u);

  fs::vectorfile f(bytes.m_Bytes);
  EXPECT_TRUE(m_Child->Load(f, bytes.Size()));
  EXPECT_EQ(resolver->GetCount(), 1u);
  CEntity::SetCoHierarchyLoadResolver(nullptr);
  m_ParentRoot->SetWorldXform(LoadMove(10, 0, 0));
  EXPECT_TRUE(resolver->Resolve(7));
  EXPECT_TRUE(m_ChildRoot->IsAttachedTo(m_ParentRoot));
  EXPECT_EQ(m_Child->GetWorldPosition(), vec3(1, 2, 3));  // the loaded place is kept
  DestroyCoHierarchyLoadResolver(resolver);
}

TEST_F(EntityLoadPooledTest, NonFiniteSavedTransformIsRefused) {
  mtx34 bad = LoadMove(1, 1, 1);
  bad.m[0][0] = std::numeric_limits<float>::quiet_NaN();
  EntityBytes bytes;
  bytes.Chunk(403, EntityBytes().Matrix(bad).U64(0));
  m_ChildRoot->SetWorldXform(LoadMove(4, 0, 0));
  fs::vectorfile f(bytes.m_Bytes);
  qe::test::ExpectLog expect(MessageSeverity::Error, 1);
  EXPECT_TRUE(m_Child->Load(f, bytes.Size()));
  EXPECT_EQ(m_Child->GetWorldPosition(), vec3(4, 0, 0));
}

TEST_F(EntityLoadPooledTest, AddedComponentChunkCreatesTheClassInTheEntitysWorld) {
  const unsigned before = m_Child->GetComponentCount();
  EntityBytes bytes;
  bytes.Chunk(405, EntityBytes().Str("CoHierarchy")).Chunk(405, EntityBytes().Str("NoSuchClassAnywhere").U32(1));
  fs::vectorfile f(bytes.m_Bytes);
  qe::test::ExpectLog expect(MessageSeverity::Warning, 1);
  EXPECT_TRUE(m_Child->Load(f, bytes.Size()));
  EXPECT_EQ(f.tell(), bytes.Size());
  ASSERT_EQ(m_Child->GetComponentCount(), before + 1);
  cbs::CComponent* added = m_Child->GetComponentAt(before);
  ASSERT_NE(added, nullptr);
  EXPECT_NE(dynamic_cast<CoHierarchy*>(added), nullptr);
  EXPECT_EQ(added->GetEntity(), m_Child);
  EXPECT_EQ(added->GetWorld(), m_Child->GetWorld());
}

}  // namespace
