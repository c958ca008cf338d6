#pragma once
// cbs::IStateProgression: the entity interface through which an entity publishes the progress
// of an ongoing state change (0 to 1, and its rate) for other entities to follow; sounds feed
// it to an audio parameter. Found with CEntity::GetInterface; the entity owns it. Nothing here
// advances the state: only the setters change it.
#include "simcore/engine/CBS/Core/EntityInterface.h"
#include "simcore/engine/Rtti/PrefabInterfacePipe.h"
#include "simcore/engine/Rtti/PrefabInterfaceVirtualField.h"

namespace cbs {

class IStateProgression : public EntityInterface {
  QE_RTTI_DECLARE_CLASS(cbs::IStateProgression)

 public:
  IStateProgression() = default;
  // Copies the bindings and the three values; the copy belongs to no entity's chain yet.
  IStateProgression(const IStateProgression& other);
  IStateProgression& operator=(const IStateProgression& other);

  float GetProgressionState() const { return m_ProgressionState; }
  void SetProgressionState(float state) { m_ProgressionState = state; }
  float GetProgressionDelta() const { return m_ProgressionDelta; }
  void SetProgressionDelta(float delta) { m_ProgressionDelta = delta; }
  bool IsProgressing() const { return m_Progressing; }
  void SetProgressing(bool progressing) { m_Progressing = progressing; }
  // The implementing component's bound ratio field; 0 while unbound or its entity is gone.
  float GetRatio() const { return m_Ratio.Get(); }

  // A receiver's progress per 1% of the producer's progress.
  pi::VirtualField<float> m_Ratio;
  // Receivers with a ratio above 1 stop at 100% when set.
  pi::VirtualField<bool> m_PreventExceeding;
  // Bound like the others but not in the field table.
  pi::MessagePipeIn m_PipeIn;
  pi::SignalPipeIn m_InflictProgression;
  pi::SignalPipeIn m_UnregisterReceiver;

 private:
  bool m_Progressing = true;
  float m_ProgressionState = 0.f;
  float m_ProgressionDelta = 0.f;
};

}  // namespace cbs
