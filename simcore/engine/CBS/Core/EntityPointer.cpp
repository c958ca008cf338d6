#include "simcore/engine/CBS/Core/EntityPointer.h"

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "platform/basekit/hash/Guid.h"
#include "platform/basekit/logger/Assert.h"

namespace cbs {

CEntityPointer::CEntityPointer(const CEntity* entity) { *this = entity; }

CEntityPointer& CEntityPointer::operator=(const CEntity* entity) {
  if (entity == nullptr) {
    m_Id = kEmptyId;
    m_Flags = 0;
  } else {
    m_Id = entity->GetGuid();
    m_Flags = entity->AnyEntityFlagSet(FEntity::HAS_DYNAMIC_GUID) ? 1 : 0;
  }
  return *this;
}

CEntity* CEntityPointer::read_ptr() const { return IsEmpty() ? nullptr : CEntityMgr::FindByGuid(m_Id); }

CEntity& CEntityPointer::operator*() const {
  CEntity* entity = read_ptr();
  SC_ASSERT(entity != nullptr);
  return *entity;
}

kvl::string_base<char> CEntityPointer::to_string() const { return guid::ToString(m_Id); }

void CEntityPointer::from_string(const char* text, bool dynamic) {
  m_Id = guid::FromString(text);
  m_Flags = dynamic ? 1 : 0;
}

bool CEntityPointer::operator==(const CEntity* entity) const {
  if (entity == nullptr) return read_ptr() == nullptr;
  return entity->GetGuid() == m_Id;
}

CEntityPointer::CEntityPointer(CPointer<CEntity> entity) { *this = entity; }

CEntityPointer& CEntityPointer::operator=(CPointer<CEntity> entity) { return *this = entity.Get(); }

CPointer<CEntity> CEntityPointer::to_cptr() const { return CPointer<CEntity>(read_ptr()); }

bool CEntityPointer::operator==(CPointer<CEntity> entity) const { return *this == entity.Get(); }
bool CEntityPointer::operator!=(CPointer<CEntity> entity) const { return !(*this == entity.Get()); }

bool operator==(CPointer<CEntity> entity, const CEntityPointer& pointer) { return pointer == entity; }
bool operator!=(CPointer<CEntity> entity, const CEntityPointer& pointer) { return pointer != entity; }

}  // namespace cbs
