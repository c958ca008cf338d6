#include "simcore/engine/Gui/CPackage.h"

#include "simcore/engine/Gui/IAnimClip.h"

namespace gui {

void CPackage::AddAnimClip(IAnimClip* clip) {
  if (clip != nullptr) m_Clips.push_back(clip);
}

void CPackage::RemoveAnimClip(IAnimClip* clip) {
  m_Clips.remove(clip);
}

IAnimClip* CPackage::FindAnimationByUuid(const CUUID& uuid) const {
  if (uuid.IsNull()) return nullptr;
  for (IAnimClip* clip : m_Clips) {
    if (clip->GetUuid() == uuid) return clip;
  }
  return nullptr;
}

}  // namespace gui
