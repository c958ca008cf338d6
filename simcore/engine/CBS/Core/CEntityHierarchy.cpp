// Entity-hierarchy placement and the entity's binary load. Both walk the component list by
// position and tolerate components that change the list while they run.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/CBS/Core/CCoHierarchyLoadResolver.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CSystemBase.h"
#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/CBS/Core/ICoWorldXform.h"
#include "simcore/engine/CBS/Meshes/ICoSkeleton.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/Levels/ILevel.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/CSerializableObject.h"
#include "simcore/engine/Rtti/ComponentProperty.h"

namespace cbs {

CCoHierarchyLoadResolver* CEntity::s_CoHierarchyLoadResolver = nullptr;

// --- Section: static flag

void CEntity::HandleStaticFlagClearingInHierarchy(FEntity::TYPE old, FEntity::TYPE now) {
  if ((old & FEntity::STATIC) == 0 || (now & FEntity::STATIC) != 0) return;
  const auto* root = dynamic_cast<const CoHierarchy*>(ResolveRootXform());
  if (root == nullptr) return;
  // The recursion ends: an entity already without STATIC returns at once from the clear.
  for (CoHierarchy* child = root->GetChild().Get(); child != nullptr; child = child->GetNext().Get()) {
    CEntity* owner = child->GetEntity();
    if (owner != nullptr && owner != this) owner->ClearEntityFlags(FEntity::STATIC, true);
  }
}

// --- Section: placement

void CEntity::PlaceChildEntities(const mtx34& world) {
  for (std::size_t i = 0; i < m_Components.size();) {
    const ListEntry entry = m_Components[i];
    CComponent* component = GetComponentAt(static_cast<unsigned>(i));
    if (CEntity* child = component != nullptr ? component->CastToEntity() : nullptr) {
      // The prefab's placement of the child under its parent; a child made in code keeps the
      // local matrix its root transform has.
      const PrefabEntityComponent* element = child->GetPrefabEntityComponent();
      const mtx34 childWorld = world * (element != nullptr ? element->CreateXform() : child->GetLocalXform());
      // A child hanging on a live hierarchy parent follows that parent instead.
      const auto* hierarchy = dynamic_cast<const CoHierarchy*>(child->ResolveRootXform());
      if (hierarchy == nullptr || !hierarchy->IsAttached()) child->SetWorldXform(childWorld);
      child->PlaceChildEntities(childWorld);
    }
    // A child that removed itself (or was replaced) leaves another entry at i: handle it next.
    if (i < m_Components.size() && m_Components[i] == entry) ++i;
  }
}

// --- Section: loading

namespace {

enum : std::uint16_t {
  kChunkComponentData = 401,
  kChunkProperties = 402,
  kChunkXform = 403,
  kChunkFields = 404,
  kChunkAddedComponent = 405,
};

template <class T>
bool LoadReadLE(fs::ifile& f, T& value) {
  unsigned char bytes[sizeof(T)];
  if (f.read(bytes, sizeof(T)) != sizeof(T)) return false;
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) bits |= std::uint64_t(bytes[i]) << (8 * i);
  if constexpr (sizeof(T) == 4 && std::is_floating_point_v<T>) {
    const auto word = static_cast<std::uint32_t>(bits);
    std::memcpy(&value, &word, sizeof(T));
  } else {
    value = static_cast<T>(bits);
  }
  return true;
}

// Reads the property entries of chunk 402 up to `end`; false when the data is cut short.
bool LoadPropertyEntries(CEntity& entity, fs::ifile& f, std::int64_t end) {
  while (f.tell() < end) {
    std::uint8_t marker = 0;
    if (!LoadReadLE(f, marker)) return false;
    if (marker == 0xFF) return true;
    kvl::string_base<char> name;
    kvl::string_base<char> value;
    f >> name >> value;
    if (f.read_failed() || f.tell() > end) return false;
    // Unknown names are dropped: the prefab may have lost the property since the save.
    if (prop::IProperty* property = entity.GetProperty(kvl::string_const<char>(name.c_str())))
      property->FromString(kvl::string_const<char>(value.c_str()));
  }
  return false;
}

}  // namespace

bool CEntity::Load(fs::ifile& f, int size) {
  if (size <= 0) return true;
  const std::int64_t start = f.tell();
  const std::int64_t end = start + size;
  bool ok = true;
  for (std::int64_t consumed = 0; consumed < size;) {
    std::uint16_t id = 0;
    std::uint32_t n = 0;
    if (size - consumed < 6 || !LoadReadLE(f, id) || !LoadReadLE(f, n)) {
      SC_LOG_ERROR("CEntity::Load: chunk header cut short at byte {} of {} (entity guid {:#x}); rest skipped",
                   consumed, size, m_Guid);
      ok = false;
      break;
    }
    const std::int64_t dataEnd = f.tell() + n;
    if (std::int64_t(n) > size - consumed - 6 || dataEnd > f.length()) {
      SC_LOG_ERROR("CEntity::Load: chunk {} of {} bytes overruns the entity's data ({} of {} left, guid {:#x}); rest "
                   "skipped",
                   id, n, size - consumed - 6, size, m_Guid);
      ok = false;
      break;
    }
    switch (id) {
      case kChunkComponentData: {
        std::uint64_t pcid = 0;
        if (n < 8 || !LoadReadLE(f, pcid)) break;
        // A child entity is a component too: its saved data nests here.
        if (CComponent* component = FindComponent(static_cast<pcid_t>(pcid & 0xFFFFFFFFu)))
          component->Load(f, static_cast<int>(n - 8));
        break;
      }
      case kChunkProperties:
        if (!LoadPropertyEntries(*this, f, dataEnd))
          SC_LOG_ERROR("CEntity::Load: property entries cut short in a chunk of {} bytes (guid {:#x})", n, m_Guid);
        break;
      case kChunkXform: {
        mtx34 xform = mtx34::IDENTITY;
        bool read = n >= 56;
        for (int row = 0; read && row < 3; ++row)
          for (int col = 0; read && col < 4; ++col) read = LoadReadLE(f, xform.m[row][col]);
        std::uint64_t parentUuid = 0;
        if (!read || !LoadReadLE(f, parentUuid)) {
          SC_LOG_ERROR("CEntity::Load: transform chunk of {} bytes is too short (guid {:#x}); ignored", n, m_Guid);
          break;
        }
        ICoWorldXform* root = ResolveRootXform();
        if (root != nullptr) {
          if (xform.validate(false))
            root->SetWorldXform(xform);
          else
            SC_LOG_ERROR("CEntity::Load: saved transform is not finite (guid {:#x}); kept the current one", m_Guid);
        }
        if (s_CoHierarchyLoadResolver != nullptr && parentUuid != 0)
          s_CoHierarchyLoadResolver->Add(CPointer<CoHierarchy>(dynamic_cast<CoHierarchy*>(root)), parentUuid);
        break;
      }
      case kChunkFields:
        if (IPtrResolver* resolver = CSerializableObject::GetFieldPtrResolver())
          LoadFields(f, *resolver, true);
        else
          SC_LOG_ERROR("CEntity::Load: no field pointer resolver installed; fields chunk skipped (guid {:#x})", m_Guid);
        break;
      case kChunkAddedComponent: {
        kvl::string_base<char> className;
        f >> className;
        if (f.read_failed() || f.tell() > dataEnd) break;
        const CRTTIManager* manager = GetRTTIManager();
        const CRTTI* cls = manager != nullptr ? manager->FindClass(className.c_str(),
                                                                   CRTTIManager::FFindClass::FIND_PREFAB_FALLBACK, true)
                                              : nullptr;
        CSystemBase* system = cls != nullptr ? cls->GetSystem() : nullptr;
        const WorldIndex world = m_Level != nullptr ? m_Level->GetWorldIndex() : GetWorld();
        CComponent* component = system != nullptr ? system->CreateComponent(world) : nullptr;
        if (component == nullptr) {
          SC_LOG_WARNING("CEntity::Load: added component '{}' unknown or not creatable; skipped (guid {:#x})",
                      className.c_str(), m_Guid);
          break;
        }
        AddComponent(component, true);
        component->Load(f, static_cast<int>(dataEnd - f.tell()));
        break;
      }
      default:
        break;
    }
    // Every chunk ends where its size says, whatever its reader consumed: a reader that took
    // too much or too little must not shift the chunks after it.
    if (f.tell() != dataEnd) {
      if (id == kChunkComponentData || id == kChunkAddedComponent || id == kChunkFields)
        if (f.tell() > dataEnd)
          SC_LOG_ERROR("CEntity::Load: chunk {} read {} bytes past its end (guid {:#x}); re-placed", id,
                       f.tell() - dataEnd, m_Guid);
      f.seek(dataEnd, fs::ifile::SEEK_FROM_START);
    }
    consumed += std::int64_t(n) + 6;
  }
  if (!ok) f.seek(end <= f.length() ? end : f.length(), fs::ifile::SEEK_FROM_START);
  return ok;
}

namespace {

// The bone a prefab names on a skeleton parent; -1 for no name or a parent without bones.
int PrefabParentBone(const PrefabEntityComponent& element, const CoHierarchy& parent) {
  if (element.GetElementName().empty()) return -1;
  const auto* skeleton = dynamic_cast<const ICoSkeleton*>(&parent);
  return skeleton != nullptr
             ? static_cast<const res::ISkeleton*>(skeleton)->FindElement(element.GetElementName().c_str())
             : -1;
}

}  // namespace

void CEntity::AttachToPrefabParent() {
  CEntity* parent = GetEntity();
  const PrefabEntityComponent* element = GetPrefabEntityComponent();
  if (parent == nullptr || element == nullptr) return;
  if (dynamic_cast<CoHierarchy*>(GetRootXform()) == nullptr) return;
  const pcid_t pcid = element->GetParentComponent();
  if (pcid == 0) return;
  CComponent* target = pcid == static_cast<pcid_t>(0xFFFFFFFFu) ? parent : parent->FindComponent(pcid);
  if (target == nullptr) return;
  if (auto* hierarchy = dynamic_cast<CoHierarchy*>(target)) {
    SetLocalXform(element->CreateXform());
    AttachTo(hierarchy, false, PrefabParentBone(*element, *hierarchy));
    return;
  }
  CEntity* targetEntity = target->CastToEntity();
  auto* targetRoot = targetEntity != nullptr ? dynamic_cast<CoHierarchy*>(targetEntity->GetRootXform()) : nullptr;
  if (targetRoot == nullptr) return;
  if (!targetEntity->AnyEntityFlagSet(FEntity::STATIC)) ClearEntityFlags(FEntity::STATIC, true);
  SetLocalXform(element->CreateXform());
  AttachTo(targetRoot, false, PrefabParentBone(*element, *targetRoot));
}

}  // namespace cbs
