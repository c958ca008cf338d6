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

// The bodies, in one hidden helper so that they call each other directly rather than through
// the library's interposable entry points.
template <class T>
struct __attribute__((visibility("hidden"))) string_storage {
  using S = string_internals<T>;

  static void InitEmpty(S& self, allocator_type alloc) {
    alloc = StrNormalise(alloc);
    if (alloc == kAllocDefault) {
      self.set_word(string_word<T>::kEmptyInlineWord);
    } else if (alloc == kAllocTemp) {
      self.temp_header()[0] = 0;
      T* buffer = self.temp_buffer();
      buffer[0] = 0;
      self.set_word(StrMakeWord(kStringKindTemp, kAllocTemp, buffer));
    } else {
      self.set_word((std::uint64_t{alloc} << 60) | (std::uint64_t{alloc} << 56));
    }
  }

  static void CopyConstruct(S& self, string_view_base<T> source, allocator_type alloc) {
    alloc = StrNormalise(alloc);
    const std::uint32_t n = source.length();
    const T* chars = source.data();
    if (alloc == kAllocTemp) {
      std::uint32_t* header = self.temp_header();
      T* buffer = self.temp_buffer();
      if (n <= header[1]) {
        if (n) std::memmove(buffer, chars, n * sizeof(T));
        buffer[n] = 0;
        header[0] = n;
        self.set_word(StrMakeWord(kStringKindTemp, kAllocTemp, buffer));
      } else {
        header[0] = 0;
        buffer[0] = 0;
        T* p = StrHeapAllocate<T>(n);
        std::memcpy(p, chars, n * sizeof(T));
        p[n] = 0;
        string_word<T>::header_of(p)[0] = n;
        self.set_word(StrMakeWord(kStringKindHeap, kAllocTemp, p));
      }
      return;
    }
    if (n == 0) {
      InitEmpty(self, alloc == kAllocPool ? kAllocPool : kAllocDefault);
      return;
    }
    if (alloc == kAllocPool) {
      T* p = static_cast<T*>(string_pool::allocate(n, sizeof(T)));
      std::memcpy(p, chars, n * sizeof(T));
      p[n] = 0;
      string_word<T>::header_of(p)[0] = n;
      self.set_word(StrMakeWord(kStringKindPool, kAllocPool, p));
      return;
    }
    if (n <= string_word<T>::kInlineCapacity) {
      std::memset(self.m_Raw, 0, sizeof(self.m_Raw));
      std::memcpy(self.m_Raw, chars, n * sizeof(T));
      self.m_Raw[7] = static_cast<unsigned char>(string_word<T>::kInlineCapacity - n);
      return;
    }
    T* p = StrHeapAllocate<T>(n);
    std::memcpy(p, chars, n * sizeof(T));
    p[n] = 0;
    string_word<T>::header_of(p)[0] = n;
    self.set_word(StrMakeWord(kStringKindHeap, alloc, p));
  }

  static void CopyConstructWord(S& self, const string_word<T>& source, allocator_type alloc) {
    alloc = StrNormalise(alloc);
    if (source.is_pool_shared() && source.pointer() &&
        (alloc == kAllocDefault || alloc == kAllocContainer)) {
      self.set_word(source.word());
      return;
    }
    CopyConstruct(self, source.view(), alloc);
  }

  static void MoveConstruct(S& self, S& source, allocator_type alloc) {
    alloc = StrNormalise(alloc);
    if (&source == &self) return;
    const std::uint64_t w = source.word();
    const allocator_type sourceType = source.alloc_type();
    // A temporary's buffer and pool storage are filled by copying (unless the source already
    // owns pool storage, which simply changes owner).
    if (alloc == kAllocTemp ||
        (alloc == kAllocPool && (w >> 60) != kStringKindPool && !source.is_pool_shared())) {
      CopyConstruct(self, source.view(), alloc);
      Destroy(source, false);
      InitEmpty(source, sourceType);
      return;
    }
    if (w < kStringPointerFormFloor) {
      self.set_word(w);
      source.set_word(string_word<T>::kEmptyInlineWord);
      return;
    }
    T* p = source.pointer();
    if (!p) {
      InitEmpty(self, alloc);
      return;
    }
    const unsigned kind = static_cast<unsigned>(w >> 60);
    if (kind == kStringKindTemp) {
      // The built-in buffer cannot change owner: copy, then empty the source in place.
      CopyConstruct(self, source.view(), alloc);
      InitEmpty(source, kAllocTemp);
      return;
    }
    if (kind == kStringKindReference || kind == kStringKindPool || source.is_pool_shared()) {
      self.set_word(w);
    } else {
      self.set_word(StrMakeWord(kind, alloc, p));
    }
    InitEmpty(source, sourceType);
  }

  static void CopyWord(S& self, const string_word<T>& source) {
    if (static_cast<const void*>(&source) == static_cast<const void*>(&self)) return;
    const allocator_type type = self.alloc_type();
    if (source.is_pool_shared() && source.pointer() &&
        (type == kAllocDefault || type == kAllocContainer) && !self.is_pool_shared()) {
      Destroy(self, false);
      self.set_word(source.word());
      return;
    }
    Copy(self, source.view());
  }

  static void Copy(S& self, string_view_base<T> source) {
    const std::uint32_t n = source.length();
    if (n == 0) {
      if (self.owns_writable()) {
        self.set_length_in_place(0);
      } else {
        const allocator_type type = self.alloc_type();
        Destroy(self, false);
        InitEmpty(self, type == kAllocPool && self.kind() != kStringKindPool ? kAllocDefault : type);
      }
      return;
    }
    // A view into this string's own text is never longer than the text, so storage that is
    // already large enough is written in place and set_capacity never frees what it reads.
    // References and pooled text are copied by set_capacity and are not freed either.
    if (!self.owns_writable() || self.capacity() < n) SetCapacity(self, n);
    T* p = self.writable_text();
    std::memmove(p, source.data(), n * sizeof(T));
    self.set_length_in_place(n);
  }

  static void Move(S& self, S& source) {
    if (&source == &self) return;
    const allocator_type type = self.alloc_type();
    if (type == kAllocTemp) {
      const allocator_type sourceType = source.alloc_type();
      Copy(self, source.view());
      Destroy(source, false);
      InitEmpty(source, sourceType);
      return;
    }
    Destroy(self, false);
    MoveConstruct(self, source, type);
  }

  static void Destroy(S& self, bool keepValid) {
    const std::uint64_t w = self.word();
    const allocator_type type = self.alloc_type();
    if (w >= kStringPointerFormFloor) {
      T* p = self.pointer();
      const unsigned kind = static_cast<unsigned>(w >> 60);
      if (p && !self.is_pool_shared()) {
        if (kind == kStringKindPool)
          string_pool::release(p);
        else if (kind >= kStringKindHeap && kind != kStringKindTemp)
          StrHeapFree(p);
      }
    }
    if (keepValid) InitEmpty(self, type);
  }

  static void SetCapacity(S& self, std::uint32_t n) {
    const std::uint64_t w = self.word();
    const std::uint32_t len = self.length();
    if (n < len) n = len;
    const bool own = self.owns_writable();
    if (own && self.capacity() >= n) return;

    const T* old = self.text();
    const bool shared = self.is_pool_shared();
    allocator_type type = shared ? kAllocDefault : self.alloc_type();
    std::uint32_t newCapacity = n;
    if (own) newCapacity = StrGrownCapacity(self.capacity(), n);

    T* p = nullptr;
    std::uint64_t newWord = 0;
    if (type == kAllocTemp) {
      std::uint32_t* header = self.temp_header();
      T* buffer = self.temp_buffer();
      if (n <= header[1] && (w >> 60) != kStringKindTemp) {
        // Back into the built-in buffer (the text was on the heap or had no storage).
        std::memmove(buffer, old, len * sizeof(T));
        buffer[len] = 0;
        header[0] = len;
        if (own) StrHeapFree(self.pointer());
        self.set_word(StrMakeWord(kStringKindTemp, kAllocTemp, buffer));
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
        std::memcpy(self.m_Raw, bytes, 8);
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
      T* previous = self.pointer();
      if ((w >> 60) == kStringKindPool)
        string_pool::release(previous);
      else if ((w >> 60) != kStringKindTemp)
        StrHeapFree(previous);
    }
    self.set_word(newWord);
  }

  static void CopyFromPool(S& self) {
    if (!self.is_pool_shared()) return;
    const T* p = self.pointer();
    if (!p) return;
    const std::uint32_t len = string_word<T>::header_of(p)[0];
    const std::uint32_t cap = string_word<T>::header_of(p)[1];
    if (len <= string_word<T>::kInlineCapacity && cap <= string_word<T>::kInlineCapacity) {
      unsigned char bytes[8] = {};
      std::memcpy(bytes, p, len * sizeof(T));
      bytes[7] = static_cast<unsigned char>(string_word<T>::kInlineCapacity - len);
      std::memcpy(self.m_Raw, bytes, 8);
      return;
    }
    // Keep at least the pooled capacity: callers may have sized a write by it.
    T* q = StrHeapAllocate<T>(cap > len ? cap : len);
    std::memcpy(q, p, len * sizeof(T));
    q[len] = 0;
    string_word<T>::header_of(q)[0] = len;
    self.set_word(StrMakeWord(kStringKindHeap, kAllocDefault, q));
  }
};

template <class T>
void string_internals<T>::init_empty(allocator_type alloc) { string_storage<T>::InitEmpty(*this, alloc); }
template <class T>
void string_internals<T>::copy_construct(string_view_base<T> source, allocator_type alloc) {
  string_storage<T>::CopyConstruct(*this, source, alloc);
}
template <class T>
void string_internals<T>::copy_construct(const string_word<T>& source, allocator_type alloc) {
  string_storage<T>::CopyConstructWord(*this, source, alloc);
}
template <class T>
void string_internals<T>::move_construct(string_internals& source, allocator_type alloc) {
  string_storage<T>::MoveConstruct(*this, source, alloc);
}
template <class T>
void string_internals<T>::copy(const string_word<T>& source) { string_storage<T>::CopyWord(*this, source); }
template <class T>
void string_internals<T>::copy(string_view_base<T> source) { string_storage<T>::Copy(*this, source); }
template <class T>
void string_internals<T>::move(string_internals& source) { string_storage<T>::Move(*this, source); }
template <class T>
void string_internals<T>::destroy(bool keepValid) { string_storage<T>::Destroy(*this, keepValid); }
template <class T>
void string_internals<T>::set_capacity(std::uint32_t n) { string_storage<T>::SetCapacity(*this, n); }
template <class T>
void string_internals<T>::copy_from_pool() { string_storage<T>::CopyFromPool(*this); }

template class string_internals<char>;
template class string_internals<wchar16>;

}  // namespace kvl
