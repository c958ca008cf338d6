#pragma once
// Weak reference to an entity by guid (all bits set when empty) plus a flag byte marking a
// dynamic entity. It never stores an address or handle: every resolution looks the guid up
// in the entity manager's table, so a pointer answers null once its entity is destroyed and
// finds an entity spawned again under the same guid without being touched. Two pointers are
// equal when their guids are; the flag takes no part.
#include <compare>
#include <cstddef>
#include <cstdint>

#include "platform/basekit/kvl/string.h"

namespace cbs {

class CEntity;
template <class T>
class CPointer;

class CEntityPointer {
 public:
  static constexpr std::uint64_t kEmptyId = ~std::uint64_t(0);

  CEntityPointer() = default;
  CEntityPointer(std::nullptr_t) {}
  explicit CEntityPointer(std::uint64_t id, std::uint8_t flags = 0) : m_Id(id), m_Flags(flags) {}
  // The entity's guid and its HAS_DYNAMIC_GUID flag; empty for null.
  CEntityPointer(const CEntity* entity);
  CEntityPointer& operator=(const CEntity* entity);
  // As from the live entity of the handle; empty for a null or dead handle.
  CEntityPointer(CPointer<CEntity> entity);
  CEntityPointer& operator=(CPointer<CEntity> entity);

  std::uint64_t GetId() const { return m_Id; }
  std::uint8_t GetFlags() const { return m_Flags; }
  bool IsEmpty() const { return m_Id == kEmptyId; }
  bool is_empty() const { return IsEmpty(); }
  bool is_dynamic() const { return m_Flags != 0; }

  // The entity registered last under the guid; null when none lives (always for empty).
  CEntity* read_ptr() const;
  CEntity* rw_ptr() const { return read_ptr(); }
  // The handle of the entity read_ptr finds; the null handle when none.
  CPointer<CEntity> to_cptr() const;
  // The entity read_ptr finds; null when none lives (the caller checks before use).
  CEntity* operator->() const { return read_ptr(); }
  // Dereferencing asserts when no entity is found.
  CEntity& operator*() const;
  // Whether a live entity answers the guid; false for empty or dead.
  explicit operator bool() const { return read_ptr() != nullptr; }
  // Equal to nullptr exactly when no live entity answers the guid.
  bool operator==(std::nullptr_t) const { return read_ptr() == nullptr; }
  bool operator!=(std::nullptr_t) const { return read_ptr() != nullptr; }

  // The guid's text form ("0x" and 16 hex digits); the empty pointer has one too.
  kvl::string_base<char> to_string() const;
  // Takes the guid from its text and `dynamic` as the flag; text that is not a guid (null,
  // empty, not hexadecimal) leaves the pointer empty.
  void from_string(const char* text, bool dynamic);

  bool operator==(const CEntityPointer& other) const { return m_Id == other.m_Id; }
  bool operator!=(const CEntityPointer& other) const { return m_Id != other.m_Id; }
  std::strong_ordering operator<=>(const CEntityPointer& other) const { return m_Id <=> other.m_Id; }
  // A live entity is equal when its guid matches; null is equal when nothing resolves.
  bool operator==(const CEntity* entity) const;
  bool operator!=(const CEntity* entity) const { return !(*this == entity); }
  // A handle to a live entity is equal when its guid matches; a null or dead one is equal
  // when nothing resolves.
  bool operator==(CPointer<CEntity> entity) const;
  bool operator!=(CPointer<CEntity> entity) const;

 private:
  std::uint64_t m_Id = kEmptyId;
  std::uint8_t m_Flags = 0;
};

inline bool operator==(const CEntity* entity, const CEntityPointer& pointer) { return pointer == entity; }
inline bool operator!=(const CEntity* entity, const CEntityPointer& pointer) { return pointer != entity; }
bool operator==(CPointer<CEntity> entity, const CEntityPointer& pointer);
bool operator!=(CPointer<CEntity> entity, const CEntityPointer& pointer);

}  // namespace cbs
