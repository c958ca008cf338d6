#pragma once
// CoOccluderHelper: turns an area marker into occluder geometry (walls, and optionally floor
// and ceiling) for the tools that bake occlusion. Data only: no frame calls. Created in pool
// memory by its component system. The occlusion meshes come with the area marker's polygon.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/Rtti/ComponentProperty.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "simcore/engine/Rtti/Generated/ICoMarker.h"

class CoArea;

class CoOccluderHelper : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoOccluderHelper)

 public:
  // The marker of m_Marker when it lives and is an area; null otherwise.
  CoArea* GetOccluderArea() const;
  bool ShouldGenerateFloor() const { return m_GenerateFloor; }
  bool ShouldGenerateCeiling() const { return m_GenerateCeiling; }

  cbs::prop::PropertyIn<cbs::CPointer<ICoMarker>> m_Marker;
  bool m_GenerateFloor = false;
  bool m_GenerateCeiling = true;
};
