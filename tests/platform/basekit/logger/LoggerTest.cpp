#include "platform/basekit/logger/Logger.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/basekit/logger/CallStack.h"
#include "tests/support/ExpectLog.h"

namespace {

using core::logger::LogCategory;
using core::logger::MessageDomain;
using core::logger::MessageSeverity;
using core::logger::Visibility;
using qe::test::ExpectLog;

// Every test leaves the process-wide logger as it found it.
class LoggerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    core::logger::set_popup_provider(nullptr);
    core::logger::set_setup_provider(nullptr);
    core::logger::reset_default_options();
    core::logger::enable_stderr(true);
  }
};

Visibility VisibilityOf(const LogCategory& c, MessageSeverity s,
                        MessageDomain d = MessageDomain::Logic) {
  return core::logger::detail::get_category_visibility(c, d, s);
}

TEST_F(LoggerTest, CategoryHashIsFnv1aOfTheName) {
  const LogCategory lobby("Lobby.Async");
  EXPECT_EQ(lobby.hash, 0x3300bce9u);
  EXPECT_EQ(lobby.length, 11u);
  EXPECT_EQ(core::logger::LogCategoryName("Lobby.Async").hash, lobby.hash);
}

TEST_F(LoggerTest, GlobalAndCategoryThresholds) {
  const LogCategory cat("Test.Thresholds");
  struct Case {
    const char* name;
    MessageSeverity severity;
    bool logged;
  };
  {
    SCOPED_TRACE("default threshold is Info");
    const Case kCases[] = {{"debug", MessageSeverity::Debug, false},
                           {"info", MessageSeverity::Info, true},
                           {"error", MessageSeverity::Error, true}};
    for (const Case& c : kCases) {
      SCOPED_TRACE(c.name);
      ExpectLog expect(c.severity, c.logged ? 1 : 0);
      core::logger::log_format(cat, c.severity, "value {}", 1);
    }
  }
  ASSERT_TRUE(core::logger::change_category_log_threshold(cat, MessageSeverity::Warning));
  {
    ExpectLog expect(MessageSeverity::Info, 0);
    SC_LOGC_INFO(cat, "dropped");
  }
  {
    ExpectLog other(MessageSeverity::Info, 1);  // other categories keep the global threshold
    SC_LOG_INFO("kept");
  }
  core::logger::reset_category_threshold(cat);
  EXPECT_EQ(core::logger::get_category_threshold(cat), MessageSeverity::Info);
  ASSERT_TRUE(core::logger::change_global_log_threshold(MessageSeverity::Error));
  EXPECT_EQ(VisibilityOf(cat, MessageSeverity::Warning), Visibility::None);
  EXPECT_EQ(VisibilityOf(cat, MessageSeverity::Retail), Visibility::Log);
}

TEST_F(LoggerTest, DomainThresholdAppliesToThatDomainOnly) {
  const LogCategory cat("Test.Domains");
  core::logger::change_category_log_threshold(cat, MessageSeverity::Error, MessageDomain::Data);
  EXPECT_EQ(VisibilityOf(cat, MessageSeverity::Info, MessageDomain::Data), Visibility::None);
  EXPECT_EQ(VisibilityOf(cat, MessageSeverity::Info, MessageDomain::Logic), Visibility::Log);
  EXPECT_EQ(core::logger::get_category_threshold(cat, MessageDomain::Data), MessageSeverity::Error);
}

TEST_F(LoggerTest, RejectsUnnamedSeverities) {
  const LogCategory cat("Test.BadSeverity");
  EXPECT_FALSE(core::logger::change_category_log_threshold(cat, static_cast<MessageSeverity>(0)));
  EXPECT_FALSE(core::logger::change_global_log_threshold(static_cast<MessageSeverity>(9)));
  EXPECT_EQ(core::logger::get_category_threshold(cat), MessageSeverity::Info);
  EXPECT_STREQ(core::logger::severity_name(static_cast<MessageSeverity>(9)), "?");
}

TEST_F(LoggerTest, DisabledCategoriesLogNothing) {
  const LogCategory cat("Test.Disabled");
  EXPECT_TRUE(core::logger::disable_category(cat));
  EXPECT_FALSE(core::logger::disable_category(cat));
  {
    ExpectLog expect(MessageSeverity::Error, 0);
    SC_LOGC_ERROR(cat, "muted");
  }
  EXPECT_TRUE(core::logger::enable_category("Test.Disabled"));
  {
    ExpectLog expect(MessageSeverity::Error, 1);
    SC_LOGC_ERROR(cat, "heard");
  }
  LogCategory switchedOff("Test.RecordOff");
  switchedOff.enabled = 0;
  EXPECT_EQ(VisibilityOf(switchedOff, MessageSeverity::Retail), Visibility::None);
}

TEST_F(LoggerTest, DeclareListAndMuteAllThenRestoreDefaults) {
  EXPECT_TRUE(core::logger::declare_category("Test.DeclaredA", true));
  EXPECT_TRUE(core::logger::declare_category("Test.DeclaredB", false));
  EXPECT_FALSE(core::logger::declare_category("Test.DeclaredA", false));  // known: unchanged

  using Seen = std::vector<std::pair<std::string, bool>>;
  auto collect = [] {
    Seen seen;
    core::logger::foreach_category(
        [](void* user, std::string_view name, bool enabled) {
          if (name.starts_with("Test.Declared")) {
            static_cast<Seen*>(user)->emplace_back(std::string(name), enabled);
          }
        },
        &seen);
    return seen;
  };
  EXPECT_EQ(collect(), (Seen{{"Test.DeclaredA", true}, {"Test.DeclaredB", false}}));
  core::logger::disable_all_known_categories();
  EXPECT_EQ(collect(), (Seen{{"Test.DeclaredA", false}, {"Test.DeclaredB", false}}));
  {
    ExpectLog expect(MessageSeverity::Error, 0);
    SC_LOGC_ERROR(LogCategory("Test.DeclaredA"), "muted with the others");
  }
  core::logger::reset_default_options();
  EXPECT_EQ(collect(), (Seen{{"Test.DeclaredA", true}, {"Test.DeclaredB", true}}));
}

struct PopupLog {
  static inline std::vector<std::string> messages;
  static inline core::logger::PopupResult answer = core::logger::PopupResult::Continue;
  static core::logger::PopupResult Show(const core::logger::report_data& report) {
    messages.push_back(report.message);
    return answer;
  }
};

TEST_F(LoggerTest, PopupsFollowProviderSwitchAndThreshold) {
  PopupLog::messages.clear();
  PopupLog::answer = core::logger::PopupResult::Continue;
  const LogCategory cat("Test.Popups");
  EXPECT_EQ(VisibilityOf(cat, MessageSeverity::Error), Visibility::Log);  // no provider yet
  core::logger::set_popup_provider(&PopupLog::Show);
  EXPECT_EQ(VisibilityOf(cat, MessageSeverity::Error), Visibility::LogAndPopup);
  EXPECT_EQ(VisibilityOf(cat, MessageSeverity::Warning), Visibility::Log);
  {
    ExpectLog expect(MessageSeverity::Error, 1);
    SC_LOGC_ERROR(cat, "shown {}", 7);
  }
  EXPECT_EQ(PopupLog::messages, std::vector<std::string>{"shown 7"});

  {
    core::logger::scoped_popup_disabler quiet;
    EXPECT_FALSE(core::logger::are_popups_enabled());
    EXPECT_EQ(VisibilityOf(cat, MessageSeverity::Error), Visibility::Log);
  }
  EXPECT_TRUE(core::logger::are_popups_enabled());

  core::logger::change_category_popup_threshold(cat, MessageSeverity::Warning);
  EXPECT_EQ(VisibilityOf(cat, MessageSeverity::Warning), Visibility::LogAndPopup);
  core::logger::enable_popups(false);
  EXPECT_EQ(VisibilityOf(cat, MessageSeverity::Warning), Visibility::Log);
}

TEST_F(LoggerTest, PopupAnswersBreakAndAbort) {
  PopupLog::messages.clear();
  core::logger::set_popup_provider(&PopupLog::Show);
  const LogCategory cat("Test.PopupAnswers");
  ExpectLog expect(MessageSeverity::Error, 3);
  PopupLog::answer = core::logger::PopupResult::Break;
  EXPECT_TRUE(core::logger::log_format(VisibilityOf(cat, MessageSeverity::Error), 0, cat,
                                       MessageSeverity::Error, "break here"));
  PopupLog::answer = core::logger::PopupResult::Continue;
  EXPECT_FALSE(core::logger::log_format(VisibilityOf(cat, MessageSeverity::Error), 0, cat,
                                        MessageSeverity::Error, "carry on"));
  PopupLog::answer = core::logger::PopupResult::Abort;
  qe::test::FatalThrows fatal;
  EXPECT_THROW(SC_LOGC_ERROR(cat, "stop"), qe::test::FatalError);
  PopupLog::answer = core::logger::PopupResult::Continue;
}

TEST_F(LoggerTest, NoneVisibilitySkipsFormattingAndWriting) {
  const LogCategory cat("Test.None");
  ExpectLog expect(MessageSeverity::Error, 0);
  EXPECT_FALSE(core::logger::log_format(Visibility::None, 0, cat, MessageSeverity::Error, "x"));
}

struct ObservedReports {
  static inline std::vector<std::string> messages;
  static void Observe(const core::logger::report_data& report) {
    messages.push_back(report.message);
  }
};

TEST_F(LoggerTest, FatalEndsThroughAbortHandlerEvenWhenMuted) {
  ObservedReports::messages.clear();
  const int observer = errors::register_report_observer(&ObservedReports::Observe);
  EXPECT_NE(observer, 0);
  EXPECT_EQ(errors::register_report_observer(nullptr), 0);
  qe::test::FatalThrows fatal;
  const LogCategory cat("Test.Fatal");
  {
    ExpectLog expect(MessageSeverity::Fatal, 1);
    EXPECT_THROW(SC_LOGC_FATAL(cat, "bad config {}", 3), qe::test::FatalError);
  }
  core::logger::disable_category(cat);
  {
    ExpectLog expect(MessageSeverity::Fatal, 0);
    EXPECT_THROW(SC_LOGC_FATAL(cat, "muted but fatal"), qe::test::FatalError);
  }
  EXPECT_THROW(errors::detail::handle_abort(), qe::test::FatalError);
  errors::unregister_report_observer(observer);
  EXPECT_THROW(errors::handle_abort("after unregister"), qe::test::FatalError);
  EXPECT_EQ(ObservedReports::messages,
            (std::vector<std::string>{"bad config 3", "muted but fatal", "fatal error"}));
}

struct SetupScript {
  static inline int calls = 0;
  static inline std::vector<core::logger::SetupResult> answers;
  static core::logger::SetupResult Run(std::string& text) {
    const auto answer = answers.at(static_cast<std::size_t>(calls++));
    // The provider may log while it runs; the logger must not call it again from inside.
    SC_LOG_INFO("setup call {}", calls);
    if (answer == core::logger::SetupResult::Failed) text += "bad rule in log_config.jsonc";
    return answer;
  }
};

TEST_F(LoggerTest, SetupProviderRetriedUntilComplete) {
  SetupScript::calls = 0;
  SetupScript::answers = {core::logger::SetupResult::Pending, core::logger::SetupResult::Pending,
                          core::logger::SetupResult::Complete};
  core::logger::enable_stderr(false);
  core::logger::set_setup_provider(&SetupScript::Run);  // first try at once
  EXPECT_EQ(SetupScript::calls, 1);
  SC_LOG_DEBUG("a later message gives it another turn");
  EXPECT_EQ(SetupScript::calls, 2);
  SC_LOG_DEBUG("and again");
  EXPECT_EQ(SetupScript::calls, 3);
  SC_LOG_DEBUG("complete: no more calls");
  EXPECT_EQ(SetupScript::calls, 3);
}

TEST_F(LoggerTest, FailedSetupIsLoggedOnceWithItsReason) {
  SetupScript::calls = 0;
  SetupScript::answers = {core::logger::SetupResult::Failed};
  ExpectLog expect(MessageSeverity::Error, 1);
  core::logger::set_setup_provider(&SetupScript::Run);
  SC_LOG_DEBUG("no further calls");
  EXPECT_EQ(SetupScript::calls, 1);
  ASSERT_EQ(expect.count(), 1);
  EXPECT_NE(expect.messages()[0].find("bad rule in log_config.jsonc"), std::string::npos);
}

TEST_F(LoggerTest, LogFileGetsVisibleLines) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("qe_logger_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const std::filesystem::path file = dir / "out" / "engine.log";
  ASSERT_TRUE(core::logger::open_log_file(file.string()));
  core::logger::enable_stderr(false);
  const LogCategory cat("Test.File");
  SC_LOGC_WARNING(cat, "written {}", 1);
  SC_LOGC_DEBUG(cat, "below threshold");
  core::logger::close_log_file();
  SC_LOGC_WARNING(cat, "after close");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "[Test.File] Warning: written 1\n");
  std::filesystem::remove_all(dir);
  EXPECT_FALSE(core::logger::open_log_file("/proc/qe_no_such_dir/engine.log"));
}

struct CountingSink {
  std::atomic<int> count{0};
  static void Add(void* user, const LogCategory&, MessageSeverity, std::string_view) {
    ++static_cast<CountingSink*>(user)->count;
  }
};

TEST_F(LoggerTest, ConcurrentLoggingLosesNothing) {
  CountingSink sink;
  core::logger::enable_stderr(false);
  const int handle = core::logger::add_sink(&CountingSink::Add, &sink);
  const LogCategory cat("Test.Threads");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&cat, t] {
      for (int i = 0; i < 500; ++i) SC_LOGC_INFO(cat, "thread {} line {}", t, i);
    });
  }
  for (std::thread& th : threads) th.join();
  core::logger::remove_sink(handle);
  EXPECT_EQ(sink.count.load(), 2000);
}

TEST_F(LoggerTest, CallStackText) {
  const std::string stack = CallStackGetString(0, nullptr, 5);
  EXPECT_FALSE(stack.empty());
  EXPECT_LE(std::count(stack.begin(), stack.end(), '\n'), 5);
  EXPECT_TRUE(CallStackGetString(0, nullptr, 0).empty());
  EXPECT_TRUE(CallStackGetString(10000, nullptr, 5).empty());
}

}  // namespace
