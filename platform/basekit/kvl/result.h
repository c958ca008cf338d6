#pragma once
// Results of operations that can fail in a way the caller should see: a value, or a list of
// errors each recording where it was raised and a formatted message.
//
//   kvl::result<int> ParseCount(...) {
//     if (bad) {
//       kvl::error_base errors;
//       errors.push_error(kvl::source_location(__LINE__, __FILE__, "Config::ParseCount"),
//                         "count '{}' is not a number", text);
//       return kvl::result_make_error_from_list<int>(errors);
//     }
//     return kvl::result<int>(count);
//   }
#include <cstdint>
#include <cstdlib>
#include <new>
#include <source_location>
#include <utility>

#include <fmt/core.h>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"

namespace kvl {

// Where an error was raised. The texts are literals: the location never owns them.
struct source_location {
  std::uint32_t line = 0;
  const char* file = "";
  const char* function = "";  // qualified name, e.g. "GridSpawnerComponent::GetCellForPoint"
  std::uint64_t reserved = 0;

  constexpr source_location() = default;
  constexpr source_location(std::uint32_t l, const char* f, const char* fn) : line(l), file(f), function(fn) {}
  // The caller's own location, with the compiler's spelling of the function.
  static constexpr source_location current(std::source_location s = std::source_location::current()) {
    return source_location(s.line(), s.file_name(), s.function_name());
  }
};
static_assert(sizeof(source_location) == 32);

// One error: where, and the message. Up to 239 characters live in the entry itself; longer
// messages move to the heap whole.
struct error_entry {
  source_location location;
  temp_string_base<char, 240> message;

  error_entry() = default;
  error_entry(const source_location& where, string_view_base<char> text) : location(where), message(text) {}
};

// The error list: entries in the order they were raised, eight inline, then a heap block that
// grows by half (the ninth entry moves all of them to a block of 12).
class error_base : public vector<error_entry, vector_allocators::heap_allocator<error_entry>, 8> {
  using base = vector<error_entry, vector_allocators::heap_allocator<error_entry>, 8>;

 public:
  error_base() : base(EMem::MEM_DEFAULT) {}
  // Inline entries move one by one (the source is left empty); a heap block is taken over.
  error_base(error_base&& source) noexcept : base(std::move(source)) {}
  error_base(const error_base&) = delete;
  error_base& operator=(const error_base&) = delete;
  error_base& operator=(error_base&&) = delete;

  // Appends an entry, taking over its message (the given entry keeps an empty one).
  void push_entry(error_entry& entry);
  // Appends an entry whose message is `format` with `args` in its "{}" places; a malformed
  // format keeps the text unformatted (and is logged as our bug by the formatter).
  void vpush_error(const source_location& where, fmt::string_view format, fmt::format_args args);
  template <class... Args>
  void push_error(const source_location& where, fmt::format_string<Args...> format, Args&&... args) {
    vpush_error(where, fmt::string_view(format), fmt::make_format_args(args...));
  }
  // Logs every entry together with the place of the report. The list is unchanged.
  void report(const source_location& where) const;
  // Destroys the entries, last first; the storage stays.
  void clear() { base::clear(); }
};

// Builds a one-entry list in `list` (uninitialised storage) from a message without arguments:
// escaped braces ("{{", "}}") come out single. Returns `list`.
error_base* result_make_error(error_base* list, const source_location& where, string_view_base<char> message);
// Move-constructs `target` (uninitialised storage) from `source`. Returns `target`.
inline error_base* result_error_list_move_construct(error_base* target, error_base& source) {
  return ::new (static_cast<void*>(target)) error_base(std::move(source));
}

template <class T, class E = void>
class result;

// A value of type T, or a heap block holding the error list. The block is null when it could
// not be allocated: such a result is still failed, just without entries.
template <class T>
class result<T, void> {
 public:
  struct failed_tag {};

  result(const T& value) : m_HasValue(1) { ::new (static_cast<void*>(&m_Value)) T(value); }  // NOLINT
  result(T&& value) : m_HasValue(1) { ::new (static_cast<void*>(&m_Value)) T(std::move(value)); }  // NOLINT
  // Failed, owning a heap copy of `list` moved from it.
  result(failed_tag, error_base& list) : m_HasValue(0) {
    void* block = std::malloc(sizeof(error_base));
    m_Errors = block ? result_error_list_move_construct(static_cast<error_base*>(block), list) : nullptr;
  }
  result(result&& other) noexcept : m_HasValue(other.m_HasValue) {
    if (m_HasValue) {
      ::new (static_cast<void*>(&m_Value)) T(std::move(other.m_Value));
    } else {
      m_Errors = other.m_Errors;
      other.m_Errors = nullptr;
    }
  }
  result(const result&) = delete;
  result& operator=(const result&) = delete;
  result& operator=(result&&) = delete;
  ~result() {
    if (m_HasValue) {
      m_Value.~T();
    } else if (m_Errors) {
      m_Errors->~error_base();
      std::free(m_Errors);
    }
  }

  bool has_value() const { return m_HasValue != 0; }
  explicit operator bool() const { return has_value(); }
  // Only on success.
  T& value() { return m_Value; }
  const T& value() const { return m_Value; }
  // The errors of a failed result; null on success or when the list could not be kept.
  const error_base* errors() const { return m_HasValue ? nullptr : m_Errors; }

 private:
  std::uint8_t m_HasValue;
  union {
    T m_Value;
    error_base* m_Errors;
  };
};

// Success, or the error list itself in place followed by the failed flag.
template <>
class result<void, void> {
 public:
  struct failed_tag {};

  result() : m_Failed(0) {}
  result(failed_tag, error_base& list) : m_Failed(1) { result_error_list_move_construct(&m_Errors, list); }
  result(result&& other) noexcept : m_Failed(other.m_Failed) {
    if (m_Failed) result_error_list_move_construct(&m_Errors, other.m_Errors);
  }
  result(const result&) = delete;
  result& operator=(const result&) = delete;
  result& operator=(result&&) = delete;
  ~result() {
    if (m_Failed) m_Errors.~error_base();
  }

  bool has_value() const { return m_Failed == 0; }
  explicit operator bool() const { return has_value(); }
  // The errors of a failed result; null on success.
  const error_base* errors() const { return m_Failed ? &m_Errors : nullptr; }

 private:
  union {
    error_base m_Errors;  // live only while failed
  };
  std::uint8_t m_Failed;
};

// A failed result owning a heap copy of `list`, moved from it.
template <class T>
result<T> result_make_error_from_list(error_base& list) {
  return result<T>(typename result<T>::failed_tag{}, list);
}

// A failed result<void> holding `list`, moved from it.
inline result<void> result_make_void_error(error_base& list) { return result<void>(result<void>::failed_tag{}, list); }

}  // namespace kvl
