#include "simcore/engine/Game/IGame.h"

#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"

// The game's script class: its native class is CGame, so the factory pairs every game
// class derived from it with a CGame.
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<IGame>, IGame, IGSObject::GetSTTI(), CLASS_ID_AUTO, false, false, true,
                           static_cast<EMem::TYPE>(93))

void IGame::RegisterSTTI(CRTTI* rtti) { rtti->SetNativeClass(CGame::GetSTTI()); }

void IGame::SetEngineObject(CGSObject* engine) {
  m_Game = dynamic_cast<CGame*>(engine);
  IGSObject::SetEngineObject(engine);
}

int IGame::Main() {
  if (!m_Game) return 0;
  m_Game->RunFrameStep();
  return m_Game->GetExitCode();
}

void IGame::ExitGame() {
  if (m_Game) m_Game->ExitGame();
}

void IGame::WaitForPipelineThreads() {
  if (m_Game) m_Game->WaitForPipelineThreads();
}

const char* IGame::GetGameDirectoryName() const { return m_Game ? m_Game->GetGameDirectoryName().c_str() : ""; }

std::uint32_t IGame::GetConstantTimeDeltaUs() const { return m_Game ? m_Game->GetConstantTimeDeltaUs() : 0; }

void IGame::CallOnFrameEnd(IGSObject* object, const CRTTIVoidMethod* method) {
  if (m_Game) m_Game->CallOnFrameEnd(object, method);
}

void IGame::RemoveFromFrameEnd(IGSObject* object, const CRTTIVoidMethod* method) {
  if (m_Game) m_Game->RemoveFromFrameEnd(object, method);
}

void IGame::RemoveFromFrameEnd(IGSObject* object) {
  if (m_Game) m_Game->RemoveFromFrameEnd(object);
}
