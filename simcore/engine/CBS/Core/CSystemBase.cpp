#include "simcore/engine/CBS/Core/CSystemBase.h"

#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/Rtti/CRTTI.h"

namespace cbs {

unsigned CSystemBase::Count(WorldIndex world, const CRTTI* cls, bool includeDerived) {
  if (cls == nullptr) return 0;
  unsigned n = 0;
  const CSystemBase* system = cls->GetSystem();
  const ComponentsPool& pool = GetComponentsPool();
  if (system != nullptr && !system->IsAbstract() && world >= 0 && world < kMaxWorlds &&
      pool.HasSystem(system->GetSystemId()))
    n = pool.GetComponentCount(world, system->GetSystemId());
  if (includeDerived) {
    for (const CRTTI* child = cls->GetChildClass(); child != nullptr; child = child->GetNextClass())
      n += Count(world, child, true);
  }
  return n;
}

}  // namespace cbs
