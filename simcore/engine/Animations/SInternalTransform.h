#pragma once
// Anim::SInternalTransform: a bone transform kept as translation, rotation and scale, the form
// the animation runtime stores; scene code works with affine matrices, so STransformFromMatrix
// converts one into the other.
#include "platform/basekit/math/quat.h"
#include "platform/basekit/math/vec.h"

struct mtx34;

namespace Anim {

struct SInternalTransform {
  vec4 m_Translation{0.f, 0.f, 0.f, 0.f};
  quat m_Rotation;
  vec4 m_Scale{1.f, 1.f, 1.f, 1.f};
};

// Decomposes an affine matrix: translation = column 3 (w 0), scale = the lengths of the three
// basis columns (w 1), rotation from the normalised columns (sign not canonicalised). A zero
// column keeps scale 0 on its axis; never fails, writes nothing for a null output.
void STransformFromMatrix(const mtx34& m, SInternalTransform* out);

}  // namespace Anim
