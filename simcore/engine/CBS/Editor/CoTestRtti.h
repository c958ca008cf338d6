#pragma once
// CoTestRtti: the reflection test component, exercising every kind of reflected field. Created
// in pool memory by its component system. Least form: the registered class and its
// enumerations, one per stored width (COUNT is an ordinary fourth entry, not a separate count).
#include <cstdint>

#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/ComponentEnumProvider.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoTestRtti : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoTestRtti)

 public:
  enum class ETestEnum16 : std::int16_t { Item1 = 0, Item2 = 1, Item3 = 2, COUNT = 3 };
  enum class ETestEnum : std::int32_t { Item1 = 0, Item2 = 1, Item3 = 2, COUNT = 3 };
  // Values past the first need more than 32 bits.
  enum class ETestEnum64 : long long {
    Item1 = 0,
    Item2 = 0x100000013LL,
    Item3 = 0x100000014LL,
    COUNT = 0x100000015LL
  };
  enum class ExampleEnum : std::int32_t { Value1 = 0, Value2 = 1 };
  enum class FTestFlags : std::int32_t { Flag1 = 1, Flag2 = 2, Flag3 = 4 };
};

QE_DECLARE_ENUM_RECORD(CoTestRtti::ETestEnum16);
QE_DECLARE_ENUM_RECORD(CoTestRtti::ETestEnum64);
QE_DECLARE_ENUM_RECORD(CoTestRtti::ETestEnum);
QE_DECLARE_ENUM_RECORD(CoTestRtti::ExampleEnum);
QE_DECLARE_ENUM_RECORD(CoTestRtti::FTestFlags);
