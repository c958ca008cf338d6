#include "simcore/engine/Animations/SInternalTransform.h"

#include <cmath>

#include "platform/basekit/math/mtx.h"

namespace Anim {

void STransformFromMatrix(const mtx34& m, SInternalTransform* out) {
  if (out == nullptr) return;
  out->m_Translation = vec4(m(0, 3), m(1, 3), m(2, 3), 0.f);

  float n[3][3];
  float len[3];
  for (int c = 0; c < 3; ++c) {
    len[c] = m.get_column(c).Length();
    // A zero column stays zero rather than dividing by its length.
    const float inv = len[c] > 0.f ? 1.f / len[c] : 0.f;
    for (int r = 0; r < 3; ++r) n[r][c] = m(r, c) * inv;
  }
  out->m_Scale = vec4(len[0], len[1], len[2], 1.f);

  // The largest of the four diagonal combinations picks the case, so the division below never
  // runs on a near-zero component.
  const float d0 = n[0][0], d1 = n[1][1], d2 = n[2][2];
  float q[4];
  if (d2 <= 0.f) {
    if (d0 >= d1) {
      q[0] = 1.f + d0 - d1 - d2, q[1] = n[0][1] + n[1][0], q[2] = n[0][2] + n[2][0], q[3] = n[2][1] - n[1][2];
    } else {
      q[0] = n[0][1] + n[1][0], q[1] = 1.f - d0 + d1 - d2, q[2] = n[1][2] + n[2][1], q[3] = n[0][2] - n[2][0];
    }
  } else if (d0 + d1 <= 0.f) {
    q[0] = n[0][2] + n[2][0], q[1] = n[1][2] + n[2][1], q[2] = 1.f - d0 - d1 + d2, q[3] = n[1][0] - n[0][1];
  } else {
    q[0] = n[2][1] - n[1][2], q[1] = n[0][2] - n[2][0], q[2] = n[1][0] - n[0][1], q[3] = 1.f + d0 + d1 + d2;
  }
  const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  const float inv = length > 0.f ? 1.f / length : 0.f;
  out->m_Rotation = quat(q[0] * inv, q[1] * inv, q[2] * inv, q[3] * inv);
}

}  // namespace Anim
