#pragma once
// Parsed scripts kept by file name, so one load that parses the same files many times
// (templates and their imports, all effects of one reload) reads each once. The owner
// decides its lifetime; clear() forgets everything (for example after files changed).
// Thread-safe.
#include <memory>
#include <string>

#include "platform/basekit/parser/Fwd.h"

namespace parser {

class cache {
 public:
  cache();
  ~cache();
  cache(const cache&) = delete;
  cache& operator=(const cache&) = delete;

  // Forgets every parsed file; trees already handed out stay valid.
  void clear();
  // Number of files held.
  std::size_t size() const;

  // Used by the parse entry points: the parsed file of that name, or null.
  std::shared_ptr<const Detail::ScriptModel> find(const std::string& file) const;
  void store(const std::string& file, std::shared_ptr<const Detail::ScriptModel> model);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace parser
