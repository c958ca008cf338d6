#include "simcore/engine/Game/GameClientStacks.h"

bool CGameClientStacks::CanCreateClientStack() const {
  return !m_CurrentClient && !m_CurrentReplication && !m_CurrentMessenger;
}

bool CGameClientStacks::CreateClientStack(int connectionKind) {
  if (!CanCreateClientStack()) return false;
  SStack stack;
  stack.m_InitialData = std::make_unique<Replication::InitialData>();
  stack.m_Client = std::make_unique<Net::CLocalClient>(connectionKind);
  stack.m_Replication =
      std::make_unique<Net::Repl::CReplicatorsManager>(stack.m_Client.get(), stack.m_InitialData.get());
  stack.m_Messenger = std::make_unique<Net::Msg::CMessenger>(stack.m_Client.get());
  m_CurrentInitialData = stack.m_InitialData.get();
  m_CurrentClient = stack.m_Client.get();
  m_CurrentReplication = stack.m_Replication.get();
  m_CurrentMessenger = stack.m_Messenger.get();
  m_Stacks.push_back(std::move(stack));
  m_CurrentClient->StartNetworkThread();
  return true;
}

void CGameClientStacks::DestroyClientStack(Net::CLocalClient* client) {
  if (!client) return;
  if (client == m_CurrentClient) {
    m_CurrentInitialData = nullptr;
    m_CurrentClient = nullptr;
    m_CurrentReplication = nullptr;
    m_CurrentMessenger = nullptr;
  }
  m_Stacks.remove_if([client](const SStack& stack) { return stack.m_Client.get() == client; });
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
