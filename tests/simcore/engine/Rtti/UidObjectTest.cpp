#include <gtest/gtest.h>

#include <string>

#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/Rtti/CExternalRTTIFieldsContainter.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIUidObject.h"
#include "simcore/engine/Rtti/ERTTIFlags.h"
#include "simcore/engine/Rtti/RttiType.h"

namespace uid_test {

class UidTestObject : public CRTTIUidObject {
  QE_RTTI_DECLARE_CLASS(UidTestObject)
};

}  // namespace uid_test

QE_RTTI_IMPLEMENT_CLASS(CRTTI, uid_test::UidTestObject, CRTTIUidObject, CLASS_ID_AUTO, static_cast<EMem::TYPE>(93))
void uid_test::UidTestObject::RegisterSTTI(CRTTI* rtti) { RegisterUidField(rtti); }

namespace {

using uid_test::UidTestObject;

TEST(UidObjectTest, ClassAndFieldAreRegistered) {
  const CRTTI* base = CRTTIUidObject::GetSTTI();
  ASSERT_NE(base, nullptr);
  EXPECT_STREQ(base->GetClassNameA(), "CRTTIUidObject");
  EXPECT_EQ(base->GetClassID(), 6);
  EXPECT_EQ(base->GetBaseClassPtr(), CRTTIObject::GetSTTI());
  EXPECT_TRUE(base->GetFields().empty());

  const CRTTI* cls = UidTestObject::GetSTTI();
  ASSERT_EQ(cls->GetFields().size(), 1u);
  const CRTTIField* field = cls->GetFields()[0];
  EXPECT_STREQ(field->GetName(), "m_Uid");
  EXPECT_EQ(field->GetType(), RTTI_TYPE_INT64);
  EXPECT_STREQ(field->GetInitString().c_str(), "f:IS_UID;");
  EXPECT_NE(field->GetFlags() & RTTI_FLAG_IS_UID, 0u);
  EXPECT_EQ(field->GetOwnerClass(), cls);
}

TEST(UidObjectTest, FieldReadsAndWritesTheId) {
  UidTestObject object;
  EXPECT_EQ(object.GetUid(), Uid::INVALID);
  CRTTIField* field = const_cast<CRTTIField*>(UidTestObject::GetSTTI()->GetFields()[0]);
  field->FromString(&object, "1234567890123");
  EXPECT_EQ(object.GetUid(), Uid(1234567890123ll));
  EXPECT_EQ(std::string(field->ToString(&object).c_str()), "1234567890123");
}

TEST(UidObjectTest, CopiesTakeTheSourceId) {
  UidTestObject a;
  a.SetUid(Uid(77));
  UidTestObject b(a);
  EXPECT_EQ(b.GetUid(), Uid(77));
  UidTestObject c;
  c = a;
  EXPECT_EQ(c.GetUid(), Uid(77));
  c.SetUid(Uid::INVALID);
  EXPECT_FALSE(c.GetUid().IsValid());
  CRTTIObject plain;
  EXPECT_EQ(plain.GetUid(), Uid::INVALID);
}

TEST(UidObjectTest, FieldsContainerIsAZeroedReflectedBlock) {
  CExternalRTTIFieldsContainter* container = CExternalRTTIFieldsContainter::Create(40);
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(container) % 16, 0u);
  const CRTTIObject* asObject = container;
  EXPECT_EQ(asObject->GetRTTI(), CRTTIObject::GetSTTI());
  for (int i = 8; i < 48; ++i) EXPECT_EQ(container->GetBase()[i], 0) << i;
  CExternalRTTIFieldsContainter::Release(container);
  CExternalRTTIFieldsContainter::Release(nullptr);
}

}  // namespace
