#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "simcore/engine/Game/CCountersSystem.h"
#include "tests/support/ExpectLog.h"

namespace {

namespace stdfs = std::filesystem;

// A counters script in a file of its own, removed with the object.
class CountersScript {
 public:
  explicit CountersScript(const std::string& text)
      : m_Path(stdfs::temp_directory_path() / ("qe_counters_script_" + std::to_string(getpid()) + ".scr")) {
    std::ofstream(m_Path) << text;
  }
  ~CountersScript() { stdfs::remove(m_Path); }
  CountersScript(const CountersScript&) = delete;
  CountersScript& operator=(const CountersScript&) = delete;
  const char* Path() const { return m_Path.c_str(); }

 private:
  stdfs::path m_Path;
};

TEST(CountersSystem, IntegerCountersLaterLinesAndBadIndices) {
  CountersScript script(
      "icntr(4, \"first\", 1, 2)\n"
      "icntr(4, \"draws\", 3, 7)\n"
      "fcntr(-1, \"negative\", 1, 2)\n"
      "fcntr(15, \"past\", 1, 2)\n"
      "fcntr(5, \"time\", 0.5, 1.5)\n");
  CCountersSystem counters;
  counters.SetValue(4, 9.f);
  ASSERT_TRUE(counters.Configure(script.Path()));
  EXPECT_STREQ(counters.GetName(4), "draws");  // the later line wins
  EXPECT_FLOAT_EQ(counters.GetLimit1(4), 3.f);
  EXPECT_FLOAT_EQ(counters.GetLimit2(4), 7.f);
  EXPECT_TRUE(counters.IsInteger(4));
  EXPECT_FLOAT_EQ(counters.GetValue(4), 9.f);  // configuring leaves the value alone
  EXPECT_FLOAT_EQ(counters.GetLimit1(5), 0.5f);
  EXPECT_FALSE(counters.IsInteger(5));
  EXPECT_EQ(counters.FindCounter("negative"), 0xFFFFFFFFu);
  EXPECT_EQ(counters.FindCounter("past"), 0xFFFFFFFFu);
  EXPECT_EQ(counters.FindCounter(nullptr), 0xFFFFFFFFu);
}

TEST(CountersSystem, ShortLineIsLoggedAndSkipped) {
  CountersScript script("fcntr(1, \"half\")\nfcntr(2, \"whole\", 1, 2)\n");
  CCountersSystem counters;
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    ASSERT_TRUE(counters.Configure(script.Path()));
  }
  EXPECT_STREQ(counters.GetName(1), "unnamed");
  EXPECT_STREQ(counters.GetName(2), "whole");
}

TEST(CountersSystem, ValuesOutsideTheTableAreIgnored) {
  CCountersSystem counters;
  counters.SetValue(-1, 1.f);
  counters.SetValue(15, 1.f);
  EXPECT_FLOAT_EQ(counters.GetValue(-1), 0.f);
  EXPECT_FLOAT_EQ(counters.GetValue(15), 0.f);
  EXPECT_EQ(counters.GetCount(), 15);
}

}  // namespace
