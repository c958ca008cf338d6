#pragma once
// CoReplicationExclusion: marks an entity as excluded from replication; its presence is its
// only information (read by the game module through the class registry).
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoReplicationExclusion : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoReplicationExclusion)
};
