#pragma once
// Least form of the sequence-bank loader: only the problems it reports, as bits.
#include <cstdint>

#include "simcore/engine/Rtti/ComponentEnumProvider.h"

namespace Anim {

class CSequenceBankLoader {
 public:
  enum class FIssue : std::uint32_t {
    None = 0,
    MissingAnimationFile = 1,
    EventZero = 2,
    RequiredSlotUsage = 4,
    SeqAliasUsage = 8,
    BlendModeUsage = 16,
    BlendTimeUsage = 32,
    UnknownKeyword = 64,
    InvertedSequenceBounds = 128,
    IncludeUsage = 256,
    DuplicateSequenceName = 512
  };
};

}  // namespace Anim

QE_DECLARE_ENUM_RECORD(Anim::CSequenceBankLoader::FIssue);
