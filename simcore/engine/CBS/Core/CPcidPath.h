#pragma once
// cbs::CPcidPath: a path of prefab component ids naming an element anywhere in a spawned
// world (root type, root id, then one id per nested prefab). Almost every path has zero or
// one element, so the path is one word: with low bits 01 (empty) or 11 (one element in the
// upper half) it holds the path in place; with low bits 00 it is the address of a block
// {count, capacity, ids...}. A path that went to a block stays in it until moved over.
#include <cstdint>
#include <cstring>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/CBS/Core/EntityPointer.h"

namespace fs {
class ifile;
}

namespace cbs {

class Prefab;

enum pcid_t : std::uint32_t {};

// A non-owning run of ids; invalid once the path it views changes.
class CPcidPathView {
 public:
  CPcidPathView() = default;
  CPcidPathView(const pcid_t* data, std::uint32_t count) : m_Data(data), m_Count(count) {}

  const pcid_t* Data() const { return m_Data; }
  std::uint32_t Length() const { return m_Count; }
  bool Empty() const { return m_Count == 0; }
  pcid_t operator[](std::uint32_t i) const { return m_Data[i]; }

  bool Equals(CPcidPathView other) const;
  // An empty view matches at both ends.
  bool StartsWith(CPcidPathView prefix) const;
  bool EndsWith(CPcidPathView suffix) const;
  // Appends the ids in decimal separated by "/"; nothing for an empty view.
  void AppendString(kvl::string_base<char>& out) const;
  // The AppendString text in a string with 240 bytes of room; empty for an empty view.
  kvl::temp_string_base<char, 240> ToString() const;

 private:
  const pcid_t* m_Data = nullptr;
  std::uint32_t m_Count = 0;
};

class CPcidPath {
 public:
  CPcidPath() = default;
  CPcidPath(pcid_t id) : m_Half{3u, id} {}
  CPcidPath(unsigned a, unsigned b);
  CPcidPath(unsigned a, unsigned b, unsigned c);
  CPcidPath(unsigned a, unsigned b, unsigned c, unsigned d);
  CPcidPath(const unsigned* data, unsigned count);
  explicit CPcidPath(CPcidPathView view) { *this += view; }
  CPcidPath(const CPcidPath& other);
  CPcidPath(CPcidPath&& other) noexcept {
    SetWord(other.Word());
    other.SetWord(kEmptyWord);
  }
  CPcidPath& operator=(const CPcidPath& other);
  CPcidPath& operator=(CPcidPath&& other) noexcept;
  ~CPcidPath();

  std::uint32_t Length() const;
  bool Empty() const { return Length() == 0; }
  // No bounds check on a block; the in-place form holds one id and answers it for any i.
  pcid_t operator[](std::uint32_t i) const { return IsPath() ? Data()[i] : static_cast<pcid_t>(m_Half[1]); }
  pcid_t& operator[](std::uint32_t i) { return IsPath() ? MutableData()[i] : *MutableData(); }
  CPcidPathView ToView() const { return CPcidPathView(Data(), Length()); }
  bool StartsWith(const CPcidPath& p) const { return ToView().StartsWith(p.ToView()); }
  bool EndsWith(const CPcidPath& p) const { return ToView().EndsWith(p.ToView()); }
  // The block's capacity; 0 in the in-place form.
  std::uint32_t Capacity() const { return IsPath() ? Block()[1] : 0; }
  bool IsPath() const { return (m_Half[0] & 3u) == 0; }

  CPcidPath& operator+=(pcid_t id);
  CPcidPath& operator+=(const CPcidPath& other);
  CPcidPath& operator+=(CPcidPathView view);
  // Room for n ids (n below 2 needs none).
  void Reserve(unsigned n);
  // New ids beyond the old length are left for the caller to write.
  void Resize(unsigned n);
  void PopBack();
  void Clear();
  // Ids from start up to end - 1 (end clamped to the length); empty when start >= end.
  CPcidPath Substr(unsigned start, unsigned end) const;

  void AppendString(kvl::string_base<char>& out) const { ToView().AppendString(out); }
  // "4/17/300"; empty for an empty path.
  kvl::temp_string_base<char, 240> ToString() const { return ToView().ToString(); }
  // Appends the ids of "a/b/c"; a piece that is not a number reads as 0. Null or empty
  // text changes nothing.
  void FromString(const char* text);
  // Little-endian u32 count then the ids; false when the file took or gave fewer bytes (a
  // short read leaves the path empty).
  bool Save(fs::ifile& file) const;
  bool Load(fs::ifile& file);
  // The reflected form of a path (a prefab element's "m_PreservedPath"): the ids as u32s.
  using UintVector = kvl::vector<std::uint32_t, kvl::vector_allocators::heap_allocator<std::uint32_t>, 2>;
  // Replaces the path by the values in order.
  void FromUintVector(const UintVector& values);
  // The ids in order; ToPcidVector is the same operation.
  UintVector ToUintVector() const;
  UintVector ToPcidVector() const { return ToUintVector(); }

  // The guid of the entity spawned at this path, the same on every run and peer; all bits
  // set (no guid) for a path of fewer than two ids. Paths the storage's root prefabs cannot
  // place give the bare FNV-1a offset basis.
  std::uint64_t ToGuid() const;
  // An entity pointer to ToGuid's guid, dynamic when the path starts at the dynamic root (4);
  // the empty pointer {no guid, not dynamic} for fewer than two ids.
  CEntityPointer ToPointer() const;

 private:
  // The walk behind ToGuid for paths of two ids or more.
  std::uint64_t ToHash() const;
  // The root element's entity prefab (may be null) and the root guid of path[0] and path[1];
  // false when the storage is off, has no root prefab for path[0], or path[1] names no
  // entity element of it.
  bool GetRootInfo(const Prefab*& prefab, std::uint64_t& root) const;
  static constexpr std::uint64_t kEmptyWord = 1;
  std::uint64_t Word() const {
    std::uint64_t w;
    std::memcpy(&w, m_Half, sizeof(w));
    return w;
  }
  void SetWord(std::uint64_t w) { std::memcpy(m_Half, &w, sizeof(w)); }
  std::uint32_t* Block() const { return reinterpret_cast<std::uint32_t*>(static_cast<std::uintptr_t>(Word())); }
  const pcid_t* Data() const;
  pcid_t* MutableData();
  // The length kept in the in-place form's low word (2 x length + 1).
  std::uint32_t GetPcidLength() const { return m_Half[0] >> 1; }
  void SetPcidLength(std::uint32_t n) { m_Half[0] = 2u * n + 1u; }
  // Puts the path into a block of exactly `capacity` ids, keeping its ids.
  void MoveToBlock(std::uint32_t capacity);
  void Grow(std::uint32_t capacity);
  void AppendMany(const pcid_t* ids, std::uint32_t n, std::uint32_t capacityWhenEmpty);

  // Low half first: the in-place id sits in m_Half[1], so a view can point at it.
  alignas(8) std::uint32_t m_Half[2] = {1u, 0u};
};

bool operator==(const CPcidPath& a, const CPcidPath& b);
bool operator<(const CPcidPath& a, const CPcidPath& b);
CPcidPath operator+(CPcidPath&& a, const CPcidPath& b);
CPcidPath operator+(const CPcidPath& a, const CPcidPath& b);
CPcidPath operator+(const CPcidPath& a, CPcidPathView b);
CPcidPath operator+(const CPcidPath& a, pcid_t b);
CPcidPath operator+(CPcidPathView a, CPcidPathView b);
CPcidPath operator+(CPcidPathView a, const CPcidPath& b);
CPcidPath operator+(pcid_t a, const CPcidPath& b);

}  // namespace cbs
