#pragma once
// COFlags: the flags word of every control object, one bit per property, each with a fixed
// upper-case name that level files, the editor and the console use.
#include <cstdint>

struct COFlags {
  enum TYPE : std::uint32_t {
    NO_FLAGS = 0,
    OCCLUDER = 0x1,
    MODEL_OBJECT = 0x2,
    NO_ANIMATION = 0x4,
    RAYTRACE_COLLISION = 0x8,
    CREATE_DEFAULT_ANIM_SLOT = 0x10,
    PHYSICS_COLLISION = 0x20,
    GRID_RENDERABLE = 0x40,
    IGNORE_OCCLUDERS = 0x80,
    RENDERABLE = 0x100,
    TERRAIN_OBJECT = 0x200,
    SEEDABLE = 0x400,
    SOUND_OCCLUDER = 0x800,
    NO_SEED = 0x1000,
    FXPARTICLE_COLLISION = 0x2000,
    NAVMESH_IMPASSABLE = 0x4000,
    CAST_SHADOWS0 = 0x8000,
    CAST_SHADOWS1 = 0x10000,
    CAST_SHADOWS2 = 0x20000,
    CAST_SHADOWS_SPOT = 0x40000,
    CAST_SHADOWS3 = 0x80000,
    NOT_STATIC = 0x100000,
    HORIZON = 0x200000,
    NO_CULL_BY_SIZE = 0x400000,
    NAVMESH_TRANSPARENT = 0x800000,
    NAVMESH_ROAD = 0x1000000,
    NAVMESH_CONNECT = 0x2000000,
    IS_REFERENCED = 0x4000000,
    NAVMESH_HARD_TO_PASS = 0x8000000,
    MOVIE_OBJECT = 0x10000000,
    FXTRACE_LINKED = 0x20000000,
    GETS_FXTRACE = 0x40000000,
    WATER_CURRENT = 0x80000000u,
  };

  // The name of 0 ("NO_FLAGS") or of a single bit; "ERROR" for anything else.
  static const char* to_string(TYPE value);
  // The value of a name, compared without case; 0 for null, "NO_FLAGS" and unknown names.
  static TYPE from_string(const char* name);
};
