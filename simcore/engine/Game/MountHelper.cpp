#include "simcore/engine/Game/MountHelper.h"

#include <fmt/format.h>

#include <filesystem>
#include <new>
#include <system_error>
#include <vector>

#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Game/AuthenticateData.h"

namespace {

constexpr std::uint32_t kMountContainers[] = {1, 2, 4, 8};
constexpr std::uint32_t kLocalizationContents = 0x1E0;  // 32, 64, 128, 256
constexpr std::uint32_t kPackedContents = 4 | 8 | 16 | 64 | 256;

// Container bit -> application-container type.
int MountContainerType(std::uint32_t container) {
  switch (container) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    default: return -1;
  }
}

std::string MountJoin(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + "/" + b;
}

// The folder name of a folder content.
std::string MountFolderName(std::uint32_t content, const std::string& id) {
  switch (content) {
    case 2: return "data";
    case 32: return MountJoin(id, "data");
    case 128: return MountJoin("speech_" + id, "data");
    default: return {};
  }
}

bool MountIsDir(const std::string& path) { return !path.empty() && fs::exists(path); }

}  // namespace

namespace Mount {

bool CMountHelperSteam::MountContent(std::uint32_t containers, std::uint32_t contents, const char* languageId,
                                     std::uint32_t flags, bool reverse) {
  bool result = true;
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t container = kMountContainers[reverse ? 3 - i : i];
    if (!(containers & container)) continue;
    const std::uint32_t allowed = GetAllowedContents(container);
    for (std::uint32_t content = 1; content <= 256; content <<= 1) {
      if (!(contents & content) || !(allowed & content)) continue;
      // Every pair is tried: one failure does not keep the others unmounted.
      result = MountContentKind(container, content, languageId, &CMountHelperSteam::MountCallback, flags) && result;
    }
  }
  return result;
}

bool CMountHelperSteam::UnmountContent(std::uint32_t containers, std::uint32_t contents, const char* languageId) {
  bool result = true;
  for (std::uint32_t container : kMountContainers) {
    if (!(containers & container)) continue;
    const std::uint32_t allowed = GetAllowedContents(container);
    for (std::uint32_t content = 1; content <= 256; content <<= 1) {
      if (!(contents & content) || !(allowed & content)) continue;
      result = MountContentKind(container, content, languageId, &CMountHelperSteam::UnmountCallback, 0) && result;
    }
  }
  return result;
}

bool CMountHelperSteam::MountContentKind(std::uint32_t container, std::uint32_t content, const char* languageId,
                                         MountFn callback, std::uint32_t flags) {
  const int type = MountContainerType(container);
  const std::string id = languageId ? languageId : "";
  const std::vector<fs::mount_path_ex>& paths = (content & kLocalizationContents)
                                                    ? m_Setup.get_localization_data_mount_paths(type)
                                                    : m_Setup.get_data_mount_paths(type);
  bool result = true;
  for (const fs::mount_path_ex& entry : paths) {
    if (entry.m_MountPoint.empty() && entry.m_RelativePath.empty()) continue;
    if (content & kPackedContents) {
      std::vector<std::string> packs;
      if (content == 64) {
        packs.push_back("data" + id + ".pak");
      } else if (content == 256) {
        packs.push_back("speech_" + id + ".pak");
      } else {
        const int count = GetPackCount(container, content);
        const std::string stem = content == 16 ? "data_devtools" : "data";
        if (count == -1) packs.push_back(stem + ".pak");
        for (int i = 0; i < count; ++i) packs.push_back(fmt::format("{}{}.pak", stem, i));
        if (content == 8) packs.push_back(fmt::format("{}{}{}", "data", "qx", ".mpak"));
      }
      for (const std::string& pack : packs) {
        fs::mount_path_ex path{entry.m_MountPoint, MountJoin(entry.m_RelativePath, pack), entry.m_Flags};
        result = (this->*callback)(container, content, path, flags) && result;
      }
    } else {
      fs::mount_path_ex path{entry.m_MountPoint, MountJoin(entry.m_RelativePath, MountFolderName(content, id)),
                             entry.m_Flags};
      result = (this->*callback)(container, content, path, (entry.m_Flags & 1) ? (flags | 8) : flags) && result;
    }
  }
  return result;
}

bool CMountHelperSteam::MountCallback(std::uint32_t, std::uint32_t content, const fs::mount_path_ex& path,
                                      std::uint32_t flags) {
  const std::uint32_t bits = (content == 8 ? 4u : 0u) | (content != 1 ? 1u : 0u) | flags;
  // Most candidate folders and packs of a set-up do not exist on a given install: that is
  // no error, only no mount.
  const std::string full = path.full_path();
  std::error_code error;
  if (!std::filesystem::exists(full, error)) return false;
  return fs::mount(full, bits);
}

bool CMountHelperSteam::UnmountCallback(std::uint32_t, std::uint32_t, const fs::mount_path_ex& path, std::uint32_t) {
  return fs::unmount(path.full_path());
}

int CMountHelperSteam::GetPackCount(std::uint32_t, std::uint32_t content) const {
  return content == 4 || content == 16 ? 8 : 0;
}

std::uint32_t CMountHelperSteam::GetAllowedContents(std::uint32_t container) const {
  if (container == 1) return 31;
  if (container == 2 || container == 4 || container == 8) return 511;
  return 0;
}

bool CMountHelperSteam::IsLanguagePresent(const char* languageId) {
  if (!languageId || !*languageId) return false;
  const std::string id = languageId;
  for (const fs::mount_path_ex& entry : m_Setup.get_localization_data_mount_paths(2)) {
    const std::string root = entry.full_path();
    if (MountIsDir(MountJoin(root, "data" + id + ".pak")) || MountIsDir(MountJoin(root, MountJoin(id, "data"))))
      return true;
  }
  return false;
}

bool CMountHelperSteam::IsSpeechPresent(const char* languageId) {
  if (!languageId || !*languageId) return false;
  const std::string id = languageId;
  for (const fs::mount_path_ex& entry : m_Setup.get_localization_data_mount_paths(2)) {
    const std::string root = entry.full_path();
    if (MountIsDir(MountJoin(root, "speech_" + id + ".pak")) ||
        MountIsDir(MountJoin(root, MountJoin("speech_" + id, "data"))))
      return true;
  }
  return false;
}

bool GetMemoryPackMountPath(const fs::mount_setup& setup, const char* name, fs::mount_path_ex& out) {
  if (!name || !*name) {
    SC_LOG_ERROR("Mount: a memory pack needs a name; not mounted");
    return false;
  }
  // The name becomes a folder of the data location: it may not leave it.
  const std::string location = fs::create_unique_data_path(2, 0, name);
  if (location.empty()) return false;
  const std::string& gamePath = setup.m_GameEntry.m_Path;
  const std::size_t slash = gamePath.find_last_of("/\\");
  out.m_MountPoint = slash == std::string::npos ? std::string() : gamePath.substr(0, slash);
  out.m_RelativePath = location;
  out.m_Flags = 0;
  return true;
}

bool CMountHelperSteam::MountMemoryPack(const char* name, const void* data, std::size_t size,
                                        std::vector<std::string>* fileList) {
  fs::mount_path_ex path;
  if (!GetMemoryPackMountPath(m_Setup, name, path)) return false;
  const std::string full = path.full_path();
  if (!fs::mount_memory(full, data, size, 260)) return false;
  if (fileList) {
    fileList->clear();
    for (const std::string& found : fs::search(full, "", true)) {
      const std::size_t slash = found.find_last_of('/');
      fileList->push_back(slash == std::string::npos ? found : found.substr(slash + 1));
    }
  }
  return true;
}

bool CMountHelperSteam::UnmountMemoryPack(const char* name) {
  fs::mount_path_ex path;
  if (!GetMemoryPackMountPath(m_Setup, name, path)) return false;
  return fs::unmount(path.full_path());
}

IMountHelper* CMountHelperSteam::Clone() const { return new (std::nothrow) CMountHelperSteam(m_Setup); }

IMountHelper* CreateMountHelper(const fs::mount_setup& setup) { return new (std::nothrow) CMountHelperSteam(setup); }

void DestroyMountHelper(IMountHelper* helper) { delete helper; }

std::string GetAssetsPath(const fs::mount_setup& setup, const char* platform, const char* languageId,
                          const char* subFolder, const char* folder) {
  const fs::mount_app_setup* entry = nullptr;
  for (const fs::mount_app_setup& app : setup.get_all()) {
    if (!app.m_Name2.empty()) {
      entry = &app;
      break;
    }
  }
  static const fs::mount_app_setup kNoEntry;
  if (!entry) entry = setup.get_all().empty() ? &kNoEntry : &setup.get_all().front();
  const std::string chosenFolder = folder && *folder ? folder : entry->m_Folder;
  const bool hasLanguage = languageId && *languageId;
  const std::string assets = hasLanguage ? std::string("assets_lang/") + languageId : std::string("assets");
  const bool hasSub = subFolder && *subFolder;
  return fmt::format("{}{}{}{}{}{}{}{}{}{}{}{}", chosenFolder, '/', entry->m_Name, '/', entry->m_Name2, '/',
                     platform ? platform : "", '/', assets, hasSub ? "/" : "", hasSub ? subFolder : "", "");
}

}  // namespace Mount

bool Mount::CMountHelperSteam::AuthenticateDlcData(AuthenticateData::Results& results,
                                                   const std::vector<std::string>& dlcDirectories) {
  return AuthenticateData::AuthenticateDlcData(results, IsLanguagePresent("Jp"),
                                               AuthenticateData::GetAuthenticationLocations(m_Setup), dlcDirectories);
}
