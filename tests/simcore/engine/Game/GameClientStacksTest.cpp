#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "simcore/engine/Game/GameClientStacks.h"
#include "simcore/engine/Game/IGame.h"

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

namespace {

// A host game that writes down what the game tells it, with the stack's state at that moment.
class LobbyRecordingHost : public IGame {
 public:
  explicit LobbyRecordingHost(CGameClientStacks* stacks) : m_Stacks(stacks) {}
  void OnRemotePeerJoined(unsigned peer, const std::string& name) override {
    m_Seen.push_back("joined " + std::to_string(peer) + " " + name + State(peer));
  }
  void OnRemotePeerLeft(unsigned peer, int reason) override {
    m_Seen.push_back("left " + std::to_string(peer) + " reason " + std::to_string(reason) + State(peer));
  }
  void OnLobbyDisconnected(int reason) override { m_Seen.push_back("disconnected " + std::to_string(reason)); }
  void OnGamePresenceOffline() override { m_Seen.push_back("offline"); }
  void OnReplLocalIdChanged(std::uint16_t newId, std::uint16_t oldId) override {
    m_Seen.push_back("local id " + std::to_string(oldId) + "->" + std::to_string(newId));
  }
  void OnReplTargetJoined(std::uint16_t target, std::uint32_t netId) override {
    m_Seen.push_back("target joined " + std::to_string(target) + "/" + std::to_string(netId));
  }
  void OnReplTargetLeft(std::uint16_t target, std::uint32_t netId) override {
    m_Seen.push_back("target left " + std::to_string(target) + "/" + std::to_string(netId));
  }
  void OnSendNetMessage(std::uint32_t target, const void* bytes, std::uint32_t size) override {
    m_Seen.push_back("send " + std::to_string(target) + " " + std::string(static_cast<const char*>(bytes), size));
  }
  std::string State(unsigned peer) const {
    Net::Msg::CMessenger* messenger = m_Stacks->GetCurrentMessenger();
    Net::Repl::CReplicatorsManager* replication = m_Stacks->GetCurrentReplicatorsManager();
    if (!messenger) return " (no stack)";
    return std::string(" msg=") + (messenger->IsPeerConnected(static_cast<int>(peer)) ? "1" : "0") +
           " repl=" + (replication->IsPeerConnected(static_cast<int>(peer)) ? "1" : "0");
  }
  CGameClientStacks* m_Stacks;
  std::vector<std::string> m_Seen;
};

TEST(GameLobbyCallback, PeersAndSessionEventsReachTheHostInOrder) {
  CGameClientStacks stacks;
  LobbyRecordingHost host(&stacks);
  stacks.SetHostGame(&host);
  Lobby::ILobbyCallback& lobby = stacks;
  lobby.RemotePeerJoined(3, "before");  // no stack yet: only the host hears of it
  ASSERT_TRUE(lobby.CanCreateNetworkObjects());
  ASSERT_TRUE(lobby.CreateNetworkObjects(2));
  EXPECT_FALSE(lobby.CanCreateNetworkObjects());
  EXPECT_FALSE(lobby.CreateNetworkObjects(2));
  ASSERT_NE(lobby.GetLocalClient(), nullptr);
  EXPECT_EQ(lobby.GetLocalClient()->GetConnectionKind(), 2);
  lobby.RemotePeerJoined(7, "ann");
  lobby.RemotePeerLeft(7, EDisconnectReason::LobbyQuit);
  lobby.Disconnected(EDisconnectReason::NetNetworkError);
  lobby.GamePresenceOffline();

  // The stack's parts reach the game through their interfaces.
  Net::Repl::IGame* replGame = stacks.GetCurrentReplicatorsManager()->GetGame();
  Net::Msg::IMsgClient* transport = stacks.GetCurrentMessenger()->GetTransport();
  ASSERT_NE(replGame, nullptr);
  ASSERT_NE(transport, nullptr);
  replGame->OnReplLocalIdChanged(2, 0);
  replGame->OnReplTargetJoined(1, 70);
  replGame->OnReplTargetLeft(1, 70);
  transport->Send(70, "hi", 2);

  const std::vector<std::string> want = {
      "joined 3 before (no stack)",
      "joined 7 ann msg=1 repl=0",       // messenger first, replication after the host
      "left 7 reason 18 msg=1 repl=0",   // replication first, messenger after the host
      "disconnected 26",
      "offline",
      "local id 0->2",
      "target joined 1/70",
      "target left 1/70",
      "send 70 hi",
  };
  EXPECT_EQ(host.m_Seen, want);
}

TEST(GameLobbyCallback, ReleaseTearsDownOnlyThisGamesClient) {
  CGameClientStacks stacks;
  Lobby::ILobbyCallback& lobby = stacks;
  ASSERT_TRUE(lobby.CreateNetworkObjects(1));
  Net::ILobbyLocalClient* client = lobby.GetLocalClient();
  Net::CLocalClient stranger(1);
  lobby.ReleaseNetworkObjects(&stranger);
  lobby.ReleaseNetworkObjects(nullptr);
  EXPECT_EQ(lobby.GetLocalClient(), client);
  EXPECT_EQ(stacks.GetStackCount(), 1u);
  lobby.ReleaseNetworkObjects(client);
  EXPECT_EQ(lobby.GetLocalClient(), nullptr);
  EXPECT_EQ(stacks.GetStackCount(), 0u);
  EXPECT_TRUE(lobby.CanCreateNetworkObjects());
  // Without a host nothing is told and nothing breaks.
  lobby.Disconnected(EDisconnectReason::LobbyDropOut);
  lobby.GamePresenceOffline();
}

}  // namespace
