#pragma once
// Least form of a parametric blender node input: only its vertex type.
#include <cstdint>

#include "simcore/engine/Rtti/ComponentEnumProvider.h"

namespace Anim::Editor::ParamBlender {

class CParametricNodeInput {
 public:
  // Node is an authored input; the others are vertices the editor makes itself.
  enum class EVertexType : std::int32_t {
    Node = 0,
    ElemVertex = 1,
    ParamValue = 2,
    InvertedParam = 3
  };
};

}  // namespace Anim::Editor::ParamBlender

QE_DECLARE_ENUM_RECORD(Anim::Editor::ParamBlender::CParametricNodeInput::EVertexType);
