#pragma once
// cbs::ps::IStorage: the persistent storage as other subsystems reach it. Least form: only
// the path operations the reflection layer's entity pointers use (text forms of pcid paths
// and walks along relative texts); records, baking and saving come with the storage itself.
#include "platform/basekit/kvl/string.h"
#include "simcore/engine/CBS/Core/CPcidPath.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/EntityPointer.h"

namespace cbs {
class CEntity;
class Prefab;
}

namespace cbs::ps {

class CNode;

class IStorage {
 public:
  // How a pcid path is written: Serializable writes raw "~pcid" segments after the map.
  enum EStringPathFormat { Plain = 0, Debug = 1, Strict = 2, Serializable = 3 };

  struct FromStringOptions {
    // A parse that fails part-way gives an empty path instead of the pcids read so far.
    bool m_ClearOnFailure = false;
  };

  virtual ~IStorage() = default;

  // The storage singleton (the same object as CStorage::GetInstance()) while persistent
  // storage is enabled; null otherwise, and then entity hooks apply nothing.
  static IStorage* GetInstance();

  // Applies the values stored for the entity: finds its node (the one bound to it, else the
  // one recorded under its guid), binds the node to it and sets each stored field. `notify`
  // also runs the entity's field-changed handler per field. Nothing for null or no node.
  virtual void ApplyRecords(CEntity* entity, bool notify) = 0;
  // Hands the replication rule of the node's rule number to the entity's replication object.
  // Nothing for a null entity or node, or a rule the storage does not hold.
  virtual void ApplyReplicationRule(CEntity* entity, const CNode* node) = 0;

  // The root prefab the storage holds for a root type (one for 0, one for 1); null for any
  // other type or while unset.
  virtual const Prefab* GetRootPrefab(pcid_t rootType) const = 0;
  // The entity's pcid path from the root of its world; empty when it has none.
  virtual CPcidPath FromEntity(CPointer<CEntity> entity) const = 0;
  // The text of a path; empty when it cannot be written in that format.
  virtual kvl::string_base<char> ToStringPath(const CPcidPath& path, EStringPathFormat format) const = 0;
  // The text of the entity's path; empty when the handle does not resolve.
  virtual kvl::string_base<char> ToStringPath(CPointer<CEntity> entity, EStringPathFormat format) const = 0;
  // The path a global text names; empty for the empty text or one that names nothing.
  virtual CPcidPath FromStringPath(kvl::string_const<char> text, const FromStringOptions& options) const = 0;
  // The relative text leading from one entity to the other; empty when either has no path.
  virtual kvl::string_base<char> ToRelativeStringPath(CPointer<CEntity> from, CPointer<CEntity> to,
                                                      EStringPathFormat format) const = 0;
  // The entity a relative text leads to from `from`, by guid; null when it names nothing.
  virtual CEntityPointer ResolveEntityFromRelativePath(CPointer<CEntity> from, kvl::string_const<char> text) const = 0;
};

}  // namespace cbs::ps
