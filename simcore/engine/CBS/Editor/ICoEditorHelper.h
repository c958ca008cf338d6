#pragma once
// ICoEditorHelper: the base of editor helper components. Abstract: its system creates nothing
// and reaches the components of every class below. Least form: the registered class; its fields
// and behaviour come with the rest of its subsystem.
#include "simcore/engine/CBS/Physics/ICoCollidable.h"
#include "simcore/engine/Rtti/ERTTIClassType.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class ICoEditorHelper : public ICoCollidable {
  QE_GEN_DECLARE_COMPONENT(
      ICoEditorHelper,
      ::cbs::CAbstractSystem<ICoEditorHelper, ::cbs::CSystemWorldData<ICoEditorHelper>>)

 public:
  // Whether the helper belongs to any of the class types in `type`; false while no class
  // type was given to it (the editor sets m_ClassType; nothing here does).
  bool IsOfClassType(ERTTIClassType::TYPE type) const { return (m_ClassType & type) != 0; }

  unsigned m_ClassType = 0;  // ERTTIClassType flags
};
