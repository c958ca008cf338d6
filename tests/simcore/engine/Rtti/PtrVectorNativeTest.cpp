#include <gtest/gtest.h>

#include <vector>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorRawPtrNative.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace {

int g_PtrVecElemAlive = 0;

struct PtrVecElem : CRTTIObject {
  PtrVecElem() { ++g_PtrVecElemAlive; }
  ~PtrVecElem() override { --g_PtrVecElemAlive; }
};

// A detached descriptor whose instances are PtrVecElem (or nothing, when failing).
class PtrVecElemClass final : public CRTTI {
 public:
  explicit PtrVecElemClass(bool fail = false) : CRTTI("PtrVecElem", nullptr, EMem::MEM_UNKNOWN), m_Fail(fail) {}
  CRTTIObject* CreateInstance() const override { return m_Fail ? nullptr : new PtrVecElem; }

 private:
  bool m_Fail;
};

using ElemList = kvl::vector<PtrVecElem*, kvl::vector_allocators::heap_allocator<PtrVecElem*>, 1>;

struct PtrVecOwner : CRTTIObject {
  ElemList list;
  ~PtrVecOwner() override {
    for (PtrVecElem* e : list) delete e;
  }
};

int ListOffset() {
  PtrVecOwner o;
  return static_cast<int>(reinterpret_cast<const char*>(&o.list) -
                          reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&o)));
}

using PtrVecField = CRTTIFieldVectorRawPtrNative<ElemList, PtrVecElem>;

TEST(PtrVectorNativeTest, CreateObjectAtInsertsAtTheClampedIndex) {
  PtrVecElemClass cls;
  PtrVecField field(&cls, ListOffset());
  EXPECT_EQ(field.GetType(), RTTI_TYPE_RAWPTRVECTOR);
  EXPECT_TRUE(field.HasIndividualSize());
  {
    PtrVecOwner owner;
    CRTTIObject* a = field.CreateObjectAt(&owner, 0);
    CRTTIObject* b = field.CreateObjectAt(&owner, 99);
    ASSERT_EQ(owner.list.size(), 2u);
    EXPECT_EQ(owner.list[0], a);
    EXPECT_EQ(owner.list[1], b);
    CRTTIObject* first = field.CreateObjectAt(&owner, 0);
    ASSERT_EQ(owner.list.size(), 3u);
    EXPECT_EQ(owner.list[0], first);
    EXPECT_EQ(owner.list[1], a);
    EXPECT_EQ(owner.list[2], b);
    EXPECT_EQ(g_PtrVecElemAlive, 3);
  }
  EXPECT_EQ(g_PtrVecElemAlive, 0);

  PtrVecElemClass failing(true);
  PtrVecField broken(&failing, ListOffset());
  PtrVecOwner owner;
  EXPECT_EQ(broken.CreateObjectAt(&owner, 0), nullptr);
  ASSERT_EQ(owner.list.size(), 1u);
  EXPECT_EQ(owner.list[0], nullptr);
}

TEST(PtrVectorNativeTest, RemoveObjectAtDeletesAndKeepsOrder) {
  PtrVecElemClass cls;
  PtrVecField field(&cls, ListOffset());
  PtrVecOwner owner;
  EXPECT_FALSE(field.RemoveObjectAt(&owner, 0));
  CRTTIObject* a = field.CreateObjectAt(&owner, 0);
  field.CreateObjectAt(&owner, 1);
  CRTTIObject* c = field.CreateObjectAt(&owner, 2);
  EXPECT_FALSE(field.RemoveObjectAt(&owner, 3));
  EXPECT_EQ(owner.list.size(), 3u);
  EXPECT_TRUE(field.RemoveObjectAt(&owner, 1));
  ASSERT_EQ(owner.list.size(), 2u);
  EXPECT_EQ(owner.list[0], a);
  EXPECT_EQ(owner.list[1], c);
  EXPECT_EQ(g_PtrVecElemAlive, 2);
}

TEST(PtrVectorNativeTest, SetReplacesPointersWithoutDeleting) {
  PtrVecElemClass cls;
  PtrVecField field(&cls, ListOffset());
  PtrVecOwner owner;
  field.CreateObjectAt(&owner, 0);
  PtrVecElem* old = owner.list[0];
  PtrVecElem fresh;
  PtrVecField::List list;
  list.push_back(&fresh);
  field.Set(&owner, list);
  ASSERT_EQ(owner.list.size(), 1u);
  EXPECT_EQ(owner.list[0], &fresh);
  EXPECT_EQ(g_PtrVecElemAlive, 2);
  PtrVecField::List got;
  got.push_back(nullptr);
  field.Get(&owner, got);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], &fresh);
  owner.list.clear();
  delete old;
}

}  // namespace
