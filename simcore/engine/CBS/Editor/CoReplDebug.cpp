#include "simcore/engine/CBS/Editor/CoReplDebug.h"

#include "simcore/engine/CBS/Editor/CReplDebugSystem.h"

QE_GEN_IMPLEMENT_COMPONENT(CoReplDebug, cbs::CComponent::GetSTTI(), "engine/CBS/Editor/CoReplDebug",
                           1, rtti::gen::kMemComponents, true)

void CoReplDebug::RegisterSTTI(CRTTI*) {}
