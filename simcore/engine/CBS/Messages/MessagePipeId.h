#pragma once
// cbs::msg::MessagePipeId: names one message pipe of an entity by its index and direction.
#include <cstdint>

#include "platform/basekit/kvl/format.h"
#include "platform/basekit/kvl/string.h"

class CRTTI;

namespace cbs::msg {

struct MessagePipeId {
  std::uint32_t m_Index = 0;
  std::uint8_t m_IsPipeIn = 0;  // non-zero: the pipe is an input

  // Class-writer check: a line per differing member; never fails.
  kvl::string_base<char> ClassWriterCompare(const CRTTI*, const CRTTI*, const MessagePipeId& rhs) const {
    kvl::string_base<char> report;
    if (m_Index != rhs.m_Index) kvl::vformat_to(report, "Mismatch in {}\n", fmt::make_format_args("m_Index"));
    if (m_IsPipeIn != rhs.m_IsPipeIn) kvl::vformat_to(report, "Mismatch in {}\n", fmt::make_format_args("m_IsPipeIn"));
    return report;
  }
};

}  // namespace cbs::msg
