#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simcore/engine/Game/GameClientStacks.h"

namespace {

TEST(GameClientStacks, SecondCreateWhileOneExistsCreatesNothing) {
  CGameClientStacks stacks;
  ASSERT_TRUE(stacks.CreateClientStack(1));
  Net::CLocalClient* client = stacks.GetCurrentLocalClient();
  ASSERT_NE(client, nullptr);
  EXPECT_TRUE(client->IsNetworkThreadStarted());
  EXPECT_EQ(client->GetConnectionKind(), 1);
  EXPECT_FALSE(stacks.CanCreateClientStack());
  EXPECT_FALSE(stacks.CreateClientStack(2));
  EXPECT_EQ(stacks.GetStackCount(), 1u);
  EXPECT_EQ(stacks.GetCurrentLocalClient(), client);
}

TEST(GameClientStacks, DestroyingAnotherClientLeavesTheCurrentStack) {
  CGameClientStacks stacks;
  ASSERT_TRUE(stacks.CreateClientStack(1));
  Net::CLocalClient* first = stacks.GetCurrentLocalClient();
  stacks.DestroyClientStack(first);
  EXPECT_TRUE(stacks.CanCreateClientStack());
  EXPECT_EQ(stacks.GetStackCount(), 0u);

  ASSERT_TRUE(stacks.CreateClientStack(2));
  Net::CLocalClient* current = stacks.GetCurrentLocalClient();
  Net::CLocalClient stranger(3);
  stacks.DestroyClientStack(&stranger);
  stacks.DestroyClientStack(nullptr);
  EXPECT_EQ(stacks.GetCurrentLocalClient(), current);
  EXPECT_NE(stacks.GetCurrentMessenger(), nullptr);
  EXPECT_EQ(stacks.GetStackCount(), 1u);
}

TEST(GameClientStacks, PeerEventsReachThePartsInOrder) {
  CGameClientStacks stacks;
  ASSERT_TRUE(stacks.CreateClientStack(1));
  Net::Msg::CMessenger* messenger = stacks.GetCurrentMessenger();
  Net::Repl::CReplicatorsManager* replication = stacks.GetCurrentReplicatorsManager();
  std::vector<std::string> seen;
  stacks.OnPeerJoined(7, [&](int) {
    seen.push_back(std::string("join messenger=") + (messenger->IsPeerConnected(7) ? "1" : "0") +
                   " repl=" + (replication->HasPeer(7) ? "1" : "0"));
  });
  EXPECT_TRUE(replication->IsPeerConnected(7));
  stacks.OnPeerLeft(7, [&](int) {
    seen.push_back(std::string("left repl=") + (replication->IsPeerConnected(7) ? "1" : "0") +
                   " messenger=" + (messenger->IsPeerConnected(7) ? "1" : "0"));
  });
  EXPECT_FALSE(messenger->IsPeerConnected(7));
  const std::vector<std::string> want = {"join messenger=1 repl=0", "left repl=0 messenger=1"};
  EXPECT_EQ(seen, want);

  // Without a stack only the host hears of peers.
  CGameClientStacks empty;
  int told = 0;
  empty.OnPeerJoined(1, [&](int) { ++told; });
  empty.OnPeerLeft(1, [&](int) { ++told; });
  EXPECT_EQ(told, 2);
}

}  // namespace
