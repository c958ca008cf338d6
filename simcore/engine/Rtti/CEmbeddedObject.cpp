#include "simcore/engine/Rtti/CEmbeddedObject.h"

#include <utility>

#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/CBS/Prefab/PrefabEmbeddedObject.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/RttiType.h"

QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<CEmbeddedObject>, CEmbeddedObject, CRTTIObject, 0,
                        static_cast<EMem::TYPE>(93))

void CEmbeddedObject::RegisterSTTI(CRTTI*) {}

namespace {

bool EmbeddedIsEmbedded(const CRTTIObject* object) {
  const CRTTI* cls = object != nullptr ? object->GetRTTI() : nullptr;
  return cls != nullptr && cls->FromClass(CEmbeddedObject::GetSTTI());
}

}  // namespace

CEmbeddedObject::CEmbeddedObject(const CEmbeddedObject& other)
    : CRTTIObject(other), m_Owner(other.m_Owner), m_OwnerField(other.m_OwnerField) {}

CEmbeddedObject::CEmbeddedObject(CEmbeddedObject&& other) noexcept
    : CRTTIObject(other),
      m_Owner(std::exchange(other.m_Owner, nullptr)),
      m_OwnerField(std::exchange(other.m_OwnerField, nullptr)),
      m_PrefabEmbeddedObject(std::exchange(other.m_PrefabEmbeddedObject, 0)) {}

CEmbeddedObject& CEmbeddedObject::operator=(const CEmbeddedObject& other) {
  if (this == &other) return *this;
  ReleaseRecord();
  CRTTIObject::operator=(other);
  m_Owner = other.m_Owner;
  m_OwnerField = other.m_OwnerField;
  return *this;
}

CEmbeddedObject& CEmbeddedObject::operator=(CEmbeddedObject&& other) noexcept {
  if (this == &other) return *this;
  ReleaseRecord();
  CRTTIObject::operator=(other);
  m_Owner = std::exchange(other.m_Owner, nullptr);
  m_OwnerField = std::exchange(other.m_OwnerField, nullptr);
  m_PrefabEmbeddedObject = std::exchange(other.m_PrefabEmbeddedObject, 0);
  return *this;
}

CEmbeddedObject::~CEmbeddedObject() { ReleaseRecord(); }

void CEmbeddedObject::ReleaseRecord() {
  if (OwnsPrefabEmbeddedObject()) delete RecordPtr();
  m_PrefabEmbeddedObject = 0;
}

void CEmbeddedObject::StoreRecord(cbs::PrefabEmbeddedObject* record, bool owned) {
  m_PrefabEmbeddedObject = (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(record)) & kPointerMask) |
                           (static_cast<std::uint64_t>(owned ? 1 : 0) << kFlagShift);
}

bool CEmbeddedObject::ShouldSaveField(const CRTTIField* field) const { return IsFieldChanged(field); }

bool CEmbeddedObject::IsFieldChanged(const CRTTIField* field) const {
  const cbs::PrefabEmbeddedObject* record = RecordPtr();
  return record != nullptr && record->Contains(field);
}

void CEmbeddedObject::RemoveFieldFromChanged(const CRTTIField* field) {
  if (cbs::PrefabEmbeddedObject* record = RecordPtr()) record->Remove(field);
}

void CEmbeddedObject::Initialize(cbs::PrefabEmbeddedObject* record, CRTTIObject* owner, const CRTTIField* field) {
  m_Owner = owner;
  m_OwnerField = field;
  ReleaseRecord();
  if (EmbeddedIsEmbedded(owner)) {
    StoreRecord(record, false);
  } else {
    StoreRecord(record != nullptr ? new cbs::PrefabEmbeddedObject(*record) : nullptr, true);
  }
}

void CEmbeddedObject::UpdateOwner(CRTTIObject& owner, const CRTTIField& field) {
  m_Owner = &owner;
  m_OwnerField = &field;
  if (cbs::PrefabEmbeddedObject* record = RecordPtr()) record->Update(owner.GetRTTI(), field.GetName());
}

void CEmbeddedObject::SetPrefabEmbeddedObject(cbs::PrefabEmbeddedObject* record, bool owned) {
  if (record != RecordPtr()) ReleaseRecord();
  StoreRecord(record, owned);
}

CRTTIObject* CEmbeddedObject::GetContainingObject() const {
  CRTTIObject* current = m_Owner;
  while (current != nullptr && EmbeddedIsEmbedded(current))
    current = static_cast<CEmbeddedObject*>(current)->m_Owner;
  return current;
}

void CEmbeddedObject::DestroyEmbeddedObject(CEmbeddedObject* object) { delete object; }

CEmbeddedObject* CEmbeddedObject::CreateRawEmbeddedObject(const CRTTI* baseClass, const char* className,
                                                          CRTTIObject* owner, const CRTTIField* field) {
  if (baseClass == nullptr || className == nullptr || *className == '\0') return nullptr;
  if (!baseClass->FromClass(CEmbeddedObject::GetSTTI())) return nullptr;
  CRTTIManager* manager = GetRTTIManager();
  const CRTTI* cls =
      manager != nullptr ? manager->FindClass(className, CRTTIManager::FFindClass::FIND_PREFAB_FALLBACK, true) : nullptr;
  if (cls == nullptr || !cls->FromClass(CEmbeddedObject::GetSTTI())) return nullptr;
  auto* object = static_cast<CEmbeddedObject*>(cls->CreateInstance());
  if (object != nullptr) object->Initialize(nullptr, owner, field);
  return object;
}
