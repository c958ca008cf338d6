#include "simcore/engine/Animations/CPose.h"

#include "simcore/engine/Animations/CPoseElement.h"

namespace Anim {

CPose::~CPose() {
  while (!m_Elements.empty()) RemovePoseElement(m_Elements.back());
}

bool CPose::AddPoseElement(CPoseElement* element) {
  if (element == nullptr || element->IsInPose(this)) return false;
  const auto index = static_cast<std::uint32_t>(m_Elements.size());
  m_Elements.push_back(element);
  element->AddedToPose(this, index);
  return true;
}

bool CPose::RemovePoseElement(CPoseElement* element) {
  if (element == nullptr) return false;
  for (std::size_t i = 0; i < m_Elements.size(); ++i) {
    if (m_Elements[i] != element) continue;
    m_Elements.erase(m_Elements.begin() + static_cast<std::ptrdiff_t>(i));
    element->RemovedFromPose(this);
    // The elements behind it moved down one place.
    for (std::size_t j = i; j < m_Elements.size(); ++j)
      m_Elements[j]->SetPoseElementIndex(this, static_cast<std::uint32_t>(j));
    return true;
  }
  return false;
}

}  // namespace Anim
