#pragma once
// Helpers for fields of prefab-built entities that a prefab forwards to nested prefabs.
#include "platform/basekit/kvl/string.h"

namespace cbs {
class CEntity;
}

namespace EmbeddedObjectFunc {

// The path prefix under which the entity's field `fieldName` really lives: "/~<pcid>" per
// level of forwarding through the prefab's virtual fields, down to the element that sets the
// field. Empty for a null entity or name, an entity not made from a prefab element, or a
// field its own element sets.
kvl::string_base<char> CreateRelativePathPrefix(const cbs::CEntity* entity, const char* fieldName);

}  // namespace EmbeddedObjectFunc
