#pragma once
// Entity queries about the level's dynamic root: where a spawned entity sits relative to the
// root that collects entities leaving their spawn place.
#include "simcore/engine/CBS/Core/CPointer.h"

namespace cbs {

class CEntity;

// Whether an ancestor of the entity is its level's dynamic root; with `includeMarked`, an
// entity on the way up whose prefab element asks to move there counts too. False for a
// pointer that does not resolve and for an entity without a parent.
bool IsInDynamicRoot(CPointer<CEntity> entity, bool includeMarked);

// Whether the topmost ancestor below the level's dynamic root (the entity itself when its
// parent is that root or absent) is marked "always spawned"; entities in between are not
// asked. False for a pointer that does not resolve or an entity without prefab element.
bool IsAnyAncestorAlwaysSpawned(CPointer<CEntity> entity);

}  // namespace cbs
