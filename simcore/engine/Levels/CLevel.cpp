#include "simcore/engine/Levels/CLevel.h"

#include "platform/basekit/sys/FramesCounter.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/Physics/Bullet/CBulletManager.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS(CRTTI, CLevel, CGSObject, 0x1000, static_cast<EMem::TYPE>(93))

CLevel::FrameDataDummyNode CLevel::s_FrameDataDummyNode;
CLevel::RenderDataDummyNode CLevel::s_RenderDataDummyNode;

// The level declares no reflected fields of its own yet.
void CLevel::RegisterSTTI(CRTTI*) {}

void CLevel::SpawnRootEntities() {
  // Level files carry no entities yet, so there is nothing to spawn; the first sync still
  // runs so that components created while the level loaded finish their deferred work.
  const cbs::WorldIndex world = GetWorldIndex();
  if (world < 0) return;
  cbs::CComponentSystemManager::Get().CallRegularHandlersForAll(world, cbs::Call::OnSync);
}

IPhysicsManager* CLevel::GetBulletManager() const { return m_PhysicsManager; }

void CLevel::UpdateFrame() {
  cbs::CComponentSystemManager& systems = cbs::CComponentSystemManager::Get();
  const cbs::WorldIndex world = GetWorldIndex();
  const bool hasWorld = world >= 0 && world < 64;
  // Frame skipping counts the game's frames.
  const auto frame = static_cast<unsigned>(g_FramesCounter.load());
  if (m_EditorUpdate) {
    m_TimeHandlers.CallOnFrameEditor();
    if (hasWorld) systems.CallHandlers(world, cbs::Call::OnFrameEditor, frame);
    if (m_TimeDelta > 0.f) m_TimeHandlers.UpdateCallMethods(m_Time);
    m_TimeHandlers.CallOnPostUpdateEditor();
    if (hasWorld) systems.CallHandlers(world, cbs::Call::OnPostUpdateEditor, frame);
    return;
  }
  if (!m_Simulate) return;
  m_TimeHandlers.CallOnFrame();
  if (hasWorld) systems.CallHandlers(world, cbs::Call::OnFrame, frame);
  m_TimeHandlers.CallOnPreAnimUpdate();
  m_TimeHandlers.CallOnPostAnimatorUpdate();
  m_TimeHandlers.CallOnPostAnimUpdate();
  if (m_TimeDelta > 0.f)
    m_TimeHandlers.UpdateCallMethods(m_Time);
  else
    m_TimeHandlers.PurgeCallMethods();
  m_TimeHandlers.CallOnPostUpdate();
  if (hasWorld) systems.CallHandlers(world, cbs::Call::OnPostUpdate, frame);
}

void CLevel::PostUpdateFrame() {
  const cbs::WorldIndex world = GetWorldIndex();
  if (world < 0 || world >= 64) return;
  // Sync work reads and writes the logic copies, whatever thread ends the frame.
  const std::uint32_t saved = g_ThreadContextManager.GetThreadContext();
  g_ThreadContextManager.SetThreadContext(0);
  cbs::CComponentSystemManager::Get().CallHandlers(world, cbs::Call::OnSync,
                                                   static_cast<unsigned>(g_FramesCounter.load()));
  g_ThreadContextManager.SetThreadContext(saved);
}
