#pragma once
// The mount set-up: per application-container type (0..3) the places data and localization
// content may be mounted from, and the application entries (the engine's, the game's).
// The host fills it; the engine's mount helper decides what of it is mounted.
#include <array>
#include <string>
#include <vector>

namespace fs {

// One place content may be mounted from. The full path is the mount point joined with the
// relative path; an absolute relative path is already full and stands alone.
struct mount_path_ex {
  std::string m_MountPoint;
  std::string m_RelativePath;
  unsigned m_Flags = 0;  // bit 0: mount with the extra bit 8

  std::string full_path() const {
    if (m_MountPoint.empty() || (!m_RelativePath.empty() && m_RelativePath[0] == '/')) return m_RelativePath;
    if (m_RelativePath.empty()) return m_MountPoint;
    return m_MountPoint + "/" + m_RelativePath;
  }
};

// An application entry: the game's or the engine's folder and its two name fields.
struct mount_app_setup {
  int m_ContainerType = 2;
  std::string m_Name;    // first name field
  std::string m_Name2;   // second name field; the engine entry leaves it empty
  std::string m_Folder;  // folder name
  std::string m_Path;    // where the application lives
};

class mount_setup {
 public:
  static constexpr int kContainerTypes = 4;

  // Empty for a type outside 0..3.
  const std::vector<mount_path_ex>& get_data_mount_paths(int type) const {
    return type >= 0 && type < kContainerTypes ? m_Data[static_cast<std::size_t>(type)] : m_None;
  }
  const std::vector<mount_path_ex>& get_localization_data_mount_paths(int type) const {
    return type >= 0 && type < kContainerTypes ? m_Localization[static_cast<std::size_t>(type)] : m_None;
  }
  const std::vector<mount_app_setup>& get_all() const { return m_Apps; }

  std::array<std::vector<mount_path_ex>, kContainerTypes> m_Data;
  std::array<std::vector<mount_path_ex>, kContainerTypes> m_Localization;
  std::vector<mount_app_setup> m_Apps;  // the engine entry first, then the game's
  mount_app_setup m_GameEntry;

 private:
  std::vector<mount_path_ex> m_None;
};

}  // namespace fs
