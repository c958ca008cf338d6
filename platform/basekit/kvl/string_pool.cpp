#include "platform/basekit/kvl/string_pool.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <unordered_set>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/logger/Logger.h"

namespace kvl::string_pool {
namespace {

struct InternTable {
  std::mutex lock;
  // Views into interned blocks, which are never freed.
  std::unordered_set<std::string_view> texts;
  std::uint64_t bytes = 0;
};

// Never destroyed: pooled text must outlive every static string that refers to it, and the
// blocks stay reachable for leak checkers.
InternTable& PoolInternTable() {
  static InternTable* table = new InternTable;
  return *table;
}

std::atomic<std::uint32_t> g_OwnedBuffers{0};

}  // namespace

void* allocate(std::uint32_t capacity, std::size_t charSize) {
  auto* block = static_cast<unsigned char*>(std::malloc(8 + (std::size_t{capacity} + 1) * charSize));
  auto* header = reinterpret_cast<std::uint32_t*>(block);
  header[0] = 0;
  header[1] = capacity;
  std::memset(block + 8, 0, charSize);
  g_OwnedBuffers.fetch_add(1, std::memory_order_relaxed);
  return block + 8;
}

void release(void* text) {
  if (!text) return;
  g_OwnedBuffers.fetch_sub(1, std::memory_order_relaxed);
  std::free(static_cast<unsigned char*>(text) - 8);
}

const char* intern(const char* text, std::uint32_t length) {
  InternTable& table = PoolInternTable();
  std::lock_guard<std::mutex> guard(table.lock);
  auto it = table.texts.find(std::string_view(text, length));
  if (it != table.texts.end()) return it->data();
  auto* block = static_cast<unsigned char*>(std::malloc(8 + std::size_t{length} + 1));
  auto* header = reinterpret_cast<std::uint32_t*>(block);
  header[0] = length;
  header[1] = length;
  char* chars = reinterpret_cast<char*>(block + 8);
  std::memcpy(chars, text, length);
  chars[length] = 0;
  table.texts.insert(std::string_view(chars, length));
  table.bytes += length + 9;
  return chars;
}

Stats stats() {
  InternTable& table = PoolInternTable();
  std::lock_guard<std::mutex> guard(table.lock);
  return Stats{static_cast<std::uint32_t>(table.texts.size()), table.bytes,
               g_OwnedBuffers.load(std::memory_order_relaxed)};
}

}  // namespace kvl::string_pool

namespace kvl {
namespace {

// Pooled text shared with others: kind 2, sub-field 5.
constexpr std::uint64_t kPstringTag = 0x2500000000000000ull;

std::uint64_t PstringWordFor(const char* text, std::uint32_t length) {
  if (!text || length == 0) return kPstringTag;
  return kPstringTag | reinterpret_cast<std::uintptr_t>(string_pool::intern(text, length));
}

}  // namespace

pstring::pstring() : m_Word(kPstringTag) {}
pstring::pstring(const char* s) : m_Word(PstringWordFor(s, s ? char_traits<char>::length(s) : 0)) {}
pstring::pstring(const char* s, std::uint32_t n)
    : m_Word(PstringWordFor(s, s ? char_traits<char>::length_n(s, n) : 0)) {}
pstring::pstring(const string_const<char>& s) {
  m_Word = s.is_pool_shared() ? s.word() : PstringWordFor(s.text(), s.length());
}
pstring::pstring(string_view_base<char> v) : m_Word(PstringWordFor(v.data(), v.length())) {}
pstring::pstring(string_base<char>&& s) {
  if (s.is_pool_shared())
    m_Word = s.word();
  else
    m_Word = PstringWordFor(s.text(), s.length());
  s.destroy(false);
  s.init_empty(kAllocDefault);
}

const char* pstring::c_str() const {
  const char* p = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(m_Word & kStringPointerMask));
  return p ? p : kEmptyText<char>;
}

std::uint32_t pstring::length() const {
  const char* p = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(m_Word & kStringPointerMask));
  return p ? string_word<char>::header_of(p)[0] : 0;
}

string_const<char> pstring::as_const() const {
  string_const<char> c;
  c.set_word(m_Word);
  return c;
}

void pstring::Dump() {
  const string_pool::Stats s = string_pool::stats();
  SC_LOG_INFO("String pool: {} interned texts, {} bytes; {} owned pool buffers", s.internedTexts,
              s.internedBytes, s.ownedBuffers);
}

}  // namespace kvl
