#pragma once
// A minimal int field over a member of a reflected test class, enough to exercise class
// descriptors, field tables and the registry without the typed field families.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace rc_test {

template <class C>
class IntMemberField : public CRTTIField {
 public:
  explicit IntMemberField(int C::*member, ERTTIType type = RTTI_TYPE_INT) : m_Member(member) { m_Type = type; }

  kvl::string_base<char> ToString(const CRTTIObject* obj) override {
    char text[32];
    std::snprintf(text, sizeof(text), "%d", Value(obj));
    return kvl::string_base<char>(text);
  }
  void FromString(CRTTIObject* obj, const char* text) const override { Ref(obj) = std::atoi(text ? text : ""); }
  bool CompareStringA(const CRTTIObject* obj, const char* text) const override {
    return Value(obj) == std::atoi(text ? text : "");
  }
  void Load(CRTTIObject*, ITextDeserializer&, IPtrResolver&, bool) const override {}
  void Load(CRTTIObject*, fs::ifile&, IPtrResolver&, bool) const override {}
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override {
    if (capacity < 4) return 0;
    const int v = Value(obj);
    std::memcpy(out, &v, 4);
    return 4;
  }
  int FromBuffer(CRTTIObject* obj, const char* in) const override {
    std::memcpy(&Ref(obj), in, 4);
    return 4;
  }
  int GetBufferDataSize(const CRTTIObject*) const override { return 4; }
  bool GetDataRange(unsigned* offset, unsigned* size) const override {
    static C probe;
    *offset = static_cast<unsigned>(reinterpret_cast<const char*>(&(probe.*m_Member)) -
                                    reinterpret_cast<const char*>(&probe));
    *size = 4;
    return true;
  }
  bool GetValueInternal(const CRTTIObject& obj, void* out) const override {
    const int v = Value(&obj);
    std::memcpy(out, &v, 4);
    return true;
  }
  CRTTIField* CreateVirtualField() const override { return new IntMemberField(m_Member, m_Type); }
  bool AddVirtualFieldDestination(const CRTTIField* destination, unsigned, kvl::string_base<char>*) override {
    return IsVirtual() && destination != nullptr;
  }

  void SetTypeForTest(ERTTIType type) { m_Type = type; }
  void SetFlagsForTest(std::uint32_t flags) { m_Flags = flags; }
  using CRTTIField::SetPrecision;

 private:
  int Value(const CRTTIObject* obj) const { return static_cast<const C*>(obj)->*m_Member; }
  int& Ref(CRTTIObject* obj) const { return static_cast<C*>(obj)->*m_Member; }

  int C::*m_Member;
};

// A field with no value behaviour, for metadata and table tests.
class BareField : public CRTTIField {
 public:
  explicit BareField(ERTTIType type = RTTI_TYPE_INT) { m_Type = type; }
  kvl::string_base<char> ToString(const CRTTIObject*) override { return kvl::string_base<char>(); }
  void FromString(CRTTIObject*, const char*) const override {}
  bool CompareStringA(const CRTTIObject*, const char*) const override { return false; }
  void Load(CRTTIObject*, ITextDeserializer&, IPtrResolver&, bool) const override {}
  void Load(CRTTIObject*, fs::ifile&, IPtrResolver&, bool) const override {}
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
  std::uint64_t EditFlags() const { return m_EditFlags; }
  std::uint8_t Precision() const { return m_Precision; }
};

}  // namespace rc_test

namespace rc_test {

// A string field over a kvl string member; its buffer form is NUL-terminated text.
template <class C>
class StringMemberField : public CRTTIField {
 public:
  explicit StringMemberField(kvl::string_base<char> C::*member) : m_Member(member) { m_Type = RTTI_TYPE_STRING; }
  kvl::string_base<char> ToString(const CRTTIObject* obj) override { return Ref(obj); }
  void FromString(CRTTIObject* obj, const char* text) const override {
    Ref(obj) = kvl::string_base<char>(text ? text : "");
  }
  bool CompareStringA(const CRTTIObject* obj, const char* text) const override {
    return std::strcmp(Ref(obj).c_str(), text ? text : "") == 0;
  }
  void Load(CRTTIObject*, ITextDeserializer&, IPtrResolver&, bool) const override {}
  void Load(CRTTIObject*, fs::ifile&, IPtrResolver&, bool) const override {}
  ESizeType GetSizeType() const override { return SIZE_INDIVIDUAL; }
  int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const override {
    const int n = static_cast<int>(Ref(obj).length()) + 1;
    if (capacity < n) return 0;
    std::memcpy(out, Ref(obj).c_str(), static_cast<std::size_t>(n));
    return n;
  }
  int FromBuffer(CRTTIObject* obj, const char* in) const override {
    Ref(obj) = kvl::string_base<char>(in);
    return static_cast<int>(std::strlen(in)) + 1;
  }
  int GetBufferDataSize(const CRTTIObject* obj) const override {
    return obj ? static_cast<int>(Ref(obj).length()) + 1 : 0;
  }
  bool GetValueInternal(const CRTTIObject& obj, void* out) const override {
    *static_cast<kvl::string_base<char>*>(out) = Ref(&obj);
    return true;
  }

 private:
  kvl::string_base<char>& Ref(const CRTTIObject* obj) const {
    return const_cast<C*>(static_cast<const C*>(obj))->*m_Member;
  }
  kvl::string_base<char> C::*m_Member;
};

}  // namespace rc_test
