#include "simcore/engine/ctrlobj/IModelObject.h"

#include <strings.h>

#include "platform/assetcorekit/IMeshFile.h"
#include "platform/assetcorekit/TagsManager.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/ctrlobj/IControlObject.h"
#include "platform/assetmgmtkit/MeshMgr.h"
#include "simcore/engine/Animations/IAnimBind.h"
#include "simcore/engine/Scene/CMesh.h"
#include "simcore/engine/ctrlobj/CModelObject.h"

void IModelObject::SetEngineObject(CGSObject* engine) { m_EngineObject = dynamic_cast<CModelObject*>(engine); }

const CRTTI* IModelObject::GetNativeClass() { return CModelObject::GetSTTI(); }

IModelObject* IModelObject::GetModelObject(const cbs::CEntity* entity) {
  return dynamic_cast<IModelObject*>(IControlObject::GetEntityGameObject(entity));
}

std::uint32_t IModelObject::GetDefaultCOFlags() { return CModelObject::kModelDefaultFlags; }

void IModelObject::GatherMeshAndSkinName(kvl::string_base<char>& mesh, kvl::string_base<char>& skin) const {
  mesh = kvl::string_base<char>(m_EngineObject ? m_EngineObject->GetMeshName() : "");
  skin = kvl::string_base<char>(m_EngineObject ? m_EngineObject->GetSkinName() : "");
}

void IModelObject::SetMeshName(kvl::string_const<char> name) {
  if (m_EngineObject) m_EngineObject->SetMeshName(name);
}

const char* IModelObject::GetMeshName() const { return m_EngineObject ? m_EngineObject->GetMeshName() : ""; }

void IModelObject::SetSkinName(kvl::string_const<char> skin) {
  if (m_EngineObject) m_EngineObject->SetSkinName(skin);
}

const char* IModelObject::GetSkinName() const { return m_EngineObject ? m_EngineObject->GetSkinName() : ""; }

const char* IModelObject::GetSkin() const { return m_EngineObject ? m_EngineObject->GetSkin() : ""; }

bool IModelObject::SetSkin() {
  if (!m_EngineObject) return false;
  return m_EngineObject->SetSkin(m_EngineObject->GetSkinName(), m_EngineObject->GetMustHaveTags(),
                                 m_EngineObject->GetMustNotHaveTags(),
                                 static_cast<unsigned>(m_EngineObject->GetSeed()), false);
}

bool IModelObject::SkinExists(const kvl::string_base<char>& skin) const {
  return m_EngineObject && m_EngineObject->SkinExists(skin);
}

void IModelObject::LoadMesh(bool forceSkin) { m_EngineObject->LoadMesh(forceSkin); }

void IModelObject::EnableHierarchySerialization(bool on) {
  if (m_EngineObject) m_EngineObject->EnableHierarchySerialization(on);
}

void IModelObject::SetInitializeMesh(bool on) {
  if (m_EngineObject) m_EngineObject->SetInitializeMesh(on);
}

int IModelObject::GetSkinSeed() const { return m_EngineObject ? m_EngineObject->GetSeed() : 0; }
long long IModelObject::GetSkinMustHaveTags() const { return m_EngineObject ? m_EngineObject->GetMustHaveTags() : 0; }
long long IModelObject::GetSkinMustNotHaveTags() const {
  return m_EngineObject ? m_EngineObject->GetMustNotHaveTags() : 0;
}

// --- Section: elements

namespace {

// The element's hierarchy element when the object is paired and the index valid.
CHierarchyElement* ImoElement(CModelObject* model, int i) {
  if (!model || i < 0 || i >= model->GetNumElements()) return nullptr;
  return model->GetHElement(static_cast<unsigned>(i));
}

}  // namespace

int IModelObject::GetElementID(const char* name) const { return m_EngineObject ? m_EngineObject->FindElement(name) : -1; }

int IModelObject::GetElementsNumber() const { return m_EngineObject ? m_EngineObject->GetNumElements() : 0; }

bool IModelObject::IsElementIDValid(int i) const { return ImoElement(m_EngineObject, i) != nullptr; }

bool IModelObject::IsElementABone(int i) const {
  if (!ImoElement(m_EngineObject, i)) return false;
  return m_EngineObject->GetEmbeddedMesh()->GetElementType(static_cast<unsigned>(i)) == 4;
}

bool IModelObject::IsElementHidden(int i) const {
  if (!ImoElement(m_EngineObject, i)) return false;
  return (m_EngineObject->GetEmbeddedMesh()->GetElementFlags(static_cast<unsigned>(i)) & CMesh::kElementHidden) != 0;
}

bool IModelObject::HideElement(int i) {
  return ImoElement(m_EngineObject, i) && m_EngineObject->HideElement(static_cast<unsigned>(i));
}

bool IModelObject::UnhideElement(int i) {
  return ImoElement(m_EngineObject, i) && m_EngineObject->UnhideElement(static_cast<unsigned>(i));
}

void IModelObject::HideElementsByMask(bool hide, const kvl::string_base<char>& prefix) {
  if (!m_EngineObject) return;
  const std::size_t n = prefix.length();
  for (int i = 0; i < m_EngineObject->GetNumElements(); ++i) {
    const char* name = m_EngineObject->GetElementName(static_cast<unsigned>(i));
    if (!name || strncasecmp(name, prefix.c_str(), n) != 0) continue;
    if (hide)
      m_EngineObject->HideElement(static_cast<unsigned>(i));
    else
      m_EngineObject->UnhideElement(static_cast<unsigned>(i));
  }
}

mtx34 IModelObject::GetElementLocalMatrix(int i) const {
  CHierarchyElement* e = ImoElement(m_EngineObject, i);
  return e ? e->GetLocalMatrix() : mtx34::IDENTITY;
}

mtx34 IModelObject::GetElementWorldMatrix(int i) const {
  CHierarchyElement* e = ImoElement(m_EngineObject, i);
  return e ? e->GetWorldMatrix() : mtx34::IDENTITY;
}

vec3 IModelObject::GetElementWorldPos(int i) const {
  CHierarchyElement* e = ImoElement(m_EngineObject, i);
  return e ? e->GetWorldMatrix().get_translation() : vec3(0.f, 0.f, 0.f);
}

void IModelObject::SetElementLocalMatrix(int i, const mtx34& m) {
  CHierarchyElement* e = ImoElement(m_EngineObject, i);
  if (!e) return;
  e->InvalidateSubtree();
  e->LocalRef() = m;
  m_EngineObject->OnObjectMoved(4, FOnObjectMovedPropagate::ALL);
}

void IModelObject::SetElementWorldMatrix(int i, const mtx34& m) {
  CHierarchyElement* e = ImoElement(m_EngineObject, i);
  if (!e) return;
  e->InvalidateSubtree();
  e->SetWorldMatrixWritten(m);
  m_EngineObject->OnObjectMoved(4, FOnObjectMovedPropagate::ALL);
}

// --- Section: skins

namespace {

kvl::string_base<char> ImoSkinName(const IMeshFile::SSkin& skin) {
  return kvl::string_base<char>(skin.m_Name.empty() ? "?" : skin.m_Name.c_str());
}

const IMeshFile* ImoMeshFile(const CModelObject* model) {
  const CMesh* mesh = model ? model->GetEmbeddedMesh() : nullptr;
  return mesh ? mesh->GetMeshFile() : nullptr;
}

}  // namespace

unsigned IModelObject::GetSkinCount() const {
  const IMeshFile* file = ImoMeshFile(m_EngineObject);
  return file ? static_cast<unsigned>(file->GetSkins().size()) : 0u;
}

void IModelObject::GetSkinName(unsigned index, kvl::string_base<char>& out) const {
  const IMeshFile* file = ImoMeshFile(m_EngineObject);
  out = file && index < file->GetSkins().size() ? ImoSkinName(file->GetSkins()[index]) : kvl::string_base<char>();
}

bool IModelObject::GetValidSkinsEditor(std::vector<kvl::string_base<char>>& names,
                                       std::vector<kvl::string_base<char>>& values) const {
  names.clear();
  values.clear();
  const IMeshFile* file = ImoMeshFile(m_EngineObject);
  if (!file) return false;
  for (const IMeshFile::SSkin& skin : file->GetSkins()) {
    if (skin.m_Excluded) continue;
    names.push_back(ImoSkinName(skin));
    values.push_back(ImoSkinName(skin));
  }
  return true;
}

bool IModelObject::MeshExist(const kvl::string_base<char>& meshFile) {
  return CMeshMgr::Instance().DoesMeshExist(meshFile.c_str());
}

void IModelObject::CollectMeshSkins(const kvl::string_base<char>& meshFile, bool skipExcluded,
                                    std::vector<kvl::string_base<char>>& out) {
  out.clear();
  const IMeshFile* file = CMeshMgr::Instance().FindMesh(meshFile.c_str());
  if (!file) return;
  for (const IMeshFile::SSkin& skin : file->GetSkins())
    if (!skipExcluded || !skin.m_Excluded) out.push_back(ImoSkinName(skin));
}

bool IModelObject::MeshAndSkinExists(const kvl::string_base<char>& meshFile, const kvl::string_base<char>& skin) {
  if (!MeshExist(meshFile)) return false;
  std::vector<kvl::string_base<char>> names;
  CollectMeshSkins(meshFile, false, names);
  for (const kvl::string_base<char>& name : names)
    if (strcasecmp(name.c_str(), skin.c_str()) == 0) return true;
  return false;
}

// --- Section: more element writes and conversions

namespace {

constexpr std::uint32_t kImoSkinLock = 0x20000000u;

void ImoNotify(CModelObject* model) { model->OnObjectMoved(4, FOnObjectMovedPropagate::ALL); }

}  // namespace

void IModelObject::SetElementLocalMatrixNoPropagate(int i, const mtx34& m) {
  CHierarchyElement* e = ImoElement(m_EngineObject, i);
  if (!e) return;
  e->InvalidateSubtree();
  e->LocalRef() = m;
}

void IModelObject::SetElementWorldMatrixNoPropagate(int i, const mtx34& m) {
  CHierarchyElement* e = ImoElement(m_EngineObject, i);
  if (!e) return;
  e->InvalidateSubtree();
  e->SetWorldMatrixWritten(m);
}

void IModelObject::SetElementLocalPos(int i, const vec3& p) {
  CHierarchyElement* e = ImoElement(m_EngineObject, i);
  if (!e) return;
  mtx34 local = e->GetLocalMatrix();
  e->InvalidateSubtree();
  local.set_translation(p);
  e->LocalRef() = local;
  ImoNotify(m_EngineObject);
}

void IModelObject::SetElementWorldPos(int i, const vec3& p) {
  CHierarchyElement* e = ImoElement(m_EngineObject, i);
  if (!e) return;
  e->InvalidateSubtree();
  mtx34 world = e->GetWorldMatrix();
  world.set_translation(p);
  e->SetWorldMatrixWritten(world);
  ImoNotify(m_EngineObject);
}

void IModelObject::RotateElement(int i, const vec3& axis, float angleRad) {
  CHierarchyElement* e = ImoElement(m_EngineObject, i);
  if (!e) return;
  const mtx34 r = mtx34::rotation(angleRad * 57.29577951f, axis);
  mtx34 local = e->GetLocalMatrix();
  e->InvalidateSubtree();
  const vec3 t = local.get_translation();
  local = local * r;
  local.set_translation(t);
  e->LocalRef() = local;
  ImoNotify(m_EngineObject);
}

vec3 IModelObject::GetElementLocalPos(int i) const {
  CHierarchyElement* e = ImoElement(m_EngineObject, i);
  return e ? e->GetLocalMatrix().get_translation() : vec3(0.f, 0.f, 0.f);
}

vec3 IModelObject::PointLocalToWorld(int i, const vec3& p) const {
  CHierarchyElement* e = ImoElement(m_EngineObject, i);
  return e ? e->GetWorldMatrix().transform_point(p) : vec3(0.f, 0.f, 0.f);
}

vec3 IModelObject::VectorLocalToWorld(int i, const vec3& v) const {
  CHierarchyElement* e = ImoElement(m_EngineObject, i);
  return e ? e->GetWorldMatrix().transform_vector(v) : vec3(0.f, 0.f, 0.f);
}

vec3 IModelObject::PointWorldToLocal(int i, const vec3& p) const {
  CHierarchyElement* e = ImoElement(m_EngineObject, i);
  if (!e) return vec3(0.f, 0.f, 0.f);
  mtx34 inv;
  e->GetInvWorldMatrix(inv);
  return inv.transform_vector(p - e->GetWorldMatrix().get_translation());
}

vec3 IModelObject::VectorWorldToLocal(int i, const vec3& v) const {
  CHierarchyElement* e = ImoElement(m_EngineObject, i);
  if (!e) return vec3(0.f, 0.f, 0.f);
  mtx34 inv;
  e->GetInvWorldMatrix(inv);
  return inv.transform_vector(v);
}

int IModelObject::GetElementParent(int i) const {
  return ImoElement(m_EngineObject, i) ? m_EngineObject->GetElementParent(static_cast<unsigned>(i)) : -1;
}
int IModelObject::GetElementChild(int i) const {
  return ImoElement(m_EngineObject, i) ? m_EngineObject->GetElementChild(static_cast<unsigned>(i)) : -1;
}
int IModelObject::GetElementNext(int i) const {
  return ImoElement(m_EngineObject, i) ? m_EngineObject->GetElementNext(static_cast<unsigned>(i)) : -1;
}
int IModelObject::GetChildrenElementsNumber(int i) const {
  return ImoElement(m_EngineObject, i) ? m_EngineObject->GetChildrenNumElements(static_cast<unsigned>(i)) : 0;
}

std::uint32_t IModelObject::GetElementFlags(int i) const {
  return ImoElement(m_EngineObject, i) ? m_EngineObject->GetEmbeddedMesh()->GetElementFlags(static_cast<unsigned>(i)) : 0u;
}

void IModelObject::AllowSkinsToModifyElementFlags(int i, bool allow) {
  if (!ImoElement(m_EngineObject, i)) return;
  CMesh* mesh = m_EngineObject->GetEmbeddedMesh();
  const auto u = static_cast<unsigned>(i);
  mesh->SetElementFlags(u, allow ? (mesh->GetElementFlags(u) & ~kImoSkinLock) : (mesh->GetElementFlags(u) | kImoSkinLock));
}

bool IModelObject::AreSkinsAllowedToModifyElementFlags(int i) const {
  return ImoElement(m_EngineObject, i) && !(GetElementFlags(i) & kImoSkinLock);
}

long long IModelObject::GetSkinTagsFromStr(const char* text) {
  return static_cast<long long>(TagsManager::Instance().NamesToMask(text, ' '));
}

bool IModelObject::GetMeshDataForSimpleObjectsEditor(kvl::string_base<char>* mesh, kvl::string_base<char>* skin,
                                                     long long* mustHave, long long* mustNot, int* seed) const {
  if (!m_EngineObject) return true;
  if (mesh) *mesh = kvl::string_base<char>(m_EngineObject->GetMeshName());
  if (skin) *skin = kvl::string_base<char>(m_EngineObject->GetSkinName());
  if (mustHave) *mustHave = m_EngineObject->GetMustHaveTags();
  if (mustNot) *mustNot = m_EngineObject->GetMustNotHaveTags();
  if (seed) *seed = m_EngineObject->GetSeed();
  return true;
}

// --- Section: lookups, element flags and more matrix writes

namespace {

constexpr std::uint32_t kImoCollisions = 0x200000u;
constexpr std::uint32_t kImoTraceColl = 0x400000u;
constexpr std::uint32_t kImoNoPhysics = 0x8000000u;

void ImoSetElementBit(CModelObject* model, unsigned i, std::uint32_t bit, bool on) {
  const std::uint32_t flags = model->GetElementFlags(i);
  model->SetElementFlags(i, on ? (flags | bit) : (flags & ~bit));
}

void ImoSetPhysicsBitBelow(CModelObject* model, unsigned i, bool disabled) {
  for (int c = model->GetElementChild(i); c >= 0; c = model->GetElementNext(static_cast<unsigned>(c))) {
    ImoSetElementBit(model, static_cast<unsigned>(c), kImoNoPhysics, disabled);
    ImoSetPhysicsBitBelow(model, static_cast<unsigned>(c), disabled);
  }
}

// World write as the object's own SetWorldXform does it: the local is derived on demand.
void ImoWriteWorld(CHierarchyElement* e, const mtx34& m) {
  e->InvalidateSubtree();
  e->SetWorldMatrixWritten(m);
}

}  // namespace

int IModelObject::GetElementID(unsigned int nameHash) const {
  return m_EngineObject ? m_EngineObject->FindElement(nameHash) : -1;
}

int IModelObject::GetElementIDByLowercaseName(const char* name) const {
  return m_EngineObject ? m_EngineObject->FindElementByLowercaseName(name) : -1;
}

kvl::string_base<char> IModelObject::GetElementName(int i) const { return kvl::string_base<char>(GetElementNameCStr(i)); }

const char* IModelObject::GetElementNameCStr(int i) const {
  if (!ImoElement(m_EngineObject, i)) return "";
  return m_EngineObject->GetElementName(static_cast<unsigned>(i));
}

bool IModelObject::IsBiped() const { return m_EngineObject && m_EngineObject->IsBiped(); }

CHierarchyElement* IModelObject::GetHElement(int i) const {
  return m_EngineObject && m_EngineObject->GetEmbeddedMesh() ? m_EngineObject->GetHElement(static_cast<unsigned>(i))
                                                              : nullptr;
}

bool IModelObject::EnableCollisionsElement(int i, bool enable) {
  if (!ImoElement(m_EngineObject, i)) return false;
  ImoSetElementBit(m_EngineObject, static_cast<unsigned>(i), kImoCollisions, enable);
  return true;
}

bool IModelObject::EnableElementTraceColl(int i, bool enable) {
  if (!ImoElement(m_EngineObject, i)) return false;
  ImoSetElementBit(m_EngineObject, static_cast<unsigned>(i), kImoTraceColl, enable);
  return true;
}

bool IModelObject::IsElementCollsionsEnabled(int i) const { return (GetElementFlags(i) & kImoCollisions) != 0; }

bool IModelObject::IsElementTraceCollEnabled(int i) const { return (GetElementFlags(i) & kImoTraceColl) != 0; }

bool IModelObject::EnableElementPhysics(int i, bool enable, bool recursive) {
  if (!ImoElement(m_EngineObject, i)) return false;
  ImoSetElementBit(m_EngineObject, static_cast<unsigned>(i), kImoNoPhysics, !enable);
  if (recursive) ImoSetPhysicsBitBelow(m_EngineObject, static_cast<unsigned>(i), !enable);
  return true;
}

bool IModelObject::IsElementPhysicsEnabled(int i) const {
  return ImoElement(m_EngineObject, i) && !(GetElementFlags(i) & kImoNoPhysics);
}

void IModelObject::GetElementInvWorldMatrix(int i, mtx34& out) const {
  CHierarchyElement* e = ImoElement(m_EngineObject, i);
  if (e)
    e->GetInvWorldMatrix(out);
  else
    out = mtx34::IDENTITY;
}

mtx34 IModelObject::GetWorldXform() const { return m_EngineObject ? m_EngineObject->GetWorldXform() : mtx34::IDENTITY; }

void IModelObject::GetElementLocalMatrices(const int* ids, unsigned n, mtx34* out) const {
  if (!m_EngineObject) return;
  for (unsigned k = 0; k < n; ++k) {
    CHierarchyElement* e = ImoElement(m_EngineObject, ids[k]);
    out[k] = e ? e->GetLocalMatrix() : mtx34::IDENTITY;
  }
}

void IModelObject::SetElementLocalMatrices(const int* ids, unsigned n, const mtx34* matrices) {
  if (!m_EngineObject) return;
  for (unsigned k = 0; k < n; ++k) {
    CHierarchyElement* e = ImoElement(m_EngineObject, ids[k]);
    if (!e) continue;
    e->InvalidateSubtree();
    e->LocalRef() = matrices[k];
  }
  ImoNotify(m_EngineObject);
}

void IModelObject::ElementSetWorldMatrixFromQuatPos(int i, const vec3& axis, float angleRad, const vec3& pos) {
  CHierarchyElement* e = ImoElement(m_EngineObject, i);
  if (!e) return;
  mtx34 world = mtx34::rotation(angleRad * 57.29577951f, axis);
  world.set_translation(pos);
  ImoWriteWorld(e, world);
  ImoNotify(m_EngineObject);
}

void IModelObject::FromUpForwardPosElementLocal(int i, const vec3& up, const vec3& forward, const vec3& pos) {
  CHierarchyElement* e = ImoElement(m_EngineObject, i);
  if (!e) return;
  e->InvalidateSubtree();
  e->LocalRef() = mtx34::orientation(pos, forward, up);
  ImoNotify(m_EngineObject);
}

void IModelObject::FromUpForwardPosElementWorld(int i, const vec3& up, const vec3& forward, const vec3& pos) {
  CHierarchyElement* e = ImoElement(m_EngineObject, i);
  if (!e) return;
  ImoWriteWorld(e, mtx34::orientation(pos, forward, up));
  ImoNotify(m_EngineObject);
}

void IModelObject::SetPivotPointFromElement(int i) {
  if (ImoElement(m_EngineObject, i)) m_EngineObject->SetPivotPointFromElement(static_cast<unsigned>(i));
}

void IModelObject::CopyElementsPosition(IModelObject* source) {
  if (m_EngineObject && source && source->m_EngineObject) m_EngineObject->CopyElementsPosition(source->m_EngineObject);
}

mtx34 IModelObject::GetMeshAttributeMtx(MeshConstBuffer::AttributeInfo info, unsigned char index) const {
  return m_EngineObject ? m_EngineObject->GetMeshAttributeMtx(info, index) : mtx34::IDENTITY;
}

void IModelObject::SetMeshAttributeMtx(MeshConstBuffer::AttributeInfo info, unsigned char index, const mtx34& m) {
  if (m_EngineObject) m_EngineObject->SetMeshAttributeMtx(info, index, m);
}

// --- Section: animation

bool IModelObject::AnimReInit(const kvl::string_base<char>& bank) {
  return m_EngineObject && m_EngineObject->AnimReInit(bank);
}

bool IModelObject::InitAnimSeqFile(const kvl::string_base<char>& bank) {
  if (!m_EngineObject) return false;
  m_EngineObject->AnimShutdown();
  return m_EngineObject->AnimInit(bank.c_str(), "");
}

IAnimBind* IModelObject::GetAnimBind() const { return m_EngineObject ? m_EngineObject->GetAnimBind() : nullptr; }

TAnimId IModelObject::GetAnimationId(kvl::string_const<char> name, bool) const {
  IAnimBind* bind = GetAnimBind();
  return bind ? bind->GetAnimationId(name.c_str()) : TAnimId::INVALID;
}

float IModelObject::GetAnimLength(TAnimId anim) const {
  IAnimBind* bind = GetAnimBind();
  return bind && anim.IsValid() ? bind->GetAnimLength(anim) : 0.f;
}

float IModelObject::GetAnimLength(const kvl::string_base<char>& name) const {
  return GetAnimLength(GetAnimationId(name.c_str(), false));
}

kvl::string_base<char> IModelObject::GetAnimationFile(const kvl::string_base<char>& anim) const {
  return m_EngineObject ? m_EngineObject->AnimGetFileName(anim) : kvl::string_base<char>();
}

void IModelObject::GetAnimationNames(std::map<kvl::string_base<char>, TAnimId>& out) const {
  out.clear();
  if (m_EngineObject) m_EngineObject->AnimGetAnimNames(out);
}

float IModelObject::GetAnimTimeDelta() const { return m_EngineObject ? m_EngineObject->AnimGetTimeDelta() : 0.f; }
float IModelObject::GetLastAnimUpdateTime() const { return m_EngineObject ? m_EngineObject->GetLastAnimUpdateTime() : 0.f; }
float IModelObject::GetLastAnimApplyTime() const { return m_EngineObject ? m_EngineObject->GetLastAnimApplyTime() : 0.f; }
std::uint8_t IModelObject::GetForcedAnimLod() const { return m_EngineObject ? m_EngineObject->GetForcedAnimLod() : 0xFF; }

void IModelObject::SetForcedAnimLod(char lod) {
  if (m_EngineObject) m_EngineObject->SetForcedAnimLod(lod);
}

void IModelObject::ForceUpdateAnimations() {
  if (m_EngineObject) m_EngineObject->ForceUpdateAnimations();
}

void IModelObject::SetDontApplyAnim(bool on) {
  if (m_EngineObject) m_EngineObject->SetDontApplyAnim(on);
}

bool IModelObject::ShouldApplyAnim() const { return m_EngineObject && m_EngineObject->ShouldApplyAnim(); }

void IModelObject::UnlockAnimationUpdateAbility(bool& wasUnlocked, std::vector<bool>& elementStates) {
  if (m_EngineObject) m_EngineObject->UnlockAnimationUpdateAbility(wasUnlocked, elementStates);
}

void IModelObject::RestoreAnimationUpdateAbility(const bool& wasUnlocked, const std::vector<bool>& elementStates) {
  if (m_EngineObject) m_EngineObject->RestoreAnimationUpdateAbility(wasUnlocked, elementStates);
}

void IModelObject::ExecuteAnimActions(int actionKey, int param, TAnimId anim, const void* instance, unsigned extra) {
  if (m_EngineObject) m_EngineObject->ExecuteAnimActions(actionKey, param, anim, instance, extra);
}

void IModelObject::StopAnimActions(int actionKey, TAnimId anim, const void* instance, float blend) {
  if (m_EngineObject) m_EngineObject->StopAnimAction(actionKey, anim, instance, blend);
}

void IModelObject::DumpAnims() const {
  if (IAnimBind* bind = GetAnimBind()) bind->Dump();
}

bool IModelObject::IsDefaultMeshLoaded() const {
  const IMeshFile* defaultFile = CMeshMgr::Instance().GetDefaultMeshFile();
  const IMeshFile* file = m_EngineObject ? m_EngineObject->GetMeshFile() : nullptr;
  return defaultFile && file == defaultFile;
}
