#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "simcore/engine/CBS/Core/EntityPointer.h"
#include "simcore/engine/Rtti/CRTTIFieldPtrVirtual.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"

namespace {

struct PvfPart : CRTTIObject {
  cbs::CEntityPointer target;
  CRTTIFieldEntityPtrContainer::List targets;
  int number = 0;
};

// An owner with two sub-objects that can come and go.
struct PvfOwner : CRTTIObject {
  PvfPart parts[2];
  bool present[2] = {true, true};
  CRTTIObject* GetSubObject(unsigned i) override { return i < 2 && present[i] ? &parts[i] : nullptr; }
  const CRTTIObject* GetSubObject(unsigned i) const override { return i < 2 && present[i] ? &parts[i] : nullptr; }
};

template <class M>
int PvfOffset(M PvfPart::*member) {
  const PvfPart p;
  return static_cast<int>(reinterpret_cast<const char*>(&(p.*member)) -
                          reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&p)));
}

class PtrVirtualFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Dest.Initialize("Target", "", 1));
    m_Virtual.reset(m_Dest.CreateVirtualField());
    ASSERT_NE(m_Virtual, nullptr);
    ASSERT_TRUE(m_Virtual->Initialize("Target", "", 0x08));
  }
  CRTTIFieldEntityPtrNative m_Dest{PvfOffset(&PvfPart::target)};
  std::unique_ptr<CRTTIField> m_Virtual;
  PvfOwner m_Owner;
};

TEST_F(PtrVirtualFieldTest, CreatedKindsMatchTheirBases) {
  EXPECT_NE(dynamic_cast<CRTTIFieldEntityPtrVirtual*>(m_Virtual.get()), nullptr);
  EXPECT_EQ(m_Virtual->GetType(), m_Dest.GetType());
  CRTTIFieldVectorEntityPtrNative list(PvfOffset(&PvfPart::targets));
  std::unique_ptr<CRTTIField> listVirtual(list.CreateVirtualField());
  EXPECT_NE(dynamic_cast<CRTTIFieldEntityPtrContainerVirtual*>(listVirtual.get()), nullptr);
  CRTTIFieldObjPtrNative<cbs::CBaseObject> obj(nullptr, 0);
  std::unique_ptr<CRTTIField> objVirtual(obj.CreateVirtualField());
  EXPECT_NE(dynamic_cast<CRTTIFieldObjPtrVirtual*>(objVirtual.get()), nullptr);
  EXPECT_FALSE(objVirtual->SetVirtualFieldRTTI(nullptr));  // pointer kinds keep no class
  EXPECT_EQ(objVirtual->GetVirtualFieldRTTI(), nullptr);
}

TEST_F(PtrVirtualFieldTest, ReadsFirstReachableAndWritesEveryReachable) {
  ASSERT_TRUE(m_Virtual->AddVirtualFieldDestination(&m_Dest, 0, nullptr));
  ASSERT_TRUE(m_Virtual->AddVirtualFieldDestination(&m_Dest, 1, nullptr));
  auto* typed = static_cast<CRTTIFieldEntityPtr*>(m_Virtual.get());
  typed->Set(&m_Owner, cbs::CEntityPointer(0x55u));
  EXPECT_EQ(m_Owner.parts[0].target.GetId(), 0x55u);
  EXPECT_EQ(m_Owner.parts[1].target.GetId(), 0x55u);

  m_Owner.parts[1].target = cbs::CEntityPointer(0x66u);
  m_Owner.present[0] = false;
  cbs::CEntityPointer out;
  typed->Get(&m_Owner, out);
  EXPECT_EQ(out.GetId(), 0x66u);
  typed->Set(&m_Owner, cbs::CEntityPointer(0x77u));
  EXPECT_EQ(m_Owner.parts[0].target.GetId(), 0x55u);  // unreachable: untouched
  EXPECT_EQ(m_Owner.parts[1].target.GetId(), 0x77u);

  m_Owner.present[1] = false;
  cbs::CEntityPointer kept(0x99u);
  typed->Get(&m_Owner, kept);
  EXPECT_EQ(kept.GetId(), 0x99u);
}

TEST_F(PtrVirtualFieldTest, RefusesOtherKindsAndSecondExposedDestination) {
  CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>> number(PvfOffset(&PvfPart::number));
  ASSERT_TRUE(number.Initialize("Number", "", 1));
  kvl::string_base<char> errors;
  EXPECT_FALSE(m_Virtual->AddVirtualFieldDestination(&number, 0, &errors));
  EXPECT_NE(std::string(errors.c_str()).find("is different than virtual field's type"), std::string::npos);

  CRTTIFieldEntityPtrNative exposed(PvfOffset(&PvfPart::target));
  ASSERT_TRUE(exposed.Initialize("Target", "f:EXPOSE;", 1));
  std::unique_ptr<CRTTIField> v(exposed.CreateVirtualField());
  ASSERT_TRUE(v->Initialize("Target", "f:EXPOSE;", 0x08));
  ASSERT_TRUE(v->AddVirtualFieldDestination(&exposed, 0, nullptr));
  kvl::string_base<char> second;
  EXPECT_FALSE(v->AddVirtualFieldDestination(&exposed, 1, &second));
  EXPECT_NE(std::string(second.c_str()).find("cannot have more than 1 destination"), std::string::npos);
  kvl::vector<CRTTIField::SVirtualFieldDestination> dests;
  v->GetVirtualFieldDestinations(dests);
  EXPECT_EQ(dests.size(), 1u);
}

TEST_F(PtrVirtualFieldTest, ClassComparisonReportsListsAndKinds) {
  ASSERT_TRUE(m_Virtual->AddVirtualFieldDestination(&m_Dest, 0, nullptr));
  std::unique_ptr<CRTTIField> same(m_Dest.CreateVirtualField());
  ASSERT_TRUE(same->Initialize("Target", "", 0x08));
  ASSERT_TRUE(same->AddVirtualFieldDestination(&m_Dest, 0, nullptr));
  EXPECT_STREQ(m_Virtual->ClassWriterCompare(nullptr, nullptr, *same).c_str(), "");
  ASSERT_TRUE(same->AddVirtualFieldDestination(&m_Dest, 1, nullptr));
  EXPECT_STREQ(m_Virtual->ClassWriterCompare(nullptr, nullptr, *same).c_str(),
               "Vector size mismatch in m_Destinations\n");
  const std::string other = m_Virtual->ClassWriterCompare(nullptr, nullptr, m_Dest).c_str();
  EXPECT_NE(other.find("RHS is not an instance of CRTTIFieldEntityPtrVirtual class\n"), std::string::npos);
}

}  // namespace
