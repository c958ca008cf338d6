#pragma once
// cbs::ps::CStorage: the persistent storage. Least form: the two root prefabs and the path
// operations of IStorage. Paths are read and written against the root prefabs' trees of
// prefab entity components and the live entities the entity manager finds by guid.
// Readers and writers never log: a text that names nothing gives an empty path or the null
// pointer, which callers keep in place.
#include <cstdint>
#include <map>
#include <memory>

#include "simcore/engine/CBS/Persistent/CNode.h"

#include "simcore/engine/CBS/Persistent/IStorage.h"

namespace cbs {
class Prefab;
class PrefabEntityComponent;
}  // namespace cbs

namespace cbs::ps {

class CStorage : public IStorage {
 public:
  // The storage singleton; never fails.
  static CStorage& GetInstance();

  // Sets the root prefabs ("game" for root type 0, "game_sandbox" for 1; either may be null).
  // The prefabs are borrowed and must outlive their use here.
  void Initialize(const Prefab* gameRoot, const Prefab* sandboxRoot);
  const Prefab* GetRootPrefab(pcid_t rootType) const override;

  // Whether IStorage::GetInstance answers this storage (on at start).
  void SetEnabled(bool enabled) { m_Enabled = enabled; }
  bool IsEnabled() const { return m_Enabled; }

  void ApplyRecords(CEntity* entity, bool notify) override;
  void ApplyReplicationRule(CEntity* entity, const CNode* node) override;

  // The node recorded under a guid, made empty when there is none. Never fails.
  CNode& AddNode(std::uint64_t guid);
  // Null when none is recorded under that guid.
  CNode* FindNode(std::uint64_t guid) const;
  // The node bound to that entity (the one it keeps); null when none is.
  CNode* FindBoundNode(const CEntity* entity) const;
  // Forgets every node (unbinding none: bound entities must be gone).
  void ClearNodes() { m_Nodes.clear(); }
  // Whether the storage holds a replication rule of that number. No rule is held until the
  // replication rules are loaded with the storage's save data.
  bool HasReplicationRule(std::uint32_t rule) const;

  CPcidPath FromEntity(CPointer<CEntity> entity) const override;
  kvl::string_base<char> ToStringPath(const CPcidPath& path, EStringPathFormat format) const override;
  kvl::string_base<char> ToStringPath(CPointer<CEntity> entity, EStringPathFormat format) const override;
  CPcidPath FromStringPath(kvl::string_const<char> text, const FromStringOptions& options) const override;
  kvl::string_base<char> ToRelativeStringPath(CPointer<CEntity> from, CPointer<CEntity> to,
                                              EStringPathFormat format) const override;
  CEntityPointer ResolveEntityFromRelativePath(CPointer<CEntity> from, kvl::string_const<char> text) const override;

  // Whether the text at `position` names the entity `component` places; on success the
  // position moves past the matched text and one following '/'. False for a '/' there or a
  // position at or past the end.
  static bool CompareInplace(const char* text, unsigned& position, const PrefabEntityComponent& component);

  // Records that the entity of `path` is (or is about to be) under the dynamic root, keyed by
  // the path's guid; the first path recorded for a guid stays. Nothing for a path without a
  // guid (fewer than two ids).
  void NotifyMoveToDynamicRoot(const CPcidPath& path);
  // The path recorded for that guid; null when none.
  const CPcidPath* FindDynamicRootPath(std::uint64_t guid) const;

 private:
  const Prefab* m_GameRoot = nullptr;
  const Prefab* m_SandboxRoot = nullptr;
  std::map<std::uint64_t, CPcidPath> m_DynamicRootPaths;
  std::map<std::uint64_t, std::unique_ptr<CNode>> m_Nodes;
  bool m_Enabled = true;
};

// The guid of the entity spawned at `path` (CPcidPath::ToGuid); kNoGuid for fewer than two ids.
std::uint64_t PathToGuid(const CPcidPath& path);
// The entity pointer of that path (CPcidPath::ToPointer); empty for fewer than two ids.
CEntityPointer PathToPointer(const CPcidPath& path);

}  // namespace cbs::ps
