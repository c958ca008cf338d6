#include "simcore/engine/Game/IGame.h"

#include <cstring>

#include "simcore/engine/CBS/Placer/CoLodByDistance.h"
#include "simcore/engine/Game/CCountersSystem.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/MountHelper.h"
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

void IGame::EnableFramePipelining(bool on) {
  if (m_Game) m_Game->EnableFramePipelining(on);
}

bool IGame::IsBackgroundRender() const { return m_Game && m_Game->IsBackgroundRender(); }

bool IGame::IsBackgroundRenderBlocked() const { return m_Game && m_Game->IsBackgroundRenderBlocked(); }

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

int IGame::Initialize(char* commandLine, int showCommand, HICON largeIcon, HICON smallIcon,
                      const Net::Services::Config& config, std::uint32_t unused1, std::uint32_t unused2,
                      IProgressIndicator* progress) {
  if (!m_Game) return 1;
  return m_Game->Initialize(commandLine, showCommand, largeIcon, smallIcon, config, unused1, unused2, progress);
}

bool IGame::SetProperty(const char* key, void* value) {
  if (!m_Game || !key) return false;
  if (std::strcmp(key, "MountHelper") == 0) {
    m_Game->SetMountHelper(static_cast<const Mount::IMountHelper*>(value));
    return true;
  }
  return false;
}

CLevel* IGame::LoadModule(const char* name, IGSObject* owner, IProgressIndicator* progress) {
  if (!m_Game) return nullptr;
  return m_Game->LoadGameModule(name, owner ? owner->ToCGSObject() : nullptr, progress);
}

SLoadModuleData* IGame::LoadModuleBegin(const char* name, IGSObject* owner, IProgressIndicator* progress) {
  if (!m_Game) return nullptr;
  return m_Game->LoadModuleBegin(name, owner ? owner->ToCGSObject() : nullptr, progress);
}

bool IGame::LoadModuleFinished(const SLoadModuleData* data) const { return CGame::LoadModuleFinished(data); }

CLevel* IGame::LoadModuleEnd(SLoadModuleData* data, bool wait) {
  return m_Game ? m_Game->LoadModuleEnd(data, wait) : nullptr;
}

const char* IGame::GetLocaleID() const { return m_Game ? m_Game->GetLocaleID() : ""; }
bool IGame::SetLocaleID(const char* id) { return m_Game && m_Game->SetLocaleID(id); }
bool IGame::SetSpeechID(const char* id, bool remount) { return m_Game && m_Game->SetSpeechID(id, remount); }
const char* IGame::GetRootDirectory() const { return m_Game ? m_Game->GetRootDirectory() : ""; }
const char* IGame::GetVoiceLocaleID() const { return GetLocaleID(); }
const char* const* IGame::GetCommandLineArgs() const { return m_Game ? m_Game->GetCommandLineArgs() : nullptr; }
int IGame::GetCommandLineArgsCount() const { return m_Game ? m_Game->GetCommandLineArgsCount() : 0; }
std::string IGame::GetPendingSpeechID() const { return m_Game ? m_Game->GetPendingSpeechID() : std::string(); }
const char* IGame::GetDefaultLocaleID() { return CGame::GetDefaultLocaleID(); }
std::string IGame::GetDefaultSpeechID(const char* id) { return CGame::GetDefaultSpeechID(id); }
const char* IGame::GetFallbackLocaleID() { return CGame::GetFallbackLocaleID(); }
const char* IGame::GetFallbackSpeechID() { return CGame::GetFallbackSpeechID(); }
const char* IGame::GetSystemLocaleID() { return CGame::GetSystemLocaleID(); }
bool IGame::AreVOLocaleMismatched() { return m_Game && m_Game->AreVOLocaleMismatched(); }
bool IGame::AttemptToRemountSpeechLocale() { return m_Game && m_Game->AttemptToRemountSpeechLocale(); }
void IGame::InstallVoiceoverChunkFirst(const char* id) {
  if (m_Game) m_Game->InstallVoiceoverChunkFirst(id);
}
void IGame::SetDefaultModuleStartTime(float seconds) {
  if (m_Game) m_Game->SetDefaultModuleStartTime(seconds);
}
void IGame::SetLoadingPercentage(float objectsWeight, float scriptWeight) {
  CGame::SetLoadingPercentage(objectsWeight, scriptWeight);
}
bool IGame::SetRootDirectory(const char* path) { return m_Game && m_Game->SetRootDirectory(path); }
bool IGame::GetIsPatchingEnabled() const { return m_Game && m_Game->GetIsPatchingEnabled(); }
bool IGame::LoadPack(const char* name, bool a, bool b) { return m_Game && m_Game->LoadRPack(name, a, b); }
void IGame::FreePack(const char* name) {
  if (m_Game) m_Game->FreeRPack(name);
}
bool IGame::IsAnyRPackLoaded() const { return m_Game && m_Game->IsAnyRPackLoaded(); }
std::int32_t IGame::KeepResources(std::int32_t mode) { return m_Game ? m_Game->KeepResources(mode) : 0; }
void IGame::LoadAnimAssets(const Anim::SAnimRuntimeOptions& options) {
  static_cast<void>(options);
  if (m_Game) m_Game->LoadAnimAssets();
}
void IGame::UnloadAnimAssets() {
  if (m_Game) m_Game->UnloadAnimAssets();
}
void IGame::KeepResourcesDefault() {
  if (m_Game) m_Game->KeepResourcesDefault();
}
ICountersSystem* IGame::GetCountersSystem() const { return m_Game ? m_Game->GetCountersSystem() : nullptr; }
float IGame::GetLodMultiplier() const { return CoLodByDistance::s_LodDistancesMultiplier; }
LLAI::ILocomotionManager* IGame::GetLocomotionManager() const {
  return m_Game ? m_Game->GetLocomotionManager() : nullptr;
}
bp::BehaviorPlaceManager* IGame::GetBehaviorPlaceManager() const {
  return m_Game ? m_Game->GetBehaviorPlaceManager() : nullptr;
}
MeshPropertiesManager* IGame::GetMeshPropertiesManager() const {
  return m_Game ? m_Game->GetMeshPropertiesManager() : nullptr;
}
void IGame::SetLodMultiplier(float x, bool apply) {
  if (m_Game) m_Game->SetLodMultiplier(x, apply);
}
void IGame::RenderGame() {
  if (m_Game) m_Game->RenderGame();
}
