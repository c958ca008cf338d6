#pragma once
// res::ISkeleton: the element lookups of a skeleton. Skeleton components implement it beside
// their hierarchy part, so attachment code can turn a bone name into the element index a
// child hangs from.
#include <cstdint>

namespace res {

class ISkeleton {
 public:
  // The element whose name has that hash; -1 when none.
  virtual int FindElement(std::uint32_t nameHash) const = 0;
  // The element named exactly `name`; -1 for null or when none.
  virtual int FindElement(const char* name) const = 0;
  // The element whose name equals `name` ignoring case; -1 for null or when none.
  virtual int FindElementByLowercaseName(const char* name) const = 0;
  virtual ~ISkeleton() = default;
};

}  // namespace res
