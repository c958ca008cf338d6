#include "platform/basekit/fs/Path.h"

#include <string>
#include <string_view>

#include "platform/basekit/fs/Detail/PathText.h"

namespace fs::path {

namespace {

std::string_view PathView(const kvl::string_const<char>& s) { return std::string_view(s.text(), s.length()); }

temp_path MakeTemp(std::string_view v) {
  return temp_path(kvl::string_view_base<char>(v.data(), static_cast<std::uint32_t>(v.size())));
}

kvl::string_base<char> MakeString(std::string_view v) {
  return kvl::string_base<char>(v.data(), static_cast<std::uint32_t>(v.size()));
}

}  // namespace

kvl::pair<temp_path, temp_path> split(kvl::string_const<char> path) {
  auto [folder, file] = detail::SplitPathText(PathView(path));
  return kvl::pair<temp_path, temp_path>(MakeTemp(folder), MakeTemp(file));
}

kvl::pair<temp_path, temp_path> splitext(kvl::string_const<char> path) {
  auto [stem, ext] = detail::SplitExtText(PathView(path));
  return kvl::pair<temp_path, temp_path>(MakeTemp(stem), MakeTemp(ext));
}

kvl::string_base<char> join(kvl::string_const<char> a, kvl::string_const<char> b) {
  return MakeString(detail::JoinPathText(PathView(a), PathView(b)));
}

kvl::string_base<char> join(kvl::string_const<char> a, kvl::string_const<char> b, kvl::string_const<char> c) {
  return MakeString(detail::JoinPathText(detail::JoinPathText(PathView(a), PathView(b)), PathView(c)));
}

kvl::string_base<char> replaceext(kvl::string_const<char> path, kvl::string_const<char> extension) {
  std::string out(detail::SplitExtText(PathView(path)).first);
  if (extension.length() > 0) {
    out += '.';
    out += PathView(extension);
  }
  return MakeString(out);
}

kvl::string_base<char> normalize_ex_fast(kvl::string_const<char> path, bool lowerCase, bool forwardSlashes) {
  const std::string_view in = PathView(path);
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    if (forwardSlashes) {
      if (c == '\\') c = '/';
      const bool partStart = out.empty() || out.back() == '/';
      if (c == '/' && !out.empty() && out.back() == '/') continue;
      // A "./" part (or a trailing ".") names the folder it stands in.
      if (c == '.' && partStart) {
        const char next = i + 1 < in.size() ? in[i + 1] : '/';
        if (next == '/' || next == '\\') {
          ++i;
          continue;
        }
        if (i + 1 == in.size()) continue;
      }
    }
    if (lowerCase && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    out += c;
  }
  return MakeString(out);
}

}  // namespace fs::path
