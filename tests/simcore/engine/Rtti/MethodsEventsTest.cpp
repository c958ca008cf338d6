#include <gtest/gtest.h>

#include <memory>

#include "simcore/engine/CBS/Messages/RttiMessageDispatcher.h"
#include "simcore/engine/Gui/DataBind/GameDataEventDispatcher.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIEventField.h"
#include "simcore/engine/Rtti/CRTTIMethod.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace {

std::unique_ptr<CRTTI> MakeEventsClass(const char* name, int id, CRTTI* base = nullptr, const CRTTI* native = nullptr) {
  auto cls = std::make_unique<CRTTI>(name, CLASS_ID_UNREGISTERED, nullptr, base, native, nullptr, false, false, false,
                                     8, EMem::MEM_UNKNOWN, false, nullptr);
  cls->InitializeClassId(id);
  return cls;
}

TEST(MethodsEvents, ScriptClassFindsMethodOfItsNativeClass) {
  auto engine = MakeEventsClass("EvEngine", 20);
  auto script = MakeEventsClass("EvScript", 0x11100, nullptr, engine.get());
  CRTTIMethod method(engine.get(), "Reset");
  EXPECT_EQ(script->FindMethod("Reset"), &method);
  EXPECT_EQ(script->FindMethod("reset"), nullptr);
  EXPECT_EQ(engine->GetMethods().size(), 1u);
}

TEST(MethodsEvents, EventLookupsCheckTheMessageId) {
  auto base = MakeEventsClass("EvBase", 21);
  auto derived = MakeEventsClass("EvDerived", 22, base.get());
  rtti::CRTTIEventField field(base.get(), "OnHit", 77);
  rtti::CRTTIEventHandler handler(base.get(), "HandleHit", 78);
  base->AddEventField(&field);
  base->AddEventHandler(&handler);
  const std::uint64_t fieldId = rtti::EventNameHash("OnHit");
  EXPECT_EQ(derived->FindEventField(fieldId), &field);
  EXPECT_EQ(derived->FindEventField(fieldId, 77), &field);
  EXPECT_EQ(derived->FindEventField(fieldId, 78), nullptr);
  EXPECT_EQ(derived->FindEventHandler(rtti::EventNameHash("HandleHit"), 78), &handler);
  EXPECT_EQ(derived->FindEventHandler(fieldId), nullptr);
  EXPECT_EQ(rtti::EventNameHash(""), 0xcbf29ce484222325ull);
}

TEST(MethodsEvents, DispatchersStaySortedAndFallBackAlongBases) {
  auto base = MakeEventsClass("EvPipeBase", 23);
  auto derived = MakeEventsClass("EvPipeDerived", 24, base.get());
  cbs::msg::RttiMessageDispatcher* d9 = base->GetMessageDispatcherForPipe(9);
  cbs::msg::RttiMessageDispatcher* d3 = base->GetMessageDispatcherForPipe(3);
  cbs::msg::RttiMessageDispatcher* d5 = base->GetMessageDispatcherForPipe(5);
  EXPECT_EQ(base->GetMessageDispatcherForPipe(9), d9);
  EXPECT_EQ(derived->FindMessageDispatcherForPipe(3), d3);
  EXPECT_EQ(derived->FindMessageDispatcherForPipe(5), d5);
  EXPECT_EQ(derived->FindMessageDispatcherForPipe(9), d9);
  const cbs::msg::RttiMessageDispatcher* empty = derived->FindMessageDispatcherForPipe(4);
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->IsEmpty());
  auto other = MakeEventsClass("EvOther", 25);
  EXPECT_EQ(other->FindMessageDispatcherForPipe(1), empty);
  cbs::msg::RttiMessageDispatcher* own = derived->GetMessageDispatcherForPipe(5);
  EXPECT_NE(own, d5);
  EXPECT_EQ(derived->FindMessageDispatcherForPipe(5), own);
}

void HandleGuiEvent(CRTTIObject*, const void*) {}
void HandleGuiEventOverride(CRTTIObject*, const void*) {}

TEST(MethodsEvents, GuiDispatchersTakeOverInheritedMessagesOnce) {
  auto base = MakeEventsClass("EvGuiBase", 26);
  auto derived = MakeEventsClass("EvGuiDerived", 27, base.get());
  base->CreateGuiGameDataEventDispatcher();
  base->GetGuiGameDataEventDispatcher()->AddHandler(1, &HandleGuiEvent);
  base->GetGuiGameDataEventDispatcher()->AddHandler(2, &HandleGuiEvent);
  derived->CreateGuiGameDataEventDispatcher();
  derived->GetGuiGameDataEventDispatcher()->AddHandler(2, &HandleGuiEventOverride);
  derived->ResolveGuiGameDataEventDispatchers();
  EXPECT_TRUE(base->IsClassFlag(CLASS_FLAG_GUI_DISPATCHER_RESOLVED));
  const gui::CGameDataEventDispatcher* d = derived->GetGuiGameDataEventDispatcher();
  EXPECT_EQ(d->FindHandler(1), &HandleGuiEvent);
  EXPECT_EQ(d->FindHandler(2), &HandleGuiEventOverride);
  derived->ResolveGuiGameDataEventDispatchers();
  EXPECT_EQ(d->GetEntries().size(), 2u);

  auto copy = MakeEventsClass("EvGuiCopy", 28);
  copy->CopyGuiGameDataEventDispatcher(derived.get());
  ASSERT_NE(copy->GetGuiGameDataEventDispatcher(), nullptr);
  EXPECT_EQ(copy->GetGuiGameDataEventDispatcher()->GetEntries().size(), 2u);
  auto none = MakeEventsClass("EvGuiNone", 29);
  copy->CopyGuiGameDataEventDispatcher(none.get());
  EXPECT_EQ(copy->GetGuiGameDataEventDispatcher(), nullptr);
}

}  // namespace
