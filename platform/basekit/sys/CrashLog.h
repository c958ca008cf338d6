#pragma once
// Names of diagnostic files (dumps, captures, reports) under "out/".
#include <string>
#include <string_view>

#include "platform/basekit/kvl/string.h"

class CrashLog {
 public:
  // The engine form of CreateDumpFilenameText.
  static kvl::temp_string_base<char, 240> CreateDumpFilename(kvl::string_const<char> prefix,
                                                            kvl::string_const<char> middle,
                                                            kvl::string_const<char> extension);

  // prefix + ("_" + middle when given) + "_" + local time "YYYYMMDD_HHMMSS" (+ "_N" when
  // needed) + extension, under "out/" (added when the prefix does not start with it). The
  // folders are created and the file is created empty, so the name stays unique even
  // before the caller writes it. Returns an empty text (logged) when no file can be made
  // there, or when the prefix climbs out of "out/" with "..".
  static std::string CreateDumpFilenameText(std::string_view prefix, std::string_view middle,
                                              std::string_view extension);
};
