#pragma once
// gui::CPackage: a GUI package. Least form: the animation clips of its library, looked up by
// identifier in the order they were added (the library's symbol-then-clip order).
#include "platform/basekit/kvl/vector.h"

namespace gui {

class CUUID;
class IAnimClip;

class CPackage {
 public:
  // Adds a clip of the library (not owned; the clip must leave before it dies). Null is ignored.
  void AddAnimClip(IAnimClip* clip);
  // Takes the clip out of the library; does nothing when it is not there.
  void RemoveAnimClip(IAnimClip* clip);
  // The first clip carrying `uuid`; null for the null identifier or none.
  IAnimClip* FindAnimationByUuid(const CUUID& uuid) const;

 private:
  kvl::vector<IAnimClip*> m_Clips;
};

}  // namespace gui
