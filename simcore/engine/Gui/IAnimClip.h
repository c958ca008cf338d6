#pragma once
// gui::IAnimClip: one named animation of a GUI symbol, as seen by references to it. Least
// form: its identity only; references track it weakly and see it vanish when it dies.
#include "platform/basekit/shared/ISharedObjectTS.h"
#include "simcore/engine/Gui/CUUID.h"

namespace gui {

class IAnimClip : public ISharedObjectTS {
 public:
  explicit IAnimClip(const CUUID& uuid) : m_Uuid(uuid) {}
  // Clears every reference still tracking the clip.
  ~IAnimClip() override { ISharedObject_RemoveAll(); }

  const CUUID& GetUuid() const { return m_Uuid; }

 private:
  CUUID m_Uuid;
};

}  // namespace gui
