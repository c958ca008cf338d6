#include "simcore/engine/CBS/Editor/CoDebugRender.h"

#include "simcore/engine/CBS/Editor/CDebugRenderManager.h"

QE_GEN_IMPLEMENT_COMPONENT(CoDebugRender, cbs::CComponent::GetSTTI(),
                           "engine/CBS/Editor/CoDebugRender", 1, rtti::gen::kMemComponents, true)

void CoDebugRender::RegisterSTTI(CRTTI*) {}
