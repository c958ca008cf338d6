#include "simcore/engine/Rtti/CRTTIUidObject.h"

#include <cstddef>

#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/CRTTINative.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "simcore/engine/CBS/Spawners/CUidManager.h"

QE_RTTI_IMPLEMENT_CLASS(CRTTINative<CRTTIUidObject>, CRTTIUidObject, CRTTIObject, 6, static_cast<EMem::TYPE>(93))

void CRTTIUidObject::RegisterSTTI(CRTTI*) {}

namespace {

// Reports an id change to the manager; nothing when the ids are equal or there is none.
void UidReportChange(const CRTTIObject& object, Uid before, Uid after) {
  CUidManager* manager = CUidManager::GetInstance();
  if (manager == nullptr || before == after) return;
  if (before.IsValid()) manager->UnregisterObject(before, object);
  if (after.IsValid()) manager->RegisterRTTIObject(after, object);
}

}  // namespace

CRTTIUidObject::CRTTIUidObject(const CRTTIUidObject& other) : CRTTIObject(other) { SetUid(other.GetUid()); }

CRTTIUidObject& CRTTIUidObject::operator=(const CRTTIUidObject& other) {
  CRTTIObject::operator=(other);
  SetUid(other.GetUid());
  return *this;
}

CRTTIUidObject::~CRTTIUidObject() {
  const Uid before = m_Uid;
  m_Uid = Uid::INVALID;
  UidReportChange(*this, before, m_Uid);
}

void CRTTIUidObject::SetUid(const Uid& uid) {
  const Uid before = GetUid();
  m_Uid = uid;
  UidReportChange(*this, before, uid);
}

bool CRTTIUidObject::SetUidFromRTTI(CRTTIObject* object, const long long& value) {
  static_cast<CRTTIUidObject*>(object)->SetUid(Uid(value));
  return true;
}

void CRTTIUidObject::RegisterUidField(CRTTI* cls) {
  static_assert(sizeof(Uid) == sizeof(long long), "the field reads the id as one 64-bit value");
  const CRTTIUidObject probe;
  const int offset = static_cast<int>(reinterpret_cast<const char*>(&probe.m_Uid) -
                                      reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&probe)));
  // The setter stores the id itself (SetUid); the typed field writes the member again with
  // the same value afterwards.
  auto* field = new CRTTIFieldTypedNative<long long, CRTTIFieldTyped<long long>>(offset, nullptr, &SetUidFromRTTI);
  rtti::RegisterField(cls, field, "m_Uid", "f:IS_UID;", 1);
}
