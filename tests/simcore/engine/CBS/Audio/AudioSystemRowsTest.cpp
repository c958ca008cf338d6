// The audio and ambience rows of the per-type system table: each type's system is found under
// its registry name, is of the row's system class and creates (or, abstract, refuses) objects.
#include <gtest/gtest.h>

#include <typeinfo>

#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/Rtti/Generated/CAmbientMgr.h"
#include "simcore/engine/CBS/Audio/CAudioPropagationMgr.h"
#include "simcore/engine/CBS/Audio/CoAudioEventControl.h"
#include "simcore/engine/CBS/Audio/CoAudioParamCtrl.h"
#include "simcore/engine/CBS/Audio/CoAudioSwitchCtrl.h"
#include "simcore/engine/CBS/Audio/CoSound.h"
#include "simcore/engine/Rtti/Generated/CoWindZoneSystem.h"

namespace {

constexpr cbs::WorldIndex kAudioRowsWorld = 24;

struct AudioRow {
  const char* registryName;
  cbs::CSystemBase& (*system)();
  const std::type_info& systemClass;
  cbs::CComponentBase* (*create)(cbs::WorldIndex);
  bool hasDefaultObject;
  const CRTTI* (*base)();
};

template <class X>
cbs::CSystemBase& AudioRowSystem() {
  return X::GetSystemInstance();
}
template <class X>
cbs::CComponentBase* AudioRowCreate(cbs::WorldIndex world) {
  return X::Create(world);
}
template <class X>
const CRTTI* AudioRowBase() {
  return X::GetSTTI()->GetBaseClassPtr();
}

TEST(AudioSystemRows, EachRowRegistersItsSystemClassUnderItsName) {
  const AudioRow kRows[] = {
      {"cbs::ICoAudioEventControl", &AudioRowSystem<cbs::ICoAudioEventControl>,
       typeid(cbs::CAbstractSystem<cbs::ICoAudioEventControl, cbs::CSystemWorldData<cbs::ICoAudioEventControl>>),
       &AudioRowCreate<cbs::ICoAudioEventControl>, false, &AudioRowBase<cbs::ICoAudioEventControl>},
      {"CoAudioEventControl", &AudioRowSystem<cbs::CoAudioEventControl>,
       typeid(cbs::CComponentSystem<cbs::CoAudioEventControl, cbs::CSystemWorldData<cbs::CoAudioEventControl>>),
       &AudioRowCreate<cbs::CoAudioEventControl>, true, &AudioRowBase<cbs::CoAudioEventControl>},
      {"CoAudioParamCtrl", &AudioRowSystem<CoAudioParamCtrl>,
       typeid(cbs::CComponentSystem<CoAudioParamCtrl, cbs::CSystemWorldData<CoAudioParamCtrl>>),
       &AudioRowCreate<CoAudioParamCtrl>, true, &AudioRowBase<CoAudioParamCtrl>},
      {"CoAudioSwitchCtrl", &AudioRowSystem<CoAudioSwitchCtrl>,
       typeid(cbs::CComponentSystem<CoAudioSwitchCtrl, cbs::CSystemWorldData<CoAudioSwitchCtrl>>),
       &AudioRowCreate<CoAudioSwitchCtrl>, true, &AudioRowBase<CoAudioSwitchCtrl>},
      {"CoSound", &AudioRowSystem<CoSound>, typeid(cbs::CComponentSystem<CoSound, cbs::CSystemWorldData<CoSound>>),
       &AudioRowCreate<CoSound>, true, &AudioRowBase<CoSound>},
      {"CoAudioPropagation", &AudioRowSystem<CoAudioPropagation>, typeid(CAudioPropagationMgr),
       &AudioRowCreate<CoAudioPropagation>, true, &AudioRowBase<CoAudioPropagation>},
      {"CoAmbient", &AudioRowSystem<CoAmbient>, typeid(CAmbientMgr), &AudioRowCreate<CoAmbient>, true,
       &AudioRowBase<CoAmbient>},
      {"CoWindZone", &AudioRowSystem<CoWindZone>, typeid(CoWindZoneSystem), &AudioRowCreate<CoWindZone>, true,
       &AudioRowBase<CoWindZone>},
  };
  cbs::CComponentSystemManager& manager = cbs::CComponentSystemManager::Get();
  for (const AudioRow& row : kRows) {
    SCOPED_TRACE(row.registryName);
    cbs::CSystemBase& system = row.system();
    EXPECT_EQ(manager.Find(row.registryName), &system);
    EXPECT_TRUE(typeid(system) == row.systemClass) << typeid(system).name();
    const bool abstract = row.systemClass == typeid(cbs::CAbstractSystem<cbs::ICoAudioEventControl,
                                                                          cbs::CSystemWorldData<cbs::ICoAudioEventControl>>);
    EXPECT_EQ(system.IsAbstract(), abstract);
    cbs::CComponentBase* object = row.create(kAudioRowsWorld);
    if (abstract) {
      EXPECT_EQ(object, nullptr);
      continue;
    }
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(&object->GetSystem(), &system);
    EXPECT_EQ(object->GetRTTI()->GetDefaultObjectFn() != nullptr, row.hasDefaultObject);
    system.Release(object->GetHandle());
  }
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
}

// The sound has a default-object function, but its descriptor refuses run-time defaults.
TEST(AudioSystemRows, SoundBuildsNoDefaultObjectTheControllersDo) {
  EXPECT_EQ(CoSound::GetDefaultObject(), nullptr);
  EXPECT_FALSE(CoSound::GetSTTI()->IsDefaultObjectRuntimeSupported());
  const CRTTIObject* param = CoAudioParamCtrl::GetDefaultObject();
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(param, CoAudioParamCtrl::GetDefaultObject());
  EXPECT_NE(CoAudioSwitchCtrl::GetDefaultObject(), nullptr);
}

TEST(AudioSystemRows, EventControlDerivesFromItsInterfaceWhoseSystemReachesIt) {
  EXPECT_EQ(cbs::CoAudioEventControl::GetSTTI()->GetBaseClassPtr(), cbs::ICoAudioEventControl::GetSTTI());
  EXPECT_EQ(cbs::ICoAudioEventControl::GetSTTI()->GetBaseClassPtr(), cbs::CComponent::GetSTTI());
  EXPECT_STREQ(cbs::CoAudioEventControl::GetSTTI()->GetClassNameA(), "CoAudioEventControl");
}

}  // namespace
