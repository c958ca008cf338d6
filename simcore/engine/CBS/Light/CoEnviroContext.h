#pragma once
// CoEnviroContext: marks where the listener is (exterior, interior, rooftop, storey) for the
// audio and lighting code. Created in pool memory by its system CoEnviroContextSystem. Least
// form: the registered class; its fields, context stack and building search come with the rest
// of its subsystem.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoEnviroContextSystem;

class CoEnviroContext : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(CoEnviroContext, CoEnviroContextSystem)
};
