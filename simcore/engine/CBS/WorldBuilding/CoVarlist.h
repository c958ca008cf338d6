#pragma once
// CoVarlist: mixes a variable list into the renderer's variables. Created in pool memory by its
// system CoVarlistSystem. Least form: the registered class; its fields and behaviour come with
// the rest of its subsystem.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoVarlistSystem;

class CoVarlist : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(CoVarlist, CoVarlistSystem)
};
