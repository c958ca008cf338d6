#include "simcore/engine/Rtti/CEmbeddedObject.h"

#include <string>
#include <type_traits>
#include <utility>

#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/CBS/Prefab/PrefabEmbeddedObject.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldEmbeddedObject.h"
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

namespace {

static_assert(std::is_same_v<rtti::EmbeddedObjectList, CRTTIFieldEmbeddedObjectContainer::List>,
              "change reports carry the container field's value type");

// Stores the field's current text in the record (an empty text removes it); true when the
// record's text changed.
bool EmbeddedRecordField(cbs::PrefabEmbeddedObject& record, const CRTTIField* field, const CRTTIObject* object) {
  std::string before;
  record.Get(field, before);
  // Field text conversion is not const on the descriptor; it reads the object only.
  const kvl::string_base<char> text = const_cast<CRTTIField*>(field)->ToString(object);
  const std::string after(text.c_str(), text.length());
  if (after.empty())
    record.Remove(field);
  else if (!record.Set(field, after))
    record.Add(field, after);
  return before != after;
}

}  // namespace

bool CEmbeddedObject::OnEmbeddedObjectChanged(CEmbeddedObject* object, const rtti::EmbeddedObjectList* vector,
                                              const CRTTIField* field, bool changed) {
  bool result = false;
  cbs::PrefabEmbeddedObject* record = RecordPtr();
  if (record != nullptr && field != nullptr) {
    result = EmbeddedRecordField(*record, field, this);
    if (field->GetType() == RTTI_TYPE_EMBEDDED_OBJECT)
      record->UpdateToObject(this, object, field);
    else if (field->GetType() == RTTI_TYPE_EMBEDDED_OBJECT_VECTOR && vector != nullptr)
      record->UpdateToVector(this, *vector, field);
  }
  if (m_Owner == nullptr) return result;
  return NotifyOwner(changed) || result;
}

bool CEmbeddedObject::OnFieldChanged(const CRTTIField* field, bool changed) {
  if (field == nullptr) return false;
  const ERTTIType type = field->GetType();
  const bool embeddedKind = type == RTTI_TYPE_EMBEDDED_OBJECT || type == RTTI_TYPE_EMBEDDED_OBJECT_VECTOR;
  const bool handled = embeddedKind ? false : field->CallOnFieldChanged(this, changed);
  if (cbs::PrefabEmbeddedObject* record = RecordPtr()) {
    if (changed) {
      const kvl::string_base<char> text = const_cast<CRTTIField*>(field)->ToString(this);
      const std::string value(text.c_str(), text.length());
      if (!record->Set(field, value)) record->Add(field, value);
    } else {
      record->Remove(field);
    }
    if (type == RTTI_TYPE_EMBEDDED_OBJECT) {
      CEmbeddedObject* held = nullptr;
      if (const auto* single = dynamic_cast<const CRTTIFieldEmbeddedObject*>(field)) single->Get(this, held);
      record->UpdateToObject(this, held, field);
    } else if (type == RTTI_TYPE_EMBEDDED_OBJECT_VECTOR) {
      rtti::EmbeddedObjectList held;
      if (const auto* list = dynamic_cast<const CRTTIFieldEmbeddedObjectContainer*>(field)) list->Get(this, held);
      record->UpdateToVector(this, held, field);
    }
  }
  if (handled) return true;
  if (m_Owner == nullptr) return false;
  return NotifyOwner(changed);
}

bool CEmbeddedObject::NotifyOwner(bool changed) {
  if (m_OwnerField != nullptr && m_OwnerField->GetType() == RTTI_TYPE_EMBEDDED_OBJECT_VECTOR) {
    rtti::EmbeddedObjectList ownerVector;
    if (const auto* list = dynamic_cast<const CRTTIFieldEmbeddedObjectContainer*>(m_OwnerField))
      list->Get(m_Owner, ownerVector);
    return m_Owner->OnEmbeddedObjectChanged(nullptr, &ownerVector, m_OwnerField, changed);
  }
  return m_Owner->OnEmbeddedObjectChanged(this, nullptr, m_OwnerField, changed);
}
