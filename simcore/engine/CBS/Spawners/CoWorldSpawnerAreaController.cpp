#include "simcore/engine/CBS/Spawners/CoWorldSpawnerAreaController.h"

QE_GEN_IMPLEMENT_COMPONENT(CoWorldSpawnerAreaController, cbs::CComponent::GetSTTI(),
                           "engine/engine/CBS/Spawners/CoWorldSpawnerAreaController", 1,
                           rtti::gen::kMemComponents, true)

void CoWorldSpawnerAreaController::RegisterSTTI(CRTTI*) {}
