#pragma once
// Path text operations on engine strings. Both separators are accepted; results keep the
// separators they were given.
#include "platform/basekit/kvl/pair.h"
#include "platform/basekit/kvl/string.h"

namespace fs::path {

using temp_path = kvl::temp_string_base<char, 240>;

// (folder, file name): the folder without its trailing separator; either may be empty.
kvl::pair<temp_path, temp_path> split(kvl::string_const<char> path);
// (path without extension, extension without its '.'); a '.' in a folder name starts no
// extension.
kvl::pair<temp_path, temp_path> splitext(kvl::string_const<char> path);
// a + '/' + b without a doubled separator; an empty side gives the other.
kvl::string_base<char> join(kvl::string_const<char> a, kvl::string_const<char> b);
kvl::string_base<char> join(kvl::string_const<char> a, kvl::string_const<char> b, kvl::string_const<char> c);
// The path with its extension replaced by `extension` (given without '.'), or added.
kvl::string_base<char> replaceext(kvl::string_const<char> path, kvl::string_const<char> extension);
// The path in a form two spellings of one file share, for comparing names: with
// `forwardSlashes` every '\\' becomes '/' and runs of separators and "./" parts collapse;
// with `lowerCase` ASCII letters are lowered. ".." parts are kept. Never fails; an empty
// path stays empty.
kvl::string_base<char> normalize_ex_fast(kvl::string_const<char> path, bool lowerCase, bool forwardSlashes);

}  // namespace fs::path

// The file-name part of a path (what follows the last separator); empty for a folder path.
inline fs::path::temp_path GetPathFileName(kvl::string_const<char> path) {
  return static_cast<fs::path::temp_path&&>(fs::path::split(path).second);
}
