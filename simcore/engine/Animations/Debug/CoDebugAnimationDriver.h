#pragma once
// Anim::Debug::CoDebugAnimationDriver: a debugging component that drives an entity's animation
// from recorded events. Created in pool memory by its system CoDebugAnimationDriverSystem, which
// keeps one CoDebugAnimationDriverWorldData per world. Least form: the registered classes; the
// recorded data, console commands and driving come with the animation debugging code.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

namespace Anim::Debug {

class CoDebugAnimationDriverSystem;

// The per-world data of the driver's system: the world's index.
class CoDebugAnimationDriverWorldData {
 public:
  explicit CoDebugAnimationDriverWorldData(cbs::WorldIndex world) : m_World(world) {}
  cbs::WorldIndex GetWorldIndex() const { return m_World; }

 private:
  cbs::WorldIndex m_World;
};

class CoDebugAnimationDriver : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT_WD(CoDebugAnimationDriver, CoDebugAnimationDriverWorldData, CoDebugAnimationDriverSystem)
};

}  // namespace Anim::Debug
