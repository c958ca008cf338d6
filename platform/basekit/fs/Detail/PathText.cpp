#include "platform/basekit/fs/Detail/PathText.h"

#include <vector>

namespace fs::detail {

namespace {
char PathLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string ForwardSlashes(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::pair<std::string_view, std::string_view> SplitPathText(std::string_view path) {
  std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string_view::npos) return {std::string_view(), path};
  std::string_view folder = path.substr(0, slash);
  // Keep the root of an absolute path.
  if (folder.empty() && slash == 0) folder = path.substr(0, 1);
  return {folder, path.substr(slash + 1)};
}

std::pair<std::string_view, std::string_view> SplitExtText(std::string_view path) {
  std::size_t slash = path.find_last_of("/\\");
  std::size_t fileStart = slash == std::string_view::npos ? 0 : slash + 1;
  std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot <= fileStart) return {path, std::string_view()};
  return {path.substr(0, dot), path.substr(dot + 1)};
}

std::string JoinPathText(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  std::string out(a);
  bool aSlash = out.back() == '/' || out.back() == '\\';
  bool bSlash = b.front() == '/' || b.front() == '\\';
  if (aSlash && bSlash)
    b.remove_prefix(1);
  else if (!aSlash && !bSlash)
    out += '/';
  out += b;
  return out;
}

bool IsAbsolutePathText(std::string_view path) { return !path.empty() && (path[0] == '/' || path[0] == '\\'); }

bool NormalizePathText(std::string_view path, std::string& out) {
  std::string text = ForwardSlashes(path);
  bool absolute = IsAbsolutePathText(text);
  std::vector<std::string_view> parts;
  std::string_view rest(text);
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) {
        parts.pop_back();
      } else if (!absolute) {
        out.clear();
        return false;
      }
      continue;
    }
    parts.push_back(part);
  }
  out.clear();
  if (absolute) out += '/';
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '/';
    out += parts[i];
  }
  return true;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // Iterative match with one backtrack point: linear enough for file names.
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || PathLowerAscii(pattern[p]) == PathLowerAscii(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace fs::detail
