#pragma once
// What went wrong while compiling a behaviour-place definition.
#include <cstdint>

#include "simcore/engine/Rtti/ComponentEnumProvider.h"

namespace bp::detail {
enum class CompilationErrorKind : std::uint8_t {
  Unknown = 0,
  InternalError = 1,
  DefinitionNameEmpty = 2,
  DefinitionNotFound = 3,
  FailedToCompileDefinition = 4,
  FailedToParseDefinition = 5,
  FailedToLoadAnimBank = 6,
  FailedToCreateAnimator = 7,
  FailedToRegisterUserPoseElementDef = 8,
  FailedToCreateUserPoseElement = 9,
  CannotFindDatasetFile = 10,
  GeneratorDatasetFormatInvalid = 11,
  GeneratorDatasetInvalidSequence = 12,
  FailedToMapGraphInterface = 13
};
}

QE_DECLARE_ENUM_RECORD(bp::detail::CompilationErrorKind);
