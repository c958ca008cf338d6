#pragma once
// CoRenderingSettings: rendering settings of a level (LOD distances, quality). Created in pool
// memory by its component system. Least form: the registered class; its fields and behaviour
// come with the rest of its subsystem.
#include <cstdint>

#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoRenderingSettings : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoRenderingSettings)

 public:
  // Sets CoLodByDistance::s_LodDistancesMultiplier to max(x, 1.0) and applies the
  // settings again (the level's distances are applied with the level subsystem).
  void SetLodDistanceMultiplier(float x);
  // How often the settings were applied.
  std::uint32_t GetApplyCount() const { return m_ApplyCount; }

 private:
  void ApplySettings() { ++m_ApplyCount; }

  std::uint32_t m_ApplyCount = 0;
};
