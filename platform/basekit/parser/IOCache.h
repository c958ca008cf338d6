#pragma once
// Script texts by file name. The parser asks it for every file it reads; the default reads
// each file once from disk and keeps its text. Derive and override fetch() to read through
// another file system (material files, packs) or to serve texts from memory.
#include <memory>
#include <string>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/parser/Fwd.h"

namespace parser {

class iocache {
 public:
  iocache();
  virtual ~iocache();
  iocache(const iocache&) = delete;
  iocache& operator=(const iocache&) = delete;

  // The whole text of a file; false, with `text` emptied, when it cannot be read.
  // Thread-safe in the default implementation.
  virtual bool fetch(const char* file, kvl::string_base<char>& text);

  // Forgets the kept texts.
  void clear();

 private:
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace parser
