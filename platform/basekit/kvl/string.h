#pragma once
// The engine's one-word strings.
//
// A string is exactly one little-endian 64-bit word, and code everywhere reads that word
// directly, so its encoding is an interface:
//   bits 60-63  kind: 0 inline text; 1 reference to text owned elsewhere; 2 and above a
//               pointer to a character buffer preceded by a header {u32 length, u32 capacity};
//               4 that buffer is the built-in buffer of a temporary string; 5 pool storage
//   bits 56-59  kind 0: spare count (inline capacity minus length); otherwise the allocator
//               type; 5 with a kind other than 5 marks text shared through the string pool
//   bits  0-55  kinds 1 and above: address of the first character; null is the empty string
// Inline text lives in bytes 0-6 (three 16-bit characters for wide strings) and is
// NUL-terminated inside the word: when full, byte 7 (the spare count 0) is the terminator.
//
// Light operations are inline here; every change of a string's storage goes through
// string_internals (string_internals.cpp).
#include <compare>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/basekit/compat/Types.h"

namespace kvl {

// Where a new text lives: 0 default (inline while it fits, else heap), 2 the same as 0,
// 3 strings held by some containers, 4 the built-in buffer of a temporary string (which must
// directly follow the word), 5 the string pool.
using allocator_type = std::uint32_t;
inline constexpr allocator_type kAllocDefault = 0;
inline constexpr allocator_type kAllocDefaultAlt = 2;
inline constexpr allocator_type kAllocContainer = 3;
inline constexpr allocator_type kAllocTemp = 4;
inline constexpr allocator_type kAllocPool = 5;

inline constexpr std::uint64_t kStringPointerFormFloor = 0x1000000000000000ull;
inline constexpr std::uint64_t kStringPointerMask = 0x00FFFFFFFFFFFFFFull;
inline constexpr unsigned kStringKindReference = 1;
inline constexpr unsigned kStringKindHeap = 2;
inline constexpr unsigned kStringKindTemp = 4;
inline constexpr unsigned kStringKindPool = 5;
// Top byte of the reference words that inline code builds.
inline constexpr std::uint64_t kStringReferenceTag = 0x1100000000000000ull;
// Position of "not found" results.
inline constexpr std::uint32_t kStringNpos = 0xFFFFFFFFu;

// Length and comparison helpers per character type. Wide lengths are scanned with our own
// 16-bit routine: the platform's wcslen works on 32-bit characters.
template <class CharT>
struct char_traits;

template <>
struct char_traits<char> {
  using char_type = char;
  // Characters before the first 0; s must not be null.
  static std::uint32_t length(const char* s) { return static_cast<std::uint32_t>(std::strlen(s)); }
  // As length, but looks at no more than max characters.
  static std::uint32_t length_n(const char* s, std::uint32_t max) {
    return static_cast<std::uint32_t>(::strnlen(s, max));
  }
};

template <>
struct char_traits<wchar16> {
  using char_type = wchar16;
  static std::uint32_t length(const wchar16* s) {
    const wchar16* p = s;
    while (*p) ++p;
    return static_cast<std::uint32_t>(p - s);
  }
  static std::uint32_t length_n(const wchar16* s, std::uint32_t max) {
    std::uint32_t n = 0;
    while (n < max && s[n]) ++n;
    return n;
  }
};

// The shared text that pointer forms with a null pointer read as. Never written.
template <class CharT>
inline constexpr CharT kEmptyText[1] = {};

// A pointer and an unsigned 32-bit length; the text need not be terminated.
template <class CharT, class Traits = char_traits<CharT>>
class string_view_base {
 public:
  constexpr string_view_base() = default;
  constexpr string_view_base(const CharT* p, std::uint32_t n) : m_Ptr(p), m_Length(n) {}
  // From a C string: the length by scanning; a null pointer gives length 0 (pointer kept).
  string_view_base(const CharT* s) : m_Ptr(s), m_Length(s ? Traits::length(s) : 0) {}  // NOLINT

  constexpr const CharT* data() const { return m_Ptr; }
  constexpr std::uint32_t length() const { return m_Length; }
  constexpr std::uint32_t size() const { return m_Length; }
  constexpr bool empty() const { return m_Length == 0; }
  constexpr const CharT* begin() const { return m_Ptr; }
  constexpr const CharT* end() const { return m_Ptr + m_Length; }
  constexpr CharT operator[](std::uint32_t i) const { return m_Ptr[i]; }

 private:
  const CharT* m_Ptr = nullptr;
  std::uint32_t m_Length = 0;
};

// Read-only decoding of a string word, shared by the owning strings and string_const.
template <class T>
class string_word {
 public:
  static_assert(sizeof(T) == 1 || sizeof(T) == 2);
  static constexpr std::uint32_t kInlineCapacity = 8 / sizeof(T) - 1;
  static constexpr std::uint64_t kEmptyInlineWord = std::uint64_t{kInlineCapacity} << 56;

  // The raw word, as other code reads it.
  std::uint64_t word() const {
    std::uint64_t w;
    std::memcpy(&w, m_Raw, sizeof(w));
    return w;
  }
  // Replaces the word without releasing anything: for words built by hand (references).
  void set_word(std::uint64_t w) { std::memcpy(m_Raw, &w, sizeof(w)); }

  bool is_inline() const { return word() < kStringPointerFormFloor; }
  unsigned kind() const { return static_cast<unsigned>(word() >> 60); }
  unsigned sub_field() const { return static_cast<unsigned>(word() >> 56) & 0xFu; }
  // The 56-bit pointer of a pointer form (null for inline words, which have none).
  T* pointer() const {
    const std::uint64_t w = word();
    if (w < kStringPointerFormFloor) return nullptr;
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(w & kStringPointerMask));
  }
  // Text that the string pool shares with others: never written in place.
  bool is_pool_shared() const {
    const std::uint64_t w = word();
    return w >= kStringPointerFormFloor && ((w >> 56) & 0xFu) == kStringKindPool &&
           (w >> 60) != kStringKindPool;
  }

  // The characters: the word's own bytes when inline, the static empty text for null.
  const T* text() const {
    const std::uint64_t w = word();
    if (w < kStringPointerFormFloor) return reinterpret_cast<const T*>(m_Raw);
    const T* p = reinterpret_cast<const T*>(static_cast<std::uintptr_t>(w & kStringPointerMask));
    return p ? p : kEmptyText<T>;
  }
  std::uint32_t length() const {
    const std::uint64_t w = word();
    if (w < kStringPointerFormFloor)
      return kInlineCapacity - (static_cast<std::uint32_t>(w >> 56) & 0xFu);
    const T* p = reinterpret_cast<const T*>(static_cast<std::uintptr_t>(w & kStringPointerMask));
    if (!p) return 0;
    if ((w >> 60) == kStringKindReference) return char_traits<T>::length(p);
    return header_of(p)[0];
  }
  // Inline capacity for inline words, 0 for references and null pointers, else the header's.
  std::uint32_t capacity() const {
    const std::uint64_t w = word();
    if (w < kStringPointerFormFloor) return kInlineCapacity;
    const T* p = reinterpret_cast<const T*>(static_cast<std::uintptr_t>(w & kStringPointerMask));
    if (!p || (w >> 60) == kStringKindReference) return 0;
    return header_of(p)[1];
  }
  bool empty() const {
    const std::uint64_t w = word();
    if (w < kStringPointerFormFloor) return ((w >> 56) & 0xFu) == kInlineCapacity;
    const T* p = reinterpret_cast<const T*>(static_cast<std::uintptr_t>(w & kStringPointerMask));
    if (!p) return true;
    if ((w >> 60) == kStringKindReference) return p[0] == 0;
    return header_of(p)[0] == 0;
  }
  const T* c_str() const { return text(); }
  // Text and length, decoded once.
  string_view_base<T> view() const {
    const std::uint64_t w = word();
    if (w < kStringPointerFormFloor)
      return string_view_base<T>(reinterpret_cast<const T*>(m_Raw),
                                 kInlineCapacity - (static_cast<std::uint32_t>(w >> 56) & 0xFu));
    const T* p = reinterpret_cast<const T*>(static_cast<std::uintptr_t>(w & kStringPointerMask));
    if (!p) return string_view_base<T>(kEmptyText<T>, 0);
    if ((w >> 60) == kStringKindReference) return string_view_base<T>(p, char_traits<T>::length(p));
    return string_view_base<T>(p, header_of(p)[0]);
  }

  // The {length, capacity} header before a buffer's first character.
  static std::uint32_t* header_of(const T* p) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uintptr_t>(p) - 8);
  }

 protected:
  string_word() = default;
  explicit constexpr string_word(std::uint64_t w)
      : m_Raw{static_cast<unsigned char>(w), static_cast<unsigned char>(w >> 8),
              static_cast<unsigned char>(w >> 16), static_cast<unsigned char>(w >> 24),
              static_cast<unsigned char>(w >> 32), static_cast<unsigned char>(w >> 40),
              static_cast<unsigned char>(w >> 48), static_cast<unsigned char>(w >> 56)} {}

  // Accessed only bytewise (memcpy), so 16-bit inline characters never alias a typed word.
  alignas(8) unsigned char m_Raw[8];
};

template <class T>
struct string_storage;

// The storage operations of a string word. Every change of a string's storage goes through
// these; the inline operations below rely on exactly their documented effects.
template <class T>
class string_internals : public string_word<T> {
 public:
  // Makes the uninitialised word a string with the source's text (source unchanged).
  // Text shared through the pool stays shared for allocator types 0 and 3.
  void copy_construct(const string_word<T>& source, allocator_type alloc);
  // As above from `length` characters at the pointer; null comes only with length 0.
  void copy_construct(string_view_base<T> source, allocator_type alloc);
  // Takes over the source's text; the source is left empty and valid (still destroyed).
  void move_construct(string_internals& source, allocator_type alloc);
  // Replaces the text by a copy of the source (the source may alias this string's text).
  void copy(const string_word<T>& source);
  void copy(string_view_base<T> source);
  // Releases the old text and takes the source's; the source is left empty and valid.
  void move(string_internals& source);
  // Releases owned heap or pool storage (never a temporary's built-in buffer). With
  // keepValid the word becomes the empty string of its allocator type, else it is dead.
  void destroy(bool keepValid);
  // Gives the string writable storage for at least n characters plus the terminator,
  // keeping text and length; references and pooled text are copied into own storage.
  void set_capacity(std::uint32_t n);
  // Text shared through the pool gets its own writable copy; other strings are untouched.
  void copy_from_pool();
  // The empty string of an allocator type (2 counts as 0); type 4 points at the built-in
  // buffer that follows the word, whose capacity the owner has preset.
  void init_empty(allocator_type alloc);

  // The allocator type of the string (the sub-field of pointer forms, 0 for inline text and
  // references, 2 read as 0).
  allocator_type alloc_type() const {
    const std::uint64_t w = this->word();
    if (w < kStringPointerFormFloor || (w >> 60) == kStringKindReference) return kAllocDefault;
    const allocator_type a = static_cast<allocator_type>((w >> 56) & 0xFu);
    return a == kAllocDefaultAlt ? kAllocDefault : a;
  }
  // True when the string may write its text in place (inline, or own non-null storage).
  bool owns_writable() const {
    const std::uint64_t w = this->word();
    if (w < kStringPointerFormFloor) return true;
    return (w & kStringPointerMask) != 0 && (w >> 60) >= kStringKindHeap && !this->is_pool_shared();
  }
  // Makes the text writable in place and returns it: pooled text is unshared, and a
  // reference or null pointer form first gets storage of its own.
  T* writable_text() {
    if (!owns_writable()) {
      if (this->is_pool_shared() && this->pointer())
        copy_from_pool();
      else
        set_capacity(this->length());
    }
    if (this->is_inline()) return reinterpret_cast<T*>(this->m_Raw);
    return this->pointer();
  }
  // Records length n and writes the terminator, the characters being in place already; the
  // string must own writable storage of capacity >= n. Inline bytes past the text are zeroed.
  void set_length_in_place(std::uint32_t n) {
    if (this->is_inline()) {
      std::memset(this->m_Raw + n * sizeof(T), 0, 7 - n * sizeof(T));
      this->m_Raw[7] = static_cast<unsigned char>(string_word<T>::kInlineCapacity - n);
      return;
    }
    T* p = this->pointer();
    p[n] = 0;
    string_word<T>::header_of(p)[0] = n;
  }

 protected:
  template <class>
  friend struct string_storage;
  string_internals() = default;
  explicit constexpr string_internals(std::uint64_t w) : string_word<T>(w) {}
  // The header and built-in buffer that follow the word of a temporary string.
  std::uint32_t* temp_header() { return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(this) + 8); }
  T* temp_buffer() { return reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(this) + 16); }
};

template <class T>
class string_const;

// An owning string. Destroyed strings release heap or pool storage; copies are deep except
// for pooled text, which stays shared until the first write.
template <class T>
class string_base : public string_internals<T> {
 public:
  using value_type = T;

  string_base() : string_internals<T>(string_word<T>::kEmptyInlineWord) {}
  // From a C string (null reads as empty).
  string_base(const T* s) { construct_from_chars(s, s ? char_traits<T>::length(s) : 0); }  // NOLINT: like a literal
  string_base(const T* s, std::uint32_t n) { construct_from_chars(s, n); }
  explicit string_base(string_view_base<T> v) { construct_from_chars(v.data(), v.length()); }
  // Copies the text a view word designates (pooled text stays shared).
  explicit string_base(const string_const<T>& c) { this->copy_construct(c, kAllocDefault); }
  // Inline words are self-contained and copy as they are; the rest goes through basekit.
  string_base(const string_base& o) : string_internals<T>() {
    const std::uint64_t w = o.word();
    if (w < kStringPointerFormFloor)
      this->set_word(w);
    else
      this->copy_construct(o, kAllocDefault);
  }
  // Inline text and own default heap storage change owner with the word itself.
  string_base(string_base&& o) noexcept {
    const std::uint64_t w = o.word();
    if (w < kStringPointerFormFloor || (w >> 56) == (kStringKindHeap << 4)) {
      this->set_word(w);
      o.set_word(string_word<T>::kEmptyInlineWord);
    } else {
      this->move_construct(o, kAllocDefault);
    }
  }
  ~string_base() {
    const std::uint64_t w = this->word();
    if (w >= kStringPointerFormFloor && (w >> 60) != kStringKindReference) this->destroy(false);
  }

  string_base& operator=(const string_base& o) {
    this->copy(o);
    return *this;
  }
  string_base& operator=(string_base&& o) noexcept {
    this->move(o);
    return *this;
  }
  string_base& operator=(const T* s) {
    this->copy(string_view_base<T>(s));
    return *this;
  }
  string_base& operator=(string_view_base<T> v) {
    this->copy(v);
    return *this;
  }

  std::uint32_t size() const { return this->length(); }
  const T* data() const { return this->text(); }
  const T* begin() const { return this->text(); }
  const T* end() const { return this->text() + this->length(); }
  // No bound check: callers keep i below the length.
  T operator[](std::uint32_t i) const { return this->text()[i]; }
  operator string_view_base<T>() const { return this->view(); }  // NOLINT

  // Appends n characters (may alias this string's own text).
  string_base& append(const T* chars, std::uint32_t n);
  string_base& append(const string_word<T>& s) { return append(s.text(), s.length()); }
  string_base& append(const T* s) { return s ? append(s, char_traits<T>::length(s)) : *this; }
  void push_back(T c) { append(&c, 1); }
  string_base& operator+=(const string_word<T>& s) { return append(s); }
  string_base& operator+=(const T* s) { return append(s); }
  string_base& operator+=(T c) {
    push_back(c);
    return *this;
  }
  // Length 0, storage kept (a pooled string becomes the empty string of its type).
  void clear();
  // Characters [pos, pos + count) cut at an embedded 0; empty when pos >= length.
  string_base substr(std::uint32_t pos, std::uint32_t count = kStringNpos) const;
  // First index of the needle at or after start, kStringNpos when absent.
  std::uint32_t find(string_view_base<T> needle, std::uint32_t start = 0) const;
  std::uint32_t find(T c, std::uint32_t start = 0) const;

  // --- Members whose bodies live in basekit (string_members.cpp)
  // Writable pointer to the text (pooled or referenced text is copied first).
  T* c_str_write();
  // Removes up to count characters at position; nothing when position >= length.
  void erase(std::uint32_t position, std::uint32_t count);
  // Inserts count characters at position (clamped to the length).
  void insert(std::uint32_t position, const T* chars, std::uint32_t count);
  // New length count; added characters are the fill character.
  void resize(std::uint32_t count, T fill);
  // Removes the last count characters (all of them when count >= length).
  void chop(std::uint32_t count);
  // Keeps the text before index count; kStringNpos or an index past the end keeps all.
  void cut(std::uint32_t count);
  // Replaces every occurrence of the text; an empty text replaces nothing.
  void replace_all(const T* text, std::uint32_t textLength, const T* replacement,
                   std::uint32_t replacementLength);
  void replace_all(T from, T to);
  // Upper case over ASCII and the Latin-1 / Latin Extended-A / Greek / Cyrillic ranges.
  void uppercase_unicode();

 protected:
  struct uninitialised_tag {};
  explicit string_base(uninitialised_tag) {}

 private:
  void construct_from_chars(const T* chars, std::uint32_t n) {
    if (n <= string_word<T>::kInlineCapacity) {
      unsigned char bytes[8] = {};
      if (n) std::memcpy(bytes, chars, n * sizeof(T));
      bytes[7] = static_cast<unsigned char>(string_word<T>::kInlineCapacity - n);
      std::memcpy(this->m_Raw, bytes, 8);
    } else {
      this->copy_construct(string_view_base<T>(chars, n), kAllocDefault);
    }
  }
};

// A one-word view in the encoding of the owning strings. From a C string it is a reference
// word (top byte 0x11); from an inline string a reference to that object's characters, valid
// while that object lives unchanged; from a pointer-form string that string's own word.
template <class T>
class string_const : public string_word<T> {
 public:
  constexpr string_const() : string_word<T>(string_word<T>::kEmptyInlineWord) {}
  string_const(const T* s) {  // NOLINT: literals convert implicitly
    if (s)
      this->set_word(kStringReferenceTag | (reinterpret_cast<std::uintptr_t>(s) & kStringPointerMask));
    else
      this->set_word(string_word<T>::kEmptyInlineWord);
  }
  string_const(const string_word<T>& s) { assign(s); }  // NOLINT
  string_const(const string_const& o) : string_word<T>() { this->set_word(o.word()); }
  string_const& operator=(const string_const& o) {
    this->set_word(o.word());
    return *this;
  }
  // Does nothing when source and target are the same object.
  void assign(const string_word<T>& s) {
    if (static_cast<const void*>(&s) == static_cast<const void*>(this)) return;
    if (s.is_inline())
      this->set_word(kStringReferenceTag |
                     (reinterpret_cast<std::uintptr_t>(s.text()) & kStringPointerMask));
    else
      this->set_word(s.word());
  }
  operator string_view_base<T>() const { return this->view(); }  // NOLINT

  // Seeded 32-bit FNV-1a of the text's bytes.
  std::uint32_t hash(std::uint32_t seed) const;
  // Seeded 64-bit FNV-1a of the text's bytes.
  std::uint64_t hash_ull(std::uint64_t seed) const;
  // True when every character is a space, tab, CR, LF, VT or FF (also for the empty text).
  bool is_whitespace() const;
};

// A string with a built-in buffer that directly follows its word: word, u32 length, u32
// capacity N - 1, N characters. Text that outgrows the buffer moves to the heap; the buffer
// is never freed.
template <class CharT, std::uint32_t N>
class temp_string_base : public string_base<CharT> {
  using base = string_base<CharT>;

 public:
  temp_string_base() : base(typename base::uninitialised_tag{}), m_Length(0), m_Capacity(N - 1) {
    m_Buffer[0] = 0;
    this->set_word((std::uint64_t{0x44} << 56) | reinterpret_cast<std::uintptr_t>(m_Buffer));
  }
  temp_string_base(const CharT* s) : base(typename base::uninitialised_tag{}), m_Length(0), m_Capacity(N - 1) {  // NOLINT
    m_Buffer[0] = 0;
    this->copy_construct(string_view_base<CharT>(s), kAllocTemp);
  }
  explicit temp_string_base(string_view_base<CharT> v)
      : base(typename base::uninitialised_tag{}), m_Length(0), m_Capacity(N - 1) {
    m_Buffer[0] = 0;
    this->copy_construct(v, kAllocTemp);
  }
  temp_string_base(const string_word<CharT>& o)  // NOLINT
      : base(typename base::uninitialised_tag{}), m_Length(0), m_Capacity(N - 1) {
    m_Buffer[0] = 0;
    this->copy_construct(o, kAllocTemp);
  }
  temp_string_base(const temp_string_base& o)
      : base(typename base::uninitialised_tag{}), m_Length(0), m_Capacity(N - 1) {
    m_Buffer[0] = 0;
    this->copy_construct(o, kAllocTemp);
  }
  temp_string_base(base&& o) noexcept  // NOLINT
      : base(typename base::uninitialised_tag{}), m_Length(0), m_Capacity(N - 1) {
    m_Buffer[0] = 0;
    this->move_construct(o, kAllocTemp);
  }
  temp_string_base(temp_string_base&& o) noexcept
      : base(typename base::uninitialised_tag{}), m_Length(0), m_Capacity(N - 1) {
    m_Buffer[0] = 0;
    this->move_construct(o, kAllocTemp);
  }
  temp_string_base& operator=(const temp_string_base& o) {
    this->copy(o);
    return *this;
  }
  temp_string_base& operator=(temp_string_base&& o) noexcept {
    this->move(o);
    return *this;
  }
  using base::operator=;

  // True while the text is in the built-in buffer.
  bool in_buffer() const { return this->kind() == kStringKindTemp; }
  static constexpr std::uint32_t kBufferCapacity = N - 1;

 private:
  std::uint32_t m_Length;
  std::uint32_t m_Capacity;
  CharT m_Buffer[N];
};

// Interned text in the string pool: copies share the text; equal texts share one word.
// No destructor of its own: pool text lives as long as the process.
class pstring {
 public:
  // The empty pooled string.
  pstring();
  explicit pstring(const char* s);
  pstring(const char* s, std::uint32_t n);
  explicit pstring(const string_const<char>& s);
  explicit pstring(string_view_base<char> v);
  // Interns the string's text; the source is left empty.
  explicit pstring(string_base<char>&& s);

  std::uint64_t word() const { return m_Word; }
  const char* c_str() const;
  std::uint32_t length() const;
  bool empty() const { return length() == 0; }
  // The pooled word as a view; strings copied from it share the pooled text.
  string_const<char> as_const() const;
  friend bool operator==(const pstring& a, const pstring& b) { return a.m_Word == b.m_Word; }

  // Logs the pool's text count and bytes.
  static void Dump();

 private:
  std::uint64_t m_Word;
};

static_assert(sizeof(string_base<char>) == 8);
static_assert(sizeof(string_base<wchar16>) == 8);
static_assert(sizeof(string_const<char>) == 8);
static_assert(sizeof(pstring) == 8);
static_assert(sizeof(string_view_base<char>) == 16);
static_assert(sizeof(temp_string_base<char, 240>) == 256);
static_assert(sizeof(temp_string_base<wchar16, 248>) == 8 + 8 + 2 * 248);
static_assert(string_word<char>::kEmptyInlineWord == 0x0700000000000000ull);
static_assert(string_word<wchar16>::kEmptyInlineWord == 0x0300000000000000ull);

// --- Section: inline operations (decoding, views, comparison, search, append, split)

namespace string_detail {
// ASCII-only case folding, as the C run time does in the "C" locale.
inline int ascii_lower(int c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }
// Returns the difference of the first differing lowered bytes, like _stricmp.
inline int ascii_stricmp(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const int ca = ascii_lower(static_cast<unsigned char>(*a));
    const int cb = ascii_lower(static_cast<unsigned char>(*b));
    if (ca != cb || ca == 0) return ca - cb;
  }
}
// As ascii_stricmp over at most n characters, like _strnicmp.
inline int ascii_strnicmp(const char* a, const char* b, std::uint32_t n) {
  for (std::uint32_t i = 0; i < n; ++i) {
    const int ca = ascii_lower(static_cast<unsigned char>(a[i]));
    const int cb = ascii_lower(static_cast<unsigned char>(b[i]));
    if (ca != cb || ca == 0) return ca - cb;
  }
  return 0;
}
// Index of the first differing character of two texts of n characters, n when none; eight
// bytes at a time (the words are little-endian, so the lowest set bit marks the first byte).
template <class T>
inline std::uint32_t first_mismatch(const T* a, const T* b, std::uint32_t n) {
  constexpr std::uint32_t kPerWord = 8 / sizeof(T);
  std::uint32_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes a step: the byte-equality mask's lowest clear bit is the first difference.
  typedef char Bytes16 __attribute__((vector_size(16)));
  for (; i + 2 * kPerWord <= n; i += 2 * kPerWord) {
    Bytes16 x, y;
    std::memcpy(&x, a + i, 16);
    std::memcpy(&y, b + i, 16);
    const unsigned differ = static_cast<unsigned>(__builtin_ia32_pmovmskb128(x == y)) ^ 0xFFFFu;
    if (differ) return i + static_cast<std::uint32_t>(__builtin_ctz(differ)) / sizeof(T);
  }
#endif
  for (; i + 2 * kPerWord <= n; i += 2 * kPerWord) {
    std::uint64_t x0, y0, x1, y1;
    std::memcpy(&x0, a + i, 8);
    std::memcpy(&y0, b + i, 8);
    std::memcpy(&x1, a + i + kPerWord, 8);
    std::memcpy(&y1, b + i + kPerWord, 8);
    const std::uint64_t d0 = x0 ^ y0;
    const std::uint64_t d1 = x1 ^ y1;
    if (d0 | d1) {
      if (d0) return i + static_cast<std::uint32_t>(__builtin_ctzll(d0) / 8) / sizeof(T);
      return i + kPerWord + static_cast<std::uint32_t>(__builtin_ctzll(d1) / 8) / sizeof(T);
    }
  }
  for (; i + kPerWord <= n; i += kPerWord) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return i + static_cast<std::uint32_t>(__builtin_ctzll(x ^ y) / 8) / sizeof(T);
  }
  for (; i < n; ++i)
    if (a[i] != b[i]) return i;
  return n;
}
template <class T>
inline int compare_decoded(const T* a, std::uint32_t la, const T* b, std::uint32_t lb) {
  const std::uint32_t n = la < lb ? la : lb;
  const std::uint32_t i = first_mismatch(a, b, n);
  if (i < n) {
    if constexpr (sizeof(T) == 1)
      return static_cast<signed char>(a[i]) < static_cast<signed char>(b[i]) ? -1 : 1;
    else
      return static_cast<std::uint16_t>(a[i]) < static_cast<std::uint16_t>(b[i]) ? -1 : 1;
  }
  return la < lb ? -1 : (la > lb ? 1 : 0);
}
template <class T>
inline int compare_words(const string_word<T>& a, const string_word<T>& b) {
  const std::uint64_t wa = a.word();
  const std::uint64_t wb = b.word();
  if (wa >= kStringPointerFormFloor && wb >= kStringPointerFormFloor &&
      (wa & kStringPointerMask) == (wb & kStringPointerMask))
    return 0;
  if (wa < kStringPointerFormFloor && wb < kStringPointerFormFloor) {
    if constexpr (sizeof(T) == 1) {
      // Bytes as unsigned up to and including the first 0: the first differing byte decides
      // unless a's text ended before it.
      if (wa == wb) return 0;
      const unsigned diff = static_cast<unsigned>(__builtin_ctzll(wa ^ wb)) / 8;
      const std::uint64_t zeros = (wa - 0x0101010101010101ull) & ~wa & 0x8080808080808080ull;
      if (zeros && static_cast<unsigned>(__builtin_ctzll(zeros)) / 8 < diff) return 0;
      return ((wa >> (diff * 8)) & 0xFF) < ((wb >> (diff * 8)) & 0xFF) ? -1 : 1;
    }
    const T* pa = a.text();
    const T* pb = b.text();
    for (;; ++pa, ++pb) {
      using U = std::conditional_t<sizeof(T) == 1, unsigned char, std::uint16_t>;
      const U ca = static_cast<U>(*pa);
      const U cb = static_cast<U>(*pb);
      if (ca != cb) return ca < cb ? -1 : 1;
      if (ca == 0) return 0;
    }
  }
  const string_view_base<T> va = a.view();
  const string_view_base<T> vb = b.view();
  return compare_decoded(va.data(), va.length(), vb.data(), vb.length());
}
}  // namespace string_detail

// Decoded length: inline 7 minus the spare count, a reference by scanning, else the header.
inline std::uint32_t string_length(const string_word<char>& s) { return s.length(); }
// True for length 0, a null pointer form included.
inline bool string_is_empty(const string_word<char>& s) { return s.empty(); }
// The emptiness test on the string a record's first member points to.
inline bool string_ptr_is_empty(const string_word<char>* const* record) { return (*record)->empty(); }
// Text plus length; a null pointer form gives null, not the static empty text.
inline const char* string_end_ptr(const string_word<char>& s) {
  if (!s.is_inline() && !s.pointer()) return nullptr;
  return s.text() + s.length();
}
// No unsharing and no bound check.
inline const char* string_char_ptr_at(const string_word<char>& s, std::uint32_t i) { return s.text() + i; }
// A view of the text (the object's own bytes for inline text, valid while it is unchanged).
inline string_view_base<char> string_view_from_string(const string_word<char>& s) { return s.view(); }
// See string_const; the result of an inline string is valid while that object is unchanged.
inline string_const<char> string_const_from_string(const string_word<char>& s) { return string_const<char>(s); }
// Does nothing when target and source are the same object.
inline void string_const_assign_from_string(string_const<char>& target, const string_word<char>& s) { target.assign(s); }
// Length by scanning; null gives length 0 with the null pointer kept.
inline string_view_base<char> string_view_from_cstr(const char* s) { return string_view_base<char>(s); }
// Never null: a null pointer form reads as the static empty text.
inline const char* string_c_str(const string_word<char>& s) { return s.text(); }
// A new string; null reads as empty.
inline string_base<char> string_from_cstr(const char* s) { return string_base<char>(s); }
// See string_internals::init_empty.
inline void string_init_empty(string_internals<char>& s, allocator_type alloc) { s.init_empty(alloc); }

// Unshares pooled text (and gives a reference its own storage), then returns the text.
inline char* string_data_writable(string_base<char>& s) { return s.writable_text(); }
// string_data_writable plus index, no bound check.
inline char* string_write_ptr_at(string_base<char>& s, std::uint32_t i) { return string_data_writable(s) + i; }

// Appends n raw characters (nothing for n = 0); grows through set_capacity. Cannot fail.
inline void string_append_chars_2(string_base<char>& s, const char* chars, std::uint32_t n) { s.append(chars, n); }
// Appends the other string's text (which may be this string).
inline void string_append_string(string_base<char>& s, const string_word<char>& other) { s.append(other); }
// Appends one character.
inline void string_push_back(string_base<char>& s, char c) { s.push_back(c); }
// The wide appends (inline capacity 3).
inline void wstring_append(string_base<wchar16>& s, const wchar16* chars, std::uint32_t n) { s.append(chars, n); }
inline void wstring_append_string(string_base<wchar16>& s, const string_word<wchar16>& other) { s.append(other); }
// Length 0 with storage kept; pooled text is released to the empty string of its type.
inline void string_clear(string_base<char>& s) { s.clear(); }

// The text of a followed by the text of b.
inline string_base<char> string_concat(const string_word<char>& a, const string_word<char>& b) {
  string_base<char> r;
  const std::uint32_t total = a.length() + b.length();
  if (total > string_word<char>::kInlineCapacity) r.set_capacity(total);
  r.copy(a);
  r.append(b);
  return r;
}

// 'A'-'Z' to 'a'-'z' up to the first 0 character.
inline string_base<char>& string_make_lowercase(string_base<char>& s) {
  char* p = string_data_writable(s);
  const std::uint32_t n = s.length();
  for (std::uint32_t i = 0; i <= n && p[i]; ++i) p[i] = static_cast<char>(string_detail::ascii_lower(static_cast<unsigned char>(p[i])));
  return s;
}
// As string_make_lowercase, stopping at the length; a null pointer form is left alone.
inline string_base<char>& string_make_lowercase_2(string_base<char>& s) {
  if (!s.is_inline() && !s.pointer()) return s;
  char* p = string_data_writable(s);
  const std::uint32_t n = s.length();
  for (std::uint32_t i = 0; i < n && p[i]; ++i) p[i] = static_cast<char>(string_detail::ascii_lower(static_cast<unsigned char>(p[i])));
  return s;
}

template <class T>
inline string_base<T> string_base<T>::substr(std::uint32_t pos, std::uint32_t count) const {
  const std::uint32_t len = this->length();
  if (pos >= len) return string_base<T>();
  const std::uint32_t rest = len - pos;
  const T* start = this->text() + pos;
  const std::uint32_t n = char_traits<T>::length_n(start, count < rest ? count : rest);
  return string_base<T>(string_view_base<T>(start, n));
}
// The piece [pos, pos + count) cut at a 0 character into result; empty when pos >= length.
inline string_base<char>& string_substr(const string_word<char>& s, string_base<char>& result,
                                        std::uint32_t pos, std::uint32_t count) {
  const std::uint32_t len = s.length();
  if (pos >= len) {
    result = string_base<char>();
    return result;
  }
  const std::uint32_t rest = len - pos;
  const char* start = s.text() + pos;
  result = string_base<char>(string_view_base<char>(start, char_traits<char>::length_n(start, count < rest ? count : rest)));
  return result;
}
inline string_base<wchar16>& wstring_substr(const string_word<wchar16>& s, string_base<wchar16>& result,
                                            std::uint32_t pos, std::uint32_t count) {
  const std::uint32_t len = s.length();
  if (pos >= len) {
    result = string_base<wchar16>();
    return result;
  }
  const std::uint32_t rest = len - pos;
  const wchar16* start = s.text() + pos;
  result = string_base<wchar16>(string_view_base<wchar16>(start, char_traits<wchar16>::length_n(start, count < rest ? count : rest)));
  return result;
}

// Over text of length L from start s: kStringNpos when the needle is longer than what is
// left; s for an empty needle; else the first full match.
inline std::uint32_t string_find(const char* text, std::uint32_t length, std::uint32_t start,
                                 const char* needle, std::uint32_t needleLength) {
  if (needleLength > length || start > length - needleLength) return kStringNpos;
  if (needleLength == 0) return start;
  const char first = needle[0];
  const std::uint32_t last = length - needleLength;
  for (std::uint32_t i = start; i <= last; ++i) {
    if (text[i] != first) continue;
    if (std::memcmp(text + i, needle, needleLength) == 0) return i;
  }
  return kStringNpos;
}
// −1 when start >= length or the character does not occur from start on.
inline std::int32_t string_find_char(const string_word<char>& s, char c, std::uint32_t start) {
  const std::uint32_t len = s.length();
  if (start >= len) return -1;
  const char* t = s.text();
  const void* hit = std::memchr(t + start, c, len - start);
  return hit ? static_cast<std::int32_t>(static_cast<const char*>(hit) - t) : -1;
}
template <class T>
inline std::uint32_t string_base<T>::find(string_view_base<T> needle, std::uint32_t start) const {
  const std::uint32_t len = this->length();
  const std::uint32_t n = needle.length();
  if (n > len || start > len - n) return kStringNpos;
  if (n == 0) return start;
  const T* t = this->text();
  for (std::uint32_t i = start; i <= len - n; ++i) {
    if (t[i] != needle[0]) continue;
    if (std::memcmp(t + i, needle.data(), n * sizeof(T)) == 0) return i;
  }
  return kStringNpos;
}
template <class T>
inline std::uint32_t string_base<T>::find(T c, std::uint32_t start) const {
  const std::uint32_t len = this->length();
  const T* t = this->text();
  for (std::uint32_t i = start; i < len; ++i)
    if (t[i] == c) return i;
  return kStringNpos;
}

// −1, 0 or 1. Two inline strings compare as unsigned bytes, anything else as signed bytes
// with the shorter first; pointer forms sharing one text pointer are equal unread.
inline int string_compare(const string_word<char>& a, const string_word<char>& b) {
  return string_detail::compare_words(a, b);
}
// Signed-byte comparison with a C string (null reads as empty).
inline int string_compare_cstr(const string_word<char>& a, const char* b) {
  if (!b) b = kEmptyText<char>;
  return string_detail::compare_decoded(a.text(), a.length(), b, char_traits<char>::length(b));
}
// As string_compare with 16-bit characters, unsigned in both steps.
inline int wstring_compare(const string_word<wchar16>& a, const string_word<wchar16>& b) {
  return string_detail::compare_words(a, b);
}
// ASCII case-insensitive; only the sign of the result is meaningful.
inline int string_icompare(const string_word<char>& a, const string_word<char>& b) {
  const std::uint64_t wa = a.word();
  const std::uint64_t wb = b.word();
  if (wa < kStringPointerFormFloor && wb < kStringPointerFormFloor)
    return string_detail::ascii_stricmp(a.text(), b.text());
  if (wa >= kStringPointerFormFloor && wb >= kStringPointerFormFloor &&
      (wa & kStringPointerMask) == (wb & kStringPointerMask))
    return 0;
  const std::uint32_t la = a.length();
  const std::uint32_t lb = b.length();
  const int r = string_detail::ascii_strnicmp(a.text(), b.text(), la < lb ? la : lb);
  if (r != 0) return r;
  return la < lb ? -1 : (la > lb ? 1 : 0);
}
inline int string_icompare_cstr(const string_word<char>& a, const char* b) {
  if (!b) b = kEmptyText<char>;
  const std::uint32_t la = a.length();
  const std::uint32_t lb = char_traits<char>::length(b);
  const int r = string_detail::ascii_strnicmp(a.text(), b, la < lb ? la : lb);
  if (r != 0) return r;
  return la < lb ? -1 : (la > lb ? 1 : 0);
}
inline bool string_ends_with(const string_word<char>& s, const string_word<char>& suffix) {
  const std::uint32_t ls = s.length();
  const std::uint32_t lx = suffix.length();
  if (lx > ls) return false;
  return lx == 0 || std::memcmp(s.text() + (ls - lx), suffix.text(), lx) == 0;
}

template <class T>
inline bool operator==(const string_word<T>& a, const string_word<T>& b) {
  const string_view_base<T> va = a.view();
  const string_view_base<T> vb = b.view();
  return va.length() == vb.length() && std::memcmp(va.data(), vb.data(), va.length() * sizeof(T)) == 0;
}
template <class T>
inline bool operator==(const string_word<T>& a, const T* b) {
  if (!b) b = kEmptyText<T>;
  const std::uint32_t la = a.length();
  return char_traits<T>::length_n(b, la + 1) == la && std::memcmp(a.text(), b, la * sizeof(T)) == 0;
}
template <class T>
inline std::strong_ordering operator<=>(const string_word<T>& a, const string_word<T>& b) {
  return string_detail::compare_words(a, b) <=> 0;
}
template <class T>
inline std::strong_ordering operator<=>(const string_word<T>& a, const T* b) {
  if (!b) b = kEmptyText<T>;
  return string_detail::compare_decoded(a.text(), a.length(), b, char_traits<T>::length(b)) <=> 0;
}

// Number conversions: atoi / atof of the text; unreadable text gives 0.
inline int string_atoi(const string_word<char>& s) { return std::atoi(s.text()); }
inline float string_atof(const string_word<char>& s) { return static_cast<float>(std::atof(s.text())); }
inline bool string_to_bool(const string_word<char>& s) { return std::atoi(s.text()) != 0; }
// "%lld" / "%u" readings; 0 when the text does not start with a number.
long long string_to_int64(const string_word<char>& s);
std::uint32_t string_to_uint32(const string_word<char>& s);
// Parses like strtoll in the base; *position receives the index after the number (0 when
// nothing was read). Out-of-range values saturate.
long long stoll(const string_word<char>& s, std::uint32_t* position, int base);

inline string_base<char>& string_replace_all_cstr(string_base<char>& s, const char* text, const char* replacement) {
  s.replace_all(text, char_traits<char>::length(text), replacement, char_traits<char>::length(replacement));
  return s;
}
inline string_base<char>& string_replace_all_cstr_nullsafe(string_base<char>& s, const char* text, const char* replacement) {
  if (!text) text = kEmptyText<char>;
  if (!replacement) replacement = kEmptyText<char>;
  return string_replace_all_cstr(s, text, replacement);
}

// Grows a text-building buffer to the current length plus count rounded up to the growth
// step (a power of two).
inline void string_reserve_extra(temp_string_base<char, 256>& text, std::uint32_t growthStep, std::uint32_t count) {
  const std::uint32_t want = (text.length() + count + growthStep - 1) & ~(growthStep - 1);
  if (text.capacity() < want) text.set_capacity(want);
}

// Calls fn with a string_const made from the string.
template <class R>
inline R string_const_call_adapter(R (*fn)(string_const<char>), const string_word<char>& s) {
  return fn(string_const<char>(s));
}

// Cuts text at one delimiter: a piece ends at each delimiter (empty pieces only with
// keepEmpty); the tail after the last delimiter is added only when not empty.
namespace string_detail {
// Calls add(start, length) for each piece of chars[0, count) cut at the delimiter, the
// length cut at a 0 character inside the piece; one pass over the text.
template <class Add>
inline void split_pieces(const char* chars, std::uint32_t count, char delimiter, bool keepEmpty, Add&& add) {
  std::uint32_t start = 0;
  std::uint32_t firstZero = kStringNpos;
  for (std::uint32_t i = 0; i < count; ++i) {
    const char c = chars[i];
    if (c == delimiter) {
      if (start != i || keepEmpty) add(start, (firstZero != kStringNpos ? firstZero : i) - start);
      start = i + 1;
      firstZero = kStringNpos;
    } else if (c == 0 && firstZero == kStringNpos) {
      firstZero = i;
    }
  }
  if (start != count) add(start, (firstZero != kStringNpos ? firstZero : count) - start);
}
}  // namespace string_detail

// Cuts text at one delimiter: a piece ends at each delimiter (empty pieces only with
// keepEmpty); the tail after the last delimiter is added only when not empty. Pieces are cut
// at an embedded 0 character.
template <class Vector>
inline void string_split(Vector& out, const string_word<char>& s, char delimiter, bool keepEmpty) {
  const char* t = s.text();
  string_detail::split_pieces(t, s.length(), delimiter, keepEmpty, [&](std::uint32_t from, std::uint32_t n) {
    out.push_back(string_base<char>(t + from, n));
  });
}
// The same cutting rule over a buffer, into records {first: string, second: 8-byte value 0}.
template <class Vector>
inline void string_split_buffer(Vector& out, const char* chars, std::uint32_t count, char delimiter, bool keepEmpty) {
  using Record = typename Vector::value_type;
  string_detail::split_pieces(chars, count, delimiter, keepEmpty, [&](std::uint32_t from, std::uint32_t n) {
    out.push_back(Record{});
    out[out.size() - 1].first = string_base<char>(chars + from, n);
  });
}
// Cuts at any character of the set: every delimiter ends a piece (even an empty one); the
// tail is added only when not empty. An empty text or set gives the text as one piece.
template <class Vector>
inline void string_view_split_any(string_view_base<char> text, string_view_base<char> delimiters, Vector& out) {
  if (text.empty() || delimiters.empty()) {
    if (!text.empty()) out.push_back(string_base<char>(text));
    return;
  }
  std::uint32_t start = 0;
  for (std::uint32_t i = 0; i < text.length(); ++i) {
    if (!std::memchr(delimiters.data(), text[i], delimiters.length())) continue;
    out.push_back(string_base<char>(string_view_base<char>(text.data() + start, i - start)));
    start = i + 1;
  }
  if (start < text.length())
    out.push_back(string_base<char>(string_view_base<char>(text.data() + start, text.length() - start)));
}

template <class T>
inline string_base<T>& string_base<T>::append(const T* chars, std::uint32_t n) {
  if (n == 0) return *this;
  const std::uint32_t len = this->length();
  const std::uint32_t cap = this->capacity();
  if (cap < len + n) {
    // The characters may be this string's own text, which set_capacity moves.
    const T* old = this->text();
    const bool aliased = chars >= old && chars < old + len;
    const std::uint32_t offset = aliased ? static_cast<std::uint32_t>(chars - old) : 0;
    this->set_capacity(len + n);
    if (aliased) chars = this->text() + offset;
  }
  T* p = this->writable_text();
  std::memmove(p + len, chars, n * sizeof(T));
  this->set_length_in_place(len + n);
  return *this;
}

template <class T>
inline void string_base<T>::clear() {
  if (this->is_pool_shared()) {
    this->destroy(true);
    return;
  }
  const std::uint64_t w = this->word();
  if (w < kStringPointerFormFloor) {
    this->set_word(string_word<T>::kEmptyInlineWord);
    return;
  }
  if (!this->pointer()) return;
  // Text referenced from elsewhere is never written: the string just lets go of it.
  if ((w >> 60) == kStringKindReference) {
    this->set_word(string_word<T>::kEmptyInlineWord);
    return;
  }
  this->set_length_in_place(0);
}

// --- Section: explicit instantiations (bodies in string_internals.cpp / string_members.cpp)
extern template class string_internals<char>;
extern template class string_internals<wchar16>;
extern template class string_const<char>;
extern template class string_const<wchar16>;

}  // namespace kvl
