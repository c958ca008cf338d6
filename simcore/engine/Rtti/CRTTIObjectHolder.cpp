#include "simcore/engine/Rtti/CRTTIObjectHolder.h"

#include <utility>

#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IEngine.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Rtti/CRTTI.h"

IEngine* CRTTIObjectHolder::s_Engine = nullptr;
const CRTTIObjectHolder CRTTIObjectHolder::s_EmptyHolder;

CRTTIObjectHolder::CRTTIObjectHolder(std::unique_ptr<CRTTIObject> object, CGSObject* owner)
    : m_Object(std::move(object)), m_Owner(owner) {}

CRTTIObjectHolder::CRTTIObjectHolder(CRTTIObjectHolder&& other) noexcept
    : m_Object(std::move(other.m_Object)), m_Owner(other.m_Owner) {}

CRTTIObjectHolder::CRTTIObjectHolder(const CRTTIObjectHolder& other) { DeepCopy(other); }

CRTTIObjectHolder& CRTTIObjectHolder::operator=(CRTTIObjectHolder&& other) noexcept {
  if (this == &other) return *this;
  CommonDestroy(std::move(m_Object));
  m_Object = std::move(other.m_Object);
  m_Owner = other.m_Owner;
  return *this;
}

CRTTIObjectHolder& CRTTIObjectHolder::operator=(const CRTTIObjectHolder& other) {
  if (this != &other) DeepCopy(other);
  return *this;
}

CRTTIObjectHolder::~CRTTIObjectHolder() { CommonDestroy(std::move(m_Object)); }

bool CRTTIObjectHolder::IsGameScript(const CRTTI* cls) {
  return cls != nullptr && cls->IsClassFlag(CLASS_FLAG_GAME_OBJECT);
}

bool CRTTIObjectHolder::IsGameScript(const std::unique_ptr<CRTTIObject>& object) {
  return object != nullptr && IsGameScript(object->GetRTTI());
}

CRTTIObjectHolder CRTTIObjectHolder::CommonCreate(const CRTTI* cls, CGSObject* owner) {
  if (cls == nullptr) return CRTTIObjectHolder();
  if (!IsGameScript(cls)) return CRTTIObjectHolder(std::unique_ptr<CRTTIObject>(cls->CreateInstance()), nullptr);
  if (s_Engine == nullptr) return CRTTIObjectHolder();
  CGSObject* engine = s_Engine->CreateScriptObject(cls->GetClassNameA(), owner, true);
  if (engine == nullptr) return CRTTIObjectHolder();
  engine->InitObject(owner);
  if (owner != nullptr && owner->GetLevel() != nullptr) engine->SetLevel(owner->GetLevel(), false);
  return CRTTIObjectHolder(std::unique_ptr<CRTTIObject>(engine->GetScriptRTTIObject()), owner);
}

void CRTTIObjectHolder::CommonDestroy(std::unique_ptr<CRTTIObject>&& object) {
  CRTTIObject* raw = object.release();
  if (raw == nullptr) return;
  if (IsGameScript(raw->GetRTTI())) {
    if (auto* script = dynamic_cast<IGSObject*>(raw)) {
      // The module owns both halves of a game object: it destroys them, never us.
      auto* engine = static_cast<CGSObject*>(script->GetEngineRTTIObject());
      if (s_Engine != nullptr && engine != nullptr) s_Engine->DestroyScriptObject(engine->GetLevel(), engine);
      return;
    }
  }
  delete raw;
}

void CRTTIObjectHolder::Reset(CRTTIObject* object) {
  CommonDestroy(std::move(m_Object));
  m_Object.reset(object);
  m_Owner = nullptr;
}

void CRTTIObjectHolder::DeepCopy(const CRTTIObjectHolder& source) {
  CommonDestroy(std::move(m_Object));
  if (source.m_Object == nullptr) return;
  m_Owner = source.m_Owner;
  CRTTIObjectHolder created = CommonCreate(source.m_Object->GetRTTI(), source.m_Owner);
  m_Object = std::move(created.m_Object);
  if (m_Object != nullptr) m_Object->CopyFields(source.m_Object.get(), true);
}
