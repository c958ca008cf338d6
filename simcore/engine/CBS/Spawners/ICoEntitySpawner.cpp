#include "simcore/engine/CBS/Spawners/ICoEntitySpawner.h"

#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"

QE_GEN_IMPLEMENT_COMPONENT(ICoEntitySpawner, cbs::CComponent::GetSTTI(),
                           "engine/engine/CBS/Spawners/ICoEntitySpawner", 1,
                           rtti::gen::kMemComponents, true)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void ICoEntitySpawner::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti,
                      new CRTTIFieldStringNative(QE_GEN_PROPERTY_OFFSET(ICoEntitySpawner, m_Prefab,
                                                                        kvl::string_base<char>)),
                      "m_Prefab", "f:EDIT;e:EDIT;", rtti::gen::kInitEdited);
}
#pragma GCC diagnostic pop
