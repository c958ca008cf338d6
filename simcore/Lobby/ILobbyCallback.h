#pragma once
// What the online layer asks of the game object: it reports session peers and the session's
// end, and asks for the network client stack (local client, replication manager, messenger)
// it connects to a session. Implemented by the game; the lobby holds it without owning it and
// calls it on the host's thread.
#include <string>

#include "simcore/Lobby/EDisconnectReason.h"

namespace Net {
class ILobbyLocalClient;
}  // namespace Net

namespace Lobby {

class ILobbyCallback {
 public:
  virtual ~ILobbyCallback() = default;
  // A peer joined the session.
  virtual void RemotePeerJoined(unsigned peer, const std::string& name) = 0;
  // A peer left the session.
  virtual void RemotePeerLeft(unsigned peer, EDisconnectReason::TYPE reason) = 0;
  // This side lost the session.
  virtual void Disconnected(EDisconnectReason::TYPE reason) = 0;
  // Destroys every client stack of `client`; nothing for a null or unknown client.
  virtual void ReleaseNetworkObjects(Net::ILobbyLocalClient* client) = 0;
  // True when no current client stack exists.
  virtual bool CanCreateNetworkObjects() const = 0;
  // Creates the client stack for a connection kind; false (nothing made) while one exists.
  virtual bool CreateNetworkObjects(int connectionKind) = 0;
  // The current stack's local client; null when none.
  virtual Net::ILobbyLocalClient* GetLocalClient() = 0;
  // The platform reports this player's game presence offline.
  virtual void GamePresenceOffline() = 0;
};

}  // namespace Lobby
