#pragma once
// cbs::PrefabInterfaceInfo: one interface a prefab implements, as its document declares it.
// Compared by ClassWriterCompareMember (Rtti/ClassWriterCompareMember.h).
#include <cstdint>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/CBS/Messages/MessagePipeId.h"

class CRTTI;

namespace cbs {

struct PrefabInterfaceInfo {
  kvl::pstring interface_name;
  const CRTTI* interface_rtti = nullptr;
  // Index in the prefab class's own fields of the field made for the interface's first
  // property; -1 while unknown.
  std::int32_t first_property_index_in_prefab_rtti = -1;
  kvl::vector<cbs::msg::MessagePipeId> pipe_ids;
};

}  // namespace cbs
