#pragma once
// Why a session connection ended or was refused; 0 means none (joinable, connected).
namespace EDisconnectReason {
enum TYPE : int {
  None = 0,
  LobbyDropOut = 17,
  LobbyQuit = 18,
  LobbyAlreadyConnecting = 20,
  NetNetworkError = 26,
  GameDestroying = 38,
  ProfileOffline = 40,
};
}  // namespace EDisconnectReason
