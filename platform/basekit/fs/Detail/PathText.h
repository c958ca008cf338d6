#pragma once
// Path text rules shared inside the file system, on std::string: names from data use '\' or
// '/', folders are split at the last separator, and extensions at the last '.' of the file
// part.
#include <string>
#include <string_view>
#include <utility>

namespace fs::detail {

// '\' becomes '/'.
std::string ForwardSlashes(std::string_view path);
// (folder, file): the folder has no trailing separator; either part may be empty.
std::pair<std::string_view, std::string_view> SplitPathText(std::string_view path);
// (path without extension, extension without its '.'); a '.' in a folder name or at the
// start of the file name ("a/.hidden") starts no extension.
std::pair<std::string_view, std::string_view> SplitExtText(std::string_view path);
// a + '/' + b without doubled separators; an empty side gives the other.
std::string JoinPathText(std::string_view a, std::string_view b);
// Removes "." and empty segments and folds "x/.." pairs, with '/' separators. Returns false
// when a relative path climbs above its start with ".." (an absolute one stops at '/').
bool NormalizePathText(std::string_view path, std::string& out);
bool IsAbsolutePathText(std::string_view path);
// '*' any run, '?' one character; letters compared without case.
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace fs::detail
