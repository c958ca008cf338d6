#pragma once
// Enum field defined outside its class: the value is a T at a byte offset inside one of the
// owner's sub-objects (GetSubObject by index). An owner without that sub-object reads as
// unchanged and ignores writes. Text, document and buffer forms are the enum family's.
#include <cstring>

#include "simcore/engine/Rtti/CRTTIFieldEnum.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

template <class T>
class CExternalRTTIFieldEnumT : public CRTTIFieldEnumT<T> {
 public:
  CExternalRTTIFieldEnumT(int offset, unsigned subObject) : m_Offset(offset), m_SubObject(subObject) {}

  void Get(const CRTTIObject* obj, T& out) const override {
    if (const CRTTIObject* sub = obj ? obj->GetSubObject(m_SubObject) : nullptr)
      std::memcpy(&out, reinterpret_cast<const char*>(sub) + m_Offset, sizeof(T));
  }
  void Set(CRTTIObject* obj, T value) const override {
    if (CRTTIObject* sub = obj ? obj->GetSubObject(m_SubObject) : nullptr)
      std::memcpy(reinterpret_cast<char*>(sub) + m_Offset, &value, sizeof(T));
  }
  // Always consumes the width of T, stored or not.
  int FromBuffer(CRTTIObject* obj, const char* in) const override {
    T value;
    std::memcpy(&value, in, sizeof(T));
    Set(obj, value);
    return static_cast<int>(sizeof(T));
  }

  int GetMemberOffset() const { return m_Offset; }
  unsigned GetSubObjectIndex() const { return m_SubObject; }

 private:
  int m_Offset;
  unsigned m_SubObject;
};
