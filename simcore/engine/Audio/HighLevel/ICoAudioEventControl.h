#pragma once
// cbs::ICoAudioEventControl, least form: the entity component through which a game object
// starts its audio events. The audio components proper derive from it and register their
// systems; the event back end answers the instance ids.
#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/CBS/Core/CPointer.h"

struct vec3;
namespace Audio {
struct SAudioEventExtraData;
}

namespace cbs {

class ICoAudioEventControl : public CComponentBase {
 public:
  // Starts the named event at `position`; the event instance id, 0 when it could not start.
  virtual unsigned PlayEvent(const char* name, const vec3& position, const Audio::SAudioEventExtraData* extra) = 0;
};

}  // namespace cbs
