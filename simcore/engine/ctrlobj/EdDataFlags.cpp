#include "simcore/engine/ctrlobj/EdDataFlags.h"

#include <strings.h>

namespace {

// Indexed by bit number; bit 25 has no name.
constexpr const char* kEdDataFlagNames[32] = {
    "EDDATA_SELECTED",
    "EDDATA_LOAD_DEFAULTS",
    "EDDATA_CAN_BE_DELETED",
    "EDDATA_HIDDEN",
    "EDDATA_ENVPROBE_GEN_EXCLUDED",
    "EDDATA_ALIGN_TO_GROUND",
    "EDDATA_REMOVED_AT_OLD_PLATFORMS",
    "EDDATA_PHYSICS_ACTIVE",
    "EDDATA_NO_DELETE_UNDO",
    "EDDATA_CAN_BE_STATIC",
    "EDDATA_CLONING_OBJECT",
    "EDDATA_VISIBLE",
    "EDDATA_RENDERABLE",
    "EDDATA_ALIGN_TERRAIN",
    "EDDATA_REMOVED_AT_BUILD",
    "EDDATA_KEEP_MATRIX_AT_SAVE",
    "EDDATA_CANNOT_BE_SELECTED",
    "EDDATA_MATRIX_LOCKED",
    "EDDATA_LOCKED",
    "EDDATA_HIGHLIGHTED",
    "EDDATA_VISUALIZATION_ENABLED",
    "EDDATA_HAS_ICON_REPRESENTATION",
    "EDDATA_ALIGN_TERRAIN_BY_NORMAL",
    "EDDATA_ALWAYS_VISIBLE",
    "EDDATA_CALL_MATRIX_CHANGED_HANDLER",
    nullptr,
    "EDDATA_HIDDEN_BY_GAME_LOGIC",
    "EDDATA_DONT_SNAP_WITH_HOOKS",
    "EDDATA_IGNORE_CLASS_WHEN_CONSIDERING_STATIC_OBJECT",
    "EDDATA_GHOST_OBJECT",
    "EDDATA_USED_BY_QUESTS",
    "EDDATA_VISIBILITY_MESH_ENABLED",
};

}  // namespace

const char* EdDataFlags::to_string(unsigned value) {
  if (value == 0 || (value & (value - 1))) return "";
  for (int bit = 0; bit < 32; ++bit)
    if (value == (1u << bit)) return kEdDataFlagNames[bit] ? kEdDataFlagNames[bit] : "";
  return "";
}

unsigned EdDataFlags::from_string(const char* name) {
  if (!name) return 0;
  for (int bit = 0; bit < 32; ++bit)
    if (kEdDataFlagNames[bit] && strcasecmp(name, kEdDataFlagNames[bit]) == 0) return 1u << bit;
  return 0;
}
