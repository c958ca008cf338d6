#pragma once
// Data authentication: each expected data file is looked up in the mounted data locations,
// its CRC and size compared with the values the build expects. The verdicts say whether the
// game may launch, whether multiplayer may be played and whether every file matched. Damage
// and alteration are detected; nothing about ownership is decided here.
#include <cstdint>
#include <string>
#include <vector>

namespace fs {
class mount_setup;
}

namespace AuthenticateData {

class FileAttributes {
 public:
  bool GetExists() const { return m_Exists; }
  void SetExists(bool exists) { m_Exists = exists; }
  std::uint32_t GetCrc() const { return m_Crc; }
  // Also marks the CRC valid.
  void SetCrc(std::uint32_t crc) {
    m_Crc = crc;
    m_CrcValid = true;
  }
  bool IsCrcValid() const { return m_CrcValid; }
  std::uint64_t GetSize() const { return m_Size; }
  void SetSize(std::uint64_t size) { m_Size = size; }

 private:
  bool m_Exists = false;
  std::uint32_t m_Crc = 0;
  bool m_CrcValid = false;
  std::uint64_t m_Size = 0;
};

namespace EFileStatus {
enum TYPE : std::int32_t {
  LAUNCH = 0,       // needed to launch the game
  MULTIPLAYER = 1,  // needed for multiplayer
  INFORMATIVE = 2,  // reported only
};
}

class Context {
 public:
  Context() = default;
  // Expects no particular content: CRC 0, size 0, CRC not valid.
  Context(EFileStatus::TYPE status, bool exists);
  // Expects exactly this CRC and size.
  Context(EFileStatus::TYPE status, std::uint32_t crc, std::uint64_t size, bool exists);

  EFileStatus::TYPE GetStatus() const { return m_Status; }
  const FileAttributes& GetRequiredAttibutes() const { return m_Required; }

 private:
  EFileStatus::TYPE m_Status = EFileStatus::INFORMATIVE;
  FileAttributes m_Required;
};

class Results {
 public:
  struct File {
    std::string m_Name;
    Context m_Context;
    FileAttributes m_Actual;
  };

  // Appends an empty file record; the reference lives until the next AddNewFile or Clear.
  File& AddNewFile();
  // Null when the index is out of range.
  const File* GetFile(std::size_t index) const;
  std::size_t GetFilesCnt() const { return m_Files.size(); }
  // Drops the files and both Japanese flags; the verdicts of the last Analyze stay.
  void Clear();
  void SetLangJapanesePresent(bool present);
  bool IsLangJapanesePresent() const { return m_JapanesePresent; }
  bool IsLangJapaneseKnown() const { return m_JapaneseKnown; }
  bool AllowToLaunchGame() const { return m_AllowLaunch; }
  bool AllowToPlayMultiplayer() const { return m_AllowMultiplayer; }
  bool AreAllFilesValid() const { return m_AllFilesValid; }
  // Wrapping sum of the actual CRCs of the failing launch and multiplayer files.
  std::uint32_t GetMultiplayerFilesCrc() const { return m_MultiplayerFilesCrc; }
  // Sets the verdicts from the files, logging each failing one; never fails itself.
  void Analyze();

 private:
  std::vector<File> m_Files;
  bool m_AllowLaunch = false;
  bool m_AllowMultiplayer = false;
  bool m_AllFilesValid = true;
  std::uint32_t m_MultiplayerFilesCrc = 0;
  bool m_JapanesePresent = false;
  bool m_JapaneseKnown = false;
};

// The expected CRC and size of one shipped file. The build supplies them; a build without
// shipped data has none, so a present pack with no expected pair counts as altered.
struct SExpected {
  std::uint32_t m_Crc = 0;
  std::uint64_t m_Size = 0;
};

// Number of language rows checked by the PC helper (EN, JP, AR, BR, CN, CNTR, CZ, DE, EL,
// ES, FR, IT, KO, PL, PT, RU, TR, in that order).
constexpr std::size_t kLanguageRows = 17;

// The expected values of every file the PC helper checks.
struct SExpectedData {
  SExpected m_MainPack;  // "dataqx.mpak"
  SExpected m_Data0;
  SExpected m_Data1;
  SExpected m_Languages[kLanguageRows];
  SExpected m_CommonMeshes;  // "common_meshes_pc.rpack"
};

// The expected values this build was made with.
const SExpectedData& GetBuildExpectedData();

// Where expected files are looked for, in order: the data mount paths of container type 2,
// its localization data mount paths, then the platform assets location.
std::vector<std::string> GetAuthenticationLocations(const fs::mount_setup& setup);

// Appends a record for `name` and measures the first existing copy under `locations`. A
// file found nowhere keeps cleared attributes; one whose CRC cannot be computed counts as
// existing with CRC 0 and size 0.
void AddFile(Results& results, const std::string& name, const Context& context,
             const std::vector<std::string>& locations);

// The PC check of the data packs, language packs and common meshes pack; `japanesePresent`
// is the mount helper's IsLanguagePresent("Jp"). Answers whether the game may launch; the
// details are in `results`.
bool AuthenticatePcData(Results& results, bool japanesePresent, const std::vector<std::string>& locations,
                        const SExpectedData& expected);

// Checks data0..data2.pak of each downloadable-content folder (informative only). Answers
// whether all files are valid.
bool AuthenticateDlcData(Results& results, bool japanesePresent, const std::vector<std::string>& locations,
                         const std::vector<std::string>& dlcDirectories);

}  // namespace AuthenticateData
