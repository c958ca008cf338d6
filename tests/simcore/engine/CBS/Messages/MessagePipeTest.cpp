#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/CSystemBase.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/CoHierarchySync.h"
#include "simcore/engine/CBS/Messages/DynamicMessagePipeSet.h"
#include "simcore/engine/CBS/Prefab/PrefabMessagePipeSet.h"
#include "simcore/engine/CBS/Messages/MessageData.h"
#include "simcore/engine/CBS/Messages/MessageDataSignal.h"
#include "simcore/engine/CBS/Messages/MessagePipe.h"
#include "simcore/engine/CBS/Messages/MessageTransmitterPipe.h"
#include "simcore/engine/CBS/Messages/RttiMessageDispatcher.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/RttiType.h"

namespace {

using namespace cbs::msg;
using Token = cbs::contracts::ApiModifyMessagePipeReceivers;

struct PingData : MessageData {
  static constexpr MessageId ID() { return HashMessageName("PingData"); }
  MessageId GetId() const override { return ID(); }
  int value = 0;
};

// Appends "<name>:<object>:<id>" for each message it receives.
struct LogReceiver : IMessageReceiver {
  LogReceiver(std::vector<std::string>& log, const char* name) : m_Log(log), m_Name(name) {}
  void OnReceive(CRTTIObject* object, const Message& message) override {
    m_Log.push_back(m_Name + (object ? ":obj:" : ":none:") + std::to_string(message.GetData()->GetId() & 0xFF));
    m_Senders.push_back(message.GetHeader().GetSender());
  }
  std::vector<std::string>& m_Log;
  std::string m_Name;
  std::vector<const IMessageSender*> m_Senders;
};

std::vector<int>* g_RawSeen = nullptr;
void RawPing(CRTTIObject*, MessageData& data) {
  if (auto* ping = dynamic_cast<PingData*>(&data)) g_RawSeen->push_back(ping->value);
}

int CountReceivers(const MessagePipeOut& pipe) {
  int n = 0;
  for (const ReceiverEntry* e = pipe.GetReceivers(); e; e = e->m_Next) ++n;
  return n;
}

TEST(MessageIds, FixedHashesOfTheBaseClasses) {
  EXPECT_EQ(MessageData::ID(), 0xB4475A6FD6FFB2ECull);
  EXPECT_EQ(MessageData().GetId(), MessageData::ID());
  EXPECT_EQ(MessageDataSignal::ID(), 0x5FA3C68C12D03895ull);
  EXPECT_EQ(MessageDataSignal().GetId(), MessageDataSignal::ID());
}

TEST(MessageIds, MessageClassesAreReflected) {
  EXPECT_EQ(MessageData::typeinfo().m_pInfo, MessageData::GetSTTI());
  EXPECT_EQ(MessageDataSignal::typeinfo().m_pInfo, MessageDataSignal::GetSTTI());
  EXPECT_STREQ(MessageDataSignal::GetSTTI()->GetClassNameA(), "cbs::msg::MessageDataSignal");
  EXPECT_EQ(MessageDataSignal::GetSTTI()->GetBaseClassPtr(), MessageData::GetSTTI());
  const MessageDataSignal signal;
  EXPECT_EQ(signal.GetRTTI(), MessageDataSignal::GetSTTI());
}

TEST(MessagePipeOut, DeliversInRegistrationOrderWithoutOwner) {
  std::vector<std::string> log;
  LogReceiver a(log, "a"), b(log, "b");
  MessagePipeOut pipe;
  EXPECT_FALSE(pipe.HasReceivers());
  pipe.RegisterReceiver(b, Token{});
  pipe.RegisterReceiver(a, Token{});
  EXPECT_TRUE(pipe.HasReceivers());
  PingData ping;
  pipe.Send(ping);
  const std::string id = std::to_string(PingData::ID() & 0xFF);
  EXPECT_EQ(log, (std::vector<std::string>{"b:none:" + id, "a:none:" + id}));
  ASSERT_EQ(a.m_Senders.size(), 1u);
  EXPECT_EQ(a.m_Senders[0], static_cast<const IMessageSender*>(&pipe));
}

TEST(MessagePipeOut, UnregisterRemovesEveryMatchingEntryOnly) {
  std::vector<std::string> log;
  LogReceiver a(log, "a"), b(log, "b");
  MessagePipeOut pipe;
  pipe.RegisterReceiver(a, Token{});
  pipe.RegisterReceiver(b, Token{});
  pipe.RegisterReceiver(a, Token{});
  pipe.UnregisterReceiver(cbs::msg::ReceiverOwner(), a, Token{});
  EXPECT_EQ(CountReceivers(pipe), 1);
  pipe.Send();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].substr(0, 2), "b:");
}

TEST(MessagePipeOut, RawReceiverGetsThePayload) {
  std::vector<int> seen;
  g_RawSeen = &seen;
  MessagePipeOut pipe;
  pipe.RegisterRawReceiver(cbs::msg::ReceiverOwner(), &RawPing);
  PingData ping;
  ping.value = 7;
  pipe.Send(ping);
  pipe.UnregisterReceiver(cbs::msg::ReceiverOwner(), &RawPing);
  pipe.Send(ping);
  EXPECT_EQ(seen, std::vector<int>{7});
  g_RawSeen = nullptr;
}

TEST(MessagePipeOut, MovedFromPipeHasNoReceivers) {
  std::vector<std::string> log;
  LogReceiver a(log, "a");
  MessagePipeOut from;
  from.RegisterReceiver(a, Token{});
  MessagePipeOut to(std::move(from));
  EXPECT_FALSE(from.HasReceivers());
  EXPECT_TRUE(to.HasReceivers());
  from.Send();
  EXPECT_TRUE(log.empty());
  to.Send();
  EXPECT_EQ(log.size(), 1u);
}

TEST(MessagePipeOut, MoveAssignmentDropsTheTargetsReceivers) {
  std::vector<std::string> log;
  LogReceiver old(log, "old"), fresh(log, "fresh");
  MessagePipeOut target, source;
  target.RegisterReceiver(old, Token{});
  target.RegisterReceiver(old, Token{});
  source.RegisterReceiver(fresh, Token{});
  target = std::move(source);
  EXPECT_FALSE(source.HasReceivers());
  EXPECT_EQ(CountReceivers(target), 1);
  target.Send();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].substr(0, 6), "fresh:");
}

TEST(SignalPipeOut, PassesOnlySignals) {
  std::vector<std::string> log;
  LogReceiver a(log, "a");
  SignalPipeOut pipe;
  pipe.RegisterReceiver(a, Token{});
  PingData ping;
  pipe.Send(ping);
  EXPECT_TRUE(log.empty());
  pipe.Send();
  EXPECT_EQ(log.size(), 1u);
}

struct DispatchLog {
  static inline std::vector<MessageId> seen;
  static void OnPing(CRTTIObject*, const void* message) {
    seen.push_back(static_cast<const Message*>(message)->GetData()->GetId());
  }
  static void OnSignal(CRTTIObject*, const void* message) {
    seen.push_back(static_cast<const Message*>(message)->GetData()->GetId());
  }
};

TEST(MessagePipeIn, DispatchesByIdAndFallsBackToTheSignalHandler) {
  DispatchLog::seen.clear();
  struct Other : MessageData {
    MessageId GetId() const override { return 99; }
  };
  RttiMessageDispatcher pingOnly, withSignal;
  pingOnly.AddHandler(PingData::ID(), &DispatchLog::OnPing);
  withSignal.AddHandler(PingData::ID(), &DispatchLog::OnPing);
  withSignal.AddHandler(MessageDataSignal::ID(), &DispatchLog::OnSignal);

  impl::MessagePipeIn unset, in, inSignal;
  in.Setup(&pingOnly);
  inSignal.Setup(&withSignal);
  MessagePipeOut out;
  out.RegisterReceiver(unset, Token{});
  out.RegisterReceiver(in, Token{});
  out.RegisterReceiver(inSignal, Token{});
  out.Send(PingData());
  out.Send(Other());
  EXPECT_EQ(DispatchLog::seen,
            (std::vector<MessageId>{PingData::ID(), PingData::ID(), MessageDataSignal::ID()}));
}

TEST(MessagePipeIn, SignalPipeTurnsEveryMessageIntoASignal) {
  DispatchLog::seen.clear();
  RttiMessageDispatcher d;
  d.AddHandler(PingData::ID(), &DispatchLog::OnPing);
  d.AddHandler(MessageDataSignal::ID(), &DispatchLog::OnSignal);
  impl::SignalPipeIn in;
  in.Setup(&d);
  in.OnReceive(nullptr, Message(MessageHeader(nullptr), nullptr));  // no payload: a signal too
  PingData ping;
  in.OnReceive(nullptr, Message(MessageHeader(nullptr), &ping));
  EXPECT_EQ(DispatchLog::seen, (std::vector<MessageId>{MessageDataSignal::ID(), MessageDataSignal::ID()}));
}

TEST(MessageTransmitterPipe, RelaysWithTheFirstSendersHeader) {
  std::vector<std::string> log;
  LogReceiver end(log, "end");
  MessageTransmitterPipe relay;
  relay.AddReceiver(end);
  MessagePipeOut source;
  source.RegisterReceiver(*relay.ToMessageReceiver(), Token{});
  source.Send();
  ASSERT_EQ(end.m_Senders.size(), 1u);
  EXPECT_EQ(end.m_Senders[0], static_cast<const IMessageSender*>(&source));
  EXPECT_EQ(relay.GetMessagePipeType(), EMessagePipeType::Out);
  EXPECT_NE(relay.ToMessageSender(), nullptr);
}

class TestPump : public MessagePump {
 public:
  ~TestPump() override = default;
};

TEST(MessagePump, HandlesThenForwards) {
  DispatchLog::seen.clear();
  std::vector<std::string> log;
  LogReceiver after(log, "after");
  RttiMessageDispatcher d;
  d.AddHandler(PingData::ID(), &DispatchLog::OnPing);
  TestPump pump;
  pump.GetPipeIn().Setup(&d);
  pump.GetPipeOut().RegisterReceiver(after, Token{});
  MessagePipeOut source;
  source.RegisterReceiver(pump.GetPipeIn(), Token{});
  source.Send(PingData());
  EXPECT_EQ(DispatchLog::seen.size(), 1u);
  EXPECT_EQ(log.size(), 1u);
}

TEST(MessagePipe, SidesAndKinds) {
  MessagePipeOut out;
  impl::MessagePipeIn in;
  EXPECT_EQ(out.GetMessagePipeType(), EMessagePipeType::Out);
  EXPECT_EQ(out.ToMessageReceiver(), nullptr);
  EXPECT_EQ(in.GetMessagePipeType(), EMessagePipeType::In);
  EXPECT_EQ(in.ToMessageSender(), nullptr);
  EXPECT_NE(in.ToMessageReceiver(), nullptr);
}

TEST(MessagePipeSets, NamesResolveToTheOwnersPipes) {
  CoHierarchySync* owner = CoHierarchySync::Create(7);
  ASSERT_NE(owner, nullptr);
  const kvl::pstring out("m_PipeOnXformChanged");
  const kvl::pstring added("door_open");
  const StaticMessagePipeSet& declared = CoHierarchySync::GetSTTI()->GetMessagePipeSet();
  EXPECT_EQ(declared.GetMessagePipe(owner, out), &owner->m_PipeOnXformChanged);
  EXPECT_EQ(declared.GetMessagePipe(owner, added), nullptr);
  EXPECT_EQ(declared.GetMessagePipe(nullptr, out), nullptr);

  cbs::PrefabMessagePipeSet declarations;
  ASSERT_TRUE(declarations.LoadPipeOut(added.as_const()));
  EXPECT_TRUE(declarations.LoadPipeIn(added.as_const()));  // one pipe per name: still out only
  DynamicMessagePipeSet dynamic;
  dynamic.InitWithStaticSource(CoHierarchySync::GetSTTI());
  dynamic.InitWithDynamicSource(&declarations);
  declarations.CreateMessagePipes(&dynamic);
  EXPECT_EQ(dynamic.GetPipeInCount(), 0u);
  MessageTransmitterPipe* transmitter = dynamic.GetMessagePipeTransmitter(added);
  ASSERT_NE(transmitter, nullptr);
  EXPECT_EQ(dynamic.GetMessagePipe(owner, added), transmitter);
  EXPECT_EQ(dynamic.GetMessagePipe(owner, out), &owner->m_PipeOnXformChanged);
  EXPECT_EQ(dynamic.GetMessagePipeTransmitter(kvl::pstring("nothing")), nullptr);
  CoHierarchySync::GetSystemInstance().Release(owner->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
}

TEST(DynamicMessagePipeSet, NullSourceLeavesOnlyDeclaredPipes) {
  DynamicMessagePipeSet set;
  set.InitWithDynamicSource(nullptr);
  EXPECT_EQ(set.GetDynamicSource(), nullptr);
  const auto* fake = reinterpret_cast<const cbs::PrefabMessagePipeSet*>(&set);
  static_cast<IMessagePipeSet&>(set).InitWithDynamicSource(fake);
  EXPECT_EQ(set.GetDynamicSource(), fake);
}

// --- Owned receivers: delivery follows the owner's pool handle.

class EwPipeSystem final : public cbs::CSystemBase {
 public:
  EwPipeSystem() : CSystemBase(64) {}
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};

class EwPipeOwner final : public cbs::CComponentBase {
 public:
  explicit EwPipeOwner(cbs::CSystemBase& system) : m_System(system) {}
  cbs::CSystemBase& GetSystem() const override { return m_System; }
  CRTTIObject* GetMessagePipeTarget() override { return m_HasTarget ? this : nullptr; }
  cbs::CSystemBase& m_System;
  bool m_HasTarget = true;
};

TEST(MessagePipeOut, OwnedReceiverIsSkippedOnceItsOwnerDies) {
  cbs::ComponentsPool& pool = cbs::GetComponentsPool();
  EwPipeSystem system;
  pool.RegisterComponentSystem(system);
  cbs::detail::Handle handle{};
  void* slot = pool.AllocateComponent(1, system.GetSystemId(), handle);
  ASSERT_NE(slot, nullptr);
  auto* owner = ::new (slot) EwPipeOwner(system);
  owner->SetPoolHandle(handle);

  std::vector<std::string> log;
  LogReceiver r(log, "r");
  MessagePipeOut pipe;
  pipe.RegisterReceiver(cbs::CPointer<cbs::CBaseObject>(owner), r, Token{});
  pipe.Send();
  owner->m_HasTarget = false;  // an owner without pipe target is skipped too
  pipe.Send();
  pool.DeallocateComponent(handle);
  pipe.Send();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].substr(0, 6), "r:obj:");
  EXPECT_EQ(CountReceivers(pipe), 1);  // kept until unregistered
  pool.UnregisterComponentSystem(system);
}

}  // namespace
