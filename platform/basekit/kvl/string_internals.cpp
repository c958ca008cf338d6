// Storage operations of the string word: every change of a string's storage happens here.
#include <cstdlib>
#include <cstring>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/string_pool.h"
#include "platform/basekit/logger/Assert.h"

namespace kvl {
namespace {

std::uint64_t StrMakeWord(unsigned kind, unsigned sub, const void* p) {
  const auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
  // The word keeps 56 bits of address; user-space pointers on x86-64 need 47.
  SC_ASSERT((v & ~kStringPointerMask) == 0);
  return (std::uint64_t{kind} << 60) | (std::uint64_t{sub} << 56) | v;
}

template <class T>
T* StrHeapAllocate(std::uint32_t capacity) {
  auto* block = static_cast<unsigned char*>(std::malloc(8 + (std::size_t{capacity} + 1) * sizeof(T)));
  auto* header = reinterpret_cast<std::uint32_t*>(block);
  header[0] = 0;
  header[1] = capacity;
  T* p = reinterpret_cast<T*>(block + 8);
  p[0] = 0;
  return p;
}

void StrHeapFree(void* text) { std::free(static_cast<unsigned char*>(text) - 8); }

allocator_type StrNormalise(allocator_type a) { return a == kAllocDefaultAlt ? kAllocDefault : a; }

// Growth of own storage: half again, so appending one character at a time stays linear.
std::uint32_t StrGrownCapacity(std::uint32_t current, std::uint32_t wanted) {
  const std::uint32_t grown = current + current / 2 + 1;
  return grown > wanted ? grown : wanted;
}

}  // namespace

template <class T>
void string_internals<T>::init_empty(allocator_type alloc) {
  alloc = StrNormalise(alloc);
  if (alloc == kAllocDefault) {
    this->set_word(string_word<T>::kEmptyInlineWord);
  } else if (alloc == kAllocTemp) {
    temp_header()[0] = 0;
    T* buffer = temp_buffer();
    buffer[0] = 0;
    this->set_word(StrMakeWord(kStringKindTemp, kAllocTemp, buffer));
  } else {
    this->set_word((std::uint64_t{alloc} << 60) | (std::uint64_t{alloc} << 56));
  }
}

template <class T>
void string_internals<T>::copy_construct(string_view_base<T> source, allocator_type alloc) {
  alloc = StrNormalise(alloc);
  const std::uint32_t n = source.length();
  const T* chars = source.data();
  if (alloc == kAllocTemp) {
    std::uint32_t* header = temp_header();
    T* buffer = temp_buffer();
    if (n <= header[1]) {
      if (n) std::memmove(buffer, chars, n * sizeof(T));
      buffer[n] = 0;
      header[0] = n;
      this->set_word(StrMakeWord(kStringKindTemp, kAllocTemp, buffer));
    } else {
      header[0] = 0;
      buffer[0] = 0;
      T* p = StrHeapAllocate<T>(n);
      std::memcpy(p, chars, n * sizeof(T));
      p[n] = 0;
      string_word<T>::header_of(p)[0] = n;
      this->set_word(StrMakeWord(kStringKindHeap, kAllocTemp, p));
    }
    return;
  }
  if (n == 0) {
    init_empty(alloc == kAllocPool ? kAllocPool : kAllocDefault);
    return;
  }
  if (alloc == kAllocPool) {
    T* p = static_cast<T*>(string_pool::allocate(n, sizeof(T)));
    std::memcpy(p, chars, n * sizeof(T));
    p[n] = 0;
    string_word<T>::header_of(p)[0] = n;
    this->set_word(StrMakeWord(kStringKindPool, kAllocPool, p));
    return;
  }
  if (n <= string_word<T>::kInlineCapacity) {
    std::memset(this->m_Raw, 0, sizeof(this->m_Raw));
    std::memcpy(this->m_Raw, chars, n * sizeof(T));
    this->m_Raw[7] = static_cast<unsigned char>(string_word<T>::kInlineCapacity - n);
    return;
  }
  T* p = StrHeapAllocate<T>(n);
  std::memcpy(p, chars, n * sizeof(T));
  p[n] = 0;
  string_word<T>::header_of(p)[0] = n;
  this->set_word(StrMakeWord(kStringKindHeap, alloc, p));
}

template <class T>
void string_internals<T>::copy_construct(const string_word<T>& source, allocator_type alloc) {
  alloc = StrNormalise(alloc);
  if (source.is_pool_shared() && source.pointer() &&
      (alloc == kAllocDefault || alloc == kAllocContainer)) {
    this->set_word(source.word());
    return;
  }
  copy_construct(source.view(), alloc);
}

template <class T>
void string_internals<T>::move_construct(string_internals& source, allocator_type alloc) {
  alloc = StrNormalise(alloc);
  if (&source == this) return;
  const std::uint64_t w = source.word();
  const allocator_type sourceType = source.alloc_type();
  // A temporary's buffer and pool storage are filled by copying (unless the source already
  // owns pool storage, which simply changes owner).
  if (alloc == kAllocTemp ||
      (alloc == kAllocPool && (w >> 60) != kStringKindPool && !source.is_pool_shared())) {
    copy_construct(source.view(), alloc);
    source.destroy(false);
    source.init_empty(sourceType);
    return;
  }
  if (w < kStringPointerFormFloor) {
    this->set_word(w);
    source.set_word(string_word<T>::kEmptyInlineWord);
    return;
  }
  T* p = source.pointer();
  if (!p) {
    init_empty(alloc);
    return;
  }
  const unsigned kind = static_cast<unsigned>(w >> 60);
  if (kind == kStringKindTemp) {
    // The built-in buffer cannot change owner: copy, then empty the source in place.
    copy_construct(source.view(), alloc);
    source.init_empty(kAllocTemp);
    return;
  }
  if (kind == kStringKindReference || kind == kStringKindPool || source.is_pool_shared()) {
    this->set_word(w);
  } else {
    this->set_word(StrMakeWord(kind, alloc, p));
  }
  source.init_empty(sourceType);
}

template <class T>
void string_internals<T>::copy(const string_word<T>& source) {
  if (static_cast<const void*>(&source) == static_cast<const void*>(this)) return;
  const allocator_type type = alloc_type();
  if (source.is_pool_shared() && source.pointer() &&
      (type == kAllocDefault || type == kAllocContainer) && !this->is_pool_shared()) {
    destroy(false);
    this->set_word(source.word());
    return;
  }
  copy(source.view());
}

template <class T>
void string_internals<T>::copy(string_view_base<T> source) {
  const std::uint32_t n = source.length();
  if (n == 0) {
    if (this->owns_writable()) {
      set_length_in_place(0);
    } else {
      const allocator_type type = alloc_type();
      destroy(false);
      init_empty(type == kAllocPool && this->kind() != kStringKindPool ? kAllocDefault : type);
    }
    return;
  }
  // A view into this string's own text is never longer than the text, so storage that is
  // already large enough is written in place and set_capacity never frees what it reads.
  // References and pooled text are copied by set_capacity and are not freed either.
  if (!this->owns_writable() || this->capacity() < n) set_capacity(n);
  T* p = writable_text();
  std::memmove(p, source.data(), n * sizeof(T));
  set_length_in_place(n);
}

template <class T>
void string_internals<T>::move(string_internals& source) {
  if (&source == this) return;
  const allocator_type type = alloc_type();
  if (type == kAllocTemp) {
    const allocator_type sourceType = source.alloc_type();
    copy(source.view());
    source.destroy(false);
    source.init_empty(sourceType);
    return;
  }
  destroy(false);
  move_construct(source, type);
}

template <class T>
void string_internals<T>::destroy(bool keepValid) {
  const std::uint64_t w = this->word();
  const allocator_type type = alloc_type();
  if (w >= kStringPointerFormFloor) {
    T* p = this->pointer();
    const unsigned kind = static_cast<unsigned>(w >> 60);
    if (p && !this->is_pool_shared()) {
      if (kind == kStringKindPool)
        string_pool::release(p);
      else if (kind >= kStringKindHeap && kind != kStringKindTemp)
        StrHeapFree(p);
    }
  }
  if (keepValid) init_empty(type);
}

template <class T>
void string_internals<T>::set_capacity(std::uint32_t n) {
  const std::uint64_t w = this->word();
  const std::uint32_t len = this->length();
  if (n < len) n = len;
  const bool own = this->owns_writable();
  if (own && this->capacity() >= n) return;

  const T* old = this->text();
  const bool shared = this->is_pool_shared();
  allocator_type type = shared ? kAllocDefault : alloc_type();
  std::uint32_t newCapacity = n;
  if (own) newCapacity = StrGrownCapacity(this->capacity(), n);

  T* p = nullptr;
  std::uint64_t newWord = 0;
  if (type == kAllocTemp) {
    std::uint32_t* header = temp_header();
    T* buffer = temp_buffer();
    if (n <= header[1] && (w >> 60) != kStringKindTemp) {
      // Back into the built-in buffer (the text was on the heap or had no storage).
      std::memmove(buffer, old, len * sizeof(T));
      buffer[len] = 0;
      header[0] = len;
      if (own) StrHeapFree(this->pointer());
      this->set_word(StrMakeWord(kStringKindTemp, kAllocTemp, buffer));
      return;
    }
    p = StrHeapAllocate<T>(newCapacity);
    newWord = StrMakeWord(kStringKindHeap, kAllocTemp, p);
  } else if (type == kAllocPool) {
    p = static_cast<T*>(string_pool::allocate(newCapacity, sizeof(T)));
    newWord = StrMakeWord(kStringKindPool, kAllocPool, p);
  } else {
    if (!own && n <= string_word<T>::kInlineCapacity) {
      // References and pooled text are never freed, so reading them while the word is
      // rewritten is safe.
      unsigned char bytes[8] = {};
      std::memcpy(bytes, old, len * sizeof(T));
      bytes[7] = static_cast<unsigned char>(string_word<T>::kInlineCapacity - len);
      std::memcpy(this->m_Raw, bytes, 8);
      return;
    }
    if (w < kStringPointerFormFloor && newCapacity < 2 * string_word<T>::kInlineCapacity)
      newCapacity = 2 * string_word<T>::kInlineCapacity + 1;
    p = StrHeapAllocate<T>(newCapacity);
    newWord = StrMakeWord(kStringKindHeap, type, p);
  }
  std::memcpy(p, old, len * sizeof(T));
  p[len] = 0;
  string_word<T>::header_of(p)[0] = len;
  if (own && w >= kStringPointerFormFloor) {
    T* previous = this->pointer();
    if ((w >> 60) == kStringKindPool)
      string_pool::release(previous);
    else if ((w >> 60) != kStringKindTemp)
      StrHeapFree(previous);
  }
  this->set_word(newWord);
}

template <class T>
void string_internals<T>::copy_from_pool() {
  if (!this->is_pool_shared()) return;
  const T* p = this->pointer();
  if (!p) return;
  const std::uint32_t len = string_word<T>::header_of(p)[0];
  const std::uint32_t cap = string_word<T>::header_of(p)[1];
  if (len <= string_word<T>::kInlineCapacity && cap <= string_word<T>::kInlineCapacity) {
    unsigned char bytes[8] = {};
    std::memcpy(bytes, p, len * sizeof(T));
    bytes[7] = static_cast<unsigned char>(string_word<T>::kInlineCapacity - len);
    std::memcpy(this->m_Raw, bytes, 8);
    return;
  }
  // Keep at least the pooled capacity: callers may have sized a write by it.
  T* q = StrHeapAllocate<T>(cap > len ? cap : len);
  std::memcpy(q, p, len * sizeof(T));
  q[len] = 0;
  string_word<T>::header_of(q)[0] = len;
  this->set_word(StrMakeWord(kStringKindHeap, kAllocDefault, q));
}

template class string_internals<char>;
template class string_internals<wchar16>;

}  // namespace kvl
