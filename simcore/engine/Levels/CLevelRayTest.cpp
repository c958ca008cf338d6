// The level's ray query.
#include "platform/basekit/math/vec.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Physics/Bullet/CBulletManager.h"
#include "simcore/engine/Physics/Bullet/SExtCollInfo.h"

int CLevel::RayTest(std::uint32_t flags, const vec3& from, const vec3& to, SExtCollInfo* info) const {
  if (info) {
    const IGame* game = IGame::GetGame();
    if (game && game->IsEditor()) info->m_ForEditor = true;
  }
  // Flag 0x2 would test the lofter geometry first; levels carry none yet.
  if ((flags & 0x5u) && m_PhysicsManager) return m_PhysicsManager->RayTest(flags, from, to, info) ? 1 : 0;
  return 0;
}
