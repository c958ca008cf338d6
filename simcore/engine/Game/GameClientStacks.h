#pragma once
// The network client stacks the online layer asks the game for: each holds an initial-data
// record, a local client, a replication manager and a messenger. One stack is current at a
// time; the stacks are owned here, the current pointers are borrowed views of the newest.
//
// This is the game's side of the lobby (Lobby::ILobbyCallback) and of the stacks' replication
// and message interfaces: what a peer, target or message means to the game is the host game's
// (IGame's overridable notifications), reached through SetHostGame.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>

#include "simcore/Lobby/ILobbyCallback.h"
#include "simcore/NetServices/NetClientStack.h"

class IGame;

class CGameClientStacks : public Lobby::ILobbyCallback, public Net::Repl::IGame, public Net::Msg::IMsgClient {
 public:
  // Told between the messenger and the replication manager (joins) or between the
  // replication manager and the messenger (leaves).
  using PeerFn = std::function<void(int peer)>;

  CGameClientStacks() = default;
  ~CGameClientStacks() override;
  CGameClientStacks(const CGameClientStacks&) = delete;
  CGameClientStacks& operator=(const CGameClientStacks&) = delete;

  // The host game the notifications go to (borrowed; null: nobody is told).
  void SetHostGame(::IGame* host) { m_Host = host; }

  // True when no current local client, replication manager or messenger exists.
  bool CanCreateClientStack() const;
  // Creates a stack for the connection kind and starts its client's network thread. False
  // (nothing created) while a current stack exists.
  bool CreateClientStack(int connectionKind);
  // Destroys every stack of `client` (its client stopped first, then the initial data, the
  // messenger, the replication manager and the client); clears the current stack when it was
  // that client's. Nothing for a null or unknown client.
  void DestroyClientStack(Net::CLocalClient* client);
  // Null when there is no current stack.
  Net::CLocalClient* GetCurrentLocalClient() const { return m_CurrentClient; }
  Net::Repl::CReplicatorsManager* GetCurrentReplicatorsManager() const { return m_CurrentReplication; }
  Net::Msg::CMessenger* GetCurrentMessenger() const { return m_CurrentMessenger; }
  std::size_t GetStackCount() const { return m_Stacks.size(); }

  // A peer joined: the messenger marks it connected, then `host`, then the replication
  // manager. Parts missing without a current stack are skipped.
  void OnPeerJoined(int peer, const PeerFn& host);
  // A peer left: the replication manager first, then `host`, then the messenger.
  void OnPeerLeft(int peer, const PeerFn& host);

  // --- Lobby::ILobbyCallback
  void RemotePeerJoined(unsigned peer, const std::string& name) override;
  void RemotePeerLeft(unsigned peer, EDisconnectReason::TYPE reason) override;
  void Disconnected(EDisconnectReason::TYPE reason) override;
  void ReleaseNetworkObjects(Net::ILobbyLocalClient* client) override;
  bool CanCreateNetworkObjects() const override { return CanCreateClientStack(); }
  bool CreateNetworkObjects(int connectionKind) override { return CreateClientStack(connectionKind); }
  Net::ILobbyLocalClient* GetLocalClient() override { return m_CurrentClient; }
  void GamePresenceOffline() override;

  // --- Net::Repl::IGame and Net::Msg::IMsgClient: forwarded to the host game
  void OnReplLocalIdChanged(std::uint16_t newId, std::uint16_t oldId) override;
  void OnReplTargetJoined(std::uint16_t target, std::uint32_t netId) override;
  void OnReplTargetLeft(std::uint16_t target, std::uint32_t netId) override;
  void Send(std::uint32_t target, const void* bytes, std::uint32_t size) override;

 private:
  struct SStack {
    std::unique_ptr<Replication::InitialData> m_InitialData;
    std::unique_ptr<Net::CLocalClient> m_Client;
    std::unique_ptr<Net::Repl::CReplicatorsManager> m_Replication;
    std::unique_ptr<Net::Msg::CMessenger> m_Messenger;
  };
  static void TearDown(SStack& stack);

  ::IGame* m_Host = nullptr;
  std::list<SStack> m_Stacks;
  Replication::InitialData* m_CurrentInitialData = nullptr;
  Net::CLocalClient* m_CurrentClient = nullptr;
  Net::Repl::CReplicatorsManager* m_CurrentReplication = nullptr;
  Net::Msg::CMessenger* m_CurrentMessenger = nullptr;
};
