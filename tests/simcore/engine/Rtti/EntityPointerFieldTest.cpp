#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "simcore/engine/Rtti/CEntityPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTIFieldEntityPtr.h"
#include "simcore/engine/Rtti/UUIDPath.h"
#include "tests/support/ExpectLog.h"

namespace {

using cbs::CEntityPointer;
using EntityList = CRTTIFieldEntityPtrContainer::List;

struct EntityHolder : CRTTIObject {
  CEntityPointer one;
  EntityList many;
};

// Counts callback calls; `accept` decides what add lets in.
struct EntityCallbackLog {
  int adds = 0, removes = 0, changes = 0;
  bool accept = true;
  std::vector<std::uint64_t> removed;
};
EntityCallbackLog g_EntityLog;

bool EntityAdd(CRTTIObject*, const CRTTIFieldEntityPtrContainer*, EntityList&, CEntityPointer) {
  ++g_EntityLog.adds;
  return g_EntityLog.accept;
}
void EntityRemove(CRTTIObject*, const CRTTIFieldEntityPtrContainer*, EntityList& member, CEntityPointer old) {
  ++g_EntityLog.removes;
  g_EntityLog.removed.push_back(old.GetId());
  if (old.IsEmpty()) return;
  for (const CEntityPointer& p : member) {
    EXPECT_NE(p.GetId(), old.GetId());  // already reset in place
  }
}
void EntityChange(CRTTIObject*, const CRTTIFieldEntityPtrContainer*, EntityList&) { ++g_EntityLog.changes; }

class EntityPointerFieldTest : public ::testing::Test {
 protected:
  EntityPointerFieldTest() { g_EntityLog = EntityCallbackLog(); }
  static int Offset(const void* member, const EntityHolder& h) {
    return static_cast<int>(static_cast<const char*>(member) -
                            reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&h)));
  }
  EntityHolder m_Holder;
  CRTTIFieldVectorEntityPtrNative m_List{Offset(&m_Holder.many, m_Holder), &EntityAdd, &EntityRemove, &EntityChange};
  CRTTIFieldEntityPtrNative m_One{Offset(&m_Holder.one, m_Holder)};
};

TEST_F(EntityPointerFieldTest, VectorSetRunsCallbacks) {
  m_Holder.many.push_back(CEntityPointer(1));
  m_Holder.many.push_back(CEntityPointer(2));
  g_EntityLog.accept = false;
  EntityList next;
  next.push_back(CEntityPointer(3));
  m_List.Set(&m_Holder, next);
  EXPECT_EQ(m_Holder.many.size(), 0u);
  EXPECT_EQ(g_EntityLog.removed, (std::vector<std::uint64_t>{1, 2}));
  EXPECT_EQ(g_EntityLog.adds, 1);
  EXPECT_EQ(g_EntityLog.changes, 1);

  g_EntityLog.accept = true;
  m_List.Set(&m_Holder, next);
  ASSERT_EQ(m_List.GetSize(&m_Holder), 1);
  EXPECT_EQ(m_Holder.many[0].GetId(), 3u);
}

TEST_F(EntityPointerFieldTest, VectorBufferForm) {
  char buffer[64] = {};
  EXPECT_EQ(m_List.GetBufferDataSize(&m_Holder), 4);
  ASSERT_EQ(m_List.ToBuffer(&m_Holder, buffer, 4), 4);
  EXPECT_EQ(std::vector<char>(buffer, buffer + 4), std::vector<char>(4, 0));
  m_Holder.many.push_back(CEntityPointer(7));
  EXPECT_EQ(m_List.FromBuffer(&m_Holder, buffer), 4);  // empty record: empty list, change once
  EXPECT_EQ(m_Holder.many.size(), 0u);
  EXPECT_EQ(g_EntityLog.changes, 1);

  m_Holder.many.push_back(CEntityPointer(7));
  m_Holder.many.push_back(CEntityPointer(0x0102030405060708ull, 1));
  const int size = m_List.GetBufferDataSize(&m_Holder);
  EXPECT_EQ(m_List.ToBuffer(&m_Holder, buffer, size - 1), 0);
  ASSERT_EQ(m_List.ToBuffer(&m_Holder, buffer, size), size);
  EntityHolder copy;
  CRTTIFieldVectorEntityPtrNative other(Offset(&copy.many, copy));
  EXPECT_EQ(other.FromBufferBounded(&copy, buffer, size), size);
  ASSERT_EQ(copy.many.size(), 2u);
  EXPECT_EQ(copy.many[1].GetId(), 0x0102030405060708ull);
  EXPECT_EQ(copy.many[1].GetFlags(), 1);
}

TEST_F(EntityPointerFieldTest, HostileVectorRecordsAreRefused) {
  struct Case {
    const char* name;
    std::vector<char> record;
  };
  const Case cases[] = {{"no_count", {1, 0}},
                        {"count_past_end", {static_cast<char>(0xFF), static_cast<char>(0xFF), 0, 0, 1, 2, 3}},
                        {"partial_pointer", {5, 0, 0, 0, 1, 2, 3, 4, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_Holder.many.push_back(CEntityPointer(4));
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_EQ(m_List.FromBufferBounded(&m_Holder, c.record.data(), static_cast<int>(c.record.size())), -1);
    EXPECT_EQ(m_Holder.many.back().GetId(), 4u);
  }
}

TEST_F(EntityPointerFieldTest, SingleNativeAndDeferredText) {
  char buffer[16] = {};
  m_Holder.one = CEntityPointer(42);
  EXPECT_EQ(m_One.ToBuffer(&m_Holder, buffer, 8), 0);
  ASSERT_EQ(m_One.ToBuffer(&m_Holder, buffer, 16), 9);
  m_Holder.one = CEntityPointer();
  EXPECT_EQ(m_One.FromBuffer(&m_Holder, buffer), 9);
  EXPECT_EQ(m_Holder.one.GetId(), 42u);
  EXPECT_STREQ(m_One.ToString(&m_Holder).c_str(), "");  // no prefab element: empty text

  CPtrResolverDeferred objects;
  m_One.FromString(&m_Holder, "./1", objects);  // no entity resolver: nothing happens
  EXPECT_EQ(m_Holder.one.GetId(), 42u);
  CEntityPtrResolverDeferred entities;
  objects.SetEntityPtrResolver(&entities);
  m_One.FromString(&m_Holder, "./1", objects);
  EXPECT_EQ(entities.GetPendingCount(), 1u);
  EXPECT_EQ(m_Holder.one.GetId(), 42u);  // held back until the hierarchy exists
  entities.ResolveEntityPtrs();
  EXPECT_TRUE(m_Holder.one.IsEmpty());  // the path names no entity
}

TEST_F(EntityPointerFieldTest, ContainerTextThatResolvesToTheHeldListChangesNothing) {
  m_Holder.many.push_back(CEntityPointer());
  m_Holder.many.push_back(CEntityPointer());
  m_List.FromString(&m_Holder, "./1;./2;");
  EXPECT_EQ(g_EntityLog.changes, 0);
  m_List.FromString(&m_Holder, "./1");
  EXPECT_EQ(g_EntityLog.changes, 1);
  EXPECT_EQ(m_Holder.many.size(), 1u);
}

TEST(EntityPathListTest, ListsKeepTheirPlaces) {
  EntityList two;
  two.push_back(CEntityPointer());
  two.push_back(CEntityPointer());
  EXPECT_STREQ(UUIDPath::GetPathsFromPointers(nullptr, two).c_str(), ";;");
  for (const char* text : {"a;b", "a;b;"}) {
    SCOPED_TRACE(text);
    EntityList out;
    UUIDPath::GetPointersFromPaths(nullptr, text, out);
    EXPECT_EQ(out.size(), 2u);
  }
  EntityList out;
  out.push_back(CEntityPointer(1));
  UUIDPath::GetPointersFromPaths(nullptr, "", out);
  EXPECT_EQ(out.size(), 0u);
  EXPECT_STREQ(UUIDPath::ConvertPathsToLocal(nullptr, "./1;abc;../2").c_str(), "./1;;../2");
  EXPECT_STREQ(UUIDPath::ConvertPathsToLocal(nullptr, "./1;").c_str(), "./1;");
}

}  // namespace
