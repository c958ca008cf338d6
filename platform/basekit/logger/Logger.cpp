#include "platform/basekit/logger/Logger.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/basekit/logger/Assert.h"

namespace core::logger {

const LogCategory kDefaultCategory{"Engine"};

namespace {

struct Sink {
  int handle;
  SinkFn fn;
  void* user;
};

// Recursive: a sink may log (for example a test sink reporting a mismatch).
struct State {
  std::recursive_mutex lock;
  std::vector<Sink> sinks;
  std::unordered_map<std::uint32_t, MessageSeverity> thresholds;
  int nextHandle = 1;
  bool stderrEnabled = true;
};

State& GetState() {
  static State* s = new State;  // never destroyed: globals log during unload
  return *s;
}

}  // namespace

int add_sink(SinkFn fn, void* user) {
  State& s = GetState();
  std::lock_guard guard(s.lock);
  s.sinks.push_back({s.nextHandle, fn, user});
  return s.nextHandle++;
}

void remove_sink(int handle) {
  State& s = GetState();
  std::lock_guard guard(s.lock);
  std::erase_if(s.sinks, [handle](const Sink& k) { return k.handle == handle; });
}

void enable_stderr(bool enabled) {
  State& s = GetState();
  std::lock_guard guard(s.lock);
  s.stderrEnabled = enabled;
}

void change_category_log_threshold(const LogCategory& category, MessageSeverity threshold) {
  State& s = GetState();
  std::lock_guard guard(s.lock);
  s.thresholds[category.hash] = threshold;
}

MessageSeverity get_category_threshold(const LogCategory& category) {
  State& s = GetState();
  std::lock_guard guard(s.lock);
  auto it = s.thresholds.find(category.hash);
  return it == s.thresholds.end() ? MessageSeverity::Info : it->second;
}

const char* severity_name(MessageSeverity severity) {
  switch (severity) {
    case MessageSeverity::Debug: return "Debug";
    case MessageSeverity::Info: return "Info";
    case MessageSeverity::Warning: return "Warning";
    case MessageSeverity::Error: return "Error";
    case MessageSeverity::Fatal: return "Fatal";
  }
  return "?";
}

void log_message(const LogCategory& category, MessageSeverity severity, std::string_view message) {
  {
    State& s = GetState();
    std::lock_guard guard(s.lock);
    if (s.stderrEnabled) {
      std::fprintf(stderr, "[%s] %s: %.*s\n", category.name, severity_name(severity),
                   static_cast<int>(message.size()), message.data());
    }
    // A copy: a sink may remove itself.
    std::vector<Sink> sinks = s.sinks;
    for (const Sink& k : sinks) k.fn(k.user, category, severity, message);
  }
  if (severity == MessageSeverity::Fatal) errors::handle_abort(message);
}

void assert_failed(const char* expression, const char* file, int line) {
  log_message(kDefaultCategory, MessageSeverity::Fatal,
              fmt::format("assertion failed: {} at {}:{}", expression, file, line));
  // handle_abort does not return; this keeps the [[noreturn]] promise if a handler does.
  std::abort();
}

}  // namespace core::logger

namespace errors {

namespace {
void DefaultAbort(std::string_view) { std::abort(); }
AbortHandler g_AbortHandler = &DefaultAbort;
}  // namespace

AbortHandler set_abort_handler(AbortHandler handler) {
  AbortHandler old = g_AbortHandler;
  g_AbortHandler = handler ? handler : &DefaultAbort;
  return old;
}

void handle_abort(std::string_view message) {
  g_AbortHandler(message);
  std::abort();  // a handler that returns still ends the process
}

}  // namespace errors
