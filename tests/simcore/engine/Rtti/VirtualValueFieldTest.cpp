#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/CRTTIFieldVirtual.h"

namespace {

struct VirtualPart : CRTTIObject {
  int value = 0;
};

// An owner with two sub-objects that can come and go.
struct VirtualOwner : CRTTIObject {
  VirtualPart parts[2];
  bool present[2] = {true, true};
  CRTTIObject* GetSubObject(unsigned i) override { return i < 2 && present[i] ? &parts[i] : nullptr; }
  const CRTTIObject* GetSubObject(unsigned i) const override { return i < 2 && present[i] ? &parts[i] : nullptr; }
};

int PartValueOffset() {
  VirtualPart p;
  return static_cast<int>(reinterpret_cast<const char*>(&p.value) -
                          reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&p)));
}

class VirtualValueFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Dest.Initialize("value", "", 1));
    m_Virtual.reset(m_Dest.CreateVirtualField());
    ASSERT_NE(m_Virtual, nullptr);
    ASSERT_TRUE(m_Virtual->Initialize("value", "", 0x08));
    ASSERT_TRUE(m_Virtual->OverwriteVirtualFieldFlags(&m_Dest));
  }
  CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>> m_Dest{PartValueOffset()};
  std::unique_ptr<CRTTIField> m_Virtual;
  VirtualOwner m_Owner;
};

TEST(VirtualValueFieldCreateTest, TakesKindAndEditorDefaultsOnly) {
  CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>> source(0);
  ASSERT_TRUE(source.Initialize("flag", "e:COMBO;r:2;", 1));
  ASSERT_NE(source.GetEditFlags(), 8u);
  std::unique_ptr<CRTTIField> v(source.CreateVirtualField());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetType(), RTTI_TYPE_BOOL);
  EXPECT_EQ(v->GetEditFlags(), 8u);
  EXPECT_STREQ(v->GetName(), "");
  EXPECT_EQ(v->GetPrecision(), 6);
  kvl::vector<CRTTIField::SVirtualFieldDestination> dests;
  v->GetVirtualFieldDestinations(dests);
  EXPECT_TRUE(dests.empty());
  EXPECT_EQ(v->GetVirtualFieldRTTI(), nullptr);
}

TEST_F(VirtualValueFieldTest, ReadsFirstLiveAndWritesEveryLive) {
  ASSERT_TRUE(m_Virtual->AddVirtualFieldDestination(&m_Dest, 0, nullptr));
  ASSERT_TRUE(m_Virtual->AddVirtualFieldDestination(&m_Dest, 1, nullptr));
  m_Virtual->FromString(&m_Owner, "7");
  EXPECT_EQ(m_Owner.parts[0].value, 7);
  EXPECT_EQ(m_Owner.parts[1].value, 7);

  m_Owner.parts[1].value = 9;
  EXPECT_EQ(std::string(m_Virtual->ToString(&m_Owner).c_str()), "7");
  m_Owner.present[0] = false;  // the sub-object went away: asked again each time
  EXPECT_EQ(std::string(m_Virtual->ToString(&m_Owner).c_str()), "9");

  char buf[4];
  EXPECT_EQ(m_Virtual->ToBuffer(&m_Owner, buf, 4), 4);
  const int five = 5;
  EXPECT_EQ(m_Virtual->FromBuffer(&m_Owner, reinterpret_cast<const char*>(&five)), 4);
  EXPECT_EQ(m_Owner.parts[1].value, 5);
  EXPECT_EQ(m_Owner.parts[0].value, 7);
}

TEST_F(VirtualValueFieldTest, NoLiveDestinationGivesNeutralResults) {
  ASSERT_TRUE(m_Virtual->AddVirtualFieldDestination(&m_Dest, 0, nullptr));
  m_Owner.present[0] = false;
  auto* typed = static_cast<CRTTIFieldTyped<int>*>(m_Virtual.get());
  int kept = 3;
  typed->Get(&m_Owner, kept);
  EXPECT_EQ(kept, 3);
  char buf[4] = {};
  EXPECT_EQ(m_Virtual->ToBuffer(&m_Owner, buf, 4), 0);
  EXPECT_EQ(m_Virtual->FromBuffer(&m_Owner, buf), 0);
  EXPECT_EQ(m_Virtual->GetBufferDataSize(&m_Owner), 0);
  EXPECT_EQ(m_Virtual->GetBufferDataSize(nullptr), 4);  // the front's object-free size
}

TEST_F(VirtualValueFieldTest, RefusesIncompatibleDestinations) {
  CRTTIFieldTypedNative<float, CRTTIFieldTyped<float>> other(0);
  kvl::string_base<char> errors;
  EXPECT_FALSE(m_Virtual->AddVirtualFieldDestination(&other, 0, &errors));
  EXPECT_STREQ(errors.c_str(), "Destination field type 'float' is different than virtual field's type 'int'!\n");

  CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>> replicated(PartValueOffset());
  ASSERT_TRUE(replicated.Initialize("value", "f:REPLICATE;", 1));
  errors = kvl::string_base<char>();
  EXPECT_FALSE(m_Virtual->AddVirtualFieldDestination(&replicated, 0, &errors));
  EXPECT_STREQ(errors.c_str(), "Rtti flags don't match 0x10!\n");
  EXPECT_FALSE(m_Virtual->AddVirtualFieldDestination(&replicated, 0, nullptr));

  kvl::vector<CRTTIField::SVirtualFieldDestination> dests;
  m_Virtual->GetVirtualFieldDestinations(dests);
  EXPECT_TRUE(dests.empty());
}

TEST_F(VirtualValueFieldTest, ExposedFieldStaysTheOnlyDestination) {
  CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>> exposed(PartValueOffset());
  ASSERT_TRUE(exposed.Initialize("shown", "f:EXPOSE;", 1));
  std::unique_ptr<CRTTIField> v(exposed.CreateVirtualField());
  ASSERT_TRUE(v->Initialize("shown", "f:EXPOSE;", 0x08));
  ASSERT_TRUE(v->AddVirtualFieldDestination(&exposed, 0, nullptr));
  kvl::string_base<char> errors;
  EXPECT_FALSE(v->AddVirtualFieldDestination(&exposed, 1, &errors));
  EXPECT_STREQ(errors.c_str(),
               "Virtual field leading to purely exposed field cannot have more than 1 destination! "
               "Dest_field 'shown' in sub_object 1\n");
}

}  // namespace
