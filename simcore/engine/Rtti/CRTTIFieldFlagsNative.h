#pragma once
// Flag field over an int-valued member of the holder (a flags enumeration with int storage,
// an int, or a 16-bit member), with optional accessors. A write only changes the bits inside
// the field's mask: the others keep their stored value whatever the caller passes.
#include <cstdint>
#include <cstring>

#include "simcore/engine/Rtti/CRTTIFieldEnum.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"

template <class M>
class CRTTIFieldFlagsNative : public CRTTIFieldFlagsT<int> {
  static_assert(sizeof(M) == 4 || sizeof(M) == 2, "flag members are 32 or 16 bits wide");

 public:
  using Getter = void (*)(const CRTTIObject* holder, int& out);
  using Setter = bool (*)(CRTTIObject* holder, int value);

  // Does not name or register the field (the registering code does).
  CRTTIFieldFlagsNative(int offset, Getter getter, Setter setter)
      : m_Offset(offset), m_Setter(setter), m_Getter(getter) {}
  CRTTIFieldFlagsNative(const CRTTIFieldFlagsNative&) = default;

  // Through the getter when there is one; a 16-bit member widens without sign.
  void Get(const CRTTIObject* obj, int& out) const override {
    const CRTTIObject* holder = rtti::detail::GetFieldHolder(obj, m_Flags);
    if (m_Getter) {
      m_Getter(holder, out);
      return;
    }
    const char* member = reinterpret_cast<const char*>(holder) + m_Offset;
    if constexpr (sizeof(M) == 2) {
      std::uint16_t v;
      std::memcpy(&v, member, sizeof(v));
      out = v;
    } else {
      std::memcpy(&out, member, sizeof(out));
    }
  }
  // Merges `value` into the current value under the mask; the setter (when there is one)
  // sees the merged value and refuses the store by answering false.
  void Set(CRTTIObject* obj, int value) const override {
    int current = 0;
    Get(obj, current);
    const int mask = GetMask();
    const int merged = (value & mask) | (current & ~mask);
    CRTTIObject* holder = rtti::detail::GetFieldHolder(obj, m_Flags);
    if (m_Setter && !m_Setter(holder, merged)) return;
    char* member = reinterpret_cast<char*>(holder) + m_Offset;
    if constexpr (sizeof(M) == 2) {
      const std::uint16_t v = static_cast<std::uint16_t>(merged);
      std::memcpy(member, &v, sizeof(v));
    } else {
      std::memcpy(member, &merged, sizeof(merged));
    }
  }

  int GetMemberOffset() const { return m_Offset; }

 private:
  int m_Offset;
  Setter m_Setter;
  Getter m_Getter;
};

// The same over an enumeration or 16-bit member whose values are ints.
template <class M>
using CRTTIFieldFlagsNative2 = CRTTIFieldFlagsNative<M>;
