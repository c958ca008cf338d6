#pragma once
// EdDataFlags: the editor flags of an object's editor data, each bit with a fixed
// upper-case name (bit 0x2000000 has none).
#include <cstdint>

struct EdDataFlags {
  enum TYPE : std::uint32_t {
    EDDATA_SELECTED = 0x1,
    EDDATA_LOAD_DEFAULTS = 0x2,
    EDDATA_CAN_BE_DELETED = 0x4,
    EDDATA_HIDDEN = 0x8,
    EDDATA_ENVPROBE_GEN_EXCLUDED = 0x10,
    EDDATA_ALIGN_TO_GROUND = 0x20,
    EDDATA_REMOVED_AT_OLD_PLATFORMS = 0x40,
    EDDATA_PHYSICS_ACTIVE = 0x80,
    EDDATA_NO_DELETE_UNDO = 0x100,
    EDDATA_CAN_BE_STATIC = 0x200,
    EDDATA_CLONING_OBJECT = 0x400,
    EDDATA_VISIBLE = 0x800,
    EDDATA_RENDERABLE = 0x1000,
    EDDATA_ALIGN_TERRAIN = 0x2000,
    EDDATA_REMOVED_AT_BUILD = 0x4000,
    EDDATA_KEEP_MATRIX_AT_SAVE = 0x8000,
    EDDATA_CANNOT_BE_SELECTED = 0x10000,
    EDDATA_MATRIX_LOCKED = 0x20000,
    EDDATA_LOCKED = 0x40000,
    EDDATA_HIGHLIGHTED = 0x80000,
    EDDATA_VISUALIZATION_ENABLED = 0x100000,
    EDDATA_HAS_ICON_REPRESENTATION = 0x200000,
    EDDATA_ALIGN_TERRAIN_BY_NORMAL = 0x400000,
    EDDATA_ALWAYS_VISIBLE = 0x800000,
    EDDATA_CALL_MATRIX_CHANGED_HANDLER = 0x1000000,
    EDDATA_HIDDEN_BY_GAME_LOGIC = 0x4000000,
    EDDATA_DONT_SNAP_WITH_HOOKS = 0x8000000,
    EDDATA_IGNORE_CLASS_WHEN_CONSIDERING_STATIC_OBJECT = 0x10000000,
    EDDATA_GHOST_OBJECT = 0x20000000,
    EDDATA_USED_BY_QUESTS = 0x40000000,
    EDDATA_VISIBILITY_MESH_ENABLED = 0x80000000u,
  };

  // The name of a value that is exactly one named bit; "" for anything else.
  static const char* to_string(unsigned value);
  // The bit of a name, compared without case; 0 for null or unknown names.
  static unsigned from_string(const char* name);
};
