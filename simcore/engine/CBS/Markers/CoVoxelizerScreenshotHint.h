#pragma once
// CoVoxelizerScreenshotHint: tells the tools that take voxelizer screenshots how far around the
// entity the affected chunks reach. Data only: no frame work, no messages. Created in pool
// memory by its system CoVoxelizerScreenshotHintSystem.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/ComponentProperty.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoVoxelizerScreenshotHintSystem;

class CoVoxelizerScreenshotHint : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(CoVoxelizerScreenshotHint, CoVoxelizerScreenshotHintSystem)

 public:
  // The radius: the bound source's value when one is connected, else the stored one.
  float GetAffectedChunksRadius() const { return m_affected_chunks_radius.GetValue(); }

  cbs::prop::PropertyIn<float> m_affected_chunks_radius{8.0f};
};
