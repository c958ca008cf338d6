#include "simcore/engine/ctrlobj/COFlags.h"

#include <strings.h>

namespace {

// Indexed by bit number.
constexpr const char* kCoFlagNames[32] = {
    "OCCLUDER",          "MODEL_OBJECT",        "NO_ANIMATION",       "RAYTRACE_COLLISION",
    "CREATE_DEFAULT_ANIM_SLOT", "PHYSICS_COLLISION", "GRID_RENDERABLE", "IGNORE_OCCLUDERS",
    "RENDERABLE",        "TERRAIN_OBJECT",      "SEEDABLE",           "SOUND_OCCLUDER",
    "NO_SEED",           "FXPARTICLE_COLLISION", "NAVMESH_IMPASSABLE", "CAST_SHADOWS0",
    "CAST_SHADOWS1",     "CAST_SHADOWS2",       "CAST_SHADOWS_SPOT",  "CAST_SHADOWS3",
    "NOT_STATIC",        "HORIZON",             "NO_CULL_BY_SIZE",    "NAVMESH_TRANSPARENT",
    "NAVMESH_ROAD",      "NAVMESH_CONNECT",     "IS_REFERENCED",      "NAVMESH_HARD_TO_PASS",
    "MOVIE_OBJECT",      "FXTRACE_LINKED",      "GETS_FXTRACE",       "WATER_CURRENT",
};

}  // namespace

const char* COFlags::to_string(TYPE value) {
  const std::uint32_t v = value;
  if (v == 0) return "NO_FLAGS";
  if (v & (v - 1)) return "ERROR";
  for (int bit = 0; bit < 32; ++bit)
    if (v == (1u << bit)) return kCoFlagNames[bit];
  return "ERROR";
}

COFlags::TYPE COFlags::from_string(const char* name) {
  if (!name) return NO_FLAGS;
  for (int bit = 0; bit < 32; ++bit)
    if (strcasecmp(name, kCoFlagNames[bit]) == 0) return static_cast<TYPE>(1u << bit);
  return NO_FLAGS;
}
