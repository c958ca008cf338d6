#include "platform/basekit/fs/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/basekit/fs/Detail/PathText.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/logger/Logger.h"

namespace fs {

namespace {

namespace stdfs = std::filesystem;

const core::logger::LogCategory kFsCategory("FileSystem");

struct MountEntry {
  std::string folder;  // absolute, normalised
  unsigned flags = 0;
};

std::mutex& MountMutex() {
  static std::mutex m;
  return m;
}

std::vector<MountEntry>& Mounts() {
  static std::vector<MountEntry> mounts;
  return mounts;
}

std::vector<MountEntry> MountSnapshot() {
  std::lock_guard<std::mutex> lock(MountMutex());
  return Mounts();
}

bool FsPathExists(const std::string& path) {
  std::error_code ec;
  return stdfs::exists(stdfs::path(path), ec);
}

bool FsIsFolder(const std::string& path) {
  std::error_code ec;
  return stdfs::is_directory(stdfs::path(path), ec);
}

bool FsEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Finds `rel` (normalised, '/' separated) below `root`: the exact spelling first, then each
// missing segment by a case-blind scan of its folder. Among several case-blind matches the
// smallest name wins, so the answer does not depend on directory order.
bool FsFindBelow(const std::string& root, const std::string& rel, std::string& out) {
  std::string exact = rel.empty() ? root : detail::JoinPathText(root, rel);
  if (FsPathExists(exact)) {
    out = exact;
    return true;
  }
  std::string current = root;
  std::string_view rest(rel);
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    std::string next = detail::JoinPathText(current, part);
    if (FsPathExists(next)) {
      current = next;
      continue;
    }
    std::error_code ec;
    std::string best;
    for (stdfs::directory_iterator it(current.empty() ? stdfs::path(".") : stdfs::path(current), ec), end;
         !ec && it != end; it.increment(ec)) {
      std::string name = it->path().filename().string();
      if (FsEqualNoCase(name, part) && (best.empty() || name < best)) best = name;
    }
    if (best.empty()) return false;
    current = detail::JoinPathText(current, best);
  }
  out = current;
  return true;
}

// Normalises a name from data; refuses (and logs) a relative one that climbs out.
bool FsCleanName(std::string_view name, std::string& out) {
  if (!detail::NormalizePathText(name, out)) {
    SC_LOGC_ERROR(kFsCategory, "fs: name '{}' climbs out of its folder with '..'; refused", name);
    return false;
  }
  return true;
}

void FsCollectFiles(const std::string& folder, const std::string& prefix, std::string_view pattern, bool recursive,
                  std::vector<std::string>& out) {
  std::error_code ec;
  for (stdfs::directory_iterator it(stdfs::path(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::error_code typeEc;
    if (it->is_directory(typeEc)) {
      // Linked folders are not followed: a link cycle would never end.
      if (recursive && !it->is_symlink(typeEc)) FsCollectFiles(detail::JoinPathText(folder, name), detail::JoinPathText(prefix, name), pattern,
                                  recursive, out);
      continue;
    }
    if (pattern.empty() || detail::WildcardMatch(pattern, name)) out.push_back(detail::JoinPathText(prefix, name));
  }
}

}  // namespace

namespace detail {

bool ResolveExisting(std::string_view name, std::string& out) {
  std::string clean;
  if (!FsCleanName(name, clean) || clean.empty()) return false;
  if (IsAbsolutePathText(clean)) return FsFindBelow("/", clean.substr(1), out);
  for (const MountEntry& m : MountSnapshot())
    if (FsFindBelow(m.folder, clean, out)) return true;
  return FsFindBelow(std::string(), clean, out);
}

bool ResolveForWrite(std::string_view name, std::string& out) {
  std::string clean;
  if (!FsCleanName(name, clean)) return false;
  if (clean.empty()) {
    SC_LOGC_ERROR(kFsCategory, "fs: empty file name; nothing written");
    return false;
  }
  if (ResolveExisting(clean, out) && !FsIsFolder(out)) return true;
  auto [folder, file] = SplitPathText(clean);
  std::string folderPath;
  bool absolute = IsAbsolutePathText(clean);
  std::string folderRel = absolute ? std::string(folder.substr(1)) : std::string(folder);
  if (FsFindBelow(absolute ? "/" : std::string(), folderRel, folderPath))
    out = JoinPathText(folderPath, file);
  else
    out = clean;
  return true;
}

}  // namespace detail

bool mount(std::string_view folder, unsigned flags) {
  std::error_code ec;
  stdfs::path absolute = stdfs::absolute(stdfs::path(detail::ForwardSlashes(folder)), ec);
  std::string clean;
  if (ec || !detail::NormalizePathText(absolute.string(), clean) || !FsIsFolder(clean)) {
    SC_LOGC_ERROR(kFsCategory, "fs: cannot mount '{}': not an existing folder; not mounted", folder);
    return false;
  }
  std::lock_guard<std::mutex> lock(MountMutex());
  for (const MountEntry& m : Mounts()) {
    if (m.folder == clean) {
      SC_LOGC_ERROR(kFsCategory, "fs: '{}' is mounted already; not mounted again", folder);
      return false;
    }
  }
  Mounts().push_back({clean, flags});
  return true;
}

bool unmount(std::string_view folder) {
  std::error_code ec;
  stdfs::path absolute = stdfs::absolute(stdfs::path(detail::ForwardSlashes(folder)), ec);
  std::string clean;
  if (ec || !detail::NormalizePathText(absolute.string(), clean)) return false;
  std::lock_guard<std::mutex> lock(MountMutex());
  auto& mounts = Mounts();
  auto it = std::find_if(mounts.begin(), mounts.end(), [&](const MountEntry& m) { return m.folder == clean; });
  if (it == mounts.end()) return false;
  mounts.erase(it);
  return true;
}

void unmount_all() {
  std::lock_guard<std::mutex> lock(MountMutex());
  Mounts().clear();
}

std::vector<std::string> get_mounts() {
  std::vector<std::string> out;
  for (const MountEntry& m : MountSnapshot()) out.push_back(m.folder);
  return out;
}

bool is_initialized() { return true; }

bool exists(std::string_view name) {
  std::string path;
  return detail::ResolveExisting(name, path);
}

std::string full_path(std::string_view name) {
  std::string clean, path;
  if (!FsCleanName(name, clean)) return {};
  if (!detail::ResolveExisting(clean, path) && !detail::ResolveForWrite(clean, path)) return {};
  std::error_code ec;
  stdfs::path absolute = stdfs::absolute(stdfs::path(path), ec);
  std::string result;
  if (ec || !detail::NormalizePathText(absolute.string(), result)) return path;
  return result;
}

std::string base_path(std::string_view path) { return std::string(detail::SplitExtText(path).first); }

bool load_text_file(std::string_view name, std::string& out) {
  out.clear();
  std::string path;
  if (!detail::ResolveExisting(name, path) || FsIsFolder(path)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) out.append(buffer, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) {
    SC_LOGC_ERROR(kFsCategory, "fs: read error in '{}'; text dropped", path);
    out.clear();
  }
  return ok;
}

bool load_text_file(const kvl::string_const<char>& name, kvl::string_base<char>& out) {
  std::string text;
  bool ok = load_text_file(std::string_view(name.text(), name.length()), text);
  out = kvl::string_view_base<char>(text.data(), static_cast<std::uint32_t>(text.size()));
  return ok;
}

bool save_text_file(std::string_view name, std::string_view text) {
  std::string path;
  if (!detail::ResolveForWrite(name, path)) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    SC_LOGC_ERROR(kFsCategory, "fs: cannot open '{}' for writing; nothing saved", path);
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok) SC_LOGC_ERROR(kFsCategory, "fs: write error in '{}'; file is incomplete", path);
  return ok;
}

bool rem_file(std::string_view name) {
  std::string path;
  if (!detail::ResolveExisting(name, path) || FsIsFolder(path)) return false;
  std::error_code ec;
  return stdfs::remove(stdfs::path(path), ec) && !ec;
}

bool set_read_only(std::string_view name, bool readOnly) {
  std::string path;
  if (!detail::ResolveExisting(name, path)) return false;
  std::error_code ec;
  constexpr stdfs::perms kWrite = stdfs::perms::owner_write | stdfs::perms::group_write | stdfs::perms::others_write;
  if (readOnly)
    stdfs::permissions(stdfs::path(path), kWrite, stdfs::perm_options::remove, ec);
  else
    stdfs::permissions(stdfs::path(path), stdfs::perms::owner_write, stdfs::perm_options::add, ec);
  return !ec;
}

const char* get_default_out_path() { return "out"; }

std::vector<std::string> search(std::string_view folder, std::string_view pattern, bool recursive) {
  std::vector<std::string> out;
  std::string clean;
  if (!FsCleanName(folder, clean)) return out;
  std::string patternText = detail::ForwardSlashes(pattern);
  std::vector<std::string> roots;
  if (detail::IsAbsolutePathText(clean)) {
    roots.push_back("/");
    clean.erase(0, 1);
  } else {
    for (const MountEntry& m : MountSnapshot()) roots.push_back(m.folder);
    if (roots.empty()) roots.push_back(std::string());
  }
  // Results keep the folder as the caller spelled it (normalised), so they resolve again.
  std::string prefix = detail::IsAbsolutePathText(folder) || (!folder.empty() && (folder[0] == '\\'))
                           ? "/" + clean
                           : clean;
  for (const std::string& root : roots) {
    std::string found;
    if (!FsFindBelow(root, clean, found) || !FsIsFolder(found.empty() ? std::string(".") : found)) continue;
    FsCollectFiles(found.empty() ? std::string(".") : found, prefix, patternText, recursive, out);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace fs
