#pragma once
// TagsManager: the skin-tag names known to the mesh library, each owning one bit of a
// 64-bit mask. A name gets the next free bit the first time it is converted; names past
// the 64th are dropped from masks (logged once each time they are met). Unknown bits are
// skipped when a mask is named. Thread-safe.
//
// Header-only: the asset kit has no compiled sources yet.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/logger/Logger.h"

class TagsManager {
 public:
  static TagsManager& Instance() {
    static TagsManager manager;
    return manager;
  }

  // The mask of the names in `text` separated by `separator` (empty names skipped).
  std::uint64_t NamesToMask(const char* text, char separator) {
    std::uint64_t mask = 0;
    if (!text) return mask;
    std::lock_guard<std::mutex> guard(m_Lock);
    const char* start = text;
    for (const char* p = text;; ++p) {
      if (*p != separator && *p != '\0') continue;
      if (p != start) {
        const int bit = BitOf(std::string(start, static_cast<std::size_t>(p - start)));
        if (bit >= 0) mask |= std::uint64_t{1} << bit;
      }
      if (*p == '\0') break;
      start = p + 1;
    }
    return mask;
  }

  // The names of the mask's known bits, lowest bit first, joined by `separator`.
  kvl::string_base<char> MaskToNames(std::uint64_t mask, char separator) {
    kvl::string_base<char> out;
    std::lock_guard<std::mutex> guard(m_Lock);
    bool first = true;
    for (std::size_t bit = 0; bit < m_Names.size(); ++bit) {
      if (!(mask & (std::uint64_t{1} << bit))) continue;
      if (!first) out.push_back(separator);
      out.append(m_Names[bit].c_str(), static_cast<std::uint32_t>(m_Names[bit].size()));
      first = false;
    }
    return out;
  }

 private:
  int BitOf(const std::string& name) {
    for (std::size_t i = 0; i < m_Names.size(); ++i)
      if (m_Names[i] == name) return static_cast<int>(i);
    if (m_Names.size() >= 64) {
      SC_LOG_ERROR("TagsManager: no bit left for skin tag '{}'; ignored", name);
      return -1;
    }
    m_Names.push_back(name);
    return static_cast<int>(m_Names.size() - 1);
  }

  std::mutex m_Lock;
  std::vector<std::string> m_Names;
};
