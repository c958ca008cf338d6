#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/CRTTIFieldVirtual.h"

namespace {

struct DestPart : CRTTIObject {
  int value = 0;
};

struct DestOwner : CRTTIObject {
  DestPart parts[3];
  bool present[3] = {true, true, true};
  CRTTIObject* GetSubObject(unsigned i) override { return i < 3 && present[i] ? &parts[i] : nullptr; }
  const CRTTIObject* GetSubObject(unsigned i) const override { return i < 3 && present[i] ? &parts[i] : nullptr; }
};

int DestValueOffset() {
  DestPart p;
  return static_cast<int>(reinterpret_cast<const char*>(&p.value) -
                          reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&p)));
}

// Records change notifications and editor-value questions it receives.
class DestRecordingField : public CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>> {
 public:
  DestRecordingField() : CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>>(DestValueOffset()) {}
  bool CallOnFieldChanged(CRTTIObject* obj, bool flag) const override {
    m_Changed.push_back(obj);
    m_Flags.push_back(flag);
    return obj == m_Answering;
  }
  bool GetValidValuesEditor(CRTTIObject* obj, kvl::vector<kvl::string_base<char>>&,
                            kvl::vector<kvl::string_base<char>>&) const override {
    m_Asked.push_back(obj);
    return obj != nullptr;
  }
  mutable std::vector<CRTTIObject*> m_Changed;
  mutable std::vector<bool> m_Flags;
  mutable std::vector<CRTTIObject*> m_Asked;
  CRTTIObject* m_Answering = nullptr;
};

class VirtualDestinationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Dest.Initialize("value", "", 1));
    m_Virtual.reset(m_Dest.CreateVirtualField());
    ASSERT_NE(m_Virtual, nullptr);
    ASSERT_TRUE(m_Virtual->Initialize("value", "", 0x08));
    ASSERT_TRUE(m_Virtual->OverwriteVirtualFieldFlags(&m_Dest));
    ASSERT_TRUE(m_Virtual->AddVirtualFieldDestination(&m_Dest, 0, nullptr));
    ASSERT_TRUE(m_Virtual->AddVirtualFieldDestination(&m_Dest, 2, nullptr));
  }
  DestRecordingField m_Dest;
  std::unique_ptr<CRTTIField> m_Virtual;
  DestOwner m_Owner;
};

TEST_F(VirtualDestinationsTest, ChangeNotificationReachesEveryLiveSubObjectAsEditorChange) {
  m_Owner.present[0] = false;
  m_Dest.m_Answering = &m_Owner.parts[2];
  EXPECT_TRUE(m_Virtual->CallOnFieldChanged(&m_Owner, true));
  ASSERT_EQ(m_Dest.m_Changed.size(), 1u);
  EXPECT_EQ(m_Dest.m_Changed[0], &m_Owner.parts[2]);
  EXPECT_FALSE(m_Dest.m_Flags[0]);
  m_Owner.present[2] = false;
  EXPECT_FALSE(m_Virtual->CallOnFieldChanged(&m_Owner, true));
  EXPECT_EQ(m_Dest.m_Changed.size(), 1u);
}

TEST_F(VirtualDestinationsTest, ValidityNeedsAReachableDestination) {
  EXPECT_FALSE(m_Virtual->IsValid(nullptr));
  EXPECT_TRUE(m_Virtual->IsValid(&m_Owner));
  m_Owner.present[0] = m_Owner.present[2] = false;
  EXPECT_FALSE(m_Virtual->IsValid(&m_Owner));
  std::unique_ptr<CRTTIField> empty(m_Dest.CreateVirtualField());
  m_Owner.present[0] = true;
  EXPECT_FALSE(empty->IsValid(&m_Owner));
}

TEST_F(VirtualDestinationsTest, EditorValuesComeFromTheFrontEntryEvenWhenMissing) {
  kvl::vector<kvl::string_base<char>> values, texts;
  m_Owner.present[0] = false;
  EXPECT_FALSE(m_Virtual->GetValidValuesEditor(&m_Owner, values, texts));
  ASSERT_EQ(m_Dest.m_Asked.size(), 1u);
  EXPECT_EQ(m_Dest.m_Asked[0], nullptr);
  m_Owner.present[0] = true;
  EXPECT_TRUE(m_Virtual->GetValidValuesEditor(&m_Owner, values, texts));
  EXPECT_EQ(m_Dest.m_Asked.back(), &m_Owner.parts[0]);
}

TEST_F(VirtualDestinationsTest, BufferSizeWithoutOwnerIsTheFrontEntrysOwn) {
  EXPECT_EQ(m_Virtual->GetBufferDataSize(nullptr), 4);
  m_Owner.present[0] = m_Owner.present[2] = false;
  EXPECT_EQ(m_Virtual->GetBufferDataSize(&m_Owner), 0);
  char buf[4] = {};
  EXPECT_EQ(m_Virtual->ToBuffer(&m_Owner, buf, 4), 0);
}

TEST_F(VirtualDestinationsTest, DestinationListIsAppendedInOrder) {
  kvl::vector<CRTTIField::SVirtualFieldDestination> out;
  out.push_back(CRTTIField::SVirtualFieldDestination{nullptr, 99});
  m_Virtual->GetVirtualFieldDestinations(out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].m_Index, 99u);
  EXPECT_EQ(out[1].m_Index, 0u);
  EXPECT_EQ(out[2].m_Index, 2u);
  EXPECT_EQ(out[2].m_Field, &m_Dest);
}

TEST(VirtualDestinationsList, ExposureAndFrontQueries) {
  CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>> plain(DestValueOffset());
  CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>> exposed(DestValueOffset());
  ASSERT_TRUE(plain.Initialize("plain", "", 1));
  ASSERT_TRUE(exposed.Initialize("exposed", "f:EXPOSE;", 1));
  ASSERT_TRUE(exposed.IsExposed());
  CRTTIFieldDestinations list;
  EXPECT_EQ(list.GetFirstField(), nullptr);
  EXPECT_FALSE(list.IsTargetFieldExposed(&exposed));  // empty list
  list.AddDestination(&plain, 1);
  list.AddDestination(&exposed, 2);
  EXPECT_FALSE(list.IsFirstFieldExposed());
  EXPECT_TRUE(list.IsTargetFieldExposed(&exposed));
  EXPECT_TRUE(list.IsFirstOrTargetFieldExposed(&exposed));
  EXPECT_FALSE(list.IsFirstOrTargetFieldExposed(&plain));
  EXPECT_EQ(list.GetFirstField(), &plain);
  EXPECT_EQ(*list.GetDestinationForField(&exposed), &exposed);
  EXPECT_EQ(list.GetDestinationForField(nullptr), nullptr);

  DestOwner owner;
  owner.present[1] = false;
  const auto front = list.GetSubObjectFromFront(&owner);
  EXPECT_EQ(front.first, &owner.parts[2]);
  EXPECT_EQ(front.second, &exposed);
  owner.present[2] = false;
  const auto none = list.GetSubObjectFromFront(&owner);
  EXPECT_EQ(none.first, nullptr);
  EXPECT_EQ(none.second, nullptr);
}

TEST(VirtualDestinationsList, ClassWriterCompareReportsPerEntry) {
  CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>> a(DestValueOffset());
  CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>> b(DestValueOffset());
  ASSERT_TRUE(a.Initialize("alpha", "", 1));
  ASSERT_TRUE(b.Initialize("beta", "", 1));
  CRTTIFieldDestinationsWithRTTI lhs, rhs;
  lhs.AddDestination(&a, 0);
  lhs.AddDestination(&a, 1);
  rhs.AddDestination(&a, 0);
  rhs.AddDestination(&b, 3);
  rhs.AddDestination(&b, 4);
  EXPECT_STREQ(lhs.ClassWriterCompare(nullptr, nullptr, rhs).c_str(),
               "Vector size mismatch in m_Destinations\n"
               "Mismatch in field names field, LHS: alpha, RHS: beta\n"
               "Mismatch in subobject\n"
               "Mismatch in m_Destinations element 1\n");
  CRTTIFieldDestinationsWithRTTI same;
  same.AddDestination(&a, 0);
  same.AddDestination(&a, 1);
  EXPECT_STREQ(lhs.ClassWriterCompare(nullptr, nullptr, same).c_str(), "");
}

}  // namespace
