#include "simcore/engine/Animations/AnimBind.h"

#include <cmath>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Animations/AnimBankContainer.h"
#include "simcore/engine/Animations/IAnimBindOwner.h"

void AnimBind::CompleteUpdate(float) { ++m_CompleteUpdates; }

TAnimId AnimBind::GetAnimationId(const char* name) const { return m_Bank ? m_Bank->FindAnim(name) : TAnimId::INVALID; }

float AnimBind::GetAnimLength(TAnimId id) const {
  const AnimBankContainer::SAnim* anim = m_Bank ? m_Bank->GetAnim(id) : nullptr;
  if (!anim || anim->m_Rate == 0.f) return 0.f;
  return std::fabs(anim->m_End - anim->m_Start) / anim->m_Rate;
}

bool AnimBind::Play(TAnimId id) {
  if (!m_Bank || !m_Bank->GetAnim(id)) return false;
  m_Playing = id;
  m_HasPlayer = true;
  if (m_Owner) m_Owner->OnAnimationPlayed();
  return true;
}

void AnimBind::Dump() const {
  SC_LOG_INFO("AnimBind of '{}': {} animations, playing {}, default slot {}",
              m_Owner ? m_Owner->Debug_GetName() : "?",
              m_Bank ? m_Bank->GetAnims().size() : 0u, m_Playing.m_Value, m_HasDefaultSlot);
}
