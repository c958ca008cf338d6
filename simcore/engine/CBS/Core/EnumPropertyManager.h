#pragma once
// Enumeration property builders by enumeration name. The manager keeps the name view and
// the builder pointer, never copies; both must outlive their registration.
#include <cstring>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"

namespace cbs {

class PropertyBuilder;

class EnumPropertyManager {
 public:
  // The builder registered under exactly `name` (case-sensitive); null when none.
  const PropertyBuilder* Get(kvl::string_const<char> name) const {
    const std::size_t i = LowerBound(name);
    return i < m_Entries.size() && Compare(m_Entries[i].m_Name, name) == 0 ? m_Entries[i].m_Builder : nullptr;
  }
  // Adds the pair in name order; false (nothing changed) when the name is present.
  bool Register(kvl::string_const<char> name, const PropertyBuilder* builder) {
    const std::size_t i = LowerBound(name);
    if (i < m_Entries.size() && Compare(m_Entries[i].m_Name, name) == 0) return false;
    m_Entries.insert(m_Entries.begin() + i, Entry{name, builder});
    return true;
  }
  // Removes the name's pair only while it holds this very builder.
  void Unregister(kvl::string_const<char> name, const PropertyBuilder* builder) {
    const std::size_t i = LowerBound(name);
    if (i < m_Entries.size() && Compare(m_Entries[i].m_Name, name) == 0 && m_Entries[i].m_Builder == builder)
      m_Entries.erase(m_Entries.begin() + i);
  }

 private:
  struct Entry {
    kvl::string_const<char> m_Name;
    const PropertyBuilder* m_Builder;
  };
  // Byte-wise; a shorter prefix sorts first.
  static int Compare(const kvl::string_const<char>& a, const kvl::string_const<char>& b) {
    const std::uint32_t la = a.length(), lb = b.length();
    const int c = std::memcmp(a.c_str(), b.c_str(), la < lb ? la : lb);
    if (c != 0) return c;
    return la < lb ? -1 : (la > lb ? 1 : 0);
  }
  std::size_t LowerBound(const kvl::string_const<char>& name) const {
    std::size_t lo = 0, hi = m_Entries.size();
    while (lo < hi) {
      const std::size_t mid = (lo + hi) / 2;
      if (Compare(m_Entries[mid].m_Name, name) < 0)
        lo = mid + 1;
      else
        hi = mid;
    }
    return lo;
  }
  kvl::vector<Entry> m_Entries;
};

// The one manager, created empty on first use.
inline EnumPropertyManager& GetEnumPropertyManager() {
  static EnumPropertyManager manager;
  return manager;
}

}  // namespace cbs
