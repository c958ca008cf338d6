#include "simcore/engine/CBS/Core/CPcidPath.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

#include "platform/basekit/fs/ifile.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/CBS/Core/Memory.h"

namespace cbs {

static_assert(std::endian::native == std::endian::little, "the in-place id is the upper half of the word");

namespace {

// Blocks are {count, capacity, ids...} in the entity system's path memory (fatal when it
// fails); its 16-byte alignment keeps the low two bits of the address clear, which is what
// marks the block form.
std::uint32_t* PcidAllocateBlock(std::uint32_t capacity) {
  auto* block = static_cast<std::uint32_t*>(
      memory::impl::Allocate(memory::kPcidPaths, (2u + std::uint64_t{capacity}) * sizeof(std::uint32_t)));
  block[0] = 0;
  block[1] = capacity;
  return block;
}

std::uint32_t* PcidReallocateBlock(std::uint32_t* block, std::uint32_t capacity) {
  auto* grown = static_cast<std::uint32_t*>(
      memory::impl::Reallocate(memory::kPcidPaths, block, (2u + std::uint64_t{capacity}) * sizeof(std::uint32_t)));
  grown[1] = capacity;
  return grown;
}

bool PcidRangeEquals(const pcid_t* a, const pcid_t* b, std::uint32_t n) {
  for (std::uint32_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

// --- Section: View

bool CPcidPathView::Equals(CPcidPathView other) const {
  return m_Count == other.m_Count && PcidRangeEquals(m_Data, other.m_Data, m_Count);
}

bool CPcidPathView::StartsWith(CPcidPathView prefix) const {
  return prefix.m_Count <= m_Count && PcidRangeEquals(m_Data, prefix.m_Data, prefix.m_Count);
}

bool CPcidPathView::EndsWith(CPcidPathView suffix) const {
  return suffix.m_Count <= m_Count && PcidRangeEquals(m_Data + (m_Count - suffix.m_Count), suffix.m_Data, suffix.m_Count);
}

void CPcidPathView::AppendString(kvl::string_base<char>& out) const {
  char number[16];
  for (std::uint32_t i = 0; i < m_Count; ++i) {
    if (i != 0) out.append("/");
    std::snprintf(number, sizeof(number), "%u", static_cast<unsigned>(m_Data[i]));
    out.append(number);
  }
}

kvl::temp_string_base<char, 240> CPcidPathView::ToString() const {
  kvl::temp_string_base<char, 240> text;
  AppendString(text);
  return text;
}

// --- Section: Construction

CPcidPath::CPcidPath(unsigned a, unsigned b) {
  *this += pcid_t(a);
  Reserve(2);
  *this += pcid_t(b);
}

CPcidPath::CPcidPath(unsigned a, unsigned b, unsigned c) {
  *this += pcid_t(a);
  Reserve(3);
  *this += pcid_t(b);
  *this += pcid_t(c);
}

CPcidPath::CPcidPath(unsigned a, unsigned b, unsigned c, unsigned d) {
  *this += pcid_t(a);
  Reserve(4);
  *this += pcid_t(b);
  *this += pcid_t(c);
  *this += pcid_t(d);
}

CPcidPath::CPcidPath(const unsigned* data, unsigned count) {
  if (count > 1) Reserve(count);
  for (unsigned i = 0; i < count; ++i) *this += pcid_t(data[i]);
}

CPcidPath::CPcidPath(const CPcidPath& other) {
  if (!other.IsPath()) {
    SetWord(other.Word());
    return;
  }
  const std::uint32_t* src = other.Block();
  std::uint32_t* block = PcidAllocateBlock(src[1]);
  std::memcpy(block, src, (2u + std::size_t(src[1])) * sizeof(std::uint32_t));
  SetWord(reinterpret_cast<std::uintptr_t>(block));
}

CPcidPath& CPcidPath::operator=(const CPcidPath& other) {
  if (Word() == other.Word()) return *this;
  if (!other.IsPath()) {
    if (!IsPath()) {
      SetWord(other.Word());
    } else {
      std::uint32_t* block = Block();
      block[0] = other.Length();
      if (block[0] == 1) block[2] = other.m_Half[1];
    }
    return *this;
  }
  const std::uint32_t* src = other.Block();
  if (IsPath() && Block()[1] >= src[0]) {
    std::uint32_t* block = Block();
    block[0] = src[0];
    std::memcpy(block + 2, src + 2, std::size_t(src[0]) * sizeof(std::uint32_t));
    return *this;
  }
  CPcidPath copy(other);
  *this = std::move(copy);
  return *this;
}

CPcidPath& CPcidPath::operator=(CPcidPath&& other) noexcept {
  if (this == &other) return *this;
  if (IsPath()) memory::impl::Deallocate(memory::kPcidPaths, Block());
  SetWord(other.Word());
  other.SetWord(kEmptyWord);
  return *this;
}

CPcidPath::~CPcidPath() {
  if (IsPath()) memory::impl::Deallocate(memory::kPcidPaths, Block());
}

// --- Section: Access and editing

std::uint32_t CPcidPath::Length() const { return IsPath() ? Block()[0] : GetPcidLength(); }

const pcid_t* CPcidPath::Data() const {
  return IsPath() ? reinterpret_cast<const pcid_t*>(Block() + 2) : reinterpret_cast<const pcid_t*>(&m_Half[1]);
}

pcid_t* CPcidPath::MutableData() {
  return IsPath() ? reinterpret_cast<pcid_t*>(Block() + 2) : reinterpret_cast<pcid_t*>(&m_Half[1]);
}

void CPcidPath::MoveToBlock(std::uint32_t capacity) {
  const std::uint32_t length = Length();
  std::uint32_t* block = PcidAllocateBlock(capacity);
  block[0] = length;
  if (length == 1) block[2] = m_Half[1];
  SetWord(reinterpret_cast<std::uintptr_t>(block));
}

void CPcidPath::Grow(std::uint32_t capacity) { SetWord(reinterpret_cast<std::uintptr_t>(PcidReallocateBlock(Block(), capacity))); }

CPcidPath& CPcidPath::operator+=(pcid_t id) {
  if (!IsPath()) {
    if (Length() == 0) {
      m_Half[1] = id;
      SetPcidLength(1);
      return *this;
    }
    MoveToBlock(8);
  } else if (Block()[0] == Block()[1]) {
    Grow(Block()[1] + 8);
  }
  std::uint32_t* block = Block();
  block[2 + block[0]] = id;
  ++block[0];
  return *this;
}

void CPcidPath::AppendMany(const pcid_t* ids, std::uint32_t n, std::uint32_t capacityWhenEmpty) {
  if (n == 0) return;
  if (n == 1) {
    *this += ids[0];
    return;
  }
  if (!IsPath()) {
    MoveToBlock(Length() == 1 ? n + 5 : capacityWhenEmpty);
  } else if (Block()[0] + n >= Block()[1]) {
    Grow(Block()[0] + n + 4);
  }
  std::uint32_t* block = Block();
  // Callers copy ids that live in this block first: growth may move it.
  std::memcpy(block + 2 + block[0], ids, std::size_t(n) * sizeof(std::uint32_t));
  block[0] += n;
}

CPcidPath& CPcidPath::operator+=(const CPcidPath& other) {
  if (&other == this) {
    const CPcidPath copy(other);
    return *this += copy;
  }
  AppendMany(other.Data(), other.Length(), other.IsPath() ? other.Block()[1] : other.Length() + 4);
  return *this;
}

CPcidPath& CPcidPath::operator+=(CPcidPathView view) {
  if (view.Length() > 1 && IsPath() && view.Data() >= Data() && view.Data() < Data() + Capacity()) {
    const CPcidPath copy(view);
    return *this += copy;
  }
  AppendMany(view.Data(), view.Length(), view.Length() + 4);
  return *this;
}

void CPcidPath::Reserve(unsigned n) {
  if (n < 2) return;
  if (!IsPath())
    MoveToBlock(n);
  else if (Block()[1] < n)
    Grow(n);
}

void CPcidPath::Resize(unsigned n) {
  if (!IsPath() && n < 2) {
    SetPcidLength(n);
    return;
  }
  Reserve(n);
  Block()[0] = n;
}

void CPcidPath::PopBack() {
  if (!Empty()) Resize(Length() - 1);
}

void CPcidPath::Clear() {
  if (IsPath())
    Block()[0] = 0;
  else
    SetPcidLength(0);
}

CPcidPath CPcidPath::Substr(unsigned start, unsigned end) const {
  CPcidPath result;
  if (end > Length()) end = Length();
  if (start >= end) return result;
  if (end - start > 1) result.Reserve(end - start);
  for (unsigned i = start; i < end; ++i) result += Data()[i];
  return result;
}

// --- Section: Text and binary forms

void CPcidPath::FromString(const char* text) {
  if (text == nullptr || *text == '\0') return;
  const std::string copy(text);
  std::size_t begin = 0;
  while (begin < copy.size()) {
    std::size_t end = copy.find('/', begin);
    if (end == std::string::npos) end = copy.size();
    unsigned value = 0;
    if (std::sscanf(copy.c_str() + begin, "%u", &value) != 1 || copy[begin] == '/') value = 0;
    *this += pcid_t(value);
    begin = end + 1;
  }
}

bool CPcidPath::Save(fs::ifile& file) const {
  const std::uint32_t count = Length();
  std::uint8_t bytes[4];
  auto put = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(v >> (8 * i));
    return file.write(bytes, 4) == 4;
  };
  if (!put(count)) return false;
  for (std::uint32_t i = 0; i < count; ++i)
    if (!put(Data()[i])) return false;
  return true;
}

bool CPcidPath::Load(fs::ifile& file) {
  std::uint8_t bytes[4];
  auto get = [&](std::uint32_t& v) {
    if (file.read(bytes, 4) != 4) return false;
    v = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
        std::uint32_t(bytes[3]) << 24;
    return true;
  };
  std::uint32_t count = 0;
  if (!get(count)) {
    SC_LOG_ERROR("CPcidPath: file ends before the path's count; path left empty");
    Clear();
    return false;
  }
  // A hostile count must not reserve memory the file cannot back: grow as ids arrive.
  Clear();
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t id = 0;
    if (!get(id)) {
      SC_LOG_ERROR("CPcidPath: file ends after {} of {} ids; path left empty", i, count);
      Clear();
      return false;
    }
    *this += pcid_t(id);
  }
  return true;
}

// --- Section: Operators

bool operator==(const CPcidPath& a, const CPcidPath& b) { return a.ToView().Equals(b.ToView()); }

bool operator<(const CPcidPath& a, const CPcidPath& b) {
  const std::uint32_t n = a.Length() < b.Length() ? a.Length() : b.Length();
  for (std::uint32_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return static_cast<std::uint32_t>(a[i]) < static_cast<std::uint32_t>(b[i]);
  return a.Length() < b.Length();
}

CPcidPath operator+(CPcidPath&& a, const CPcidPath& b) {
  CPcidPath r(std::move(a));
  r += b;
  return r;
}
CPcidPath operator+(const CPcidPath& a, const CPcidPath& b) {
  CPcidPath r(a);
  r += b;
  return r;
}
CPcidPath operator+(const CPcidPath& a, CPcidPathView b) {
  CPcidPath r(a);
  r += b;
  return r;
}
CPcidPath operator+(const CPcidPath& a, pcid_t b) {
  CPcidPath r(a);
  r += b;
  return r;
}
CPcidPath operator+(CPcidPathView a, CPcidPathView b) {
  CPcidPath r(a);
  r += b;
  return r;
}
CPcidPath operator+(CPcidPathView a, const CPcidPath& b) {
  CPcidPath r(a);
  r += b;
  return r;
}
CPcidPath operator+(pcid_t a, const CPcidPath& b) {
  CPcidPath r(a);
  r += b;
  return r;
}

void CPcidPath::FromUintVector(const UintVector& values) {
  Clear();
  Reserve(values.size());
  for (std::uint32_t v : values) *this += static_cast<pcid_t>(v);
}

CPcidPath::UintVector CPcidPath::ToUintVector() const {
  UintVector out;
  const std::uint32_t n = Length();
  if (n > 2) out.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i) out.push_back(static_cast<std::uint32_t>((*this)[i]));
  return out;
}

}  // namespace cbs
