#include "platform/basekit/fs/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>

#include "platform/basekit/fs/Detail/MemoryPack.h"
#include "platform/basekit/fs/Detail/PathText.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/logger/Logger.h"

namespace fs {

namespace {

namespace stdfs = std::filesystem;

const core::logger::LogCategory kFsCategory("FileSystem");

// A mounted folder, or a mounted pack. A pack mounted from a file serves its files as if
// they lay in a mounted folder; a pack mounted from memory serves them below its mount path
// only. Either way `folder` is where its files are said to be: the pack file's path or the
// mount path.
struct MountEntry {
  std::string folder;  // absolute, normalised
  unsigned flags = 0;
  std::shared_ptr<const detail::MemoryPack> pack;
  bool belowPath = false;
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

std::string FsWorkingFolder() {
  std::error_code ec;
  std::string clean;
  if (!detail::NormalizePathText(detail::ForwardSlashes(stdfs::current_path(ec).string()), clean) || ec) return "/";
  return clean;
}

std::string FsAbsoluteClean(std::string_view path) {
  std::error_code ec;
  stdfs::path absolute = stdfs::absolute(stdfs::path(detail::ForwardSlashes(path)), ec);
  std::string clean;
  if (ec || !detail::NormalizePathText(absolute.string(), clean)) return {};
  return clean;
}

// The part of absolute `path` below `folder` (letter case aside); false when it lies elsewhere.
bool FsBelow(const std::string& folder, std::string_view path, std::string& rest) {
  if (path.size() < folder.size() || detail::FoldCase(path.substr(0, folder.size())) != detail::FoldCase(folder))
    return false;
  if (path.size() == folder.size()) {
    rest.clear();
    return true;
  }
  if (folder != "/" && path[folder.size()] != '/') return false;
  rest = std::string(path.substr(folder == "/" ? 1 : folder.size() + 1));
  return true;
}

// `rel` (normalised) inside a pack: its file, or one of its folders.
bool FsFindInPack(const MountEntry& m, const std::string& rel, std::string& out) {
  if (const detail::MemoryPack::Entry* entry = m.pack->Find(rel)) {
    out = detail::JoinPathText(m.folder, entry->m_Name);
    return true;
  }
  if (!rel.empty() && m.pack->IsFolder(rel)) {
    out = detail::JoinPathText(m.folder, rel);
    return true;
  }
  // A memory pack's mount path is its root folder; a pack file's own path is the file.
  if (rel.empty() && m.belowPath) {
    out = m.folder;
    return true;
  }
  return false;
}

// A relative name in one mount. `absolute` is the name below the working folder, made on
// first need.
bool FsFindInMount(const MountEntry& m, const std::string& clean, std::string& absolute, std::string& out) {
  if (!m.pack) return FsFindBelow(m.folder, clean, out);
  if (!m.belowPath) return FsFindInPack(m, clean, out);
  if (absolute.empty()) absolute = detail::JoinPathText(FsWorkingFolder(), clean);
  std::string rest;
  return FsBelow(m.folder, absolute, rest) && FsFindInPack(m, rest, out);
}

// The pack (and the entry) an absolute path names; null when no mounted pack holds it.
const MountEntry* FsPackOf(const std::vector<MountEntry>& mounts, std::string_view absolute, std::string& rest) {
  for (const MountEntry& m : mounts)
    if (m.pack && FsBelow(m.folder, absolute, rest)) return &m;
  return nullptr;
}

void FsCollectPacked(const MountEntry& m, const std::string& rel, const std::string& prefix, std::string_view pattern,
                     bool recursive, std::vector<std::string>& out) {
  const std::string folded = detail::FoldCase(rel);
  for (const detail::MemoryPack::Entry& entry : m.pack->GetEntries()) {
    std::string rest;
    if (folded.empty()) {
      rest = entry.m_Name;
    } else {
      if (entry.m_Name.size() <= folded.size() + 1 || entry.m_Name[folded.size()] != '/' ||
          detail::FoldCase(std::string_view(entry.m_Name).substr(0, folded.size())) != folded)
        continue;
      rest = entry.m_Name.substr(folded.size() + 1);
    }
    if (!recursive && rest.find('/') != std::string::npos) continue;
    const std::string_view name = detail::SplitPathText(rest).second;
    if (pattern.empty() || detail::WildcardMatch(pattern, name)) out.push_back(detail::JoinPathText(prefix, rest));
  }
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
  const std::vector<MountEntry> mounts = MountSnapshot();
  if (IsAbsolutePathText(clean)) {
    std::string rest;
    const MountEntry* m = FsPackOf(mounts, clean, rest);
    if (m && (m->belowPath || !rest.empty())) return FsFindInPack(*m, rest, out);
    return FsFindBelow("/", clean.substr(1), out);
  }
  std::string absolute;
  for (const MountEntry& m : mounts)
    if (FsFindInMount(m, clean, absolute, out)) return true;
  return FsFindBelow(std::string(), clean, out);
}

bool ReadPacked(std::string_view resolved, std::vector<std::uint8_t>& out, bool& packed) {
  out.clear();
  packed = false;
  if (!IsAbsolutePathText(resolved)) return false;
  std::string rest;
  const std::vector<MountEntry> mounts = MountSnapshot();
  const MountEntry* m = FsPackOf(mounts, resolved, rest);
  if (!m) return false;
  const MemoryPack::Entry* entry = m->pack->Find(rest);
  if (!entry) return false;
  packed = true;
  return m->pack->Read(*entry, out);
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

namespace {

bool FsAddMount(std::string_view shown, MountEntry entry) {
  std::lock_guard<std::mutex> lock(MountMutex());
  for (const MountEntry& m : Mounts()) {
    if (m.folder == entry.folder) {
      SC_LOGC_ERROR(kFsCategory, "fs: '{}' is mounted already; not mounted again", shown);
      return false;
    }
  }
  Mounts().push_back(std::move(entry));
  return true;
}

}  // namespace

bool mount(std::string_view folder, unsigned flags) {
  const std::string clean = FsAbsoluteClean(folder);
  std::error_code ec;
  if (!clean.empty() && stdfs::is_regular_file(stdfs::path(clean), ec)) {
    std::string bytes;
    std::FILE* f = std::fopen(clean.c_str(), "rb");
    bool ok = f != nullptr;
    if (f) {
      char buffer[65536];
      std::size_t n;
      while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) bytes.append(buffer, n);
      ok = !std::ferror(f);
      std::fclose(f);
    }
    if (!ok) {
      SC_LOGC_ERROR(kFsCategory, "fs: cannot read pack '{}'; not mounted", folder);
      return false;
    }
    std::shared_ptr<const detail::MemoryPack> pack = detail::MemoryPack::Parse(clean, bytes.data(), bytes.size());
    if (!pack) return false;
    return FsAddMount(folder, {clean, flags, std::move(pack), false});
  }
  if (clean.empty() || !FsIsFolder(clean)) {
    SC_LOGC_ERROR(kFsCategory, "fs: cannot mount '{}': not an existing folder or pack; not mounted", folder);
    return false;
  }
  return FsAddMount(folder, {clean, flags, nullptr, false});
}

bool mount_memory(std::string_view path, const void* data, std::size_t size, unsigned flags) {
  const std::string clean = FsAbsoluteClean(path);
  if (path.empty() || clean.empty()) {
    SC_LOGC_ERROR(kFsCategory, "fs: cannot mount a memory pack at '{}'; not mounted", path);
    return false;
  }
  std::shared_ptr<const detail::MemoryPack> pack = detail::MemoryPack::Parse(clean, data, size);
  if (!pack) return false;
  return FsAddMount(path, {clean, flags, std::move(pack), true});
}

bool unmount(std::string_view folder) {
  const std::string clean = FsAbsoluteClean(folder);
  if (clean.empty()) return false;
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
  if (!detail::ResolveExisting(name, path)) return false;
  std::vector<std::uint8_t> packedBytes;
  bool packed = false;
  const bool readPacked = detail::ReadPacked(path, packedBytes, packed);
  if (packed) {
    if (readPacked) out.assign(packedBytes.begin(), packedBytes.end());
    return readPacked;
  }
  if (FsIsFolder(path)) return false;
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

std::string create_unique_data_path(int appContainer, int dataContainer, std::string_view relative) {
  constexpr int kContainerKinds = 4;
  if (appContainer < 0 || appContainer >= kContainerKinds || dataContainer < 0 || dataContainer >= kContainerKinds) {
    SC_LOGC_ERROR(kFsCategory, "fs: no data location for containers {} and {} ('{}'); no path", appContainer,
                  dataContainer, relative);
    return {};
  }
  std::string clean;
  if (!FsCleanName(relative, clean)) return {};
  if (detail::IsAbsolutePathText(clean)) {
    SC_LOGC_ERROR(kFsCategory, "fs: data path '{}' is absolute, not inside the data location; no path", relative);
    return {};
  }
  const std::string root = detail::JoinPathText(
      detail::JoinPathText(FsWorkingFolder(), get_default_out_path()),
      "userdata/" + std::to_string(appContainer) + "_" + std::to_string(dataContainer));
  const std::string path = detail::JoinPathText(root, clean);
  std::error_code ec;
  stdfs::create_directories(stdfs::path(clean.empty() ? path : std::string(detail::SplitPathText(path).first)), ec);
  if (ec) SC_LOGC_WARNING(kFsCategory, "fs: cannot make the folder of '{}' ({}); writes there will fail", path, ec.message());
  return path;
}

std::vector<std::string> search(std::string_view folder, std::string_view pattern, bool recursive) {
  std::vector<std::string> out;
  std::string clean;
  if (!FsCleanName(folder, clean)) return out;
  std::string patternText = detail::ForwardSlashes(pattern);
  const std::vector<MountEntry> mounts = MountSnapshot();
  const bool absolute = detail::IsAbsolutePathText(clean);
  // Results keep the folder as the caller spelled it (normalised), so they resolve again.
  const std::string prefix = clean;
  std::vector<std::string> roots;
  if (absolute) {
    std::string rest;
    if (const MountEntry* m = FsPackOf(mounts, clean, rest)) {
      FsCollectPacked(*m, rest, prefix, patternText, recursive, out);
    } else {
      roots.push_back("/");
      clean.erase(0, 1);
    }
  } else {
    const std::string workingFolder = FsWorkingFolder();
    bool anyFolder = false;
    for (const MountEntry& m : mounts) {
      if (!m.pack) {
        roots.push_back(m.folder);
        anyFolder = true;
        continue;
      }
      std::string rest = clean;
      if (m.belowPath && !FsBelow(m.folder, detail::JoinPathText(workingFolder, clean), rest)) continue;
      FsCollectPacked(m, rest, prefix, patternText, recursive, out);
    }
    if (!anyFolder) roots.push_back(std::string());
  }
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
