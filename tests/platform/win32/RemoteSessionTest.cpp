#include <gtest/gtest.h>

#include "platform/win32/RemoteSession.h"

namespace {

TEST(RemoteSessionTest, NoRemoteSessionMetric) { EXPECT_EQ(GetSystemMetrics(SM_REMOTESESSION), 0); }

TEST(RemoteSessionTest, TerminalServerKeyIsMissingAndHandlesAreChecked) {
  HKEY key = reinterpret_cast<HKEY>(static_cast<INT_PTR>(1));
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Terminal Server\\", 0, KEY_READ,
                          &key),
            kRegFileNotFound);
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(RegOpenKeyExA(nullptr, "x", 0, KEY_READ, &key), kRegInvalidParameter);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, nullptr, 0, KEY_READ, &key), kRegInvalidParameter);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "x", 0, KEY_READ, nullptr), kRegInvalidParameter);
  DWORD value = 7;
  DWORD size = sizeof(value);
  EXPECT_NE(RegQueryValueExA(nullptr, "GlassSessionId", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
            kRegSuccess);
  EXPECT_EQ(value, 7u);
  EXPECT_EQ(RegCloseKey(nullptr), kRegInvalidParameter);
}

TEST(RemoteSessionTest, SessionOfAProcess) {
  struct Case {
    const char* name;
    DWORD pid;
    bool ok;
  };
  const Case kCases[] = {{"own", GetCurrentProcessId(), true}, {"zero", 0, false}, {"missing", 0x7FFFFFF0u, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    DWORD session = 99;
    EXPECT_EQ(ProcessIdToSessionId(c.pid, &session) != FALSE, c.ok);
    if (c.ok) {
      EXPECT_EQ(session, 0u);
    }
  }
  EXPECT_EQ(ProcessIdToSessionId(GetCurrentProcessId(), nullptr), FALSE);
}

}  // namespace
