#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "simcore/engine/Rtti/CRTTIFieldEmbeddedTObject.h"
#include "simcore/engine/Rtti/CRTTIFieldFlagsNative.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTypedNativeScript.h"
#include "simcore/engine/Rtti/CRTTIFieldVirtual.h"

namespace {

struct NfkHolder : CRTTIObject {
  int flags = 0;
  unsigned short small = 0;
};

int NfkOffset(const NfkHolder& h, const void* member) {
  return static_cast<int>(static_cast<const char*>(member) -
                          reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&h)));
}

bool g_NfkSetterAnswer = true;
bool NfkSetter(CRTTIObject*, int) { return g_NfkSetterAnswer; }

TEST(FlagsNativeFieldTest, WritesOnlyBitsInsideTheMask) {
  NfkHolder h;
  CRTTIFieldFlagsNative<int> field(NfkOffset(h, &h.flags), nullptr, nullptr);
  h.flags = 0x30;
  field.SetMask(0x0F);
  field.Set(&h, 0xFF);
  EXPECT_EQ(h.flags, 0x3F);

  field.SetMask(-1);
  field.Set(&h, 0x41);
  EXPECT_EQ(h.flags, 0x41);
}

TEST(FlagsNativeFieldTest, RefusingSetterLeavesMember) {
  NfkHolder h;
  CRTTIFieldFlagsNative<int> field(NfkOffset(h, &h.flags), nullptr, &NfkSetter);
  h.flags = 5;
  g_NfkSetterAnswer = false;
  field.Set(&h, 9);
  EXPECT_EQ(h.flags, 5);
  g_NfkSetterAnswer = true;
  field.Set(&h, 9);
  EXPECT_EQ(h.flags, 9);
}

TEST(FlagsNativeFieldTest, SixteenBitMemberWidensWithoutSign) {
  NfkHolder h;
  CRTTIFieldFlagsNative2<unsigned short> field(NfkOffset(h, &h.small), nullptr, nullptr);
  h.small = 0x8001;
  int out = 0;
  field.Get(&h, out);
  EXPECT_EQ(out, 0x8001);
  field.Set(&h, 0x12345);
  EXPECT_EQ(h.small, 0x2345);
}

}  // namespace

namespace {

struct NfkScriptPart : CRTTIObject {
  rtti::VectorFieldValue<vec3> points;
};
struct NfkEngineObject : CRTTIObject {
  NfkScriptPart script;
  CRTTIObject* GetScriptRTTIObject() override { return &script; }
  const CRTTIObject* GetScriptRTTIObject() const override { return &script; }
};

int NfkScriptOffset(const NfkScriptPart& p) {
  return static_cast<int>(reinterpret_cast<const char*>(&p.points) -
                          reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&p)));
}

TEST(VectorNativeScriptFieldTest, BufferIsByteCountThenElements) {
  NfkEngineObject o;
  CRTTIFieldVectorTypedNativeScript<vec3> field(NfkScriptOffset(o.script), nullptr, nullptr);
  rtti::VectorFieldValue<vec3> two;
  two.push_back(vec3(1.f, 2.f, 3.f));
  two.push_back(vec3(4.f, 5.f, 6.f));
  field.Set(&o, two);
  ASSERT_EQ(o.script.points.size(), 2u);
  EXPECT_EQ(field.GetBufferDataSize(&o), 28);

  char buf[28];
  EXPECT_EQ(field.ToBuffer(&o, buf, 27), 0);
  ASSERT_EQ(field.ToBuffer(&o, buf, 28), 28);
  std::uint32_t count = 0;
  std::memcpy(&count, buf, 4);
  EXPECT_EQ(count, 24u);

  NfkEngineObject other;
  EXPECT_EQ(field.FromBuffer(&other, buf), 28);
  ASSERT_EQ(other.script.points.size(), 2u);
  EXPECT_TRUE(other.script.points[1] == vec3(4.f, 5.f, 6.f));
}

}  // namespace

namespace {

struct NfkFlagsOwner : CRTTIObject {
  NfkHolder part;
  CRTTIObject* GetSubObject(unsigned i) override { return i == 0 ? &part : nullptr; }
  const CRTTIObject* GetSubObject(unsigned i) const override { return i == 0 ? &part : nullptr; }
};

TEST(VirtualFlagsFieldTest, OwnMaskNarrowsTheDestinationForOneCall) {
  NfkFlagsOwner o;
  CRTTIFieldFlagsNative<int> dest(NfkOffset(o.part, &o.part.flags), nullptr, nullptr);
  ASSERT_TRUE(dest.Initialize("bits", "", 1));
  dest.SetMask(0xFF);
  dest.SetMask(0xF);  // the virtual field copies this mask
  std::unique_ptr<CRTTIField> v(dest.CreateVirtualField());
  dest.SetMask(0xFF);
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->Initialize("bits", "", 0x08));
  ASSERT_TRUE(v->AddVirtualFieldDestination(&dest, 0, nullptr));
  auto* flags = dynamic_cast<CRTTIFieldFlagsT<int>*>(v.get());
  ASSERT_NE(flags, nullptr);
  ASSERT_EQ(flags->GetMask(), 0xF);

  o.part.flags = 0xA0;
  flags->Set(&o, 0xFFFF);
  EXPECT_EQ(o.part.flags, 0xAF);
  EXPECT_EQ(dest.GetMask(), 0xFF);

  flags->SetMask(-1);
  flags->Set(&o, 0x1234);
  EXPECT_EQ(o.part.flags, 0x34 | (0xAF & ~0xFF));
}

}  // namespace

namespace {

int g_NfkDestroyed = 0;
struct NfkStrategy : CEmbeddedObject {
  ~NfkStrategy() override { ++g_NfkDestroyed; }
};
struct NfkStrategyOwner : CRTTIObject {
  CEmbeddedObject* strategy = nullptr;
  ~NfkStrategyOwner() override { delete strategy; }
};

TEST(EmbeddedTObjectFieldTest, SetDestroysOnlyTheReplacedObject) {
  NfkStrategyOwner owner;
  const int offset = static_cast<int>(reinterpret_cast<const char*>(&owner.strategy) -
                                      reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&owner)));
  CRTTIFieldEmbeddedTObject<NfkStrategy> field(CEmbeddedObject::GetSTTI(), offset);
  g_NfkDestroyed = 0;
  auto* first = new NfkStrategy;
  field.Set(&owner, first);
  CEmbeddedObject* out = nullptr;
  field.Get(&owner, out);
  EXPECT_EQ(out, first);
  field.Set(&owner, first);  // the kept object survives
  EXPECT_EQ(g_NfkDestroyed, 0);
  field.Set(&owner, new NfkStrategy);
  EXPECT_EQ(g_NfkDestroyed, 1);
  field.Set(&owner, nullptr);
  EXPECT_EQ(g_NfkDestroyed, 2);
}

}  // namespace

namespace {

struct NfkPoint : CRTTIObject {
  vec2 at{0.f, 0.f};
};

TEST(TypedNativeCreateTest, MakesPlainFieldOverTheMember) {
  NfkPoint p;
  const int offset = static_cast<int>(reinterpret_cast<const char*>(&p.at) -
                                      reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&p)));
  std::unique_ptr<CRTTIFieldTypedNative<vec2, CRTTIFieldTyped<vec2>>> field(
      CRTTIFieldTypedNative<vec2, CRTTIFieldTyped<vec2>>::Create(offset));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetType(), RTTI_TYPE_VEC2);
  field->FromString(&p, "1 2");
  EXPECT_TRUE(p.at == vec2(1.f, 2.f));
  std::unique_ptr<CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>>> i(
      CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>>::Create(0));
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->GetType(), RTTI_TYPE_INT);
}

}  // namespace
