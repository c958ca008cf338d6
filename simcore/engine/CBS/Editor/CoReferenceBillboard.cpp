#include "simcore/engine/CBS/Editor/CoReferenceBillboard.h"

QE_GEN_IMPLEMENT_COMPONENT(CoReferenceBillboard, ICoCollidable::GetSTTI(),
                           "engine/CBS/Editor/CoReferenceBillboard", 1, rtti::gen::kMemComponents,
                           true)

void CoReferenceBillboard::RegisterSTTI(CRTTI*) {}
