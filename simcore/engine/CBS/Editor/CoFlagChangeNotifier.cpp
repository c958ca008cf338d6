#include "simcore/engine/CBS/Editor/CoFlagChangeNotifier.h"

QE_GEN_IMPLEMENT_COMPONENT(CoFlagChangeNotifier, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Editor/CoFlagChangeNotifier", 1, rtti::gen::kMemComponents,
                           true)

void CoFlagChangeNotifier::RegisterSTTI(CRTTI*) {}
