// Data authentication against the expected CRC and size of each shipped file.
#include "simcore/engine/Game/AuthenticateData.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/basekit/hash/StringCRC.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Game/MountHelper.h"
#include "platform/basekit/fs/MountSetup.h"

namespace AuthenticateData {

namespace {

const core::logger::LogCategory kAuthenticateCategory("AuthenticateData");

struct SLanguageRow {
  const char* m_Code;
  std::uint32_t m_SetMask;  // bit 0: checked with Japanese present; bit 1: without
};

constexpr SLanguageRow kLanguageRowTable[kLanguageRows] = {
    {"EN", 3}, {"JP", 1}, {"AR", 2}, {"BR", 2}, {"CN", 2}, {"CNTR", 2}, {"CZ", 2}, {"DE", 2}, {"EL", 2},
    {"ES", 2}, {"FR", 2}, {"IT", 2}, {"KO", 2}, {"PL", 2}, {"PT", 2},   {"RU", 2}, {"TR", 2}};

std::string AuthLowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// CRC-32 and size of a whole file; false when it cannot be read to the end.
bool AuthCalcFileCrc(const std::filesystem::path& path, std::uint32_t& crc, std::uint64_t& size) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::uint32_t value = 0xFFFFFFFFu;
  std::uint64_t total = 0;
  char buffer[64 * 1024];
  while (in) {
    in.read(buffer, sizeof(buffer));
    const std::streamsize got = in.gcount();
    if (got > 0) {
      BufferCRC(buffer, static_cast<std::size_t>(got), value, false);
      total += static_cast<std::uint64_t>(got);
    }
  }
  if (in.bad()) return false;
  crc = ~value;
  size = total;
  return true;
}

Context ExpectedContext(EFileStatus::TYPE status, const SExpected& expected, bool exists) {
  return Context(status, expected.m_Crc, expected.m_Size, exists);
}

}  // namespace

Context::Context(EFileStatus::TYPE status, bool exists) : m_Status(status) { m_Required.SetExists(exists); }

Context::Context(EFileStatus::TYPE status, std::uint32_t crc, std::uint64_t size, bool exists) : m_Status(status) {
  m_Required.SetExists(exists);
  m_Required.SetCrc(crc);
  m_Required.SetSize(size);
}

Results::File& Results::AddNewFile() { return m_Files.emplace_back(); }

const Results::File* Results::GetFile(std::size_t index) const {
  return index < m_Files.size() ? &m_Files[index] : nullptr;
}

void Results::Clear() {
  m_Files.clear();
  m_JapanesePresent = false;
  m_JapaneseKnown = false;
}

void Results::SetLangJapanesePresent(bool present) {
  m_JapanesePresent = present;
  m_JapaneseKnown = true;
}

void Results::Analyze() {
  m_AllowLaunch = true;
  m_AllowMultiplayer = true;
  m_AllFilesValid = true;
  for (const File& file : m_Files) {
    const FileAttributes& required = file.m_Context.GetRequiredAttibutes();
    const FileAttributes& actual = file.m_Actual;
    const bool presenceOk = !required.GetExists() || actual.GetExists();
    // A present file matches only a real expected pair and a real measurement: an empty or
    // unreadable copy measures CRC 0 and size 0, which would otherwise pass for a pack that
    // must not be there at all.
    const bool contentOk = !actual.GetExists() || (required.IsCrcValid() && actual.IsCrcValid() &&
                                                   actual.GetCrc() == required.GetCrc() &&
                                                   actual.GetSize() == required.GetSize());
    if (presenceOk && contentOk) continue;
    SC_LOGC_WARNING(kAuthenticateCategory, "Bad crc {}!", file.m_Name);
    m_AllFilesValid = false;
    const EFileStatus::TYPE status = file.m_Context.GetStatus();
    if (status == EFileStatus::LAUNCH) {
      m_AllowLaunch = false;
      m_AllowMultiplayer = false;
      m_MultiplayerFilesCrc += actual.GetCrc();
      break;  // nothing later can make the game launchable again
    }
    if (status == EFileStatus::MULTIPLAYER) {
      m_AllowMultiplayer = false;
      m_MultiplayerFilesCrc += actual.GetCrc();
    }
  }
  if (!m_AllowLaunch || !m_AllowMultiplayer)
    SC_LOGC_WARNING(kAuthenticateCategory, "Your game data appear to be corrupted!");
}

const SExpectedData& GetBuildExpectedData() {
  // No shipped data exists for this build: every expected pair is empty.
  static const SExpectedData kExpected;
  return kExpected;
}

std::vector<std::string> GetAuthenticationLocations(const fs::mount_setup& setup) {
  std::vector<std::string> locations;
  for (const fs::mount_path_ex& path : setup.get_data_mount_paths(2)) locations.push_back(path.full_path());
  for (const fs::mount_path_ex& path : setup.get_localization_data_mount_paths(2))
    locations.push_back(path.full_path());
  locations.push_back(Mount::GetAssetsPath(setup, "pc", nullptr, nullptr, nullptr));
  return locations;
}

void AddFile(Results& results, const std::string& name, const Context& context,
             const std::vector<std::string>& locations) {
  Results::File& file = results.AddNewFile();
  file.m_Name = name;
  file.m_Context = context;
  for (const std::string& location : locations) {
    const std::filesystem::path path = std::filesystem::path(location) / name;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) continue;
    file.m_Actual.SetExists(true);
    std::uint32_t crc = 0;
    std::uint64_t size = 0;
    if (AuthCalcFileCrc(path, crc, size)) {
      file.m_Actual.SetCrc(crc);
      file.m_Actual.SetSize(size);
    } else {
      SC_LOGC_WARNING(kAuthenticateCategory, "cannot read '{}'; counted as CRC 0, size 0", path.string());
    }
    return;
  }
}

bool AuthenticatePcData(Results& results, bool japanesePresent, const std::vector<std::string>& locations,
                        const SExpectedData& expected) {
  results.Clear();
  results.SetLangJapanesePresent(japanesePresent);
  const bool japanese = results.IsLangJapanesePresent();

  AddFile(results, fmt::format("{}{}{}", "data", "qx", ".mpak"),
          ExpectedContext(EFileStatus::MULTIPLAYER, expected.m_MainPack, true), locations);
  AddFile(results, "data0.pak", ExpectedContext(EFileStatus::MULTIPLAYER, expected.m_Data0, true), locations);
  AddFile(results, "data1.pak", ExpectedContext(EFileStatus::MULTIPLAYER, expected.m_Data1, true), locations);
  // Extra numbered packs are never shipped: any that is present fails.
  for (int index = 2; index <= 7; ++index)
    AddFile(results, fmt::format("data{}.pak", index), Context(EFileStatus::MULTIPLAYER, false), locations);

  const std::uint32_t setBit = japanese ? 1u : 2u;
  for (std::size_t row = 0; row < kLanguageRows; ++row) {
    if ((kLanguageRowTable[row].m_SetMask & setBit) == 0) continue;
    const std::string name = "data" + AuthLowerCase(kLanguageRowTable[row].m_Code) + ".pak";
    AddFile(results, name, ExpectedContext(EFileStatus::MULTIPLAYER, expected.m_Languages[row], false), locations);
  }
  if (!japanese)
    AddFile(results, AuthLowerCase("COMMON_MESHES_PC.rpack"),
            ExpectedContext(EFileStatus::MULTIPLAYER, expected.m_CommonMeshes, true), locations);

  results.Analyze();
  return results.AllowToLaunchGame();
}

bool AuthenticateDlcData(Results& results, bool japanesePresent, const std::vector<std::string>& locations,
                         const std::vector<std::string>& dlcDirectories) {
  results.Clear();
  results.SetLangJapanesePresent(japanesePresent);
  for (const std::string& directory : dlcDirectories)
    for (int index = 0; index <= 2; ++index)
      AddFile(results, AuthLowerCase(fmt::format("{}/data{}.pak", directory, index)),
              Context(EFileStatus::INFORMATIVE, false), locations);
  results.Analyze();
  return results.AreAllFilesValid();
}

}  // namespace AuthenticateData

bool Mount::CMountHelperSteam::AuthenticateData() {
  AuthenticateData::Results results;
  return AuthenticateData::AuthenticatePcData(results, IsLanguagePresent("Jp"),
                                              AuthenticateData::GetAuthenticationLocations(m_Setup),
                                              AuthenticateData::GetBuildExpectedData());
}
