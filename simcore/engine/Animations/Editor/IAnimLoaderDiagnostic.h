#pragma once
// Receives every message of an animation-editor document load.
#include "platform/basekit/kvl/string.h"
#include "simcore/engine/Animations/EMessageType.h"

namespace Anim::Editor {

class IAnimLoaderDiagnostic {
 public:
  virtual ~IAnimLoaderDiagnostic() = default;
  // Records one message; cannot fail.
  virtual void Report(Anim::EMessageType::TYPE type, kvl::string_const<char> text) = 0;
  // Appends every recorded message to `out`.
  virtual void FormatToString(kvl::string_base<char>& out) const = 0;
};

}  // namespace Anim::Editor
