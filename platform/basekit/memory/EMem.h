#pragma once
// Memory owners: the tag every container carries in one byte of its header and hands to its
// allocator, so memory can be accounted per owner.
#include <cstdint>

namespace EMem {

// The numbering is basekit's own; the values marked "fixed" are read by engine code and data
// and must not change. Any other 8-bit value is a valid owner (cast it): owners are only
// carried and reported, never looked up.
enum TYPE : std::uint8_t {
  MEM_UNKNOWN = 0,
  MEM_AI_BEHAVIOR_PLACE = 1,       // fixed
  MEM_ANIM_EDITOR = 3,             // fixed
  MEM_AUDIO_EVENTS = 23,           // fixed
  MEM_GEOMETRY = 49,               // fixed
  MEM_CBS_POINTERS = 57,           // fixed
  MEM_STRINGS = 58,                // fixed
  MEM_GUI_OBJECTS = 59,            // fixed
  MEM_GUI_VALUES = 65,             // fixed
  MEM_GUI_VALUE_CONTAINERS = 69,   // fixed
  MEM_GUI_SVG = 70,                // fixed
  MEM_U64_LISTS = 72,              // fixed
  MEM_ONLINE = 80,                 // fixed
  MEM_NAV_WALKABLE = 87,           // fixed
  MEM_NAVMESH_BUILD = 88,          // fixed
  MEM_COMMERCE = 90,               // fixed
  MEM_REPLICATION = 91,            // fixed
  MEM_REPLICATION_MANAGER = 92,    // fixed
  MEM_GAME_OBJECTS = 93,           // fixed: CObjectsArray
  MEM_CONDITIONS = 98,             // fixed
  MEM_COLLISION = 99,              // fixed
  MEM_MPC_CONFIG = 101,            // fixed
  MEM_MULTISPHERE = 102,           // fixed
  MEM_RTTI_FIELDS = 107,           // fixed
  MEM_DEFAULT = 134,               // fixed: owner of vectors constructed without one
  MEM_GEOMETRY_2 = 146,            // fixed
  MEM_CBS = 147,                   // fixed
  MEM_CBS_PATHS = 152,             // fixed
  MEM_CBS_PERSISTENT = 156,        // fixed
  MEM_RENDER_BOUNDS = 174,         // fixed
  MEM_EDLINK = 176,                // fixed
  MEM_MODEL_DATA = 182,            // fixed
  MEM_LAST = 255,
};

}  // namespace EMem
