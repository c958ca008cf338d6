#include "platform/basekit/logger/Logger.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/basekit/logger/Assert.h"
#include "platform/basekit/logger/CallStack.h"

namespace core::logger {

const LogCategory kDefaultCategory{"Engine"};

namespace {

const LogCategory kLoggerSelfCategory{"Logger"};

constexpr MessageSeverity kDefaultLogThreshold = MessageSeverity::Info;
constexpr MessageSeverity kDefaultPopupThreshold = MessageSeverity::Error;
constexpr LogOptions kDefaultLogOptions = 0;
constexpr int kDomainCount = 3;

struct LogCategoryState {
  std::string name;
  bool enabled = true;
  std::optional<MessageSeverity> logThreshold[kDomainCount];
  std::optional<MessageSeverity> popupThreshold[kDomainCount];
};

struct LogSink {
  int handle;
  SinkFn fn;
  void* user;
};

// Recursive: a sink may log (for example a test sink reporting a mismatch).
struct LoggerState {
  std::recursive_mutex lock;
  std::vector<LogSink> sinks;
  std::vector<LogCategoryState> categories;  // in the order they became known
  std::unordered_map<std::uint32_t, std::size_t> categoryByHash;
  int nextHandle = 1;
  bool stderrEnabled = true;
  std::FILE* logFile = nullptr;
  MessageSeverity globalLogThreshold = kDefaultLogThreshold;
  LogOptions options = kDefaultLogOptions;
  SetupProvider setupProvider = nullptr;
  std::atomic<bool> setupPending{false};
  std::mutex setupRunning;  // one thread runs the setup provider at a time
  std::atomic<PopupProvider> popupProvider{nullptr};
  std::atomic<bool> popupsEnabled{true};
};

LoggerState& GetLoggerState() {
  static LoggerState* s = new LoggerState;  // never destroyed: globals log during unload
  return *s;
}

// Caller holds the lock.
LogCategoryState& FindOrAddCategory(LoggerState& s, std::string_view name, std::uint32_t hash) {
  auto it = s.categoryByHash.find(hash);
  if (it != s.categoryByHash.end()) return s.categories[it->second];
  s.categoryByHash.emplace(hash, s.categories.size());
  LogCategoryState& c = s.categories.emplace_back();
  c.name = std::string(name);
  return c;
}

bool IsNamedSeverity(MessageSeverity severity) {
  const auto v = static_cast<int>(severity);
  return v >= static_cast<int>(MessageSeverity::Verbose) &&
         v <= static_cast<int>(MessageSeverity::Retail);
}

int DomainIndex(MessageDomain domain) {
  const int d = static_cast<int>(domain);
  return d < kDomainCount ? d : 0;
}

void SetCategoryThreshold(std::optional<MessageSeverity> (&slots)[kDomainCount], MessageSeverity value,
                  std::optional<MessageDomain> domain) {
  if (domain) {
    slots[DomainIndex(*domain)] = value;
  } else {
    for (auto& slot : slots) slot = value;
  }
}

thread_local bool t_InSetupProvider = false;

// Gives a pending setup provider its turn. Skipped while the provider itself logs and while
// another thread runs it.
void RunPendingSetup() {
  LoggerState& s = GetLoggerState();
  if (!s.setupPending.load(std::memory_order_acquire) || t_InSetupProvider) return;
  std::unique_lock running(s.setupRunning, std::try_to_lock);
  if (!running.owns_lock()) return;
  SetupProvider provider;
  {
    std::lock_guard guard(s.lock);
    provider = s.setupProvider;
    if (provider == nullptr) {
      s.setupPending.store(false);
      return;
    }
  }
  std::string text;
  t_InSetupProvider = true;
  const SetupResult result = provider(text);
  t_InSetupProvider = false;
  if (result == SetupResult::Pending) return;
  {
    std::lock_guard guard(s.lock);
    if (s.setupProvider == provider) s.setupPending.store(false);
  }
  running.unlock();
  if (result != SetupResult::Complete) {
    log_format(kLoggerSelfCategory, MessageSeverity::Error,
               "Logger: log configuration failed (result {}): {}; default settings kept",
               static_cast<int>(result), text);
  }
}

std::atomic<std::int64_t> g_PopupMicroseconds{0};

}  // namespace

// --- Section: sinks

int add_sink(SinkFn fn, void* user) {
  LoggerState& s = GetLoggerState();
  std::lock_guard guard(s.lock);
  s.sinks.push_back({s.nextHandle, fn, user});
  return s.nextHandle++;
}

void remove_sink(int handle) {
  LoggerState& s = GetLoggerState();
  std::lock_guard guard(s.lock);
  std::erase_if(s.sinks, [handle](const LogSink& k) { return k.handle == handle; });
}

void enable_stderr(bool enabled) {
  LoggerState& s = GetLoggerState();
  std::lock_guard guard(s.lock);
  s.stderrEnabled = enabled;
}

bool open_log_file(std::string_view path) {
  const std::filesystem::path file{std::string(path)};
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::FILE* f = std::fopen(file.c_str(), "a");
  if (f == nullptr) return false;
  LoggerState& s = GetLoggerState();
  std::lock_guard guard(s.lock);
  if (s.logFile != nullptr) std::fclose(s.logFile);
  s.logFile = f;
  return true;
}

void close_log_file() {
  LoggerState& s = GetLoggerState();
  std::lock_guard guard(s.lock);
  if (s.logFile != nullptr) std::fclose(s.logFile);
  s.logFile = nullptr;
}

// --- Section: categories and thresholds

bool declare_category(const LogCategoryName& category, bool enabled) {
  LoggerState& s = GetLoggerState();
  std::lock_guard guard(s.lock);
  if (s.categoryByHash.count(category.hash) != 0) return false;
  FindOrAddCategory(s, category.name, category.hash).enabled = enabled;
  return true;
}

bool enable_category(const LogCategoryName& category) {
  LoggerState& s = GetLoggerState();
  std::lock_guard guard(s.lock);
  LogCategoryState& c = FindOrAddCategory(s, category.name, category.hash);
  const bool changed = !c.enabled;
  c.enabled = true;
  return changed;
}

bool disable_category(const LogCategoryName& category) {
  LoggerState& s = GetLoggerState();
  std::lock_guard guard(s.lock);
  LogCategoryState& c = FindOrAddCategory(s, category.name, category.hash);
  const bool changed = c.enabled;
  c.enabled = false;
  return changed;
}

void disable_all_known_categories() {
  LoggerState& s = GetLoggerState();
  std::lock_guard guard(s.lock);
  for (LogCategoryState& c : s.categories) c.enabled = false;
}

void foreach_category(CategoryVisitor fn, void* user) {
  // A copy, so the visitor may call back into the logger.
  std::vector<std::pair<std::string, bool>> snapshot;
  {
    LoggerState& s = GetLoggerState();
    std::lock_guard guard(s.lock);
    for (const LogCategoryState& c : s.categories) snapshot.emplace_back(c.name, c.enabled);
  }
  for (const auto& [name, enabled] : snapshot) fn(user, name, enabled);
}

bool change_category_log_threshold(const LogCategoryName& category, MessageSeverity threshold,
                                   std::optional<MessageDomain> domain) {
  if (!IsNamedSeverity(threshold)) return false;
  LoggerState& s = GetLoggerState();
  std::lock_guard guard(s.lock);
  SetCategoryThreshold(FindOrAddCategory(s, category.name, category.hash).logThreshold, threshold,
               domain);
  return true;
}

bool change_category_popup_threshold(const LogCategoryName& category, MessageSeverity threshold,
                                     std::optional<MessageDomain> domain) {
  if (!IsNamedSeverity(threshold)) return false;
  LoggerState& s = GetLoggerState();
  std::lock_guard guard(s.lock);
  SetCategoryThreshold(FindOrAddCategory(s, category.name, category.hash).popupThreshold, threshold,
               domain);
  return true;
}

void reset_category_threshold(const LogCategoryName& category) {
  LoggerState& s = GetLoggerState();
  std::lock_guard guard(s.lock);
  for (auto& slot : FindOrAddCategory(s, category.name, category.hash).logThreshold) {
    slot.reset();
  }
}

bool change_global_log_threshold(MessageSeverity threshold) {
  if (!IsNamedSeverity(threshold)) return false;
  LoggerState& s = GetLoggerState();
  std::lock_guard guard(s.lock);
  s.globalLogThreshold = threshold;
  return true;
}

MessageSeverity get_category_threshold(const LogCategoryName& category, MessageDomain domain) {
  LoggerState& s = GetLoggerState();
  std::lock_guard guard(s.lock);
  auto it = s.categoryByHash.find(category.hash);
  if (it == s.categoryByHash.end()) return s.globalLogThreshold;
  return s.categories[it->second].logThreshold[DomainIndex(domain)].value_or(
      s.globalLogThreshold);
}

LogOptions default_options() {
  LoggerState& s = GetLoggerState();
  std::lock_guard guard(s.lock);
  return s.options;
}

void set_default_options(LogOptions options) {
  LoggerState& s = GetLoggerState();
  std::lock_guard guard(s.lock);
  s.options = options;
}

void reset_default_options() {
  LoggerState& s = GetLoggerState();
  std::lock_guard guard(s.lock);
  s.options = kDefaultLogOptions;
  s.globalLogThreshold = kDefaultLogThreshold;
  for (LogCategoryState& c : s.categories) {
    c.enabled = true;
    for (auto& slot : c.logThreshold) slot.reset();
    for (auto& slot : c.popupThreshold) slot.reset();
  }
  s.popupsEnabled.store(true);
}

// --- Section: popups and set-up

PopupProvider set_popup_provider(PopupProvider provider) {
  return GetLoggerState().popupProvider.exchange(provider);
}

void enable_popups(bool enabled) { GetLoggerState().popupsEnabled.store(enabled); }

bool are_popups_enabled() { return GetLoggerState().popupsEnabled.load(); }

scoped_popup_disabler::scoped_popup_disabler()
    : m_Previous(GetLoggerState().popupsEnabled.exchange(false)) {}

scoped_popup_disabler::~scoped_popup_disabler() { enable_popups(m_Previous); }

SetupProvider set_setup_provider(SetupProvider provider) {
  LoggerState& s = GetLoggerState();
  SetupProvider previous;
  {
    std::lock_guard guard(s.lock);
    previous = s.setupProvider;
    s.setupProvider = provider;
    s.setupPending.store(provider != nullptr);
  }
  RunPendingSetup();
  return previous;
}

// --- Section: writing messages

namespace detail {

Visibility get_category_visibility(const LogCategory& category, MessageDomain domain,
                                   MessageSeverity severity) {
  RunPendingSetup();
  if (!category.enabled) return Visibility::None;
  LoggerState& s = GetLoggerState();
  std::lock_guard guard(s.lock);
  const LogCategoryState& c =
      FindOrAddCategory(s, std::string_view(category.name, category.length), category.hash);
  if (!c.enabled) return Visibility::None;
  const int d = DomainIndex(domain);
  int bits = 0;
  if (severity >= c.logThreshold[d].value_or(s.globalLogThreshold)) bits |= 1;
  if (s.popupsEnabled.load() && s.popupProvider.load() != nullptr &&
      severity >= c.popupThreshold[d].value_or(kDefaultPopupThreshold)) {
    bits |= 2;
  }
  return static_cast<Visibility>(bits);
}

bool write_message(Visibility visibility, LogOptions /*options*/, const LogCategory& category,
                   MessageSeverity severity, std::string_view message) {
  const int bits = static_cast<int>(visibility);
  bool breakRequested = false;
  if (bits & 1) {
    LoggerState& s = GetLoggerState();
    std::lock_guard guard(s.lock);
    if (s.stderrEnabled) {
      std::fprintf(stderr, "[%s] %s: %.*s\n", category.name, severity_name(severity),
                   static_cast<int>(message.size()), message.data());
    }
    if (s.logFile != nullptr) {
      std::fprintf(s.logFile, "[%s] %s: %.*s\n", category.name, severity_name(severity),
                   static_cast<int>(message.size()), message.data());
      std::fflush(s.logFile);  // the line must survive a crash that follows it
    }
    // A copy: a sink may remove itself.
    const std::vector<LogSink> sinks = s.sinks;
    for (const LogSink& k : sinks) k.fn(k.user, category, severity, message);
  }
  if (bits & 2) {
    LoggerState& s = GetLoggerState();
    const PopupProvider provider = s.popupProvider.load();
    if (provider != nullptr && s.popupsEnabled.load()) {
      report_data report;
      report.message = std::string(message);
      report.callstack = CallStackGetString(1, nullptr, 64);
      const auto start = std::chrono::steady_clock::now();
      const PopupResult result = provider(report);
      g_PopupMicroseconds += std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
      if (result == PopupResult::Break) breakRequested = true;
      if (result == PopupResult::Abort) errors::handle_abort(message);
    }
  }
  if (severity == MessageSeverity::Fatal) errors::handle_abort(message);
  return breakRequested;
}

}  // namespace detail

void log_message(const LogCategory& category, MessageSeverity severity, std::string_view message) {
  const Visibility v = detail::get_category_visibility(category, MessageDomain::Logic, severity);
  if (v == Visibility::None && severity != MessageSeverity::Fatal) return;
  detail::write_message(v, default_options(), category, severity, message);
}

const char* severity_name(MessageSeverity severity) {
  switch (severity) {
    case MessageSeverity::Verbose: return "Verbose";
    case MessageSeverity::Debug: return "Debug";
    case MessageSeverity::Info: return "Info";
    case MessageSeverity::Warning: return "Warning";
    case MessageSeverity::Error: return "Error";
    case MessageSeverity::Fatal: return "Fatal";
    case MessageSeverity::Profile: return "Profile";
    case MessageSeverity::Retail: return "Retail";
  }
  return "?";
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

std::atomic<AbortHandler> g_AbortHandler{&DefaultAbort};

struct ObserverEntry {
  int handle;
  ReportObserver observer;
};

struct ObserverList {
  std::mutex lock;
  std::vector<ObserverEntry> entries;
  int nextHandle = 1;
};

ObserverList& GetObservers() {
  static ObserverList* list = new ObserverList;  // never destroyed, like the logger
  return *list;
}

}  // namespace

AbortHandler set_abort_handler(AbortHandler handler) {
  return g_AbortHandler.exchange(handler ? handler : &DefaultAbort);
}

void handle_abort(std::string_view message) {
  std::vector<ObserverEntry> observers;
  {
    ObserverList& list = GetObservers();
    std::lock_guard guard(list.lock);
    observers = list.entries;
  }
  if (!observers.empty()) {
    core::logger::report_data report;
    report.message = std::string(message);
    report.callstack = CallStackGetString(1, nullptr, 64);
    for (const ObserverEntry& e : observers) e.observer(report);
  }
  g_AbortHandler.load()(message);
  std::abort();  // a handler that returns still ends the process
}

int register_report_observer(ReportObserver observer) {
  if (observer == nullptr) return 0;
  ObserverList& list = GetObservers();
  std::lock_guard guard(list.lock);
  list.entries.push_back({list.nextHandle, observer});
  return list.nextHandle++;
}

void unregister_report_observer(int handle) {
  ObserverList& list = GetObservers();
  std::lock_guard guard(list.lock);
  std::erase_if(list.entries, [handle](const ObserverEntry& e) { return e.handle == handle; });
}

float get_asserts_time() {
  return static_cast<float>(core::logger::g_PopupMicroseconds.load()) / 1000.f;
}

namespace detail {
void handle_abort() { errors::handle_abort("fatal error"); }
}  // namespace detail

}  // namespace errors
