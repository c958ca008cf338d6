#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "simcore/engine/CBS/Messages/MessageData.h"
#include "simcore/engine/CBS/Messages/MessageDataSignal.h"
#include "simcore/engine/CBS/Messages/MessageDataXform.h"
#include "simcore/engine/CBS/Messages/MessagePipe.h"
#include "simcore/engine/CBS/Messages/RttiMessageDispatcher.h"
#include "simcore/engine/CBS/Messages/SingleMessagePipe.h"

namespace {

using namespace cbs::msg;
using Token = cbs::contracts::ApiModifyMessagePipeReceivers;

// Worked out here byte by byte, not through the engine's own hash helper.
std::uint64_t XformTestFnv1a64Lower(const std::string& text) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (char c : text) {
    h ^= static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
    h *= 0x100000001b3ull;
  }
  return h;
}

struct XformTestOther : MessageData {
  static constexpr MessageId ID() { return HashMessageName("XformTestOther"); }
  MessageId GetId() const override { return ID(); }
};

struct XformTestReceiver : IMessageReceiver {
  void OnReceive(CRTTIObject*, const Message& message) override {
    m_Ids.push_back(message.GetData() ? message.GetData()->GetId() : 0);
  }
  std::vector<MessageId> m_Ids;
};

TEST(XformMessage, IdIsTheFnv1aOfTheLowerCaseClassName) {
  EXPECT_EQ(MessageDataXform::ID(), XformTestFnv1a64Lower("MessageDataXform"));
  EXPECT_EQ(MessageDataXform::ID(), XformTestFnv1a64Lower("messagedataxform"));
  EXPECT_EQ(MessageDataXform().GetId(), MessageDataXform::ID());
  EXPECT_NE(MessageDataXform::ID(), MessageData::ID());
}

TEST(XformMessage, SinglePipeOutPassesOnlyTransforms) {
  XformTestReceiver receiver;
  SingleMessagePipeOut<MessageDataXform> pipe;
  pipe.RegisterReceiver(receiver, Token{});
  pipe.Send(XformTestOther());
  pipe.Send(MessageDataSignal());
  pipe.Send();  // no payload at all
  EXPECT_TRUE(receiver.m_Ids.empty());
  pipe.Send(MessageDataXform());
  EXPECT_EQ(receiver.m_Ids, std::vector<MessageId>{MessageDataXform::ID()});
}

std::vector<MessageId> g_XformTestHandled;
void XformTestHandle(CRTTIObject*, const void* message) {
  g_XformTestHandled.push_back(static_cast<const Message*>(message)->GetData()->GetId());
}

TEST(XformMessage, SinglePipeInDropsOtherIdsBeforeTheSignalFallback) {
  g_XformTestHandled.clear();
  RttiMessageDispatcher dispatcher;
  dispatcher.AddHandler(MessageDataXform::ID(), &XformTestHandle);
  dispatcher.AddHandler(MessageDataSignal::ID(), &XformTestHandle);
  impl::SingleMessagePipeIn<MessageDataXform> in;
  in.Setup(&dispatcher);
  MessagePipeOut out;
  out.RegisterReceiver(in, Token{});
  out.Send(XformTestOther());  // a plain incoming pipe would hand this to the signal handler
  out.Send(MessageDataSignal());
  EXPECT_TRUE(g_XformTestHandled.empty());
  out.Send(MessageDataXform());
  EXPECT_EQ(g_XformTestHandled, std::vector<MessageId>{MessageDataXform::ID()});
}

}  // namespace
