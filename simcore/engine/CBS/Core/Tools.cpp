#include "simcore/engine/CBS/Core/Tools.h"

#include <fmt/format.h>

#include "platform/basekit/math/mtx.h"
#include "platform/basekit/math/vec.h"
#include "simcore/engine/CBS/Core/CoHierarchy.h"

namespace cbs::Tools {

kvl::string_base<char> ConvertVec3ToString(const vec3& v) {
  const std::string text = fmt::format("[{:.4f} {:.4f} {:.4f}]", v.x, v.y, v.z);
  return kvl::string_base<char>(text.c_str(), static_cast<std::uint32_t>(text.size()));
}

void Attach(CPointer<CoHierarchy> parent, CPointer<CoHierarchy> child, int parentElement,
            CPointer<CoHierarchy> anchor, int anchorElement) {
  CoHierarchy* liveChild = child.Get();
  if (liveChild == nullptr) return;
  CoHierarchy* liveAnchor = anchor.Get();
  mtx34 anchorInverse = mtx34::IDENTITY;
  if (liveAnchor != nullptr) {
    // With the child at the origin, the anchor element's world matrix is its place relative
    // to the child; its inverse puts that element on the attachment point.
    liveChild->SetWorldXform(mtx34::IDENTITY);
    anchorInverse = liveAnchor->GetWorldXformElement(anchorElement).get_inverted();
    mtx34_normalize_axes(anchorInverse);
  }
  liveChild->AttachTo(parent, false, parentElement);
  if (liveAnchor != nullptr) liveChild->SetLocalXform(anchorInverse);
}

}  // namespace cbs::Tools
