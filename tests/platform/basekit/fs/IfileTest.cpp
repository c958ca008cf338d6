#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/basekit/fs/file.h"
#include "platform/basekit/fs/vectorfile.h"
#include "platform/basekit/kvl/string.h"
#include "tests/support/ExpectLog.h"

namespace {

namespace stdfs = std::filesystem;
using core::logger::MessageSeverity;

class FileStreams : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Path = (stdfs::temp_directory_path() /
              ("qe_ifile_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin"))
                 .string();
  }
  void TearDown() override { stdfs::remove(m_Path); }
  std::vector<std::uint8_t> Bytes() const {
    std::ifstream in(m_Path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string m_Path;
};

TEST_F(FileStreams, PutUintIsLittleEndian) {
  {
    fs::file out(m_Path, fs::file::MODE_WRITE);
    ASSERT_TRUE(out.is_open());
    EXPECT_TRUE(out.put_uint(0x11223344u));
    EXPECT_TRUE(out.put_uint(0xFFFFFFFEu));
  }
  EXPECT_EQ(Bytes(), (std::vector<std::uint8_t>{0x44, 0x33, 0x22, 0x11, 0xFE, 0xFF, 0xFF, 0xFF}));
  fs::file in(m_Path, fs::file::MODE_READ);
  EXPECT_EQ(in.get_uint(), 0x11223344u);
  EXPECT_EQ(in.get_uint(), 0xFFFFFFFEu);
  EXPECT_TRUE(in.eof());
  EXPECT_FALSE(in.read_failed());
  EXPECT_EQ(in.get_uint(), 0u);
  EXPECT_TRUE(in.read_failed());
}

TEST_F(FileStreams, StringOperatorsReadBackWhatTheyWrite) {
  const std::string longText(70000, 'x');  // past the 16-bit length
  const std::u16string wide = u"Gr\u00fc\u00dfe \u4e16";
  const std::vector<std::string> list = {"one", "", "three"};
  {
    fs::file out(m_Path, fs::file::MODE_WRITE);
    out << std::string("name") << true << wide << list << longText << false << "c-string";
  }
  std::vector<std::uint8_t> bytes = Bytes();
  // A short string is a 2-byte length and its bytes.
  ASSERT_GE(bytes.size(), 6u);
  EXPECT_EQ(bytes[0], 4);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[2], 'n');

  fs::vectorfile in(bytes);
  std::string name, big, cstr;
  bool yes = false, no = true;
  std::u16string wideBack;
  std::vector<std::string> listBack;
  in >> name >> yes >> wideBack >> listBack >> big >> no >> cstr;
  EXPECT_FALSE(in.read_failed());
  EXPECT_EQ(name, "name");
  EXPECT_TRUE(yes);
  EXPECT_EQ(wideBack, wide);
  EXPECT_EQ(listBack, list);
  EXPECT_EQ(big, longText);
  EXPECT_FALSE(no);
  EXPECT_EQ(cstr, "c-string");
  EXPECT_TRUE(in.eof());
}

TEST_F(FileStreams, EngineStringsUseTheSameForm) {
  {
    fs::file out(m_Path, fs::file::MODE_WRITE);
    out << kvl::string_base<char>("door") << std::u16string(u"w\u00e9");
    kvl::string_base<char16_t> wide(u"x", 1);
    out << wide;
  }
  fs::file in(m_Path, fs::file::MODE_READ);
  std::string narrow;
  kvl::string_base<char16_t> wide;
  kvl::string_base<char16_t> wide2;
  in >> narrow >> wide >> wide2;
  EXPECT_EQ(narrow, "door");
  EXPECT_EQ(std::u16string(wide.text(), wide.length()), u"w\u00e9");
  EXPECT_EQ(std::u16string(wide2.text(), wide2.length()), u"x");
}

TEST_F(FileStreams, CharBufferExtractionCutsToFit) {
  {
    fs::file out(m_Path, fs::file::MODE_WRITE);
    out << std::string("history entry") << std::string("ok");
  }
  fs::file in(m_Path, fs::file::MODE_READ);
  char small[8];
  char fits[8];
  in >> small >> fits;
  EXPECT_STREQ(small, "history");
  EXPECT_STREQ(fits, "ok");
}

TEST_F(FileStreams, PrintfWritesFormattedText) {
  const std::string longName(1000, 'n');
  {
    fs::file out(m_Path, fs::file::MODE_WRITE);
    EXPECT_EQ(out.printf("%s=%d;%.2f\r\n", "hp", 40, 1.5), 12);
    EXPECT_EQ(out.printf("%s", longName.c_str()), 1000);
    EXPECT_EQ(out.length(), 1012);
  }
  std::vector<std::uint8_t> bytes = Bytes();
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 12), "hp=40;1.50\r\n");
  EXPECT_EQ(bytes.size(), 1012u);
}

TEST(VectorFile, TruncatedStringsFailCleanly) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const Case kCases[] = {
      {"length_past_end", {0x10, 0x00, 'a', 'b'}},
      {"long_length_past_end", {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00, 'a'}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    fs::vectorfile in(c.bytes);
    std::string text = "old";
    in >> text;
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(in.read_failed());
  }
  // A hostile list count is refused before anything is allocated.
  qe::test::ExpectLog expect(MessageSeverity::Error, 1);
  fs::vectorfile in(std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0x7F, 0x00});
  std::vector<std::string> list = {"old"};
  in >> list;
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(in.read_failed());
  // Nothing at all to read: no log, just a failed read.
  fs::vectorfile empty(std::vector<std::uint8_t>{});
  std::string text;
  bool flag = true;
  empty >> text >> flag;
  EXPECT_TRUE(empty.read_failed());
  EXPECT_FALSE(flag);
}

TEST(VectorFile, ReadsSeeksAndRefusesWrites) {
  fs::vectorfile f(std::vector<std::uint8_t>{1, 2, 3, 4, 5});
  std::uint8_t buffer[8] = {};
  EXPECT_EQ(f.read(buffer, 2), 2u);
  EXPECT_EQ(buffer[1], 2);
  EXPECT_EQ(f.tell(), 2);
  EXPECT_TRUE(f.seek(-1, fs::ifile::SEEK_FROM_END));
  EXPECT_EQ(f.read(buffer, 8), 1u);
  EXPECT_EQ(buffer[0], 5);
  EXPECT_TRUE(f.eof());
  EXPECT_FALSE(f.seek(-6, fs::ifile::SEEK_FROM_END));
  EXPECT_EQ(f.tell(), 5);
  EXPECT_TRUE(f.seek(10, fs::ifile::SEEK_FROM_START));
  EXPECT_EQ(f.read(buffer, 1), 0u);
  EXPECT_TRUE(f.seek(1, fs::ifile::SEEK_FROM_START));
  EXPECT_TRUE(f.seek(2, fs::ifile::SEEK_FROM_CURRENT));
  EXPECT_EQ(f.get_uint(), 0u);  // only 2 bytes left
  EXPECT_EQ(f.write(buffer, 1), 0u);
  EXPECT_EQ(f.length(), 5);
  f.close();
  EXPECT_FALSE(f.is_open());
  EXPECT_EQ(f.read(buffer, 1), 0u);
}

}  // namespace
