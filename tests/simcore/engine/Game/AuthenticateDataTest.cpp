#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/basekit/hash/StringCRC.h"
#include "simcore/engine/Game/AuthenticateData.h"
#include "tests/support/ExpectLog.h"

namespace {

namespace stdfs = std::filesystem;
using core::logger::MessageSeverity;
namespace authdata = AuthenticateData;

class AuthenticateDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Dir = stdfs::temp_directory_path() / ("qe_auth_" + std::to_string(getpid()));
    stdfs::remove_all(m_Dir);
    stdfs::create_directories(m_Dir / "data");
    stdfs::create_directories(m_Dir / "lang");
    m_Locations = {(m_Dir / "data").string(), (m_Dir / "lang").string()};
  }
  void TearDown() override { stdfs::remove_all(m_Dir); }

  // Writes `content` and answers its expected pair.
  authdata::SExpected Write(const std::string& folder, const std::string& name, const std::string& content) {
    std::ofstream(m_Dir / folder / name, std::ios::binary) << content;
    std::uint32_t crc = 0;
    BufferCRC(content.data(), content.size(), crc, true);
    return {crc, content.size()};
  }

  // The shipped set: main pack, data0/1 and the common meshes pack, with matching values.
  authdata::SExpectedData WriteShippedSet() {
    authdata::SExpectedData expected;
    expected.m_MainPack = Write("data", "dataqx.mpak", "main");
    expected.m_Data0 = Write("data", "data0.pak", "zero");
    expected.m_Data1 = Write("data", "data1.pak", "one");
    expected.m_CommonMeshes = Write("data", "common_meshes_pc.rpack", "meshes");
    return expected;
  }

  static std::vector<std::string> Names(const authdata::Results& results) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < results.GetFilesCnt(); ++i) names.push_back(results.GetFile(i)->m_Name);
    return names;
  }

  stdfs::path m_Dir;
  std::vector<std::string> m_Locations;
};

TEST_F(AuthenticateDataTest, ShippedSetPassesAndIsMeasuredFromTheFirstLocation) {
  authdata::SExpectedData expected = WriteShippedSet();
  // A second, different copy later in the walk is not looked at.
  Write("lang", "data0.pak", "other bytes");
  authdata::Results results;
  EXPECT_TRUE(authdata::AuthenticatePcData(results, false, m_Locations, expected));
  EXPECT_TRUE(results.AllowToPlayMultiplayer());
  EXPECT_TRUE(results.AreAllFilesValid());
  EXPECT_EQ(results.GetMultiplayerFilesCrc(), 0u);
  const authdata::Results::File* data0 = results.GetFile(1);
  ASSERT_NE(data0, nullptr);
  EXPECT_EQ(data0->m_Name, "data0.pak");
  EXPECT_TRUE(data0->m_Actual.IsCrcValid());
  EXPECT_EQ(data0->m_Actual.GetCrc(), expected.m_Data0.m_Crc);
  EXPECT_EQ(data0->m_Actual.GetSize(), 4u);
  EXPECT_EQ(results.GetFile(results.GetFilesCnt()), nullptr);
}

TEST_F(AuthenticateDataTest, ExtraNumberedPackBlocksMultiplayerOnly) {
  authdata::SExpectedData expected = WriteShippedSet();
  const authdata::SExpected extra = Write("data", "data3.pak", "extra");
  authdata::Results results;
  qe::test::ExpectLog warnings(MessageSeverity::Warning, 2);
  EXPECT_TRUE(authdata::AuthenticatePcData(results, false, m_Locations, expected));
  EXPECT_FALSE(results.AllowToPlayMultiplayer());
  EXPECT_FALSE(results.AreAllFilesValid());
  EXPECT_EQ(results.GetMultiplayerFilesCrc(), extra.m_Crc);
  ASSERT_EQ(warnings.count(), 2);
  EXPECT_NE(warnings.messages()[0].find("Bad crc data3.pak!"), std::string::npos);
  EXPECT_NE(warnings.messages()[1].find("Your game data appear to be corrupted!"), std::string::npos);
}

TEST_F(AuthenticateDataTest, EmptyExtraPackStillFails) {
  // An empty extra pack measures CRC 0 and size 0, the very pair a "must not exist" record
  // holds; present is what fails it.
  Write("data", "data3.pak", "");
  authdata::Results results;
  authdata::AddFile(results, "data3.pak", authdata::Context(authdata::EFileStatus::MULTIPLAYER, false), m_Locations);
  qe::test::ExpectLog warnings(MessageSeverity::Warning, 2);
  results.Analyze();
  EXPECT_TRUE(results.GetFile(0)->m_Actual.GetExists());
  EXPECT_TRUE(results.AllowToLaunchGame());
  EXPECT_FALSE(results.AllowToPlayMultiplayer());

  // A file shipped empty, and expected so, passes.
  Write("data", "zero.pak", "");
  authdata::Results shipped;
  authdata::AddFile(shipped, "zero.pak", authdata::Context(authdata::EFileStatus::MULTIPLAYER, 0u, 0u, true),
                    m_Locations);
  shipped.Analyze();
  EXPECT_TRUE(shipped.AreAllFilesValid());
}

TEST_F(AuthenticateDataTest, MissingLanguagePackPassesAlteredOneFails) {
  authdata::SExpectedData expected = WriteShippedSet();
  authdata::Results results;
  EXPECT_TRUE(authdata::AuthenticatePcData(results, false, m_Locations, expected));
  EXPECT_TRUE(results.AreAllFilesValid());

  expected.m_Languages[7] = {0x1234u, 5};  // DE, as shipped
  Write("lang", "datade.pak", "altered");
  qe::test::ExpectLog warnings(MessageSeverity::Warning, 2);
  EXPECT_TRUE(authdata::AuthenticatePcData(results, false, m_Locations, expected));
  EXPECT_FALSE(results.AllowToPlayMultiplayer());
  EXPECT_NE(warnings.messages()[0].find("datade.pak"), std::string::npos);
}

TEST_F(AuthenticateDataTest, JapaneseSetChecksOnlyEnglishAndJapanese) {
  authdata::SExpectedData expected = WriteShippedSet();
  authdata::Results results;
  authdata::AuthenticatePcData(results, true, m_Locations, expected);
  EXPECT_TRUE(results.IsLangJapanesePresent());
  EXPECT_TRUE(results.IsLangJapaneseKnown());
  const std::vector<std::string> want = {"dataqx.mpak", "data0.pak", "data1.pak", "data2.pak", "data3.pak",
                                         "data4.pak",   "data5.pak", "data6.pak", "data7.pak", "dataen.pak",
                                         "datajp.pak"};
  EXPECT_EQ(Names(results), want);

  authdata::AuthenticatePcData(results, false, m_Locations, expected);
  const std::vector<std::string> names = Names(results);
  ASSERT_EQ(names.size(), 9u + 16u + 1u);
  EXPECT_EQ(names[9], "dataen.pak");
  EXPECT_EQ(names[10], "dataar.pak");
  EXPECT_EQ(names.back(), "common_meshes_pc.rpack");
}

TEST_F(AuthenticateDataTest, LaunchFailureStopsTheWalkAndClearKeepsVerdicts) {
  authdata::Results results;
  authdata::AddFile(results, "needed.pak", authdata::Context(authdata::EFileStatus::LAUNCH, 7u, 3u, true), m_Locations);
  Write("data", "late.pak", "x");
  authdata::AddFile(results, "late.pak", authdata::Context(authdata::EFileStatus::MULTIPLAYER, false), m_Locations);
  qe::test::ExpectLog warnings(MessageSeverity::Warning, 2);
  results.Analyze();
  EXPECT_FALSE(results.AllowToLaunchGame());
  EXPECT_FALSE(results.AllowToPlayMultiplayer());
  // The walk stopped at the missing launch file: late.pak's CRC was never added.
  EXPECT_EQ(results.GetMultiplayerFilesCrc(), 0u);

  results.SetLangJapanesePresent(true);
  results.Clear();
  EXPECT_EQ(results.GetFilesCnt(), 0u);
  EXPECT_FALSE(results.IsLangJapanesePresent());
  EXPECT_FALSE(results.IsLangJapaneseKnown());
  EXPECT_FALSE(results.AllowToLaunchGame());
  EXPECT_FALSE(results.AreAllFilesValid());
}

TEST_F(AuthenticateDataTest, DlcPacksAreInformativeOnly) {
  stdfs::create_directories(m_Dir / "data" / "dlc1");
  Write("data", "dlc1/data1.pak", "dlc");
  authdata::Results results;
  qe::test::ExpectLog warnings(MessageSeverity::Warning, 1);
  EXPECT_FALSE(authdata::AuthenticateDlcData(results, false, m_Locations, {"DLC1"}));
  EXPECT_EQ(results.GetFilesCnt(), 3u);
  EXPECT_EQ(results.GetFile(1)->m_Name, "dlc1/data1.pak");
  EXPECT_TRUE(results.AllowToLaunchGame());
  EXPECT_TRUE(results.AllowToPlayMultiplayer());
}

}  // namespace
