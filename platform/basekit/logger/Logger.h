#pragma once
// The process-wide logger: messages by category, domain and severity, "{}" formatting over
// fmt, pluggable sinks (tests count messages through them), per-category switches and
// thresholds, popups through a provider the engine installs, an optional log file under
// "out/", and "Fatal" ending the process through the abort handler.
//
// Thread-safe: any thread may log. Sinks run under the logger's lock; the popup and setup
// providers run outside it, on the thread that logged.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace core::logger {

// The values are those of the log configuration files and console commands.
enum class MessageSeverity : std::uint8_t {
  Verbose = 1,
  Debug = 2,
  Info = 3,
  Warning = 4,
  Error = 5,
  Fatal = 6,
  Profile = 7,
  Retail = 8,
};

enum class MessageDomain : std::uint8_t { Logic = 0, Data = 1, Profile = 2 };

// What a message at a given category, domain and severity would do; None means nothing.
enum class Visibility : std::uint8_t { None = 0, Log = 1, Popup = 2, LogAndPopup = 3 };

// Bits of the per-message options: the function name and the source location are shown when
// a message carries them.
using LogOptions = std::uint32_t;
inline constexpr LogOptions kLogShowFunction = 2;
inline constexpr LogOptions kLogShowSource = 4;

constexpr std::uint32_t Fnv1a(std::string_view s) {
  std::uint32_t h = 0x811c9dc5u;
  for (char c : s) h = (h ^ static_cast<std::uint8_t>(c)) * 0x01000193u;
  return h;
}

// A named category record. Instances are usually namespace-scope constants; the logger keys
// per-category settings by the name's hash, so two records with one name share them. A
// record whose `enabled` is 0 logs nothing whatever the logger's settings.
struct LogCategory {
  const char* name;
  std::uint32_t length;
  std::uint32_t hash;
  std::uint8_t enabled = 1;

  constexpr explicit LogCategory(const char* n)
      : name(n), length(static_cast<std::uint32_t>(std::string_view(n).size())),
        hash(Fnv1a(n)) {}
};

// A category addressed by name only (configuration, console commands). Converts from a text
// and from a category record.
struct LogCategoryName {
  std::string_view name;
  std::uint32_t hash;

  constexpr LogCategoryName(const char* n) : name(n), hash(Fnv1a(name)) {}
  constexpr LogCategoryName(std::string_view n) : name(n), hash(Fnv1a(n)) {}
  constexpr LogCategoryName(const LogCategory& c)
      : name(c.name, c.length), hash(c.hash) {}
};

// The category of messages that name none.
extern const LogCategory kDefaultCategory;

// --- Section: sinks

// A sink sees every message that is logged (visible), after formatting.
using SinkFn = void (*)(void* user, const LogCategory& category, MessageSeverity severity,
                        std::string_view message);
// Returns a handle for remove_sink. Sinks run under the logger's lock, in the order added.
int add_sink(SinkFn fn, void* user);
// Unknown handles are ignored.
void remove_sink(int handle);
// The standard error sink is on by default; tests that count messages may switch it off.
void enable_stderr(bool enabled);
// Appends every logged line to `path` (its folder is created), replacing an open log file.
// Off by default. Returns false, logging nothing, when the file cannot be opened.
bool open_log_file(std::string_view path = "out/engine.log");
void close_log_file();

// --- Section: categories and thresholds

// Registers a category with the given enabled state. Returns false (and changes nothing)
// when the category is known already.
bool declare_category(const LogCategoryName& category, bool enabled);
// Switch a category on or off (declaring it when unknown). Return false when the state was
// already the requested one.
bool enable_category(const LogCategoryName& category);
bool disable_category(const LogCategoryName& category);
void disable_all_known_categories();
// Calls fn for every known category in the order they became known.
using CategoryVisitor = void (*)(void* user, std::string_view name, bool enabled);
void foreach_category(CategoryVisitor fn, void* user);

// Messages below the threshold are not logged. A category threshold applies to one domain,
// or to all when no domain is given; without one the global threshold (default Info) holds.
// Return false when the severity is not one of the named values (nothing changes).
bool change_category_log_threshold(const LogCategoryName& category, MessageSeverity threshold,
                                   std::optional<MessageDomain> domain = std::nullopt);
bool change_category_popup_threshold(const LogCategoryName& category, MessageSeverity threshold,
                                     std::optional<MessageDomain> domain = std::nullopt);
// Drops the category's own log thresholds, so the global one applies again.
void reset_category_threshold(const LogCategoryName& category);
bool change_global_log_threshold(MessageSeverity threshold);
// The threshold in force for the category and domain.
MessageSeverity get_category_threshold(const LogCategoryName& category,
                                       MessageDomain domain = MessageDomain::Logic);

LogOptions default_options();
void set_default_options(LogOptions options);
// Back to the start-up configuration: default options and global threshold, every category
// enabled and without thresholds of its own, popups enabled.
void reset_default_options();

// --- Section: popups and set-up

// What the popup provider is shown. Strings are owned copies.
struct report_data {
  std::uint32_t line = 0;
  const char* file = "";
  const char* function = "";
  std::uint64_t reserved = 0;
  std::string condition;
  std::string message;
  std::string callstack;
};

// 0 carry on, 1 break into the debugger, 2 abort.
enum class PopupResult : std::int32_t { Continue = 0, Break = 1, Abort = 2 };
using PopupProvider = PopupResult (*)(const report_data& report);
// Installs the provider (null removes it); returns the previous one.
PopupProvider set_popup_provider(PopupProvider provider);
void enable_popups(bool enabled);
bool are_popups_enabled();

// Switches popups off for its scope and restores the previous state.
class scoped_popup_disabler {
 public:
  scoped_popup_disabler();
  ~scoped_popup_disabler();
  scoped_popup_disabler(const scoped_popup_disabler&) = delete;
  scoped_popup_disabler& operator=(const scoped_popup_disabler&) = delete;

 private:
  bool m_Previous;
};

// 0 configuration complete, 1 not complete yet (asked again at a later message), 2 failed
// (the provider appended the reason to its text argument; the logger logs it once).
enum class SetupResult : std::int32_t { Complete = 0, Pending = 1, Failed = 2 };
using SetupProvider = SetupResult (*)(std::string& message);
// Installs the provider (null removes it) and runs it once at once; returns the previous one.
SetupProvider set_setup_provider(SetupProvider provider);

// --- Section: writing messages

namespace detail {
// Whether and how a message would be shown. Also gives a pending setup provider its turn.
Visibility get_category_visibility(const LogCategory& category, MessageDomain domain,
                                   MessageSeverity severity);
// Writes a formatted message at the given visibility; see log_format.
bool write_message(Visibility visibility, LogOptions options, const LogCategory& category,
                   MessageSeverity severity, std::string_view message);
}  // namespace detail

// Writes the message when it is visible in the Logic domain. A Fatal message then calls
// errors::handle_abort, visible or not.
void log_message(const LogCategory& category, MessageSeverity severity, std::string_view message);

// The form for callers that asked get_category_visibility first. Writes the line (and raises
// the popup) as the visibility says; returns true when the popup asked to break into the
// debugger. A Fatal message then ends the process through errors::handle_abort.
template <class... Args>
bool log_format(Visibility visibility, LogOptions options, const LogCategory& category,
                MessageSeverity severity, fmt::format_string<Args...> format, Args&&... args) {
  if (visibility == Visibility::None && severity != MessageSeverity::Fatal) return false;
  return detail::write_message(visibility, options, category, severity,
                               fmt::format(format, std::forward<Args>(args)...));
}

// The short form the SC_LOG macros use: Logic domain, default options.
template <class... Args>
void log_format(const LogCategory& category, MessageSeverity severity,
                fmt::format_string<Args...> format, Args&&... args) {
  const Visibility v = detail::get_category_visibility(category, MessageDomain::Logic, severity);
  if (v == Visibility::None && severity != MessageSeverity::Fatal) return;
  detail::write_message(v, default_options(), category, severity,
                        fmt::format(format, std::forward<Args>(args)...));
}

// "Verbose", "Debug", ... as the configuration files spell them; "?" for other values.
const char* severity_name(MessageSeverity severity);

}  // namespace core::logger

namespace errors {

// Called to end the process; the default handler aborts. Tests install a handler that
// throws, so a fatal path can be checked without ending the test binary.
using AbortHandler = void (*)(std::string_view message);
AbortHandler set_abort_handler(AbortHandler handler);
// Tells the report observers, then runs the abort handler. Never returns: a handler that
// returns is followed by std::abort.
[[noreturn]] void handle_abort(std::string_view message);

// Observers see each fatal report (fatal messages, failed asserts) before the process ends.
using ReportObserver = void (*)(const core::logger::report_data& report);
// Returns a handle for unregister_report_observer; a null observer gives 0 and is ignored.
int register_report_observer(ReportObserver observer);
void unregister_report_observer(int handle);

// Milliseconds spent so far inside popups (time the user spent reading reports), so frame
// timings can leave it out.
float get_asserts_time();

namespace detail {
// handle_abort with a generic message, for fatal stops that logged their reason already.
[[noreturn]] void handle_abort();
}  // namespace detail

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
