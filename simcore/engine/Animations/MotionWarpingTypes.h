#pragma once
// Enumerations of the motion warping node. The chain flags carry an EHyperextensionCorrection
// in bits 1-2: (flags & Hyperextension_ANY) >> Hyperextension_SHIFT.
#include <cstdint>

#include "simcore/engine/Rtti/ComponentEnumProvider.h"

namespace Anim {
// Manual: progress comes from a graph variable; Window: from the clip's [begin, end] events.
enum class EWarpRuntimeMode : std::int32_t { Manual = 0, Window = 1 };
enum class EHyperextensionCorrection : std::int32_t {
  None = 0,
  Pythagorean = 1,
  DistanceVector = 2
};
// Offered to component properties only; nothing in the node produces it.
enum class EWarpError : std::int32_t {
  Ok = 0,
  MatchingTriggersNotFound = 1,
  EqualEventFrames = 2,
  InvalidEventOrder = 3
};
enum class FMotionWarpingBoneFlags : std::uint32_t { Accumulator = 1, Target = 2 };
enum class FMotionWarpingChainFlags : std::uint32_t {
  None = 0,
  ForcedAuxiliaryTarget = 1,
  Hyperextension_Pythagorean = 2,
  Hyperextension_DistanceVector = 4,
  Hyperextension_SHIFT = 1,
  Hyperextension_ANY = 6
};
enum class FMotionWarpingWindowFlags : std::uint32_t {
  None = 0,
  TargetFromVariable = 1,
  WarpPosition = 2,
  WarpRotation = 4,
  ReachTargetOnWindowEnd = 8,
  Reusable = 16,
  BlendInChains = 32,
  BlendOutChains = 64
};
namespace MotionWarping {
// Named tracks of a warping window ("__AnimSys_motion_window_{}_{}").
enum class ETrackType : std::int32_t {
  WindowBeginTransform = 0,
  WindowEndTransform = 1,
  PackedMotionExtents = 2
};
}  // namespace MotionWarping
}  // namespace Anim

QE_DECLARE_ENUM_RECORD(Anim::EWarpRuntimeMode);
QE_DECLARE_ENUM_RECORD(Anim::EHyperextensionCorrection);
QE_DECLARE_ENUM_RECORD(Anim::EWarpError);
QE_DECLARE_ENUM_RECORD(Anim::FMotionWarpingBoneFlags);
QE_DECLARE_ENUM_RECORD(Anim::FMotionWarpingChainFlags);
QE_DECLARE_ENUM_RECORD(Anim::FMotionWarpingWindowFlags);
QE_DECLARE_ENUM_RECORD(Anim::MotionWarping::ETrackType);
