#include "simcore/engine/CBS/Core/SpawnRegistry.h"

#include <utility>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Messages/BindingScript.h"

namespace cbs {

SpawnMemo& SpawnRegistry::CreateMemo(CPointer<CEntity> spawner, CPointer<CEntity> spawned,
                                     const BindingTools::BindingScript* script) {
  m_Memos.push_back(SpawnMemo{spawner, spawned, script});
  return m_Memos.back();
}

template <class Match>
void SpawnRegistry::Resolve(Match&& match) {
  // Non-matching memos move forward in order; the matching ones collect at the end.
  std::size_t front = 0;
  for (std::size_t i = 0; i < m_Memos.size(); ++i) {
    if (match(m_Memos[i])) continue;
    if (i != front) std::swap(m_Memos[i], m_Memos[front]);
    ++front;
  }
  for (std::size_t i = front; i < m_Memos.size(); ++i) {
    const SpawnMemo memo = m_Memos[i];  // a copy: unbinding may reach back into the registry
    CEntity* spawner = memo.spawner.Get();
    CEntity* spawned = memo.spawned.Get();
    if (spawned != nullptr && spawned->GetSpawner() == spawner && spawner != nullptr)
      spawned->SetSpawner(CPointer<CEntity>());
    if (memo.script != nullptr) {
      memo.script->UnbindProperties(spawner, spawned);
      memo.script->UnbindPipes(spawner, spawned);
    }
  }
  m_Memos.resize(front);
}

void SpawnRegistry::ResolveAndRendBinding(CPointer<CEntity> a, CPointer<CEntity> b) {
  Resolve([&](const SpawnMemo& m) {
    return (m.spawner == a && m.spawned == b) || (m.spawner == b && m.spawned == a);
  });
}

void SpawnRegistry::ResolveAndRendBinding(CPointer<CEntity> entity, const BindingTools::BindingScript* script) {
  Resolve([&](const SpawnMemo& m) { return m.script == script && (m.spawner == entity || m.spawned == entity); });
}

}  // namespace cbs
