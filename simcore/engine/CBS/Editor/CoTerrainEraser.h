#pragma once
// CoTerrainEraser: a box in which the tools that bake terrain erase what they made. Data only:
// no frame calls. Created in pool memory by its component system.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/Rtti/ComponentProperty.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoBox;

class CoTerrainEraser : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoTerrainEraser)

 public:
  // The box of m_Box; null when the handle is null or names no live object.
  CoBox* GetEraserBox() const { return m_Box.GetValue().Get(); }

  cbs::prop::PropertyIn<cbs::CPointer<CoBox>> m_Box;
};
