#pragma once
// SpawnRegistry: remembers which spawner spawned which entity with which binding script, so
// the binding can be undone when either side goes away. One per level; memos hold handles
// and a borrowed script pointer only.
#include <vector>

#include "simcore/engine/CBS/Core/CPointer.h"

namespace BindingTools {
class BindingScript;
}

namespace cbs {

class CEntity;

struct SpawnMemo {
  CPointer<CEntity> spawner;
  CPointer<CEntity> spawned;
  const BindingTools::BindingScript* script = nullptr;  // not owned; may be null
};

class SpawnRegistry {
 public:
  // Appends a memo (no duplicate check); the reference lasts until the registry changes.
  SpawnMemo& CreateMemo(CPointer<CEntity> spawner, CPointer<CEntity> spawned, const BindingTools::BindingScript* script);
  // Resolves every memo linking a and b in either order: clears the spawned entity's spawner
  // link when it names the spawner, unbinds the script's properties and pipes (entities that
  // are gone are passed as null) and removes the memo. Other memos keep their order.
  void ResolveAndRendBinding(CPointer<CEntity> a, CPointer<CEntity> b);
  // The same for every memo of `script` whose spawner or spawned entity is `entity`.
  void ResolveAndRendBinding(CPointer<CEntity> entity, const BindingTools::BindingScript* script);

  const std::vector<SpawnMemo>& GetMemos() const { return m_Memos; }

 private:
  template <class Match>
  void Resolve(Match&& match);

  std::vector<SpawnMemo> m_Memos;
};

}  // namespace cbs
