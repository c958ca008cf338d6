#include <gtest/gtest.h>

#include <vector>

#include "simcore/engine/Rtti/PrefabInterfacePipe.h"
#include "simcore/engine/Rtti/PrefabInterfaceProperty.h"

namespace {

using namespace cbs;

// A transmitter pipe that records what reaches it.
class RecordingPipe : public msg::MessageTransmitterPipe {
 public:
  struct Seen {
    const msg::IMessageSender* sender;
    msg::MessageId id;
  };
  mutable std::vector<Seen> seen;

 protected:
  void Transmit(const msg::Message& message) const override {
    seen.push_back({message.GetHeader().GetSender(), message.GetData() ? message.GetData()->GetId() : 0});
  }
};

struct PingData : msg::MessageData {
  msg::MessageId GetId() const override { return 42; }
};

// Exposes the protected pointer for checks.
struct InspectablePipeIn : pi::MessagePipeIn {
  using pi::MessagePipeIn::GetPointer;
};

TEST(PrefabInterfaceTest, UnboundPipeSendsNothing) {
  InspectablePipeIn pipe;
  EXPECT_EQ(pipe.GetPointer(), nullptr);
  PingData data;
  pipe.Send(data);
  pipe.Send(msg::Message(msg::MessageHeader(nullptr), &data));
  pi::SignalPipeIn signal;
  signal.Send();
}

TEST(PrefabInterfaceTest, SignalPipeDeliversOneSignalNamingTheSender) {
  RecordingPipe transmitter;
  pi::SignalPipeIn signal;
  signal.SetPointer(&transmitter);
  signal.Send();
  signal.Send();
  ASSERT_EQ(transmitter.seen.size(), 2u);
  for (const RecordingPipe::Seen& s : transmitter.seen) {
    EXPECT_EQ(s.sender, &transmitter.GetSender());
    EXPECT_EQ(s.id, msg::MessageDataSignal::s_ID);
  }
}

TEST(PrefabInterfaceTest, MessageIsPassedUnchanged) {
  RecordingPipe transmitter;
  pi::MessagePipeIn pipe;
  pipe.SetPointer(&transmitter);
  PingData data;
  pipe.Send(msg::Message(msg::MessageHeader(nullptr), &data));
  pipe.Send(data);
  ASSERT_EQ(transmitter.seen.size(), 2u);
  EXPECT_EQ(transmitter.seen[0].sender, nullptr);
  EXPECT_EQ(transmitter.seen[0].id, 42u);
  EXPECT_EQ(transmitter.seen[1].sender, &transmitter.GetSender());
}

TEST(PrefabInterfaceTest, CopiesSendThroughTheSamePipe) {
  struct Interface {
    pi::SignalPipeIn onStart;
    pi::PropertyOut<int> value;
  };
  RecordingPipe transmitter;
  prop::PropertyOut<int> property(3);
  Interface original;
  original.onStart.SetPointer(&transmitter);
  original.value.SetPointer(&property);
  const Interface copy = original;
  copy.onStart.Send();
  EXPECT_EQ(transmitter.seen.size(), 1u);
  EXPECT_EQ(copy.value.GetPointer(), &property);
  EXPECT_EQ(pi::PropertyIn<int>().GetPointer(), nullptr);
}

TEST(PrefabInterfaceTest, SignalIdIsTheHashOfItsLowerCasedName) {
  EXPECT_EQ(msg::MessageDataSignal::s_ID, msg::HashMessageName("CBS::MSG::MESSAGEDATASIGNAL"));
  EXPECT_EQ(msg::HashMessageName(""), 0xcbf29ce484222325ull);
}

}  // namespace
