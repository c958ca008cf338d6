#pragma once
// The network client stacks the online layer asks the game for: each holds an initial-data
// record, a local client, a replication manager and a messenger. One stack is current at a
// time; the stacks are owned here, the current pointers are borrowed views of the newest.
#include <functional>
#include <list>
#include <memory>

#include "simcore/NetServices/NetClientStack.h"

class CGameClientStacks {
 public:
  // Told between the messenger and the replication manager (joins) or between the
  // replication manager and the messenger (leaves).
  using PeerFn = std::function<void(int peer)>;

  // True when no current local client, replication manager or messenger exists.
  bool CanCreateClientStack() const;
  // Creates a stack for the connection kind and starts its client's network thread. False
  // (nothing created) while a current stack exists.
  bool CreateClientStack(int connectionKind);
  // Destroys every stack of `client`; clears the current stack when it was that client's.
  // Nothing for a null or unknown client.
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

 private:
  struct SStack {
    std::unique_ptr<Replication::InitialData> m_InitialData;
    std::unique_ptr<Net::CLocalClient> m_Client;
    std::unique_ptr<Net::Repl::CReplicatorsManager> m_Replication;
    std::unique_ptr<Net::Msg::CMessenger> m_Messenger;
  };
  std::list<SStack> m_Stacks;
  Replication::InitialData* m_CurrentInitialData = nullptr;
  Net::CLocalClient* m_CurrentClient = nullptr;
  Net::Repl::CReplicatorsManager* m_CurrentReplication = nullptr;
  Net::Msg::CMessenger* m_CurrentMessenger = nullptr;
};
