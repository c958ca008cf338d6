#include "simcore/engine/CBS/Persistent/CStorage.h"

#include <cctype>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/basekit/hash/Guid.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"

namespace cbs::ps {

namespace {

constexpr std::uint64_t kStorageFnvBasis = 0xcbf29ce484222325ull;
constexpr std::uint64_t kStorageFnvPrime = 0x100000001b3ull;

std::uint64_t StorageRootSeed(std::uint32_t rootType) {
  std::uint64_t h = kStorageFnvBasis;
  for (unsigned char c : {static_cast<unsigned char>('c'), static_cast<unsigned char>('b'),
                          static_cast<unsigned char>('s'), static_cast<unsigned char>(rootType)}) {
    h ^= c;
    h *= kStorageFnvPrime;
  }
  return h;
}

const PrefabEntityComponent* StorageEntityPec(const CEntity* entity) {
  return entity != nullptr ? dynamic_cast<const PrefabEntityComponent*>(entity->GetPrefabElement()) : nullptr;
}

// Only elements of exactly this class place entities; derived descriptors do other jobs.
const PrefabEntityComponent* StorageExactPec(const PrefabElement* element) {
  return element != nullptr && typeid(*element) == typeid(PrefabEntityComponent)
             ? static_cast<const PrefabEntityComponent*>(element)
             : nullptr;
}

// The pcids a component adds to a path: its preserved path, else its own pcid.
CPcidPath StoragePreserved(const PrefabEntityComponent& pec) {
  return pec.GetPreservedPath().Empty() ? CPcidPath(pec.GetPcId()) : pec.GetPreservedPath();
}

std::string StorageRawSegments(const CPcidPath& path) {
  std::string out;
  for (std::uint32_t i = 0; i < path.Length(); ++i) {
    if (i != 0) out += '/';
    out += '~';
    out += std::to_string(static_cast<std::uint32_t>(path[i]));
  }
  return out;
}

// The component's path text: its name, else raw pcids. A flattened preserved path keeps one
// segment per pcid so that texts and pcids stay aligned segment by segment.
std::string StoragePreservedString(const PrefabEntityComponent& pec) {
  const CPcidPath preserved = StoragePreserved(pec);
  if (preserved.Length() == 1 && pec.GetName().length() != 0) return pec.GetName().c_str();
  return StorageRawSegments(preserved);
}

// The guid of the entity a component places below `pathGuid`: its forced guid, else the
// guid continued over its preserved path (the rule CPcidPath::ToGuid walks by).
std::uint64_t StorageStepGuid(std::uint64_t pathGuid, const PrefabEntityComponent& pec) {
  if (pec.GetForcedGuidField() != PrefabEntityComponent::kNoForcedGuid) return pec.GetForcedGuidField();
  return CEntity::CalcGuidNoForced(pathGuid, StoragePreserved(pec));
}

// The prefab below a component: the live entity's own when one is spawned there.
const Prefab* StorageNextPrefab(std::uint64_t pathGuid, const PrefabEntityComponent& pec) {
  if (const CEntity* live = CEntityMgr::FindByGuid(pathGuid))
    if (live->GetPrefab() != nullptr) return live->GetPrefab();
  return pec.GetEntityPrefab();
}

// Decimal digits of [begin, end) after an optional '~'; false for none, other characters
// or a value past 32 bits (hostile texts must not wrap onto a real pcid).
bool StorageParsePcid(const std::string& text, std::size_t begin, std::size_t end, bool allowTilde,
                      std::uint32_t& out) {
  if (allowTilde && begin < end && text[begin] == '~') ++begin;
  if (begin >= end) return false;
  std::uint64_t value = 0;
  for (std::size_t i = begin; i < end; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
    if (value > 0xFFFFFFFFull) return false;
  }
  out = static_cast<std::uint32_t>(value);
  return true;
}

std::size_t StorageSegmentEnd(const std::string& text, std::size_t from) {
  const std::size_t end = text.find('/', from);
  return end == std::string::npos ? text.size() : end;
}

bool StorageMatchPreserved(const std::string& text, unsigned& position, const PrefabEntityComponent& pec) {
  const std::string name = StoragePreservedString(pec);
  const CPcidPath preserved = StoragePreserved(pec);
  std::vector<std::string> segments;
  for (std::size_t b = 0;;) {
    const std::size_t e = StorageSegmentEnd(name, b);
    segments.push_back(name.substr(b, e - b));
    if (e >= name.size()) break;
    b = e + 1;
  }
  std::size_t p = position;
  for (std::size_t k = 0; k < segments.size(); ++k) {
    if (p >= text.size()) return false;
    const std::size_t end = StorageSegmentEnd(text, p);
    const std::string input = text.substr(p, end - p);
    const std::string& want = segments[k];
    bool ok = input == want || (!want.empty() && want[0] == '~' && !input.empty() &&
                                std::isdigit(static_cast<unsigned char>(input[0])) && input == want.substr(1));
    std::uint32_t number = 0;
    if (!ok && k < preserved.Length() && StorageParsePcid(text, p, end, true, number))
      ok = number == static_cast<std::uint32_t>(preserved[static_cast<std::uint32_t>(k)]);
    if (!ok) return false;
    p = end;
    if (k + 1 < segments.size()) {
      if (p >= text.size()) return false;
      ++p;
    }
  }
  if (p < text.size()) ++p;  // the segment ended at a '/'
  position = static_cast<unsigned>(p);
  return true;
}

// Reads the named form from a root prefab; the pcids below the root, or what was read
// before a failure (nothing with `clear`).
CPcidPath StorageReadNamed(const Prefab* start, std::uint32_t rootType, const std::string& text, unsigned position,
                           bool clear) {
  CPcidPath result;
  if (start == nullptr) return result;
  std::uint64_t pathGuid = StorageRootSeed(rootType);
  const Prefab* prefab = start;
  bool atRoot = true;
  auto fail = [&]() {
    if (clear) result.Clear();
    return result;
  };
  while (position < text.size()) {
    const char c = text[position];
    const PrefabEntityComponent* taken = nullptr;
    if (c == '^' || c == '@') {
      // Aliases and forced guids need the storage's maps, which this form does not hold yet.
      if (c == '@') result.Clear();
      return fail();
    }
    if (c == '#' && position + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[position + 1]))) {
      std::size_t end = position + 1;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      std::uint32_t index = 0;
      const auto& elements = prefab->GetPrefabComponents();
      if (!StorageParsePcid(text, position + 1, end, false, index) || index >= elements.size()) return fail();
      taken = StorageExactPec(elements[index]);
      if (taken == nullptr) return fail();
      position = static_cast<unsigned>(end < text.size() && text[end] == '/' ? end + 1 : end);
    } else {
      for (const PrefabElement* element : prefab->GetPrefabComponents()) {
        const PrefabEntityComponent* pec = StorageExactPec(element);
        if (pec != nullptr && CStorage::CompareInplace(text.c_str(), position, *pec)) {
          taken = pec;
          break;
        }
      }
      if (taken == nullptr) return fail();
    }
    const CPcidPath preserved = StoragePreserved(*taken);
    result += preserved;
    // The root element's guid is the root guid: forced guids count only below it.
    pathGuid = atRoot ? CEntity::CalcGuidNoForced(pathGuid, preserved) : StorageStepGuid(pathGuid, *taken);
    atRoot = false;
    prefab = StorageNextPrefab(pathGuid, *taken);
    if (prefab == nullptr || prefab->IsDefaultPlaceholder()) return fail();
  }
  return result;
}

CPcidPath StorageReadSerializable(const CStorage& storage, const std::string& text) {
  std::size_t position = 0;
  std::uint32_t rootType = 0;
  if (!text.empty() && text[0] == '$') {
    if (storage.GetRootPrefab(pcid_t{1}) == nullptr) return {};
    rootType = 1;
    position = 1;
  }
  CPcidPath path(static_cast<pcid_t>(rootType));
  const std::size_t slash = text.find('/');
  if (slash != std::string::npos) {
    const std::string map = text.substr(position, slash - position);
    const Prefab* game = storage.GetRootPrefab(pcid_t{0});
    const PrefabEntityComponent* found = nullptr;
    if (game != nullptr) {
      for (const PrefabElement* element : game->GetPrefabComponents()) {
        const PrefabEntityComponent* pec = StorageExactPec(element);
        if (pec != nullptr && map == pec->GetPrefabName().c_str()) {
          found = pec;
          break;
        }
      }
    }
    if (found == nullptr) return {};
    path += found->GetPcId();
    position = slash + 1;
  }
  if (position < text.size() && (text[position] == '^' || text[position] == '@')) return {};
  while (position < text.size()) {
    if (text[position] != '~') return {};
    const std::size_t end = StorageSegmentEnd(text, position);
    std::uint32_t pcid = 0;
    if (end > position + 1 && !StorageParsePcid(text, position + 1, end, false, pcid)) return {};
    path += static_cast<pcid_t>(pcid);
    position = end + 1;
  }
  return path;
}

// The entity and its ancestors, root-most first.
std::vector<const CEntity*> StorageEntityChain(const CEntity* entity) {
  std::vector<const CEntity*> chain;
  for (const CEntity* e = entity; e != nullptr; e = e->GetEntity()) chain.insert(chain.begin(), e);
  return chain;
}

}  // namespace

IStorage* IStorage::GetInstance() {
  CStorage& storage = CStorage::GetInstance();
  return storage.IsEnabled() ? &storage : nullptr;
}

CStorage& CStorage::GetInstance() {
  static CStorage s_Storage;
  return s_Storage;
}

CNode& CStorage::AddNode(std::uint64_t guid) {
  std::unique_ptr<CNode>& node = m_Nodes[guid];
  if (!node) node = std::make_unique<CNode>();
  return *node;
}

CNode* CStorage::FindNode(std::uint64_t guid) const {
  const auto it = m_Nodes.find(guid);
  return it != m_Nodes.end() ? it->second.get() : nullptr;
}

CNode* CStorage::FindBoundNode(const CEntity* entity) const {
  // The entity keeps its node: no walk over every node per entity creation.
  return entity != nullptr ? entity->GetStorageNode() : nullptr;
}

void CStorage::ApplyRecords(CEntity* entity, bool notify) {
  if (entity == nullptr) return;
  CNode* node = FindBoundNode(entity);
  if (node == nullptr) node = FindNode(entity->GetGuid());
  if (node == nullptr) return;
  // Bound both ways, so the entity's destruction can unbind the node (no back link to a dead
  // entity is left for a later entity at the same address to match).
  node->SetEntity(entity);
  entity->SetStorageNode(node);
  const CRTTI* rtti = entity->GetRTTI();
  for (const CNode::SField& stored : node->GetFields()) {
    const CRTTIField* field = rtti != nullptr ? rtti->FindField(stored.m_Name.c_str()) : nullptr;
    if (field == nullptr) {
      // Saved data may name a field the class no longer has; the rest still applies.
      SC_LOG_WARNING("CStorage: no field '{}' on entity {:#x}; stored value skipped", stored.m_Name.c_str(),
                     entity->GetGuid());
      continue;
    }
    field->FromString(entity, stored.m_Value.c_str());
    if (notify) entity->OnFieldChanged2(field, true);
  }
}

bool CStorage::HasReplicationRule(std::uint32_t) const { return false; }

void CStorage::ApplyReplicationRule(CEntity* entity, const CNode* node) {
  if (entity == nullptr || node == nullptr || !HasReplicationRule(node->GetReplicationRule())) return;
  // No rule is held yet (see HasReplicationRule), so nothing reaches the replication object.
}

void CStorage::Initialize(const Prefab* gameRoot, const Prefab* sandboxRoot) {
  m_GameRoot = gameRoot;
  m_SandboxRoot = sandboxRoot;
}

const Prefab* CStorage::GetRootPrefab(pcid_t rootType) const {
  if (rootType == pcid_t{0}) return m_GameRoot;
  if (rootType == pcid_t{1}) return m_SandboxRoot;
  return nullptr;
}

bool CStorage::CompareInplace(const char* text, unsigned& position, const PrefabEntityComponent& component) {
  if (text == nullptr) return false;
  const std::string s(text);
  if (position >= s.size() || s[position] == '/') return false;
  return StorageMatchPreserved(s, position, component);
}

// Without level roots yet, a path starts at the top-most entity placed by a component.
CPcidPath CStorage::FromEntity(CPointer<CEntity> entity) const {
  const CEntity* current = entity.Get();
  if (current == nullptr) return {};
  std::vector<CPcidPath> parts;
  while (const PrefabEntityComponent* pec = StorageEntityPec(current)) {
    parts.push_back(StoragePreserved(*pec));
    const CEntity* parent = current->GetEntity();
    if (parent == nullptr) {
      CPcidPath path(pcid_t{0});
      for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += *it;
      return path;
    }
    current = parent;
  }
  return {};
}

kvl::string_base<char> CStorage::ToStringPath(const CPcidPath& path, EStringPathFormat format) const {
  if (path.Empty()) return {};
  std::string out;
  const Prefab* prefab = nullptr;
  if (path[0] == pcid_t{0}) {
    prefab = m_GameRoot;
  } else if (path[0] == pcid_t{1}) {
    out = "$";
    prefab = m_SandboxRoot;
  } else {
    return {};
  }
  std::uint64_t pathGuid = CEntity::CalcGuidNoForced(StorageRootSeed(static_cast<std::uint32_t>(path[0])), path.Substr(1, 2));
  std::size_t mapPrefix = 0;
  auto appendRaw = [&](std::uint32_t from) {
    for (std::uint32_t j = from; j < path.Length(); ++j) out += "/~" + std::to_string(static_cast<std::uint32_t>(path[j]));
  };
  for (std::uint32_t i = 1; i < path.Length();) {
    const CPcidPathView rest(path.ToView().Data() + i, path.Length() - i);
    if (prefab == nullptr) {
      if (format == Strict) return {};
      if (format == Debug) out += "/<-- NO ENTITY PREFAB";
      appendRaw(i);
      break;
    }
    const PrefabEntityComponent* pec = prefab->FindPrefabEntityComponent(rest);
    if (pec == nullptr) {
      if (format != Debug) return {};
      out += "/NO PEC -->";
      appendRaw(i);
      break;
    }
    const CPcidPath preserved = StoragePreserved(*pec);
    if (pec->GetForcedGuidField() == PrefabEntityComponent::kNoForcedGuid) {
      if (i != 1) out += '/';
      out += format == Serializable && i != 1 ? StorageRawSegments(preserved) : StoragePreservedString(*pec);
    } else {
      out.resize(mapPrefix);
      out += "/@";
      out += guid::ToString(pec->GetForcedGuidField()).c_str();
    }
    if (i != 1) pathGuid = StorageStepGuid(pathGuid, *pec);
    prefab = StorageNextPrefab(pathGuid, *pec);
    if (i == 1) mapPrefix = out.size();
    i += preserved.Length();
  }
  return kvl::string_base<char>(out.c_str());
}

kvl::string_base<char> CStorage::ToStringPath(CPointer<CEntity> entity, EStringPathFormat format) const {
  if (entity.Get() == nullptr) return {};
  return ToStringPath(FromEntity(entity), format);
}

CPcidPath CStorage::FromStringPath(kvl::string_const<char> text, const FromStringOptions& options) const {
  const std::string s = text.c_str() != nullptr ? text.c_str() : "";
  if (s.empty()) return {};
  CPcidPath serial = StorageReadSerializable(*this, s);
  if (!serial.Empty()) return serial;
  const bool sandbox = s[0] == '$';
  const Prefab* root = sandbox ? m_SandboxRoot : m_GameRoot;
  if (root == nullptr) return {};
  CPcidPath named = StorageReadNamed(root, sandbox ? 1u : 0u, s, sandbox ? 1u : 0u, options.m_ClearOnFailure);
  if (named.Empty()) return {};
  return CPcidPath(static_cast<pcid_t>(sandbox ? 1u : 0u)) + named;
}

kvl::string_base<char> CStorage::ToRelativeStringPath(CPointer<CEntity> from, CPointer<CEntity> to,
                                                      EStringPathFormat format) const {
  const CEntity* source = from.Get();
  const CEntity* target = to.Get();
  if (source == nullptr || target == nullptr) return {};
  const std::vector<const CEntity*> a = StorageEntityChain(source);
  const std::vector<const CEntity*> b = StorageEntityChain(target);
  std::size_t k = 0;
  while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
  std::string out;
  for (std::size_t i = k; i < a.size(); ++i)
    if (const PrefabEntityComponent* pec = StorageEntityPec(a[i])) out.append(StoragePreserved(*pec).Length(), '.');
  out += '/';
  std::string segments;
  for (std::size_t i = k; i < b.size(); ++i) {
    const PrefabEntityComponent* pec = StorageEntityPec(b[i]);
    if (pec == nullptr) return {};
    if (pec->GetForcedGuidField() != PrefabEntityComponent::kNoForcedGuid) {
      const PrefabEntityComponent* first = StorageEntityPec(b.front());
      segments = first != nullptr ? first->GetName().c_str() : "";
      segments += "/@";
      segments += guid::ToString(pec->GetForcedGuidField()).c_str();
      continue;
    }
    if (i != k) segments += '/';
    segments += format == Serializable ? StorageRawSegments(StoragePreserved(*pec)) : StoragePreservedString(*pec);
  }
  out += segments;
  return kvl::string_base<char>(out.c_str());
}

CEntityPointer CStorage::ResolveEntityFromRelativePath(CPointer<CEntity> from, kvl::string_const<char> text) const {
  const CEntity* entity = from.Get();
  if (entity == nullptr) return {};
  const std::uint8_t flags = CEntityPointer(entity).GetFlags();
  std::string s = text.c_str() != nullptr ? text.c_str() : "";
  auto localPath = [](const CEntity* e) {
    const PrefabEntityComponent* pec = StorageEntityPec(e);
    return pec != nullptr ? StoragePreserved(*pec) : CPcidPath();
  };
  CPcidPath local = localPath(entity);
  bool cut = false;
  std::size_t position = 0;
  for (; position < s.size() && (s[position] == '.' || s[position] == '/'); ++position) {
    if (s[position] == '/') continue;
    if (local.Length() >= 2) {
      local.PopBack();
      cut = true;
    } else if (local.Length() == 1) {
      entity = entity->GetEntity();
      if (entity == nullptr) return {};
      local = localPath(entity);
      cut = false;
    }
  }
  if (cut && !local.Empty()) {
    kvl::string_base<char> rebuilt;
    local.AppendString(rebuilt);
    s = std::string(rebuilt.c_str()) + "/" + s.substr(position);
    position = 0;
    entity = entity->GetEntity();
    if (entity == nullptr) return {};
  }
  std::uint64_t pathGuid = entity->GetGuid();
  const Prefab* prefab = entity->GetPrefab();
  while (prefab != nullptr && position < s.size()) {
    const PrefabEntityComponent* taken = nullptr;
    if (s[position] == '#' && position + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[position + 1]))) {
      std::size_t end = position + 1;
      while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end]))) ++end;
      std::uint32_t index = 0;
      const auto& elements = prefab->GetPrefabComponents();
      if (!StorageParsePcid(s, position + 1, end, false, index) || index >= elements.size()) break;
      taken = StorageExactPec(elements[index]);
      if (taken == nullptr) break;
      position = end < s.size() && s[end] == '/' ? end + 1 : end;
    } else {
      unsigned p = static_cast<unsigned>(position);
      for (const PrefabElement* element : prefab->GetPrefabComponents()) {
        const PrefabEntityComponent* pec = StorageExactPec(element);
        if (pec != nullptr && CompareInplace(s.c_str(), p, *pec)) {
          taken = pec;
          break;
        }
      }
      if (taken == nullptr) return {};
      position = p;
    }
    pathGuid = StorageStepGuid(pathGuid, *taken);
    prefab = taken->GetEntityPrefab();
  }
  return CEntityPointer(pathGuid, flags);
}

std::uint64_t PathToGuid(const CPcidPath& path) { return path.ToGuid(); }

CEntityPointer PathToPointer(const CPcidPath& path) { return path.ToPointer(); }

}  // namespace cbs::ps

namespace cbs::ps {

void CStorage::NotifyMoveToDynamicRoot(const CPcidPath& path) {
  const std::uint64_t guid = path.ToGuid();
  if (guid == CEntity::kNoGuid) return;
  m_DynamicRootPaths.try_emplace(guid, path);
}

const CPcidPath* CStorage::FindDynamicRootPath(std::uint64_t guid) const {
  const auto it = m_DynamicRootPaths.find(guid);
  return it != m_DynamicRootPaths.end() ? &it->second : nullptr;
}

}  // namespace cbs::ps
