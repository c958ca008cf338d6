// Entity guids: derivation and the entity's side of the manager's table.
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"

namespace cbs {

namespace {

constexpr std::uint64_t kGuidFnvPrime = 0x100000001b3ull;
constexpr std::uint32_t kDynamicGuidSalt = 0x255EBA15u;

// 64-bit FNV-1a over the four bytes of v, most significant first: the byte order is part of
// the guid, so it must not follow the machine's.
std::uint64_t ContinueGuid(std::uint64_t h, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    h ^= (v >> shift) & 0xFFu;
    h *= kGuidFnvPrime;
  }
  return h;
}

}  // namespace

std::uint64_t CEntity::CalcGuidNoForced(std::uint64_t parent, const CPcidPath& path) {
  if (parent == kNoGuid) return kNoGuid;
  std::uint64_t h = parent;
  for (std::uint32_t i = 0; i < path.Length(); ++i) h = ContinueGuid(h, static_cast<std::uint32_t>(path[i]));
  return h;
}

std::uint64_t CEntity::CalcGuidNoForced(std::uint64_t parent, pcid_t id) {
  if (parent == kNoGuid) return kNoGuid;
  return ContinueGuid(parent, static_cast<std::uint32_t>(id));
}

std::uint64_t CEntity::CalcDynamicGuid(std::uint64_t parent, pcid_t id, std::uint64_t n) {
  if (parent == kNoGuid) return kNoGuid;
  std::uint64_t h = ContinueGuid(parent, static_cast<std::uint32_t>(n >> 32) ^ static_cast<std::uint32_t>(id));
  return ContinueGuid(h, static_cast<std::uint32_t>(n) ^ kDynamicGuidSalt);
}

void CEntity::SetGuid(std::uint64_t guid, bool dynamic) {
  CEntityMgr::ChangeGuid(this, m_Guid, guid);
  m_Guid = guid;
  if (dynamic)
    SetEntityFlags(FEntity::HAS_DYNAMIC_GUID, false);
  else
    ClearEntityFlags(FEntity::HAS_DYNAMIC_GUID, false);
}

// Forced guids and preserved paths come from the prefab element, which entities do not hold
// yet: every entity derives from its own prefab id alone.
void CEntity::CalcAndSetGuid(std::uint64_t parent, bool dynamic) {
  if (parent == kNoGuid) return;
  SetGuid(CalcGuidNoForced(parent, GetPcId()), dynamic);
}

void CEntity::CalcAndSetGuid(bool recurse, bool dynamic) {
  const CEntity* parent = GetEntity();
  if (parent == nullptr || parent->GetGuid() == kNoGuid) return;
  SetGuid(parent->GetGuid(), dynamic);
  if (!recurse) return;
  const std::size_t count = m_Components.size();
  for (std::size_t i = 0; i < count && i < m_Components.size(); ++i)
    if (CComponent* c = GetComponentAt(static_cast<unsigned>(i)))
      if (CEntity* child = c->CastToEntity()) child->CalcAndSetGuid(true, dynamic);
}

}  // namespace cbs
