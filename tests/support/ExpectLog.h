#pragma once
// Test helpers around the logger.
//
// ExpectLog counts the messages of one severity logged during its scope and checks the
// count when the scope ends; those messages are kept off stderr so expected errors do not
// clutter the output.
//
// FatalThrows turns "Fatal" (and failed asserts) into a FatalError exception for its scope,
// so a test can check a fatal path: EXPECT_THROW(..., qe::test::FatalError).
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/basekit/logger/Logger.h"

namespace qe::test {

class ExpectLog {
 public:
  ExpectLog(core::logger::MessageSeverity severity, int expected);
  ~ExpectLog();
  ExpectLog(const ExpectLog&) = delete;
  ExpectLog& operator=(const ExpectLog&) = delete;

  int count() const { return static_cast<int>(m_Messages.size()); }
  const std::vector<std::string>& messages() const { return m_Messages; }

 private:
  static void OnMessage(void* user, const core::logger::LogCategory& category,
                        core::logger::MessageSeverity severity, std::string_view message);
  core::logger::MessageSeverity m_Severity;
  int m_Expected;
  int m_Sink;
  std::vector<std::string> m_Messages;
};

struct FatalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class FatalThrows {
 public:
  FatalThrows();
  ~FatalThrows();
  FatalThrows(const FatalThrows&) = delete;
  FatalThrows& operator=(const FatalThrows&) = delete;

 private:
  errors::AbortHandler m_Previous;
};

// Absolute path of a file under tests/ (fixtures live beside the tests that use them).
std::string TestDataPath(const std::string& relative);

// Moves the process into a fresh folder of its own for the scope: ctest runs tests as
// parallel processes, and anything a game writes under "out/" would otherwise be shared.
class ScopedWorkDir {
 public:
  explicit ScopedWorkDir(const char* tag);
  ~ScopedWorkDir();
  ScopedWorkDir(const ScopedWorkDir&) = delete;
  ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

  const std::string& Path() const { return m_Dir; }

 private:
  std::string m_Dir;
  std::string m_Previous;
};

}  // namespace qe::test
