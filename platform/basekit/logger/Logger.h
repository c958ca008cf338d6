#pragma once
// The process-wide logger: messages by category and severity, "{}" formatting over fmt,
// pluggable sinks (tests count messages through them), and "Fatal" ending the process
// through the abort handler.
#include <cstdint>
#include <string_view>

#include <fmt/core.h>

namespace core::logger {

enum class MessageSeverity : std::uint8_t { Debug = 0, Info = 1, Warning = 2, Error = 3, Fatal = 4 };

// A named category. Instances are usually namespace-scope constants; the logger keys
// per-category settings by the name's hash, so two categories with one name share them.
struct LogCategory {
  const char* name;
  std::uint32_t hash;
  constexpr explicit LogCategory(const char* n) : name(n), hash(Fnv1a(n)) {}

  static constexpr std::uint32_t Fnv1a(const char* s) {
    std::uint32_t h = 2166136261u;
    for (; *s; ++s) h = (h ^ static_cast<std::uint8_t>(*s)) * 16777619u;
    return h;
  }
};

// The category of messages that name none.
extern const LogCategory kDefaultCategory;

// A sink sees every message that passes the category's threshold, after formatting.
using SinkFn = void (*)(void* user, const LogCategory& category, MessageSeverity severity,
                        std::string_view message);
// Returns a handle for remove_sink. Sinks run under the logger's lock, in the order added.
int add_sink(SinkFn fn, void* user);
void remove_sink(int handle);
// The standard error sink is on by default; tests that count messages may switch it off.
void enable_stderr(bool enabled);

// Messages below the threshold of their category are dropped (default: Info).
void change_category_log_threshold(const LogCategory& category, MessageSeverity threshold);
MessageSeverity get_category_threshold(const LogCategory& category);

// Writes the message to the sinks. A Fatal message then calls errors::handle_abort.
void log_message(const LogCategory& category, MessageSeverity severity, std::string_view message);

template <class... Args>
void log_format(const LogCategory& category, MessageSeverity severity,
                fmt::format_string<Args...> format, Args&&... args) {
  if (severity < get_category_threshold(category)) return;
  log_message(category, severity, fmt::format(format, std::forward<Args>(args)...));
}

const char* severity_name(MessageSeverity severity);

}  // namespace core::logger

namespace errors {

// Called after a Fatal message; the default handler aborts the process. Tests install a
// handler that throws, so a fatal path can be checked without ending the test binary.
using AbortHandler = void (*)(std::string_view message);
AbortHandler set_abort_handler(AbortHandler handler);
[[noreturn]] void handle_abort(std::string_view message);

}  // namespace errors

#define SC_LOG_AT(category, severity, ...) \
  ::core::logger::log_format((category), (severity), __VA_ARGS__)
#define SC_LOGC_DEBUG(cat, ...) SC_LOG_AT(cat, ::core::logger::MessageSeverity::Debug, __VA_ARGS__)
#define SC_LOGC_INFO(cat, ...) SC_LOG_AT(cat, ::core::logger::MessageSeverity::Info, __VA_ARGS__)
#define SC_LOGC_WARNING(cat, ...) SC_LOG_AT(cat, ::core::logger::MessageSeverity::Warning, __VA_ARGS__)
#define SC_LOGC_ERROR(cat, ...) SC_LOG_AT(cat, ::core::logger::MessageSeverity::Error, __VA_ARGS__)
#define SC_LOGC_FATAL(cat, ...) SC_LOG_AT(cat, ::core::logger::MessageSeverity::Fatal, __VA_ARGS__)
#define SC_LOG_DEBUG(...) SC_LOGC_DEBUG(::core::logger::kDefaultCategory, __VA_ARGS__)
#define SC_LOG_INFO(...) SC_LOGC_INFO(::core::logger::kDefaultCategory, __VA_ARGS__)
#define SC_LOG_WARNING(...) SC_LOGC_WARNING(::core::logger::kDefaultCategory, __VA_ARGS__)
#define SC_LOG_ERROR(...) SC_LOGC_ERROR(::core::logger::kDefaultCategory, __VA_ARGS__)
#define SC_LOG_FATAL(...) SC_LOGC_FATAL(::core::logger::kDefaultCategory, __VA_ARGS__)
