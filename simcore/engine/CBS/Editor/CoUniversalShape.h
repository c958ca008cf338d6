#pragma once
// CoUniversalShape: an editable shape drawn by the editor. Created in pool memory by its
// component system. Least form: the registered class; its fields and behaviour come with the
// rest of its subsystem.
#include "simcore/engine/CBS/Editor/ICoEditorHelper.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoUniversalShape : public ICoEditorHelper {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoUniversalShape)
};
