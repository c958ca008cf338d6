#pragma once
// Behaviour flags (`m_Flags`) and editor flags (`m_EditFlags`) of a field descriptor. The
// metadata tokens that set them are listed with the parser in CRTTIField.cpp.
#include <cstdint>

enum ERTTIFlags : std::uint32_t {
  RTTI_FLAG_NONE = 0,
  RTTI_FLAG_EDIT = 0x1,
  RTTI_FLAG_EXPOSE = 0x2,
  RTTI_FLAG_SERIALIZE = 0x4,
  RTTI_FLAG_SAVEGAME = 0x8,
  RTTI_FLAG_REPLICATE = 0x10,
  RTTI_FLAG_GATHER = 0x20,
  RTTI_FLAG_IS_UID = 0x40,
  RTTI_FLAG_SAVE_ON_GENERATE = 0x80,
  RTTI_FLAG_PROPERTY = 0x100,
  RTTI_FLAG_PROPERTY_IN = 0x200,
  RTTI_FLAG_PROPERTY_OUT = 0x400,
  RTTI_FLAG_MUTABLE = 0x800,
  RTTI_FLAG_EXPANDED = 0x1000,
  RTTI_FLAG_PRESET = 0x2000,
  RTTI_FLAG_PARTIAL = 0x4000,
  RTTI_FLAG_SUBFIELDS = 0x8000,
  RTTI_FLAG_VIRTUAL = 0x10000,
  RTTI_FLAG_GAMESCRIPT = 0x20000,
  RTTI_FLAG_QUEST = 0x40000,
  RTTI_FLAG_ANIMATE = 0x80000,
  RTTI_FLAG_GRAPH_READ_ONLY = 0x400000,
  RTTI_FLAG_PIPE_INTERNAL = 0x1000000,
  RTTI_FLAG_FIELD_INTERNAL = 0x2000000,
  RTTI_FLAG_SEARCH = 0x4000000,
  RTTI_FLAG_NO_COPY = 0x8000000,
  RTTI_FLAG_SIMPLE = 0x10000000,
  RTTI_FLAG_STORAGE = 0x20000000,
  RTTI_FLAG_REINITIALIZE = 0x40000000,
  RTTI_FLAG_OPTIONAL = 0x80000000u,
  // Serialize, animate and reinitialize: the flags of a fresh descriptor.
  RTTI_FLAGS_DEFAULT = 0x40080004,
};

// Editor flags are a 64-bit word; the named bits are the ones the reflection core reads.
using ERTTIEditFlags = std::uint64_t;

namespace rtti::editflags {
constexpr std::uint64_t kEdit = 0x1;
constexpr std::uint64_t kCombo = 0x2;
constexpr std::uint64_t kCheckbox = 0x8;
constexpr std::uint64_t kSlider = 0x10;
constexpr std::uint64_t kAdvanced = 0x4000;
constexpr std::uint64_t kOverride = 0x100000;
constexpr std::uint64_t kPrecision = 0x20000000;
// Widget-kind bits: an `e:` item naming one replaces the whole editor word.
constexpr std::uint64_t kWidgetMask = 0x7FEF80000005Bull;
// Bits ClassWriterCompare ignores (min, max, step, foreground and background colour).
constexpr std::uint64_t kCompareIgnored = 0x31C000000ull;
}  // namespace rtti::editflags
