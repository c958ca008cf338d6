#pragma once
// HierarchySynchronizer: mirrors one hierarchy's world transform through a pair of transform
// pipes. Outgoing: the mirrored hierarchy's world matrix whenever the owner moves. Incoming:
// a matrix applied to the mirrored hierarchy; echoes that arrive while one is being applied
// are dropped, which ends ping-pong between two connected synchronisers.
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Messages/MessageDataXform.h"
#include "simcore/engine/CBS/Messages/SingleMessagePipe.h"

class CoHierarchy;

class HierarchySynchronizer {
 public:
  // `pipe` is the owner's outgoing transform pipe (borrowed for the synchroniser's life).
  HierarchySynchronizer(cbs::CPointer<CoHierarchy> hierarchy, cbs::msg::SingleMessagePipeOut<MessageDataXform>& pipe)
      : m_Hierarchy(hierarchy), m_Pipe(pipe) {}
  HierarchySynchronizer(const HierarchySynchronizer&) = delete;
  HierarchySynchronizer& operator=(const HierarchySynchronizer&) = delete;

  void SetCoHierarchy(cbs::CPointer<CoHierarchy> hierarchy) { m_Hierarchy = hierarchy; }
  cbs::CPointer<CoHierarchy> GetCoHierarchy() const { return m_Hierarchy; }
  // Sends the mirrored hierarchy's world matrix; nothing when it is gone.
  void OnWorldXformChanged();
  // Applies the matrix to the mirrored hierarchy; nothing when it is gone or while applying.
  void MsgXformChanged(const MessageDataXform& message);

 private:
  cbs::CPointer<CoHierarchy> m_Hierarchy;
  cbs::msg::SingleMessagePipeOut<MessageDataXform>& m_Pipe;
  bool m_IsApplying = false;
};
