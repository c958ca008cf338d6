#pragma once
// Weak reference to an entity: its 64-bit identifier (all bits set when empty) and a flag
// byte marking a dynamic entity. Two pointers are equal when their identifiers are. The
// entity system resolves identifiers; until it is part of the build no identifier
// resolves, so read_ptr and rw_ptr answer null.
#include <cstdint>

namespace cbs {

class CEntity;

class CEntityPointer {
 public:
  static constexpr std::uint64_t kEmptyId = ~std::uint64_t(0);

  CEntityPointer() = default;
  explicit CEntityPointer(std::uint64_t id, std::uint8_t flags = 0) : m_Id(id), m_Flags(flags) {}

  std::uint64_t GetId() const { return m_Id; }
  std::uint8_t GetFlags() const { return m_Flags; }
  bool IsEmpty() const { return m_Id == kEmptyId; }
  // The entity named; null when it does not exist.
  CEntity* read_ptr() const { return nullptr; }
  CEntity* rw_ptr() const { return nullptr; }

  bool operator==(const CEntityPointer& other) const { return m_Id == other.m_Id; }
  bool operator!=(const CEntityPointer& other) const { return m_Id != other.m_Id; }

 private:
  std::uint64_t m_Id = kEmptyId;
  std::uint8_t m_Flags = 0;
};

}  // namespace cbs
