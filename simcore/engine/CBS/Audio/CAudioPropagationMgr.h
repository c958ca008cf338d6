#pragma once
// CAudioPropagationMgr: the named system of CoAudioPropagation, registered under
// "CoAudioPropagation"; the audio world's propagation manager. Least form: no members of its
// own.
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Audio/CoAudioPropagation.h"

class CAudioPropagationMgr
    : public cbs::CComponentSystem<CoAudioPropagation, cbs::CSystemWorldData<CoAudioPropagation>> {};
