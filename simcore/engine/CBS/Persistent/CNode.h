#pragma once
// cbs::ps::CNode: the storage node of one entity: the field values stored for it (by field
// name, in text form) and the number of its replication rule. The storage owns its nodes;
// the node's pointer back to its entity is bound when records are applied and cleared when
// the entity is destroyed, so it never outlives the entity.
#include <cstdint>
#include <utility>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"

namespace cbs {
class CEntity;
}

namespace cbs::ps {

class CNode {
 public:
  // No replication rule.
  static constexpr std::uint32_t kNoRule = 0xFFFFFFFFu;

  struct SField {
    kvl::string_base<char> m_Name;
    kvl::string_base<char> m_Value;
  };

  CEntity* GetEntity() const { return m_Entity; }
  // Binds the node to its entity; null unbinds (the entity is going away).
  void SetEntity(CEntity* entity) { m_Entity = entity; }

  std::uint32_t GetReplicationRule() const { return m_ReplicationRule; }
  void SetReplicationRule(std::uint32_t rule) { m_ReplicationRule = rule; }

  // Stores (or replaces) the text value of a field.
  void SetField(const char* name, const char* value);
  const kvl::vector<SField>& GetFields() const { return m_Fields; }

 private:
  CEntity* m_Entity = nullptr;
  std::uint32_t m_ReplicationRule = kNoRule;
  kvl::vector<SField> m_Fields;
};

}  // namespace cbs::ps
