#pragma once
// Component-layer enumerations whose records the reflection layer builds, with the record
// provider of each. The owning subsystems use these declarations; widths are fixed because
// enumeration properties and records store values at exactly that width.
#include <cstdint>

#include "simcore/engine/Rtti/CRTTIEnumeration.h"
#include "simcore/engine/Rtti/ComponentEnumProvider.h"

namespace citygen {
enum class ELodAlgorithm : std::int32_t { LodHulls = 0, Voxels = 1, MeshLinker = 2 };
}
enum class EResultMaterialType : std::uint8_t { DEFAULT = 0, CLIP = 1 };
namespace face {
enum class ETechVersion : std::int32_t { SH1 = 0, SH2 = 1 };
enum class ESpecialPresetType : std::int32_t { Disabled = 0, Inherit = 1, Dead = 2 };
}  // namespace face
namespace WorldBuilding {
enum class FNavmeshValidationMode : std::int32_t { None = 0, IgnoreChemicals = 1, IgnoreWater = 2 };
}
namespace mesh {
enum class SkeletonPoseElementSpace : std::int32_t { Model = 0, Local = 1 };
}
enum class EWindEmitter : std::int32_t {
  OMNI_SPHERE = 0,
  OMNI_CYLINDER = 1,
  OMNI_CAPSULE = 2,
  DIRECTIONAL_CYLINDER = 3,
  DIRECTIONAL_SPHERE = 4,
  VORTEX = 5
};
enum class EBlendType : std::int32_t { TimeBased = 0, DistanceBased = 1 };
enum class ETestEnumForUseCase : std::int32_t { ValueA = 0, ValueB = 1, ValueC = 2, ValueD = 3 };
namespace MED {
enum class LodVisibilityPreset : std::int32_t {
  VisualLod0_ShadowLod0 = 0,
  VisualLod0_ShadowLodSS = 1,
  VisualLodSS_ShadowLodSS = 2,
  VisualLodSS_ShadowCulled = 3
};
}
namespace bp {
enum class EBarkBehavior : std::int32_t { Inherit = 0, Silent = 1, Generic = 2 };
namespace detail {
enum class CompilationWarningKind : std::uint8_t {
  Unknown = 0,
  AnimMeshXZRotationFiltered = 1,
  EntryPointXZRotationFiltered = 2
};
}
}  // namespace bp
namespace Anim {
enum class ESequenceStreamingPolicy : std::uint8_t {
  Never = 0,
  Maybe = 1,
  Always = 2,
  Default = 0
};
}
namespace ai::physics_utils {
enum class EUserPriority : std::uint8_t { HumanAI = 0, ActivityModule = 1, RequestSystem = 2 };
}

QE_DECLARE_ENUM_RECORD(citygen::ELodAlgorithm);
QE_DECLARE_ENUM_RECORD(EResultMaterialType);
QE_DECLARE_ENUM_RECORD(face::ETechVersion);
QE_DECLARE_ENUM_RECORD(WorldBuilding::FNavmeshValidationMode);
QE_DECLARE_ENUM_RECORD(mesh::SkeletonPoseElementSpace);
QE_DECLARE_ENUM_RECORD(EWindEmitter);
QE_DECLARE_ENUM_RECORD(EBlendType);
QE_DECLARE_ENUM_RECORD(face::ESpecialPresetType);
QE_DECLARE_ENUM_RECORD(ETestEnumForUseCase);
QE_DECLARE_ENUM_RECORD(MED::LodVisibilityPreset);
QE_DECLARE_ENUM_RECORD(bp::detail::CompilationWarningKind);
QE_DECLARE_ENUM_RECORD(bp::EBarkBehavior);
QE_DECLARE_ENUM_RECORD(Anim::ESequenceStreamingPolicy);
QE_DECLARE_ENUM_RECORD(ai::physics_utils::EUserPriority);
