#pragma once
// Least forms of the parts of one network client stack the game creates on the online
// layer's request: the local client, the replication manager and the messenger, with the
// initial-data record. They keep peer records only; no transport, thread or replication
// exists yet. The network, replication and messaging subsystems replace them.
#include <map>

namespace Replication {
struct InitialData {};
}  // namespace Replication

namespace Net {

class CLocalClient {
 public:
  explicit CLocalClient(int connectionKind) : m_ConnectionKind(connectionKind) {}
  int GetConnectionKind() const { return m_ConnectionKind; }
  // The client's network thread; nothing runs on it yet.
  void StartNetworkThread() { m_ThreadStarted = true; }
  bool IsNetworkThreadStarted() const { return m_ThreadStarted; }

 private:
  int m_ConnectionKind = 0;
  bool m_ThreadStarted = false;
};

// Connected/disconnected records of peers, created on first mention.
class CPeerRecords {
 public:
  void MarkPeerConnected(int peer) { m_Peers[peer] = true; }
  // A peer never seen gets no record.
  void MarkPeerDisconnected(int peer) {
    auto it = m_Peers.find(peer);
    if (it != m_Peers.end()) it->second = false;
  }
  // False for a disconnected or unknown peer.
  bool IsPeerConnected(int peer) const {
    auto it = m_Peers.find(peer);
    return it != m_Peers.end() && it->second;
  }
  bool HasPeer(int peer) const { return m_Peers.count(peer) != 0; }

 private:
  std::map<int, bool> m_Peers;
};

namespace Repl {
class CReplicatorsManager : public CPeerRecords {
 public:
  CReplicatorsManager(CLocalClient* client, Replication::InitialData* initialData)
      : m_Client(client), m_InitialData(initialData) {}
  CLocalClient* GetClient() const { return m_Client; }
  Replication::InitialData* GetInitialData() const { return m_InitialData; }

 private:
  CLocalClient* m_Client;                    // borrowed: the stack owns both
  Replication::InitialData* m_InitialData;  // borrowed
};
}  // namespace Repl

namespace Msg {
class CMessenger : public CPeerRecords {
 public:
  explicit CMessenger(CLocalClient* client) : m_Client(client) {}
  CLocalClient* GetClient() const { return m_Client; }

 private:
  CLocalClient* m_Client;  // borrowed: the stack owns it
};
}  // namespace Msg

}  // namespace Net
