#include "tests/support/ExpectLog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace qe::test {

ExpectLog::ExpectLog(core::logger::MessageSeverity severity, int expected)
    : m_Severity(severity), m_Expected(expected) {
  core::logger::enable_stderr(false);
  m_Sink = core::logger::add_sink(&ExpectLog::OnMessage, this);
}

ExpectLog::~ExpectLog() {
  core::logger::remove_sink(m_Sink);
  core::logger::enable_stderr(true);
  EXPECT_EQ(count(), m_Expected) << "messages of severity "
                                 << core::logger::severity_name(m_Severity) << " logged";
  if (count() != m_Expected) {
    for (const std::string& m : m_Messages) ADD_FAILURE() << "logged: " << m;
  }
}

void ExpectLog::OnMessage(void* user, const core::logger::LogCategory& category,
                          core::logger::MessageSeverity severity, std::string_view message) {
  auto* self = static_cast<ExpectLog*>(user);
  if (severity == self->m_Severity) {
    self->m_Messages.emplace_back(message);
  } else {
    // Not counted: still show it, since it may explain a failure.
    fprintf(stderr, "[%s] %s: %.*s\n", category.name, core::logger::severity_name(severity),
            static_cast<int>(message.size()), message.data());
  }
}

namespace {
void ThrowFatal(std::string_view message) { throw FatalError(std::string(message)); }
}  // namespace

FatalThrows::FatalThrows() : m_Previous(errors::set_abort_handler(&ThrowFatal)) {}
FatalThrows::~FatalThrows() { errors::set_abort_handler(m_Previous); }

std::string TestDataPath(const std::string& relative) {
  return std::string(QE_TEST_DATA_DIR) + "/" + relative;
}

ScopedWorkDir::ScopedWorkDir(const char* tag) {
  namespace stdfs = std::filesystem;
  m_Previous = stdfs::current_path().string();
  m_Dir = (stdfs::temp_directory_path() / (std::string("qe_wd_") + tag + "_" + std::to_string(getpid()))).string();
  stdfs::remove_all(m_Dir);
  stdfs::create_directories(m_Dir);
  stdfs::current_path(m_Dir);
}

ScopedWorkDir::~ScopedWorkDir() {
  namespace stdfs = std::filesystem;
  std::error_code ignored;
  stdfs::current_path(m_Previous, ignored);
  stdfs::remove_all(m_Dir, ignored);
}

}  // namespace qe::test
