#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simcore/engine/CBS/Prefab/PrefabEmbeddedObject.h"
#include "simcore/engine/Rtti/CEmbeddedObject.h"
#include "simcore/engine/Rtti/CRTTIFieldEmbeddedObject.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"

namespace {

// An embedded element with one int value.
struct EchElement : CEmbeddedObject {
  int value = 0;
  CEmbeddedObject* child = nullptr;  // not owned here
  using CEmbeddedObject::OnFieldChanged;
};

int EchValueOffset() {
  const EchElement e;
  return static_cast<int>(reinterpret_cast<const char*>(&e.value) -
                          reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&e)));
}

// A top-level owner that records the change reports reaching it.
struct EchOwner : CRTTIObject {
  rtti::EmbeddedObjectList items;
  struct Report {
    CEmbeddedObject* object;
    std::size_t vectorSize;  // ~0 when no vector was passed
    const CRTTIField* field;
    bool changed;
  };
  std::vector<Report> reports;
  bool OnEmbeddedObjectChanged(CEmbeddedObject* object, const rtti::EmbeddedObjectList* vector,
                               const CRTTIField* field, bool changed) override {
    reports.push_back({object, vector ? vector->size() : ~std::size_t(0), field, changed});
    return false;
  }
};

class EchItemsField final : public CRTTIFieldEmbeddedObjectContainer {
 public:
  EchItemsField() : CRTTIFieldEmbeddedObjectContainer(CEmbeddedObject::GetSTTI()) {}
  void Get(const CRTTIObject* owner, List& out) const override {
    for (CEmbeddedObject* o : static_cast<const EchOwner*>(owner)->items) out.push_back(o);
  }
  void Set(CRTTIObject* owner, const List& value) const override { static_cast<EchOwner*>(owner)->items = value; }
};

// EchElement::child as a single embedded field (reads only).
class EchSingleField final : public CRTTIFieldEmbeddedObject {
 public:
  EchSingleField() : CRTTIFieldEmbeddedObject(CEmbeddedObject::GetSTTI(), 0) {}
  void Get(const CRTTIObject* owner, CEmbeddedObject*& out) const override {
    out = static_cast<const EchElement*>(owner)->child;
  }
  void Set(CRTTIObject*, CEmbeddedObject* const&) const override {}
};

// An int field whose own change handler answers as told.
class EchValueField final : public CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>> {
 public:
  explicit EchValueField(bool handles) : CRTTIFieldTypedNative(EchValueOffset()), m_Handles(handles) {}
  bool CallOnFieldChanged(CRTTIObject*, bool) const override { return m_Handles; }

 private:
  bool m_Handles;
};

class EmbeddedChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Value.Initialize("Value", "", 1));
    ASSERT_TRUE(m_Handled.Initialize("Handled", "", 1));
    m_Owner.items.push_back(&m_A);
    m_Owner.items.push_back(&m_B);
    cbs::PrefabEmbeddedObject record;
    m_A.Initialize(&record, &m_Owner, &m_Items);  // a top-level owner: A keeps its own copy
    m_B.Initialize(nullptr, &m_Owner, &m_Items);
  }
  EchOwner m_Owner;
  EchItemsField m_Items;
  EchValueField m_Value{false};
  EchValueField m_Handled{true};
  EchElement m_A, m_B;
};

TEST_F(EmbeddedChangeTest, ElementChangeReachesTheOwnerAsItsVector) {
  m_A.value = 5;
  EXPECT_FALSE(m_A.OnFieldChanged(&m_Value, true));
  ASSERT_EQ(m_Owner.reports.size(), 1u);
  EXPECT_EQ(m_Owner.reports[0].object, nullptr);
  EXPECT_EQ(m_Owner.reports[0].vectorSize, 2u);
  EXPECT_EQ(m_Owner.reports[0].field, &m_Items);
  EXPECT_TRUE(m_Owner.reports[0].changed);

  std::string stored;
  ASSERT_NE(m_A.GetPrefabEmbeddedObject(), nullptr);
  EXPECT_TRUE(m_A.GetPrefabEmbeddedObject()->Get(&m_Value, stored));
  EXPECT_EQ(stored, "5");
  EXPECT_TRUE(m_A.IsFieldChanged(&m_Value));

  EXPECT_FALSE(m_A.OnFieldChanged(&m_Value, false));  // a reset drops the value
  EXPECT_FALSE(m_A.IsFieldChanged(&m_Value));
  EXPECT_FALSE(m_Owner.reports[1].changed);
}

TEST_F(EmbeddedChangeTest, HandledChangeUpdatesTheRecordButStopsThere) {
  m_A.value = 3;
  EXPECT_TRUE(m_A.OnFieldChanged(&m_Handled, true));
  EXPECT_TRUE(m_Owner.reports.empty());
  EXPECT_TRUE(m_A.IsFieldChanged(&m_Handled));
}

TEST_F(EmbeddedChangeTest, ElementWithoutRecordStillReports) {
  EXPECT_FALSE(m_B.OnFieldChanged(&m_Value, true));
  EXPECT_EQ(m_Owner.reports.size(), 1u);
  EXPECT_FALSE(m_B.IsFieldChanged(&m_Value));
}

TEST_F(EmbeddedChangeTest, NestedObjectRecordsItsFieldAndClimbs) {
  // A single embedded object inside A: its change is recorded in A's (shared) record under
  // A's field, then reported to the top-level owner as A's vector.
  EchSingleField single;
  ASSERT_TRUE(single.Initialize("Inner", "", 1));
  EchElement inner;
  inner.Initialize(m_A.GetPrefabEmbeddedObject(), &m_A, &single);
  m_A.child = &inner;
  EXPECT_EQ(inner.GetPrefabEmbeddedObject(), m_A.GetPrefabEmbeddedObject());
  EXPECT_FALSE(inner.OwnsPrefabEmbeddedObject());
  EXPECT_TRUE(inner.OnFieldChanged(&m_Value, true));  // A's text for "Inner" changed
  ASSERT_EQ(m_Owner.reports.size(), 1u);
  EXPECT_EQ(m_Owner.reports[0].vectorSize, 2u);
  EXPECT_TRUE(m_A.IsFieldChanged(&m_Value));   // the shared record
  EXPECT_TRUE(m_A.IsFieldChanged(&single));    // A recorded its changed field's text
}

TEST(EmbeddedChangeBase, PlainObjectsAnswerFalse) {
  CRTTIObject plain;
  EXPECT_FALSE(plain.OnEmbeddedObjectChanged(nullptr, nullptr, nullptr, true));
}

}  // namespace
