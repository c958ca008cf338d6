#pragma once
// CoAutoLod: settings of automatic LOD generation for its entity. Created in pool memory by
// its component system. Least form: the registered class and its enumerations (one byte
// each); its fields come with the rest of its subsystem.
#include <cstdint>

#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/ComponentEnumProvider.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoAutoLod : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoAutoLod)

 public:
  enum class EGeneratorType : std::uint8_t { SIMPLYGON = 0 };
  // Which LOD a nested LOD spawner keeps.
  enum class ELodSpawnerPolicy : std::int8_t { MOST_DETAILED = 0, LEAST_DETAILED = 1 };
};

QE_DECLARE_ENUM_RECORD(CoAutoLod::EGeneratorType);
QE_DECLARE_ENUM_RECORD(CoAutoLod::ELodSpawnerPolicy);
