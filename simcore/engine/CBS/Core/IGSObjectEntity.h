#pragma once
// IGSObjectEntity: the entity interface that stands for a game object inside the entity that
// carries it (through the entity's game-object proxy). Least form: it remembers the object
// and the proxy system lists it while initialised.
#include "simcore/engine/CBS/Core/EntityInterface.h"

class IGSObject;
class CoIGSObjectProxySystem;

class IGSObjectEntity : public cbs::EntityInterface {
 public:
  IGSObjectEntity() = default;
  ~IGSObjectEntity() override = default;

  // Takes the object (null is allowed) and registers with `system`.
  void Initialize(IGSObject* object, CoIGSObjectProxySystem& system);
  // Unregisters from the system it registered with; nothing when not initialised.
  void Finalize();
  IGSObject* GetObject() const { return m_Object; }

 private:
  IGSObject* m_Object = nullptr;
  CoIGSObjectProxySystem* m_System = nullptr;
};
