#pragma once
// Least forms of the parts of one network client stack the game creates on the online
// layer's request: the local client, the replication manager and the messenger, with the
// initial-data record. They keep peer records only; no transport, thread or replication
// exists yet. The network, replication and messaging subsystems replace them.
#include <cstdint>
#include <map>

namespace Replication {
struct InitialData {};
}  // namespace Replication

namespace Net {

// The local client as the lobby sees it.
class ILobbyLocalClient {
 public:
  virtual ~ILobbyLocalClient() = default;
  virtual int GetConnectionKind() const = 0;
};

class CLocalClient : public ILobbyLocalClient {
 public:
  explicit CLocalClient(int connectionKind) : m_ConnectionKind(connectionKind) {}
  int GetConnectionKind() const override { return m_ConnectionKind; }
  // The client's network thread; nothing runs on it yet.
  void StartNetworkThread() { m_ThreadStarted = true; }
  // Stops the thread before the stack is torn down; safe to repeat.
  void Stop() { m_ThreadStarted = false; }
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
// The game as the replication manager tells it about targets (machines of the session).
class IGame {
 public:
  virtual ~IGame() = default;
  virtual void OnReplLocalIdChanged(std::uint16_t newId, std::uint16_t oldId) = 0;
  virtual void OnReplTargetJoined(std::uint16_t target, std::uint32_t netId) = 0;
  virtual void OnReplTargetLeft(std::uint16_t target, std::uint32_t netId) = 0;
};

class CReplicatorsManager : public CPeerRecords {
 public:
  CReplicatorsManager(CLocalClient* client, IGame* game, Replication::InitialData* initialData)
      : m_Client(client), m_Game(game), m_InitialData(initialData) {}
  CLocalClient* GetClient() const { return m_Client; }
  IGame* GetGame() const { return m_Game; }
  Replication::InitialData* GetInitialData() const { return m_InitialData; }

  // The replication defaults every manager starts from: the interval-change switch, the
  // switch that turns link verification off, and the four interval multipliers of every
  // replicator.
  struct SDefaults {
    bool m_IntervalChange = false;
    bool m_VerificationOff = false;
    float m_IntervalMultipliers[4] = {1.f, 1.f, 1.f, 1.f};
  };
  // The process's defaults; never fails.
  static SDefaults& GetDefaults() {
    static SDefaults s_Defaults;
    return s_Defaults;
  }
  // Puts the defaults back (the game start-up does, so a restarted game forgets debug
  // changes of the last one).
  static void ResetDefaults() { GetDefaults() = SDefaults(); }

 private:
  CLocalClient* m_Client;                    // borrowed: the stack owns both
  IGame* m_Game;                             // borrowed: the game outlives its stacks
  Replication::InitialData* m_InitialData;  // borrowed
};
}  // namespace Repl

namespace Msg {
// The game's message transport.
class IMsgClient {
 public:
  virtual ~IMsgClient() = default;
  // Sends `size` bytes to the machine with network id `target`.
  virtual void Send(std::uint32_t target, const void* bytes, std::uint32_t size) = 0;
};

class CMessenger : public CPeerRecords {
 public:
  CMessenger(CLocalClient* client, IMsgClient* transport) : m_Client(client), m_Transport(transport) {}
  CLocalClient* GetClient() const { return m_Client; }
  IMsgClient* GetTransport() const { return m_Transport; }

 private:
  CLocalClient* m_Client;     // borrowed: the stack owns it
  IMsgClient* m_Transport;    // borrowed: the game outlives its stacks
};
}  // namespace Msg

}  // namespace Net
