#pragma once
// Joining texts with a separator (model and preset reports).
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"

namespace MED {

// The items in order with `separator` between neighbours; empty for no items.
inline kvl::string_base<char> join_strings(const kvl::vector<kvl::string_base<char>>& items,
                                           const kvl::string_base<char>& separator) {
  kvl::string_base<char> out;
  for (unsigned i = 0; i < items.size(); ++i) {
    if (i > 0) out.append(separator);
    out.append(items[i]);
  }
  return out;
}

}  // namespace MED
