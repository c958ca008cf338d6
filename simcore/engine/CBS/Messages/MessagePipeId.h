#pragma once
// cbs::msg::MessagePipeId: names one message pipe of an entity by its index and direction.
#include <cstdint>

#include "platform/basekit/kvl/format.h"
#include "platform/basekit/kvl/string.h"

class CRTTI;

namespace cbs::msg {

struct MessagePipeId {
  // The id that names no pipe.
  static constexpr std::uint32_t kInvalidIndex = 0xFFFF;
  // Pipes a prefab may declare per direction: the index keeps 12 bits.
  static constexpr std::uint32_t kIndexMask = 0xFFF;

  std::uint32_t m_Index = 0;
  std::uint8_t m_IsPipeIn = 0;  // non-zero: the pipe is an input

  static constexpr MessagePipeId Invalid() { return MessagePipeId{kInvalidIndex, 0}; }
  static constexpr MessagePipeId Make(std::uint32_t index, bool in) {
    return MessagePipeId{index & kIndexMask, static_cast<std::uint8_t>(in ? 1 : 0)};
  }
  bool IsValid() const { return m_Index != kInvalidIndex; }
  bool IsPipeIn() const { return m_IsPipeIn != 0; }
  std::uint32_t GetIndex() const { return m_Index & kIndexMask; }
  friend bool operator==(const MessagePipeId& a, const MessagePipeId& b) {
    return a.m_Index == b.m_Index && a.m_IsPipeIn == b.m_IsPipeIn;
  }

  // Class-writer check: a line per differing member; never fails.
  kvl::string_base<char> ClassWriterCompare(const CRTTI*, const CRTTI*, const MessagePipeId& rhs) const {
    kvl::string_base<char> report;
    if (m_Index != rhs.m_Index) kvl::vformat_to(report, "Mismatch in {}\n", fmt::make_format_args("m_Index"));
    if (m_IsPipeIn != rhs.m_IsPipeIn) kvl::vformat_to(report, "Mismatch in {}\n", fmt::make_format_args("m_IsPipeIn"));
    return report;
  }
};

}  // namespace cbs::msg
