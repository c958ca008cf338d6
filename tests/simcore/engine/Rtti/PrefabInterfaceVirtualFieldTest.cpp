#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/Rtti/CRTTIFieldString.h"
#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/CRTTIFieldVirtual.h"
#include "simcore/engine/Rtti/PrefabInterfaceVirtualField.h"

namespace {

struct PivPart : CRTTIObject {
  float value = 0.f;
  bool flag = false;
};

// An entity whose sub-object 0 is a plain part, standing in for a component.
class PivEntity : public cbs::CEntity {
 public:
  PivPart part;
  CRTTIObject* GetSubObject(unsigned i) override { return i == 0 ? &part : nullptr; }
  const CRTTIObject* GetSubObject(unsigned i) const override { return i == 0 ? &part : nullptr; }
};

class PivSystem final : public cbs::CSystemBase {
 public:
  PivSystem() : CSystemBase(sizeof(PivEntity)) { cbs::GetComponentsPool().RegisterComponentSystem(*this); }
  ~PivSystem() override { cbs::GetComponentsPool().UnregisterComponentSystem(*this); }
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};

int PivOffset(const void* member, const PivPart& p) {
  return static_cast<int>(static_cast<const char*>(member) -
                          reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&p)));
}

class PrefabInterfaceVirtualFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cbs::detail::Handle handle{};
    void* slot = cbs::GetComponentsPool().AllocateComponent(0, m_System.GetSystemId(), handle);
    ASSERT_NE(slot, nullptr);
    m_Entity = ::new (slot) PivEntity();
    m_Entity->SetPoolHandle(handle);

    const PivPart probe;
    m_FloatDest = std::make_unique<CRTTIFieldTypedNative<float, CRTTIFieldTyped<float>>>(PivOffset(&probe.value, probe));
    ASSERT_TRUE(m_FloatDest->Initialize("value", "", 1));
    m_FloatVirtual.reset(m_FloatDest->CreateVirtualField());
    ASSERT_NE(m_FloatVirtual, nullptr);
    ASSERT_TRUE(m_FloatVirtual->Initialize("value", "", 0x08));
    ASSERT_TRUE(m_FloatVirtual->AddVirtualFieldDestination(m_FloatDest.get(), 0, nullptr));
  }
  void Kill() {
    if (m_Entity == nullptr) return;
    m_Entity->OnDestroy();
    cbs::GetComponentsPool().Release(m_Entity->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
    m_Entity = nullptr;
  }
  void TearDown() override { Kill(); }

  PivSystem m_System;
  PivEntity* m_Entity = nullptr;
  std::unique_ptr<CRTTIFieldTyped<float>> m_FloatDest;
  std::unique_ptr<CRTTIField> m_FloatVirtual;
};

TEST_F(PrefabInterfaceVirtualFieldTest, ReadsTheFirstDestinationOfTheLiveEntity) {
  m_Entity->part.value = 2.5f;
  cbs::pi::VirtualField<float> member;
  member.SetEntity(cbs::CPointer<cbs::CEntity>(m_Entity));
  member.SetPointer(m_FloatVirtual.get());
  EXPECT_EQ(member.GetPointer(), m_FloatVirtual.get());
  EXPECT_FLOAT_EQ(member.Get(), 2.5f);
  m_Entity->part.value = -1.f;  // read again on every call
  EXPECT_FLOAT_EQ(member.Get(), -1.f);
}

TEST_F(PrefabInterfaceVirtualFieldTest, GoneEntityGivesZero) {
  m_Entity->part.value = 2.5f;
  cbs::pi::VirtualField<float> member;
  member.SetEntity(cbs::CPointer<cbs::CEntity>(m_Entity));
  member.SetPointer(m_FloatVirtual.get());
  Kill();
  EXPECT_EQ(member.Get(), 0.f);
}

TEST_F(PrefabInterfaceVirtualFieldTest, UnboundPartsGiveTheZeroValue) {
  m_Entity->part.value = 2.5f;
  cbs::pi::VirtualField<float> noEntity;
  noEntity.SetPointer(m_FloatVirtual.get());
  EXPECT_EQ(noEntity.Get(), 0.f);

  cbs::pi::VirtualField<float> noField;
  noField.SetEntity(cbs::CPointer<cbs::CEntity>(m_Entity));
  EXPECT_EQ(noField.GetPointer(), nullptr);
  EXPECT_EQ(noField.Get(), 0.f);

  cbs::pi::VirtualField<kvl::string_base<char>> text;
  EXPECT_TRUE(text.Get().empty());
  cbs::pi::VirtualField<bool> flag;
  EXPECT_FALSE(flag.Get());
}

TEST_F(PrefabInterfaceVirtualFieldTest, FieldOfAnotherValueTypeReadsNothing) {
  m_Entity->part.value = 2.5f;
  cbs::pi::VirtualField<bool> member;
  member.SetEntity(cbs::CPointer<cbs::CEntity>(m_Entity));
  member.SetPointer(m_FloatVirtual.get());
  EXPECT_FALSE(member.Get());
}

TEST_F(PrefabInterfaceVirtualFieldTest, BoolMemberReadsItsDestination) {
  const PivPart probe;
  CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>> dest(PivOffset(&probe.flag, probe));
  ASSERT_TRUE(dest.Initialize("flag", "", 1));
  std::unique_ptr<CRTTIField> virt(dest.CreateVirtualField());
  ASSERT_NE(virt, nullptr);
  ASSERT_TRUE(virt->Initialize("flag", "", 0x08));
  ASSERT_TRUE(virt->AddVirtualFieldDestination(&dest, 0, nullptr));
  m_Entity->part.flag = true;
  cbs::pi::VirtualField<bool> member;
  member.SetEntity(cbs::CPointer<cbs::CEntity>(m_Entity));
  member.SetPointer(virt.get());
  EXPECT_TRUE(member.Get());
}

}  // namespace
