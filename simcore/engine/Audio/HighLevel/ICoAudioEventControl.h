#pragma once
// cbs::ICoAudioEventControl, least form: the entity component through which a game object
// starts its audio events. Abstract: its system (registered with the namespace,
// "cbs::ICoAudioEventControl") creates nothing and reaches the audio components below it;
// registration in engine/CBS/Audio. The event back end answers the instance ids.
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

struct vec3;
class CHierarchyElement;
class CoIGSObjectProxy;
namespace Audio {
struct SAudioEventExtraData;
}

namespace cbs {

class ICoAudioEventControl : public CComponent {
  QE_GEN_DECLARE_COMPONENT(
      ICoAudioEventControl,
      ::cbs::CAbstractSystem<ICoAudioEventControl, ::cbs::CSystemWorldData<ICoAudioEventControl>>)

 public:
  // Starts the named event at `position`; the event instance id, 0 when it could not start.
  virtual unsigned PlayEvent(const char* name, const vec3& position, const Audio::SAudioEventExtraData* extra) = 0;
  // Starts the named event following `element`'s world transform plus `offset`, on behalf of
  // the game object of `proxy`; the event instance id, 0 when it could not start (always,
  // until the audio back end exists).
  virtual unsigned AttachEvent(const char* name, CoIGSObjectProxy* proxy, CHierarchyElement* element,
                               const Audio::SAudioEventExtraData* extra, const vec3& offset) {
    static_cast<void>(name);
    static_cast<void>(proxy);
    static_cast<void>(element);
    static_cast<void>(extra);
    static_cast<void>(offset);
    return 0;
  }
};

}  // namespace cbs
