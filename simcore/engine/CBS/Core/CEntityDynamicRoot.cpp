// What an entity asks of its level: the clock, the dynamic root it may move under, and the
// spawn registry that binds it to its spawner.
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CSystemBase.h"
#include "simcore/engine/CBS/Core/CSystemCallManager.h"
#include "simcore/engine/CBS/Core/SpawnRegistry.h"
#include "simcore/engine/CBS/Persistent/CStorage.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Levels/ILevel.h"

namespace cbs {

float CEntity::GetTime() const { return m_Level != nullptr ? m_Level->GetTime() : 0.f; }
float CEntity::GetTimeDelta() const { return m_Level != nullptr ? m_Level->GetTimeDelta() : 0.f; }
IPhysicsManager* CEntity::GetPhysicsManager() const { return m_Level != nullptr ? m_Level->GetBulletManager() : nullptr; }

void CEntity::MoveToDynamicRootCall(CComponentBase* entity) {
  if (CEntity* e = entity != nullptr ? entity->CastToEntity() : nullptr) e->MoveToDynamicRoot();
}

void CEntity::RegisterMoveToDynamicRoot() {
  const IGame* game = IGame::GetGame();
  if (game == nullptr || game->IsEditor()) return;
  const PrefabEntityComponent* element = GetPrefabEntityComponent();
  if (element == nullptr || !element->GetMoveToDynamicRoot()) return;
  GetSystem().GetSystemCallManager().AddCall(this, &CEntity::MoveToDynamicRootCall, Call::OnSync);
}

void CEntity::MoveToDynamicRoot() {
  // The call runs once: it cancels itself before anything else.
  GetSystem().GetSystemCallManager().RemoveCall(this, &CEntity::MoveToDynamicRootCall, Call::OnSync);
  {
    ps::CStorage& storage = ps::CStorage::GetInstance();
    storage.NotifyMoveToDynamicRoot(storage.FromEntity(CPointer<CEntity>(this)));
  }
  if (CEntity* parent = GetEntity()) parent->RemoveComponent(this, true);
  CEntity* root = m_Level != nullptr ? m_Level->GetDynamicRootEntity().Get() : nullptr;
  if (root == nullptr) return;
  // The root inside this entity's own subtree would make every tree walk endless: the entity
  // then stays without a parent, as with no root at all.
  if (!root->AddComponent(this, true)) {
    SC_LOG_ERROR("CEntity::MoveToDynamicRoot: the dynamic root is this entity or lies below it ({}); left unparented",
                 static_cast<const void*>(this));
    return;
  }
  const PrefabEntityComponent* element = GetPrefabEntityComponent();
  if (element != nullptr && element->GetMoveToDynamicRoot() && !element->GetAlwaysSpawned())
    SetPrefabComponent(nullptr);
  SetEntityFlags(FEntity::MOVED_TO_DYNAMIC_ROOT, true);
}

void CEntity::UnregisterFromSpawnRegistry(contracts::ApiUnregisterFromSpawnRegistry) {
  if (m_Spawner.Get() == nullptr || m_Level == nullptr) return;
  if (SpawnRegistry* registry = m_Level->GetSpawnRegistry())
    registry->ResolveAndRendBinding(m_Spawner, CPointer<CEntity>(this));
}

}  // namespace cbs
