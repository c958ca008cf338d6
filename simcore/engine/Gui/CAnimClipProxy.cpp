#include "simcore/engine/Gui/CAnimClipProxy.h"

#include "simcore/engine/Gui/CPackage.h"

namespace gui {

const CAnimClipProxy CAnimClipProxy::EMPTY{};

CAnimClipProxy::CAnimClipProxy(IAnimClip* clip, CPackage* package) : m_Clip(clip), m_Package(package) {
  if (clip != nullptr) m_Uuid = clip->GetUuid();
}

IAnimClip* CAnimClipProxy::GetClip() const {
  if (IAnimClip* clip = m_Clip.Get()) return clip;
  if (m_Uuid.IsNull() || m_Package == nullptr) return nullptr;
  IAnimClip* clip = m_Package->FindAnimationByUuid(m_Uuid);
  m_Clip = SmartPtrTS<IAnimClip>(clip);
  return clip;
}

void CAnimClipProxy::Clear() {
  m_Clip.Reset();
  m_Uuid = CUUID();
  m_Package = nullptr;
}

void CAnimClipProxy::FromString(const char* text, CPackage* package) {
  m_Uuid.FromString(text);
  IAnimClip* clip = package != nullptr ? package->FindAnimationByUuid(m_Uuid) : nullptr;
  m_Clip = SmartPtrTS<IAnimClip>(clip);
  m_Package = package;
}

kvl::string_base<char> CAnimClipProxy::ToString() const {
  if (const IAnimClip* clip = m_Clip.Get()) return clip->GetUuid().ToString();
  return m_Uuid.ToString();
}

}  // namespace gui
