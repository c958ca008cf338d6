#include "simcore/engine/CBS/Audio/CoSound.h"

QE_GEN_IMPLEMENT_COMPONENT(CoSound, cbs::CComponent::GetSTTI(), "engine/CBS/Audio/CoSound", 10, rtti::gen::kMemComponents,
                           true)

void CoSound::RegisterSTTI(CRTTI* rtti) { rtti->SetClassFlags(CLASS_FLAG_NO_DEFAULT_OBJECT); }
