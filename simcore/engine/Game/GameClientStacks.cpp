#include "simcore/engine/Game/GameClientStacks.h"

#include "simcore/engine/Game/IGame.h"

CGameClientStacks::~CGameClientStacks() {
  for (SStack& stack : m_Stacks) TearDown(stack);
}

bool CGameClientStacks::CanCreateClientStack() const {
  return !m_CurrentClient && !m_CurrentReplication && !m_CurrentMessenger;
}

bool CGameClientStacks::CreateClientStack(int connectionKind) {
  if (!CanCreateClientStack()) return false;
  SStack stack;
  stack.m_InitialData = std::make_unique<Replication::InitialData>();
  stack.m_Client = std::make_unique<Net::CLocalClient>(connectionKind);
  stack.m_Replication =
      std::make_unique<Net::Repl::CReplicatorsManager>(stack.m_Client.get(), this, stack.m_InitialData.get());
  stack.m_Messenger = std::make_unique<Net::Msg::CMessenger>(stack.m_Client.get(), this);
  m_CurrentInitialData = stack.m_InitialData.get();
  m_CurrentClient = stack.m_Client.get();
  m_CurrentReplication = stack.m_Replication.get();
  m_CurrentMessenger = stack.m_Messenger.get();
  m_Stacks.push_back(std::move(stack));
  m_CurrentClient->StartNetworkThread();
  return true;
}

// The client's thread stops before anything it may still reach goes; the client goes last,
// after the parts that hold it.
void CGameClientStacks::TearDown(SStack& stack) {
  if (stack.m_Client) stack.m_Client->Stop();
  stack.m_InitialData.reset();
  stack.m_Messenger.reset();
  stack.m_Replication.reset();
  stack.m_Client.reset();
}

void CGameClientStacks::DestroyClientStack(Net::CLocalClient* client) {
  if (!client) return;
  if (client == m_CurrentClient) {
    m_CurrentInitialData = nullptr;
    m_CurrentClient = nullptr;
    m_CurrentReplication = nullptr;
    m_CurrentMessenger = nullptr;
  }
  for (auto it = m_Stacks.begin(); it != m_Stacks.end();) {
    if (it->m_Client.get() == client) {
      TearDown(*it);
      it = m_Stacks.erase(it);
    } else {
      ++it;
    }
  }
}

void CGameClientStacks::OnPeerJoined(int peer, const PeerFn& host) {
  if (m_CurrentMessenger) m_CurrentMessenger->MarkPeerConnected(peer);
  if (host) host(peer);
  if (m_CurrentReplication) m_CurrentReplication->MarkPeerConnected(peer);
}

void CGameClientStacks::OnPeerLeft(int peer, const PeerFn& host) {
  if (m_CurrentReplication) m_CurrentReplication->MarkPeerDisconnected(peer);
  if (host) host(peer);
  if (m_CurrentMessenger) m_CurrentMessenger->MarkPeerDisconnected(peer);
}

void CGameClientStacks::RemotePeerJoined(unsigned peer, const std::string& name) {
  OnPeerJoined(static_cast<int>(peer), [this, &name](int p) {
    if (m_Host) m_Host->OnRemotePeerJoined(static_cast<unsigned>(p), name);
  });
}

void CGameClientStacks::RemotePeerLeft(unsigned peer, EDisconnectReason::TYPE reason) {
  OnPeerLeft(static_cast<int>(peer), [this, reason](int p) {
    if (m_Host) m_Host->OnRemotePeerLeft(static_cast<unsigned>(p), reason);
  });
}

void CGameClientStacks::Disconnected(EDisconnectReason::TYPE reason) {
  if (m_Host) m_Host->OnLobbyDisconnected(reason);
}

void CGameClientStacks::ReleaseNetworkObjects(Net::ILobbyLocalClient* client) {
  // Only clients of this game's stacks are ours to destroy.
  for (const SStack& stack : m_Stacks) {
    if (stack.m_Client.get() == client) {
      DestroyClientStack(stack.m_Client.get());
      return;
    }
  }
}

void CGameClientStacks::GamePresenceOffline() {
  if (m_Host) m_Host->OnGamePresenceOffline();
}

void CGameClientStacks::OnReplLocalIdChanged(std::uint16_t newId, std::uint16_t oldId) {
  if (m_Host) m_Host->OnReplLocalIdChanged(newId, oldId);
}

void CGameClientStacks::OnReplTargetJoined(std::uint16_t target, std::uint32_t netId) {
  if (m_Host) m_Host->OnReplTargetJoined(target, netId);
}

void CGameClientStacks::OnReplTargetLeft(std::uint16_t target, std::uint32_t netId) {
  if (m_Host) m_Host->OnReplTargetLeft(target, netId);
}

void CGameClientStacks::Send(std::uint32_t target, const void* bytes, std::uint32_t size) {
  if (m_Host) m_Host->OnSendNetMessage(target, bytes, size);
}
