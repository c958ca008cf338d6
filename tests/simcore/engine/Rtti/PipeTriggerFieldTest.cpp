#include <gtest/gtest.h>

#include <memory>

#include "simcore/engine/CBS/Messages/MessagePipe.h"
#include "simcore/engine/CBS/Messages/RttiMessageDispatcher.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"
#include "simcore/engine/Rtti/CRTTIFieldTrigger.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace {

class PipeOwner : public CRTTIObject {
 public:
  cbs::msg::MessagePipeOut m_Out;
  int OutOffset() const {
    return static_cast<int>(reinterpret_cast<const char*>(&m_Out) -
                            reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(this)));
  }
};

// An owner whose sub-objects are the given objects (null where missing).
class PipeComposite : public CRTTIObject {
 public:
  CRTTIObject* m_Subs[3] = {};
  CRTTIObject* GetSubObject(unsigned i) override { return i < 3 ? m_Subs[i] : nullptr; }
  const CRTTIObject* GetSubObject(unsigned i) const override { return i < 3 ? m_Subs[i] : nullptr; }
};

TEST(PipeTriggerField, StaticIncomingPipeIsSharedByAllObjects) {
  CRTTIFieldMessagePipeInStatic<cbs::msg::MessagePipeIn> field(9);
  PipeOwner a, b;
  const cbs::msg::MessagePipe* pipe = field.GetPipe(static_cast<const CRTTIObject*>(nullptr));
  ASSERT_NE(pipe, nullptr);
  EXPECT_EQ(field.GetPipe(static_cast<CRTTIObject*>(&a)), pipe);
  EXPECT_EQ(field.GetPipe(static_cast<const CRTTIObject*>(&b)), pipe);
  EXPECT_EQ(field.GetPipeKey(), 9u);
  EXPECT_EQ(field.GetType(), RTTI_TYPE_MESSAGE_PIPE_IN);
  EXPECT_TRUE(field.IsMessagePipeIn());
}

TEST(PipeTriggerField, NativeOutgoingPipeIsTheObjectsMember) {
  PipeOwner a, b;
  CRTTIFieldMessagePipeOutNative<cbs::msg::MessagePipeOut> field(a.OutOffset());
  EXPECT_EQ(field.GetPipe(static_cast<CRTTIObject*>(&a)), &a.m_Out);
  EXPECT_EQ(field.GetPipe(static_cast<const CRTTIObject*>(&b)), &b.m_Out);
  EXPECT_EQ(field.GetPipe(static_cast<CRTTIObject*>(nullptr)), nullptr);
  EXPECT_EQ(field.GetType(), RTTI_TYPE_MESSAGE_PIPE_OUT);
}

TEST(PipeTriggerField, CreatedOutgoingPipeFieldIsNotInitialised) {
  PipeOwner a;
  std::unique_ptr<CRTTIField> field(CRTTIFieldMessagePipeOutNative<cbs::msg::MessagePipeOut>::Create(a.OutOffset()));
  ASSERT_NE(field, nullptr);
  EXPECT_STREQ(field->GetName(), "");
  EXPECT_EQ(field->GetOwnerClass(), nullptr);
  EXPECT_EQ(static_cast<CRTTIFieldMessagePipeOut*>(field.get())->GetPipe(static_cast<CRTTIObject*>(&a)), &a.m_Out);
}

TEST(PipeTriggerField, ValueOperationsAnswerNothing) {
  PipeOwner obj;
  CRTTIFieldMessagePipeInStatic<cbs::msg::MessagePipeIn> pipe(1);
  CRTTIFieldTriggerNative trigger;
  CRTTIField* fields[] = {&pipe, &trigger};
  char buffer[8] = {42};
  for (CRTTIField* f : fields) {
    SCOPED_TRACE(GetRTTITypeName(f->GetType()));
    EXPECT_TRUE(f->ToString(&obj).empty());
    f->FromString(&obj, "anything");
    EXPECT_EQ(f->ToBuffer(&obj, buffer, sizeof(buffer)), 0);
    EXPECT_EQ(f->FromBuffer(&obj, buffer), 0);
    EXPECT_EQ(f->GetBufferDataSize(&obj), 0);
    EXPECT_EQ(buffer[0], 42);
  }
  struct Case {
    const char* text;
    bool pipeWant;
  };
  constexpr Case kCases[] = {{"", true}, {"x", false}, {" ", false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(pipe.CompareStringA(&obj, c.text), c.pipeWant);
    EXPECT_FALSE(trigger.CompareStringA(&obj, c.text));
  }
}

TEST(PipeTriggerField, TriggerReadsMinusOneAndIgnoresWrites) {
  CRTTIFieldTriggerNative trigger;
  PipeOwner obj;
  int value = 12;
  trigger.Set(&obj, 5);
  trigger.Get(&obj, value);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(trigger.GetType(), RTTI_TYPE_TRIGGER);
  EXPECT_EQ(trigger.GetFlags(), 5u);
  EXPECT_EQ(trigger.GetEditFlags(), 128u);
}

TEST(PipeTriggerField, VirtualTriggerKeepsKindFlagsAndWidget) {
  CRTTIFieldTriggerNativeScript trigger;
  std::unique_ptr<CRTTIField> v(trigger.CreateVirtualField());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetType(), RTTI_TYPE_TRIGGER);
  EXPECT_EQ(v->GetFlags(), 5u);
  EXPECT_EQ(v->GetEditFlags(), 128u);
  EXPECT_TRUE(v->AddVirtualFieldDestination(&trigger, 0, nullptr));
  PipeComposite owner;
  int value = 3;
  static_cast<CRTTIFieldTrigger*>(v.get())->Get(&owner, value);
  EXPECT_EQ(value, 3);  // no live destination: unchanged
}

TEST(PipeTriggerField, VirtualPipeHandsOutFirstLiveDestinationsPipe) {
  PipeOwner first, second;
  CRTTIFieldMessagePipeOutNative<cbs::msg::MessagePipeOut> field(first.OutOffset());
  std::unique_ptr<CRTTIField> v(field.CreateVirtualField());
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetType(), RTTI_TYPE_MESSAGE_PIPE_OUT);
  ASSERT_TRUE(v->AddVirtualFieldDestination(&field, 0, nullptr));
  ASSERT_TRUE(v->AddVirtualFieldDestination(&field, 1, nullptr));
  auto* pipe = dynamic_cast<CRTTIFieldMessagePipe*>(v.get());
  ASSERT_NE(pipe, nullptr);
  PipeComposite owner;
  EXPECT_EQ(pipe->GetPipe(static_cast<CRTTIObject*>(&owner)), nullptr);
  EXPECT_FALSE(pipe->IsValid(&owner));
  owner.m_Subs[1] = &second;
  EXPECT_EQ(pipe->GetPipe(static_cast<CRTTIObject*>(&owner)), &second.m_Out);
  owner.m_Subs[0] = &first;
  EXPECT_EQ(pipe->GetPipe(static_cast<const CRTTIObject*>(&owner)), &first.m_Out);

  CRTTIFieldTriggerNative trigger;
  kvl::string_base<char> errors;
  EXPECT_FALSE(v->AddVirtualFieldDestination(&trigger, 2, &errors));
  EXPECT_STREQ(errors.c_str(), "Destination field type 'trigger' is different than virtual field's type 'message pipe out'!\n");
}

void PipeHandlerA(CRTTIObject*, const void*) {}
void PipeHandlerB(CRTTIObject*, const void*) {}

TEST(PipeTriggerField, StaticPipeRegistrationFillsTheDispatcherOnce) {
  auto cls = std::make_unique<CRTTI>("FmPipeClass", CLASS_ID_UNREGISTERED, nullptr, nullptr, nullptr, nullptr, false,
                                     false, false, 8, EMem::MEM_UNKNOWN, false, nullptr);
  cls->InitializeClassId(0x7F20);
  const rtti::SPipeMessageHandler handlers[] = {{1, &PipeHandlerA}, {1, &PipeHandlerB}, {2, &PipeHandlerB}};
  CRTTIFieldMessagePipeIn* field = rtti::RegisterMessagePipeInStatic(cls.get(), "PipeIn", "", 4, handlers, 3);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetPipeKey(), 4u);
  EXPECT_EQ(cls->FindPipe(field->GetPName()), field);
  const cbs::msg::RttiMessageDispatcher* d = cls->GetMessageDispatcherForPipe(4);
  EXPECT_EQ(d->FindHandler(1), &PipeHandlerA);
  EXPECT_EQ(d->FindHandler(2), &PipeHandlerB);
  EXPECT_EQ(d->FindHandler(3), nullptr);
}

}  // namespace
