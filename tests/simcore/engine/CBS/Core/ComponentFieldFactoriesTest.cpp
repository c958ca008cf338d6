#include <gtest/gtest.h>

#include <memory>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/ComponentFieldFactories.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"

namespace {

struct EwPointerHolder : CRTTIObject {
  cbs::CPointer<cbs::CEntity> m_Target;
};

TEST(ComponentFieldFactories, EntityPointerFieldWritesItsMemberAtOnce) {
  EwPointerHolder holder;
  const auto offset = static_cast<std::int32_t>(reinterpret_cast<const char*>(&holder.m_Target) -
                                                reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&holder)));
  std::unique_ptr<CRTTIFieldObjPtrNative<cbs::CEntity>> field(cbs::CreateEntityPointerField(offset));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetType(), RTTI_TYPE_OBJPTR);
  EXPECT_EQ(field->GetPtrClass(), cbs::CEntity::GetSTTI());
  const auto handle = static_cast<cbs::detail::Handle>(0x1234);
  field->Set(&holder, rtti::ObjPtr(handle));
  EXPECT_EQ(holder.m_Target.GetHandle(), handle);
  rtti::ObjPtr back;
  field->Get(&holder, back);
  EXPECT_EQ(back.GetHandle(), handle);
}

TEST(ComponentFieldFactories, SignalPipeOutFieldIsAnOutgoingPipe) {
  std::unique_ptr<CRTTIField> field(cbs::CreateSignalPipeOutField(8));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetType(), RTTI_TYPE_MESSAGE_PIPE_OUT);
}

}  // namespace
