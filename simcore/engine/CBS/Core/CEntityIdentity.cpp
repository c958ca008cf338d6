// Entity guids: derivation, the entity's side of the manager's table, and the guid a
// prefab-id path names.
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CPcidPath.h"
#include "simcore/engine/CBS/Persistent/IStorage.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Levels/ILevel.h"

namespace cbs {

namespace {

constexpr std::uint64_t kGuidFnvPrime = 0x100000001b3ull;
constexpr std::uint64_t kGuidFnvOffsetBasis = 0xcbf29ce484222325ull;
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

void CEntity::CalcAndSetGuid(std::uint64_t parent, bool dynamic) {
  if (parent == kNoGuid) return;
  const PrefabEntityComponent* element = GetPrefabEntityComponent();
  if (element != nullptr && element->GetForcedGuidField() != PrefabEntityComponent::kNoForcedGuid)
    SetGuid(element->GetForcedGuidField(), dynamic);
  else
    SetGuid(CalcGuidNoForced(parent, GetPcId()), dynamic);
}

void CEntity::CalcAndSetGuid(bool recurse, bool dynamic) {
  const CEntity* parent = GetEntity();
  if (parent == nullptr || parent->GetGuid() == kNoGuid) return;
  std::uint64_t guid = parent->GetGuid();
  if (const PrefabEntityComponent* element = GetPrefabEntityComponent()) {
    if (element->GetForcedGuidField() != PrefabEntityComponent::kNoForcedGuid) {
      guid = element->GetForcedGuidField();
    } else if (!element->GetPreservedPath().Empty()) {
      guid = CalcGuidNoForced(guid, element->GetPreservedPath());
    } else {
      // Loaded elements keep their own id apart from the preserved path: an element that
      // preserves nothing stands for its id alone, as path walks read it.
      guid = CalcGuidNoForced(guid, element->GetPcId());
    }
  }
  SetGuid(guid, dynamic);
  if (!recurse) return;
  const std::size_t count = m_Components.size();
  for (std::size_t i = 0; i < count && i < m_Components.size(); ++i)
    if (CComponent* c = GetComponentAt(static_cast<unsigned>(i)))
      if (CEntity* child = c->CastToEntity()) child->CalcAndSetGuid(true, dynamic);
}

// --- Section: path to guid

bool CPcidPath::GetRootInfo(const Prefab*& prefab, std::uint64_t& root) const {
  if (Length() < 2) return false;
  const ps::IStorage* storage = ps::IStorage::GetInstance();
  if (storage == nullptr) return false;
  const pcid_t rootType = (*this)[0];
  const pcid_t rootId = (*this)[1];
  const Prefab* rootPrefab = storage->GetRootPrefab(rootType);
  if (rootPrefab == nullptr) return false;
  const auto* element = dynamic_cast<const PrefabEntityComponent*>(rootPrefab->FindComponent(rootId));
  if (element == nullptr) return false;
  prefab = element->GetEntityPrefab();
  root = ILevel::CalcRootEntityGuid(static_cast<EEntityRootType::TYPE>(static_cast<std::uint32_t>(rootType) & 0xFFu),
                                    rootId);
  return true;
}

std::uint64_t CPcidPath::ToHash() const {
  const Prefab* prefab = nullptr;
  std::uint64_t root = 0;
  if (!GetRootInfo(prefab, root)) return kGuidFnvOffsetBasis;
  const CPcidPathView path = ToView();
  const std::uint32_t length = path.Length();
  // A part that cannot be followed leaves only the ids themselves to name the entity.
  const auto rawIds = [&]() {
    std::uint64_t h = root;
    for (std::uint32_t i = 2; i < length; ++i) h = ContinueGuid(h, static_cast<std::uint32_t>(path[i]));
    return h;
  };
  std::uint64_t h = root;
  for (std::uint32_t d = 2; d < length;) {
    if (prefab == nullptr) return rawIds();
    const PrefabEntityComponent* pec = prefab->FindPrefabEntityComponent(CPcidPathView(path.Data() + d, length - d));
    if (pec == nullptr) return rawIds();
    // The component matched by its own id when it preserves no path: stepping over that id
    // keeps the walk moving (a zero-length step would never end).
    const pcid_t ownId = pec->GetPcId();
    const CPcidPathView step =
        pec->GetPreservedPath().Empty() ? CPcidPathView(&ownId, 1) : pec->GetPreservedPath().ToView();
    if (pec->GetForcedGuidField() != PrefabEntityComponent::kNoForcedGuid) {
      h = pec->GetForcedGuidField();
    } else {
      for (std::uint32_t i = 0; i < step.Length(); ++i) h = ContinueGuid(h, static_cast<std::uint32_t>(step[i]));
    }
    // A live entity may have been made from another prefab than the element names.
    const CEntity* live = CEntityMgr::FindByGuid(h);
    prefab = live != nullptr && live->GetPrefab() != nullptr ? live->GetPrefab() : pec->GetEntityPrefab();
    d += step.Length();
  }
  return h;
}

std::uint64_t CPcidPath::ToGuid() const { return Length() < 2 ? CEntity::kNoGuid : ToHash(); }

CEntityPointer CPcidPath::ToPointer() const {
  if (Length() < 2) return CEntityPointer();
  return CEntityPointer(ToHash(), (*this)[0] == pcid_t{EEntityRootType::DYNAMIC_ROOT} ? 1 : 0);
}

}  // namespace cbs
