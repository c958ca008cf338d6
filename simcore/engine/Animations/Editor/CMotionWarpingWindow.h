#pragma once
// Least form of the editor's motion warping window: only where its target comes from.
#include <cstdint>

#include "simcore/engine/Rtti/ComponentEnumProvider.h"

namespace Anim::Editor {

class CMotionWarpingWindow {
 public:
  // Node: a bone of the input pose; External: a property or graph variable.
  enum class ETargetType : std::int32_t { Node = 0, External = 1 };
};

}  // namespace Anim::Editor

QE_DECLARE_ENUM_RECORD(Anim::Editor::CMotionWarpingWindow::ETargetType);
