#pragma once
// Texts that name an entity the way a designer recognises it: its element name, prefab,
// GUID, position, storage path and chain of prefab ids. Used by logs, asserts and tools.
#include <span>

#include "platform/basekit/kvl/string.h"

class SpawnContext;

namespace cbs {

class CEntity;
class PrefabEntityComponent;

// The multi-line report of an entity; "<INVALID ENTITY POINTER>" for null.
kvl::string_base<char> GetEntityDebugInfoString(const CEntity* entity);
// The report of a spawn in progress: its chain's last element, start position and paths.
kvl::string_base<char> GetSpawnContextDebugInfoString(const SpawnContext& context);
// Appends the chain from `start` on: names joined by " . " (a nameless entry shows its
// prefab name in parentheses, a null entry "<null pec>"). Nothing when start is past the end.
void GetPECHierarchyPath(std::span<const PrefabEntityComponent* const> chain, unsigned start,
                         kvl::string_base<char>& out);
// Appends the chain's preserved paths from `start` on, joined by "/" ("<null pec>" for a null
// entry). Nothing when start is past the end.
void GetPCIDHierarchyPath(std::span<const PrefabEntityComponent* const> chain, unsigned start,
                          kvl::string_base<char>& out);
// Appends the names from the root ancestor down to the entity joined by " . " (a nameless
// entity shows "(prefab)", or "<ERROR>" without a prefab). Nothing for null.
void GetEntityDebugHierarchyPath(const CEntity* entity, kvl::string_base<char>& out);

}  // namespace cbs
