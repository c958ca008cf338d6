#pragma once
// Least form of the model document: only which LOD groups its slot list shows.
#include <cstdint>

#include "simcore/engine/Rtti/ComponentEnumProvider.h"

namespace MED {

class CModel {
 public:
  // ALL: the LODSS slot and the user slots; LOD01: the user slots; LODSS: the LODSS slot.
  enum class LODGroupDisplay : std::int32_t { ALL = 0, LOD01 = 1, LODSS = 2 };
};

}  // namespace MED

QE_DECLARE_ENUM_RECORD(MED::CModel::LODGroupDisplay);
