#include "platform/basekit/thread/SpThread.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "platform/win32/Event.h"
#include "platform/win32/Handle.h"

namespace {

struct Seen {
  char name[32] = {};
  std::uint32_t threadId = 0;
  void* argument = nullptr;
  const sp_thread* thread = nullptr;
};

int RecordThread(void* argument, sp_thread& thread) {
  auto* seen = static_cast<Seen*>(argument);
  pthread_getname_np(pthread_self(), seen->name, sizeof(seen->name));
  seen->threadId = GetCurrentThreadId();
  seen->argument = argument;
  seen->thread = &thread;
  return 0;
}

void Join(sp_thread& t) {
  ASSERT_NE(t.m_hThread, nullptr);
  EXPECT_EQ(WaitForSingleObject(t.m_hThread, INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(t.m_hThread));
  t.m_hThread = nullptr;
}

struct NameCase {
  const char* name;
  const char* given;
  const char* kept;
};
const NameCase kNames[] = {
    {"short", "RGB LED", "RGB LED"},
    {"fifteen", "IO OnDemand 123", "IO OnDemand 123"},
    {"long", "SaveManager Update Thread", "SaveManager Upd"},
    {"utf8_not_split", "abcdefghijklmn\xC3\xA9", "abcdefghijklmn"},
    {"empty", "", ""},
};

TEST(SpThread, NamesAreCutToFifteenBytes) {
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(c.name);
    sp_thread t;
    t.set_thread_name(c.given);
    EXPECT_STREQ(t.get_thread_name(), c.kept);
    Seen seen;
    ASSERT_TRUE(t.run_thread(&RecordThread, 0, &seen));
    Join(t);
    if (c.kept[0]) {
      EXPECT_STREQ(seen.name, c.kept);
    }
  }
  sp_thread t;
  t.set_thread_name(nullptr);  // tolerated: no name
  EXPECT_STREQ(t.get_thread_name(), "");
}

TEST(SpThread, RoutineGetsItsArgumentAndThreadObject) {
  sp_thread t;
  Seen seen;
  ASSERT_TRUE(t.run_thread(&RecordThread, 65536, &seen, 0));
  const std::uint32_t idAtStart = t.m_ThreadId;
  Join(t);
  EXPECT_EQ(seen.argument, &seen);
  EXPECT_EQ(seen.thread, &t);
  EXPECT_EQ(seen.threadId, idAtStart);
  EXPECT_NE(idAtStart, GetCurrentThreadId());
}

// Windows reserves at least 1 MiB whatever the caller asks; callers pass sizes like 1024.
int UseStack(int* depth) {
  volatile char block[64 * 1024];
  std::memset(const_cast<char*>(block), 1, sizeof(block));
  *depth = block[100];
  return 0;
}

TEST(SpThread, TinyStackSizesStillGiveAUsableStack) {
  sp_thread t;
  int depth = 0;
  ASSERT_TRUE(t.run_thread(&UseStack, 1024, &depth));
  Join(t);
  EXPECT_EQ(depth, 1);
}

struct Gate {
  HANDLE release;
};
int WaitForGate(Gate* gate, const sp_thread&) {
  WaitForSingleObject(gate->release, INFINITE);
  return 0;
}

TEST(SpThread, HandleSignalsOnlyWhenTheRoutineEnded) {
  Gate gate{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  sp_thread t;
  ASSERT_TRUE(t.run_thread(&WaitForGate, 0, &gate));
  EXPECT_EQ(WaitForSingleObject(t.m_hThread, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(t.m_hThread, 1), WAIT_TIMEOUT);
  EXPECT_TRUE(SetThreadPriority(t.m_hThread, THREAD_PRIORITY_LOWEST));
  EXPECT_EQ(GetThreadPriority(t.m_hThread), THREAD_PRIORITY_LOWEST);
  EXPECT_FALSE(SetThreadPriority(t.m_hThread, 7));
  SetEvent(gate.release);
  Join(t);
  CloseHandle(gate.release);
}

int CountCall(std::atomic<int>* calls) {
  if (calls) ++*calls;
  return 0;
}
int NoArgument(void*, sp_thread&) { return 0; }

TEST(SpThread, TypedRoutinesAndNoArgument) {
  std::atomic<int> calls{0};
  sp_thread a, b;
  ASSERT_TRUE(a.run_thread(&CountCall, 0, &calls));
  ASSERT_TRUE(b.run_thread(&NoArgument, 0, nullptr));
  Join(a);
  Join(b);
  EXPECT_EQ(calls.load(), 1);
}

TEST(SpThread, HandleOutlivesTheThreadUntilClosed) {
  sp_thread t;
  Seen seen;
  ASSERT_TRUE(t.run_thread(&RecordThread, 0, &seen));
  EXPECT_EQ(WaitForSingleObject(t.m_hThread, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(t.m_hThread, 0), WAIT_OBJECT_0);  // stays signalled
  EXPECT_TRUE(CloseHandle(t.m_hThread));
  EXPECT_FALSE(CloseHandle(t.m_hThread));
}

}  // namespace

#include "platform/basekit/thread/ControlThread.h"

namespace {

// The id is remembered per thread; other threads and a forked child must not see it.
TEST(SpThread, CurrentThreadIdIsPerThreadAndRenewedInAForkedChild) {
  const std::uint32_t mine = sp_thread::current_thread_id();
  EXPECT_EQ(mine, static_cast<std::uint32_t>(gettid()));
  EXPECT_EQ(sp_thread::current_thread_id(), mine);
  std::uint32_t other = 0;
  std::thread([&] { other = sp_thread::current_thread_id(); }).join();
  EXPECT_NE(other, 0u);
  EXPECT_NE(other, mine);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(sp_thread::current_thread_id() == static_cast<std::uint32_t>(getpid()) ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ControlThread, SettersNestAndRestore) {
  const std::uint32_t before = sp_control_thread_id.load();
  const std::uint32_t self = sp_thread::current_thread_id();
  EXPECT_EQ(self, GetCurrentThreadId());
  {
    sp_control_thread_setter outer(self);
    EXPECT_EQ(sp_control_thread_id.load(), self);
    std::uint32_t otherId = 0;
    bool otherIsControl = true;
    std::thread([&] {
      otherId = sp_thread::current_thread_id();
      otherIsControl = sp_control_thread_id.load() == otherId;
    }).join();
    EXPECT_FALSE(otherIsControl);
    {
      sp_control_thread_setter inner(otherId);
      EXPECT_EQ(sp_control_thread_id.load(), otherId);
    }
    EXPECT_EQ(sp_control_thread_id.load(), self);
  }
  EXPECT_EQ(sp_control_thread_id.load(), before);
}

}  // namespace
