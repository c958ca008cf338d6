#include "simcore/engine/GameScript/IGSObject.h"

#include <fmt/format.h>

#include <cmath>

#include "simcore/engine/CBS/Core/CoIGSObjectProxy.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/ctrlobj/CControlObject.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/math/vec.h"
#include "simcore/engine/GpuFx/IGpuFx_Manager.h"
#include "simcore/engine/Audio/HighLevel/ICoAudioEventControl.h"
#include "simcore/engine/Physics/Bullet/SCollision.h"

// The script half of plain game objects: a script class without base whose native class is
// the engine half, so the factory builds a CGSObject for it.
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<IGSObject>, IGSObject, nullptr, 0x10001, false, false, true,
                           static_cast<EMem::TYPE>(93))

namespace {
constexpr int kControlObjectEngineKind = 0x4000;
}  // namespace

void IGSObject::RegisterSTTI(CRTTI* rtti) {
  rtti->SetNativeClass(CGSObject::GetSTTI());
  rtti->SetClassFlags(CLASS_FLAG_DEFAULT_OBJECT);
  rtti->SetPrefabTemplate(kvl::pstring("IGSObject.template_prefab"));
}

CRTTIObject* IGSObject::GetEngineRTTIObject() { return m_EngineObject; }
const CRTTIObject* IGSObject::GetEngineRTTIObject() const { return m_EngineObject; }

std::string IGSObject::toString() const {
  return fmt::format("{:s}@0x{:x}", GetClassNameA(), reinterpret_cast<std::uintptr_t>(this));
}

void IGSObject::SetSerializable(bool serializable) {
  if (m_EngineObject) m_EngineObject->SetSerializable(serializable);
}

bool IGSObject::ISharedObject_IsValid() const { return !(m_EngineObject && m_EngineObject->IsDestroyed()); }

float IGSObject::GetTime() const {
  CLevel* level = GetEngineLevel();
  return level ? level->GetTime() : 0.f;
}

float IGSObject::GetLastTime() const {
  CLevel* level = GetEngineLevel();
  return level ? level->GetLastTime() : 0.f;
}

float IGSObject::GetTimeDelta() const {
  CLevel* level = GetEngineLevel();
  return level ? level->GetTimeDelta() : 0.f;
}

std::string IGSObject::GetName() const { return m_EngineObject ? m_EngineObject->GetName() : std::string(); }

void IGSObject::SetName(const char* name) {
  if (m_EngineObject) m_EngineObject->SetName(name);
}

float IGSObject::GetTimeDeltaMiliseconds() const {
  CLevel* level = GetEngineLevel();
  return level ? level->GetTimeDelta() * 1000.f : 0.f;
}

const char* IGSObject::GetNameCStr() const { return m_EngineObject ? m_EngineObject->GetName().c_str() : ""; }

bool IGSObject::IsLevelShutdown() const {
  CLevel* level = GetEngineLevel();
  return level && g_pFactoryBind && g_pFactoryBind->GetLevelBeingCleared() == level;
}

IGSObject* IGSObject::GetNext() const {
  CGSObject* next = m_EngineObject ? m_EngineObject->GetNextObject() : nullptr;
  return next ? next->ToIGSObject() : nullptr;
}

IGSObject* IGSObject::FindObjectByID(int id) const {
  CLevel* level = GetEngineLevel();
  return level && g_pIFactory ? g_pIFactory->FindObjectByID(level, id) : nullptr;
}

void IGSObject::AcquireObjectModule(IGSObject* other) {
  CLevel* level = GetEngineLevel();
  CGSObject* engine = other ? other->m_EngineObject : nullptr;
  if (!level || !engine) return;
  engine->SetLevel(level, false);
  engine->SetID(level->TakeModuleId());
  if (engine->FromEngineClass(kControlObjectEngineKind)) static_cast<CControlObject*>(engine)->SetLastUpdateNow();
}

std::string IGSObject::GetNameAndClass() const { return "<" + GetName() + ":" + GetClassNameA() + ">"; }

int IGSObject::GetID() const { return m_EngineObject ? m_EngineObject->GetID() : 0; }

const CRTTI* IGSObject::GetAdaptedClass() const { return IGSObject::GetSTTI(); }

IGSObject* IGSObject::GetPrivateOwner() const {
  CGSObject* owner = m_EngineObject ? m_EngineObject->GetPrivateOwner() : nullptr;
  return owner ? owner->ToIGSObject() : nullptr;
}

bool IGSObject::IsPrivate() const { return m_EngineObject && m_EngineObject->IsPrivate(); }

void IGSObject::MakePrivate(IGSObject* owner) {
  if (m_EngineObject) m_EngineObject->MakePrivate(owner ? owner->m_EngineObject : nullptr);
}

void IGSObject::MakePublic() {
  if (m_EngineObject) m_EngineObject->MakePublic();
}

bool IGSObject::IsOwnerOf(const IGSObject* other) const {
  return m_EngineObject && other && m_EngineObject->IsOwnerOf(other->m_EngineObject);
}

IGSObject* IGSObject::FindIndirectPrivateOwner() const {
  if (!m_EngineObject) return const_cast<IGSObject*>(this);
  CGSObject* last = m_EngineObject->FindIndirectPrivateOwner();
  IGSObject* script = last ? last->ToIGSObject() : nullptr;
  return script ? script : const_cast<IGSObject*>(this);
}

CLevel* IGSObject::GetEngineLevel() const { return m_EngineObject ? m_EngineObject->GetLevel() : nullptr; }

std::uint64_t IGSObject::GetGSOFlags() const { return m_EngineObject ? m_EngineObject->GetGSOFlags() : 0; }

void IGSObject::SetGSOFlags(std::uint64_t mask) {
  if (m_EngineObject) m_EngineObject->SetGSOFlags(mask);
}

void IGSObject::ClearGSOFlags(std::uint64_t mask) {
  if (m_EngineObject) m_EngineObject->ClearGSOFlags(mask);
}

bool IGSObject::IsActiveOnModule() const { return m_EngineObject && m_EngineObject->ActiveOnLevel(); }

void IGSObject::InitObject(IGSObject* creator) {
  if (m_EngineObject) m_EngineObject->InitObject(creator ? creator->m_EngineObject : nullptr);
}

void IGSObject::PreDestroy() {
  if (m_IGSOFlags & igso::kPreDestroyDone) return;
  OnPreDestroy();
  m_IGSOFlags |= igso::kPreDestroyDone;
}

void IGSObject::DeleteThis() {
  if (m_EngineObject) m_EngineObject->DeleteThis();
}

void IGSObject::ActivateOnModule() {
  // A carried object follows its component's activity: the component decides (and calls
  // back ActivateOnModuleInternal when it switches on).
  if (m_ProxyComponent) {
    m_ProxyComponent->OnActivateGSObject();
    return;
  }
  if (m_EngineObject && !m_EngineObject->ActiveOnLevel()) ActivateOnModuleInternal();
}

void IGSObject::DeactivateOnModule() {
  if (m_ProxyComponent) {
    m_ProxyComponent->OnDeactivateGSObject();
    return;
  }
  if (m_EngineObject && m_EngineObject->ActiveOnLevel()) DeactivateOnModuleInternal();
}

void IGSObject::OnActivateOnModule() {
  if (m_ProxyComponent && m_ProxyComponent->IsActive()) m_ProxyComponent->OnActivateGSObject();
}

void IGSObject::ActivateOnModuleInternal() {
  CLevel* level = GetEngineLevel();
  if (!level || m_EngineObject->ActiveOnLevel()) return;
  // Control-object kinds join the level's grid once it exists; plain objects join the
  // level's list of active objects.
  level->AddActiveObject(m_EngineObject);
  if (m_IGSOFlags & igso::kPriorityMask) {
    std::uint64_t mask = m_IGSOFlags & igso::kPriorityMask;
    if (m_IGSOFlags & igso::kFramePriorityMask) mask |= igso::kOnFrame;
    if (m_IGSOFlags & igso::kPostUpdatePriorityMask) mask |= igso::kOnPostUpdate;
    level->GetTimeHandlerManager().RegisterHandlers(this, mask);
  }
  OnActivateOnModule();
}

void IGSObject::DeactivateOnModuleInternal() {
  CLevel* level = GetEngineLevel();
  if (!level) return;
  level->GetTimeHandlerManager().UnregisterHandlers(this, m_IGSOFlags);
  OnDeactivateOnModule();
  level->GetTimeHandlerManager().RemoveAnimUpdateObject(m_EngineObject, gso::kInAnimUpdateList);
  level->RemoveActiveObject(m_EngineObject);
}

std::uint64_t IGSObject::FramePriorityValue(int priority) {
  switch (priority) {
    case 2: return 2;
    case 3: return 3;
    case 4: return 5;
    case 5: return 6;
    default: return 1;
  }
}

std::uint64_t IGSObject::PostUpdatePriorityValue(int priority) {
  switch (priority) {
    case 2: return 2;
    case 3: return 3;
    case 4: return 4;
    case 5: return 5;
    default: return 1;
  }
}

void IGSObject::RegisterHandlerMask(std::uint64_t mask) {
  if (CLevel* level = GetEngineLevel()) level->GetTimeHandlerManager().RegisterHandlers(this, mask);
}

void IGSObject::UnregisterHandlerMask(std::uint64_t mask) {
  if (CLevel* level = GetEngineLevel()) level->GetTimeHandlerManager().UnregisterHandlers(this, mask);
}

void IGSObject::EnableOnFrameHandler(int priority, bool activeOnly) {
  if (!GetEngineLevel()) return;
  m_IGSOFlags &= ~igso::kFramePriorityMask;
  const std::uint64_t bits = FramePriorityValue(priority) << igso::kFramePriorityShift;
  if (activeOnly) {
    m_IGSOFlags |= bits;
    if (!IsActiveOnModule()) return;
  }
  RegisterHandlerMask(bits | igso::kOnFrame);
}

void IGSObject::EnableOnPostUpdateHandler(int priority, bool activeOnly) {
  if (!GetEngineLevel()) return;
  m_IGSOFlags &= ~igso::kPostUpdatePriorityMask;
  const std::uint64_t bits = PostUpdatePriorityValue(priority) << igso::kPostUpdatePriorityShift;
  if (activeOnly) {
    m_IGSOFlags |= bits;
    if (!IsActiveOnModule()) return;
  }
  RegisterHandlerMask(bits | igso::kOnPostUpdate);
}

void IGSObject::EnableOnFrameEditorHandler() { RegisterHandlerMask(igso::kOnFrameEditor); }
void IGSObject::EnableOnPreAnimUpdateHandler() { RegisterHandlerMask(igso::kOnPreAnimUpdate); }
void IGSObject::EnableOnPostAnimatorUpdateHandler() { RegisterHandlerMask(igso::kOnPostAnimatorUpdate); }
void IGSObject::EnableOnPostAnimUpdateHandler() { RegisterHandlerMask(igso::kOnPostAnimUpdate); }
void IGSObject::EnableOnPostUpdateEditorHandler() { RegisterHandlerMask(igso::kOnPostUpdateEditor); }

void IGSObject::DisableOnFrameHandler() {
  if (!GetEngineLevel()) return;
  UnregisterHandlerMask(igso::kOnFrame);
  m_IGSOFlags &= ~igso::kFramePriorityMask;
}

void IGSObject::DisableOnPostUpdateHandler() {
  if (!GetEngineLevel()) return;
  UnregisterHandlerMask(igso::kOnPostUpdate);
  m_IGSOFlags &= ~igso::kPostUpdatePriorityMask;
}

void IGSObject::DisableOnFrameEditorHandler() { UnregisterHandlerMask(igso::kOnFrameEditor); }
void IGSObject::DisableOnPreAnimUpdateHandler() { UnregisterHandlerMask(igso::kOnPreAnimUpdate); }
void IGSObject::DisableOnPostAnimatorUpdateHandler() { UnregisterHandlerMask(igso::kOnPostAnimatorUpdate); }
void IGSObject::DisableOnPostAnimUpdateHandler() { UnregisterHandlerMask(igso::kOnPostAnimUpdate); }
void IGSObject::DisableOnPostUpdateEditorHandler() { UnregisterHandlerMask(igso::kOnPostUpdateEditor); }

void IGSObject::UnregisterInTimeHandlerManager() { UnregisterHandlerMask(m_IGSOFlags); }

void IGSObject::CallMethodIn(const CRTTIVoidMethod* method, float delay) {
  if (CLevel* level = GetEngineLevel())
    level->GetTimeHandlerManager().RegisterCallMethod(this, method, delay, 0.f, 0.f, false);
}

void IGSObject::CallMethodEvery(const CRTTIVoidMethod* method, float period, float offset) {
  if (CLevel* level = GetEngineLevel())
    level->GetTimeHandlerManager().RegisterCallMethod(this, method, period, 0.f, offset, true);
}

void IGSObject::DisableCallMethod(const CRTTIVoidMethod* method) {
  if (CLevel* level = GetEngineLevel()) level->GetTimeHandlerManager().UnregisterCallMethod(this, method);
}

IGSObject* IGSObject::CreateObject(const CRTTI* cls, bool initialize, const char* presetName) {
  if (!g_pIFactory) return nullptr;
  if (!presetName) return g_pIFactory->CreateObject(cls, this, initialize, nullptr, 0, true, true);
  // The presets must be in place before the object hears OnPreCreate: create it without
  // its phases, apply them, then run the phases.
  IGSObject* created = g_pIFactory->CreateObject(cls, this, false, nullptr, 0, true, true);
  CGSObject* engine = created ? created->m_EngineObject : nullptr;
  if (!engine) return created;
  engine->SetAndProcessPresets(presetName);
  if (initialize) engine->InitObject(m_EngineObject);
  return created;
}

const char* IGSObject::GetPresetsDataStr() const {
  return m_EngineObject ? m_EngineObject->GetPresetsData().c_str() : "";
}

std::uint64_t IGSObject::GetPresetsId() const { return m_EngineObject ? m_EngineObject->GetPresetsId() : 0; }

void IGSObject::ProcessPresets(const char* text) {
  if (m_EngineObject) m_EngineObject->ProcessPresets(text);
}

void IGSObject::SetAndProcessPresets(const char* text) {
  if (m_EngineObject) m_EngineObject->SetAndProcessPresets(text);
}

namespace {

bool GsoRayPointFinite(const vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

cbs::CPointer<cbs::ICoAudioEventControl> IGSObject::GetAudioEventControl() const {
  return cbs::CPointer<cbs::ICoAudioEventControl>();
}

bool IGSObject::OnFieldChanged(const CRTTIField* field, bool flag) {
  return m_EngineObject ? m_EngineObject->OnFieldChanged(field, flag) : false;
}

bool IGSObject::cmpID(int id) const { return m_EngineObject != nullptr && m_EngineObject->GetID() == id; }

bool IGSObject::cmpIDs(const IGSObject* a, const IGSObject* b) {
  return a != nullptr && b != nullptr && a->GetID() == b->GetID();
}

IGSObject* IGSObject::FindObjectByNetPointer(const SRttiNetPointer& pointer) const {
  return m_EngineObject ? m_EngineObject->FindObjectByNetPointer(pointer) : nullptr;
}

// Levels keep no replication look-ups yet: no object, entity or reflected object is
// reachable by net pointer or replication id.
cbs::CEntity* IGSObject::FindEntityByNetPointer(const SRttiNetPointer&) const { return nullptr; }
CRTTIObject* IGSObject::FindRTTIObjectByNetPointer(const SRttiNetPointer&) const { return nullptr; }
cbs::CEntity* IGSObject::FindReplicableEntity(std::uint32_t) const { return nullptr; }
std::uint32_t IGSObject::GetLevelNetId() const { return 0; }

std::uint8_t IGSObject::Raytrace(std::uint8_t, const vec3& from, const vec3& to, SCollision* out, std::uint16_t, bool,
                                 const CControlObject*, std::uint32_t, std::uint16_t, std::uint64_t,
                                 std::span<cbs::CEntity* const>) const {
  if (!GsoRayPointFinite(from) || !GsoRayPointFinite(to) || !GetEngineLevel()) return 0;
  // The level has no collision world yet: nothing is hit and `out` is left alone.
  static_cast<void>(out);
  return 0;
}

bool IGSObject::MultiRaytest(std::uint8_t, const std::vector<vec3>& from, const std::vector<vec3>& to,
                             std::vector<bool>& hits, std::uint16_t, std::uint32_t, const cbs::CEntity*) const {
  hits.clear();
  if (!GetEngineLevel()) return false;
  if (from.size() != to.size()) {
    SC_LOG_ERROR("MultiRaytest of '{}': {} start points for {} end points; nothing tested", GetNameCStr(),
                 from.size(), to.size());
    return false;
  }
  // No collision world yet: every segment is clear.
  hits.assign(to.size(), false);
  return true;
}

bool IGSObject::MultiRaytest(std::uint8_t kind, const vec3& from, const std::vector<vec3>& to,
                             std::vector<bool>& hits, std::uint16_t collision, std::uint32_t queryFlags,
                             const cbs::CEntity* ignoreEntity) const {
  return MultiRaytest(kind, std::vector<vec3>(to.size(), from), to, hits, collision, queryFlags, ignoreEntity);
}

unsigned IGSObject::PlayAudioEvent(const char* name, const Audio::SAudioEventExtraData* extra,
                                   const vec3& position) const {
  cbs::ICoAudioEventControl* control = GetAudioEventControl().Get();
  return control ? control->PlayEvent(name, position, extra) : 0u;
}

IGpuFx_Manager* IGSObject::GetGpuFxManager() const { return GetEngineLevel() ? g_pGpuFxManager : nullptr; }

bool IGSObject::Raytest(std::uint8_t, const vec3& from, const vec3& to, std::uint16_t, bool, const CControlObject*,
                        std::uint32_t, std::uint16_t, std::uint64_t, std::span<cbs::CEntity* const>) const {
  const bool finite = std::isfinite(from.x) && std::isfinite(from.y) && std::isfinite(from.z) &&
                      std::isfinite(to.x) && std::isfinite(to.y) && std::isfinite(to.z);
  if (!finite || !GetEngineLevel()) return false;
  // The level has no collision world yet: nothing can be hit.
  return false;
}
