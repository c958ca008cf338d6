#pragma once
// Mount::IMountHelper decides which folders and packs hold the game's data, languages and
// speech, and mounts them through the file system. CMountHelperSteam is the PC helper.
//
// Containers 1, 2, 4, 8 stand for the set-up's application-container types 0..3; contents
// are bits 1..256 (own folder, "data", numbered packs, extra pack, developer packs,
// language folder and pack, speech folder and pack).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/basekit/fs/MountSetup.h"

namespace AuthenticateData {
class Results;
}

namespace Mount {

class IMountHelper {
 public:
  // Mounts every allowed (container, content) pair of the masks, containers ascending (or
  // descending with `reverse`). The AND of every mount: true when nothing was mounted.
  virtual bool MountContent(std::uint32_t containers, std::uint32_t contents, const char* languageId,
                            std::uint32_t flags, bool reverse) = 0;
  // The same pairs unmounted, ascending; the AND of the results.
  virtual bool UnmountContent(std::uint32_t containers, std::uint32_t contents, const char* languageId) = 0;
  // Whether language / speech content of the id is installed; false for an empty id.
  virtual bool IsLanguagePresent(const char* languageId) = 0;
  virtual bool IsSpeechPresent(const char* languageId) = 0;
  // A new helper of the same kind and set-up; null when it cannot be allocated.
  virtual IMountHelper* Clone() const = 0;
  // Whether the mounted data are intact enough to launch the game; failing files are logged.
  virtual bool AuthenticateData() = 0;
  // The check of the downloadable-content folders `dlcDirectories` (data0..2.pak of each;
  // informative, launching never depends on it), details in `results`. Whether every file is
  // valid; a helper that knows no such content answers false and leaves `results` alone.
  virtual bool AuthenticateDlcData(AuthenticateData::Results&, const std::vector<std::string>&) { return false; }
  // The game entry's name followed by "/".
  virtual std::string GetGameDirectoryName() const = 0;
  // Mounts a pack held in memory (`size` bytes, copied) under the name `name` in the game's
  // data location; with `fileList`, replaces its content with the names (without folder) of
  // the pack's files. False (list untouched) when the name is refused or the pack damaged.
  virtual bool MountMemoryPack(const char* name, const void* data, std::size_t size,
                               std::vector<std::string>* fileList) = 0;
  // Unmounts the memory pack mounted under `name`; false when none is.
  virtual bool UnmountMemoryPack(const char* name) = 0;
  virtual ~IMountHelper() = default;
};

class CMountHelperBase : public IMountHelper {
 public:
  explicit CMountHelperBase(const fs::mount_setup& setup) : m_Setup(setup) {}
  const fs::mount_setup& GetSetup() const { return m_Setup; }

 protected:
  fs::mount_setup m_Setup;
};

class CMountHelperSteam : public CMountHelperBase {
 public:
  using CMountHelperBase::CMountHelperBase;
  using MountFn = bool (CMountHelperSteam::*)(std::uint32_t container, std::uint32_t content,
                                              const fs::mount_path_ex& path, std::uint32_t flags);

  bool MountContent(std::uint32_t containers, std::uint32_t contents, const char* languageId, std::uint32_t flags,
                    bool reverse) override;
  bool UnmountContent(std::uint32_t containers, std::uint32_t contents, const char* languageId) override;
  bool IsLanguagePresent(const char* languageId) override;
  bool IsSpeechPresent(const char* languageId) override;
  IMountHelper* Clone() const override;
  // The PC data check against the build's expected files (AuthenticateData.h).
  bool AuthenticateData() override;
  // The DLC check over the same locations as the PC check.
  bool AuthenticateDlcData(AuthenticateData::Results& results, const std::vector<std::string>& dlcDirectories) override;
  std::string GetGameDirectoryName() const override { return m_Setup.m_GameEntry.m_Name + "/"; }
  bool MountMemoryPack(const char* name, const void* data, std::size_t size,
                       std::vector<std::string>* fileList) override;
  bool UnmountMemoryPack(const char* name) override;

  // Mounts one content of one container from every mount path of its type; the AND of the
  // callback's answers (true when there are no paths).
  virtual bool MountContentKind(std::uint32_t container, std::uint32_t content, const char* languageId,
                                MountFn callback, std::uint32_t flags);
  // fs::mount of the path's full path (a folder or a pack file) with the content's bits;
  // false when it is missing or failed.
  virtual bool MountCallback(std::uint32_t container, std::uint32_t content, const fs::mount_path_ex& path,
                             std::uint32_t flags);
  // fs::unmount of the path's full path; false when it was not mounted.
  virtual bool UnmountCallback(std::uint32_t container, std::uint32_t content, const fs::mount_path_ex& path,
                               std::uint32_t flags);
  // 8 numbered packs for contents 4 and 16, 0 otherwise.
  virtual int GetPackCount(std::uint32_t container, std::uint32_t content) const;
  // Container 1 allows 31, containers 2, 4, 8 allow 511, others none.
  virtual std::uint32_t GetAllowedContents(std::uint32_t container) const;
};

// Where the memory pack `name` is mounted: inside the game's data location (application
// container 2), the game entry's folder as mount point. False (logged) for an empty name or
// one that is absolute or climbs out.
bool GetMemoryPackMountPath(const fs::mount_setup& setup, const char* name, fs::mount_path_ex& out);

// The PC helper over `setup`; null when it cannot be allocated.
IMountHelper* CreateMountHelper(const fs::mount_setup& setup);
// Null is ignored.
void DestroyMountHelper(IMountHelper* helper);

// "<folder>/<name>/<name2>/<platform>/assets" or ".../assets_lang/<id>", then "/<sub>"
// when a sub-folder is given. The first entry with a second name field is used (else the
// engine entry, the first); an empty folder takes the entry's.
std::string GetAssetsPath(const fs::mount_setup& setup, const char* platform, const char* languageId,
                          const char* subFolder, const char* folder);

}  // namespace Mount
