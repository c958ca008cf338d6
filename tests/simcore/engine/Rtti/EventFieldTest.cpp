#include <gtest/gtest.h>

#include <memory>

#include "simcore/engine/CBS/Messages/MessageData.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIEventField.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace {

struct EvIntMessage : cbs::msg::MessageData {
  static cbs::msg::MessageId GetStaticId() { return 0x1111; }
  cbs::msg::MessageId GetId() const override { return GetStaticId(); }
  int m_Value = 0;
};
struct EvDoubleMessage : cbs::msg::MessageData {
  static cbs::msg::MessageId GetStaticId() { return 0x2222; }
  cbs::msg::MessageId GetId() const override { return GetStaticId(); }
};

// The owner side of one event: one bound target and handler at a time.
class EvSource : public CRTTIObject {
 public:
  CRTTIObject* m_Target = nullptr;
  rtti::EventCallback m_Handler = nullptr;

  static void Raise(CRTTIObject* owner, cbs::msg::MessageData& msg) {
    auto* s = static_cast<EvSource*>(owner);
    if (s->m_Handler) s->m_Handler(s->m_Target, msg);
  }
  static bool Bind(CRTTIObject* owner, CRTTIObject* target, rtti::EventCallback handler) {
    auto* s = static_cast<EvSource*>(owner);
    const bool wasFree = s->m_Handler == nullptr;
    s->m_Target = target;
    s->m_Handler = handler;
    return wasFree;
  }
  static bool Unbind(CRTTIObject* owner) {
    auto* s = static_cast<EvSource*>(owner);
    const bool had = s->m_Handler != nullptr;
    s->m_Target = nullptr;
    s->m_Handler = nullptr;
    return had;
  }
};

class EvSink : public CRTTIObject {
 public:
  int m_First = 0;
  int m_Second = 0;
};

void SinkFirst(CRTTIObject* obj, cbs::msg::MessageData& msg) {
  static_cast<EvSink*>(obj)->m_First += static_cast<EvIntMessage&>(msg).m_Value;
}
void SinkSecond(CRTTIObject* obj, cbs::msg::MessageData& msg) {
  static_cast<EvSink*>(obj)->m_Second += static_cast<EvIntMessage&>(msg).m_Value;
}

TEST(EventField, SecondBindReplacesFirstAndRaiseReachesOnlyIt) {
  rtti::CRTTIEventFieldT<EvIntMessage> field(nullptr, "EventExampleInt", &EvSource::Raise, &EvSource::Bind,
                                             &EvSource::Unbind);
  EvSource source;
  EvSink a, b;
  EvIntMessage msg;
  msg.m_Value = 3;
  EXPECT_FALSE(field.Unbind(&source));
  EXPECT_TRUE(field.Invoke(&source, msg));  // unbound: raising does nothing
  EXPECT_TRUE(field.Bind(&source, &a, &SinkFirst));
  EXPECT_FALSE(field.Bind(&source, &b, &SinkSecond));
  EXPECT_TRUE(field.Invoke(&source, msg));
  EXPECT_EQ(a.m_First + a.m_Second, 0);
  EXPECT_EQ(b.m_Second, 3);
  EXPECT_TRUE(field.Unbind(&source));
  EXPECT_TRUE(field.Invoke(&source, msg));
  EXPECT_EQ(b.m_Second, 3);
}

TEST(EventField, InvokeRefusesMessagesOfAnotherType) {
  rtti::CRTTIEventFieldT<EvIntMessage> field(nullptr, "EventExampleInt", &EvSource::Raise, &EvSource::Bind,
                                             &EvSource::Unbind);
  rtti::CRTTIEventHandlerT<EvIntMessage> handler(nullptr, "ExampleEventHandler", &SinkFirst);
  EvSource source;
  EvSink sink;
  field.Bind(&source, &sink, &SinkFirst);
  EvDoubleMessage other;
  EXPECT_FALSE(field.Invoke(&source, other));
  EXPECT_FALSE(handler.Invoke(&sink, other));
  EXPECT_EQ(sink.m_First, 0);
  EvIntMessage msg;
  msg.m_Value = 5;
  EXPECT_TRUE(handler.Invoke(&sink, msg));
  EXPECT_EQ(sink.m_First, 5);
  EXPECT_EQ(handler.GetMessageId(), 0x1111u);
}

TEST(EventField, IdsHashTheViewOnly) {
  struct Case {
    const char* name;
    std::size_t length;
    std::uint64_t want;
  };
  const Case kCases[] = {
      {"", 0, 14695981039346656037ull},
      {"a", 1, 0xaf63dc4c8601ec8cull},
      {"CustomName_trailing", 10, rtti::EventNameHash("CustomName")},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    rtti::CRTTIEventHandler h(nullptr, kvl::string_view_base<char>(c.name, c.length), &SinkFirst);
    EXPECT_EQ(h.GetEventHandlerId(), c.want);
  }
}

TEST(EventField, EqualIdsFindTheFirstRegistered) {
  auto cls = std::make_unique<CRTTI>("FmEventClass", CLASS_ID_UNREGISTERED, nullptr, nullptr, nullptr, nullptr,
                                     false, false, false, 8, EMem::MEM_UNKNOWN, false, nullptr);
  cls->InitializeClassId(0x7F10);
  rtti::CRTTIEventHandlerT<EvIntMessage> first(cls.get(), "CustomName", &SinkFirst);
  rtti::CRTTIEventHandlerT<EvDoubleMessage> second(cls.get(), "CustomName", &SinkSecond);
  cls->AddEventHandler(&first);
  cls->AddEventHandler(&second);
  const std::uint64_t id = rtti::EventNameHash("CustomName");
  EXPECT_EQ(cls->FindEventHandler(id), &first);
  EXPECT_EQ(cls->FindEventHandler(id, EvDoubleMessage::GetStaticId()), nullptr);
  rtti::CRTTIEventHandler copy(first);
  EXPECT_EQ(copy.GetEventHandlerId(), id);
  EXPECT_EQ(copy.GetCallback(), &SinkFirst);
  EXPECT_EQ(copy.GetOwnerClass(), cls.get());
}

class EvClassObject : public CRTTIObject {
 public:
  explicit EvClassObject(CRTTI* cls) : m_Class(cls) {}
  CRTTI* GetRTTI() const override { return m_Class; }

 private:
  CRTTI* m_Class;
};

TEST(EventField, BindingNeedsAnObjectOfTheOwnerClass) {
  auto base = std::make_unique<CRTTI>("FmEventBase", CLASS_ID_UNREGISTERED, nullptr, nullptr, nullptr, nullptr,
                                      false, false, false, 8, EMem::MEM_UNKNOWN, false, nullptr);
  base->InitializeClassId(0x7F11);
  auto derived = std::make_unique<CRTTI>("FmEventDerived", CLASS_ID_UNREGISTERED, nullptr, base.get(), nullptr,
                                         nullptr, false, false, false, 8, EMem::MEM_UNKNOWN, false, nullptr);
  derived->InitializeClassId(0x7F12);
  rtti::CRTTIEventField onBase(base.get(), "m_EventExampleDouble", 1);
  rtti::CRTTIEventHandler onDerived(derived.get(), "ExampleEventHandlerDouble", 1);
  EvClassObject baseObj(base.get()), derivedObj(derived.get());
  EXPECT_TRUE(rtti::detail::ValidateEventBinding(&derivedObj, &onBase));
  EXPECT_TRUE(rtti::detail::ValidateEventBinding(&baseObj, &onBase));
  EXPECT_FALSE(rtti::detail::ValidateEventBinding(&baseObj, &onDerived));
  EXPECT_FALSE(rtti::detail::ValidateEventBinding(nullptr, &onBase));
  EXPECT_FALSE(rtti::detail::ValidateEventBinding(&baseObj, static_cast<const rtti::CRTTIEventField*>(nullptr)));
}

}  // namespace
