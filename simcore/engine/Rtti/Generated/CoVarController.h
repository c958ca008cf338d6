#pragma once
// CoVarController: sets a level variable to one of two values when enabled or disabled.
// Every value is a component property, so prefab bindings can feed it from other components.
#include "platform/basekit/kvl/string.h"
#include "simcore/engine/Rtti/ComponentProperty.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoVarController : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoVarController)

 public:
  cbs::prop::PropertyIn<kvl::string_base<char>> m_VarName;
  cbs::prop::PropertyIn<float> m_ValueDisabled{0.0f};
  cbs::prop::PropertyIn<float> m_ValueEnabled{1.0f};
};
