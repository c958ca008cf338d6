#pragma once
// Enum field defined outside its class: the value is a T at a byte offset inside one of the
// owner's sub-objects (GetSubObject by index). An owner without that sub-object reads as
// unchanged and ignores writes. Text, document and buffer forms are the enum family's.
#include <cstring>
#include <typeinfo>

#include "platform/basekit/classio/ClassReaderResolve.h"
#include "simcore/engine/Rtti/CExternalRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldEnum.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/ClassWriterCompare.h"

template <class T>
class CExternalRTTIFieldEnumT : public CRTTIFieldEnumT<T> {
 public:
  CExternalRTTIFieldEnumT(int offset, unsigned subObject) : m_Offset(offset), m_SubObject(subObject) {}
  // Rebuilds a stored descriptor: the enum field's members, then V4 sub-object id and V4
  // value offset (the order of every external field). A block that ends first logs an error
  // and leaves both 0.
  explicit CExternalRTTIFieldEnumT(ClassReaderResolve const& image)
      : CRTTIFieldEnumT<T>(image), m_Offset(0), m_SubObject(0) {
    std::uint32_t subObject = 0;
    std::uint32_t offset = 0;
    if (image.ReadU32(subObject) && image.ReadU32(offset)) {
      m_SubObject = subObject;
      m_Offset = static_cast<int>(offset);
    } else {
      rtti::detail::LogShortExternalFieldImage(this->GetName(), image.GetClassId());
    }
  }
  CExternalRTTIFieldEnumT(const CExternalRTTIFieldEnumT&) = default;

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

  // The enum field's report, the type line when the dynamic types differ, then the location
  // unless the other field is no external enum field of this width.
  kvl::string_base<char> ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                            const CRTTIField& other) const override {
    kvl::string_base<char> report = CRTTIFieldEnumT<T>::ClassWriterCompare(lhsClass, rhsClass, other);
    if (typeid(*this) != typeid(other)) {
      const char* lhsType = typeid(*this).name();
      const char* rhsType = typeid(other).name();
      kvl::vformat_to(report, "Mismatch in type! LHS: {}, RHS {}\n", fmt::make_format_args(lhsType, rhsType));
    }
    const auto* same = dynamic_cast<const CExternalRTTIFieldEnumT*>(&other);
    if (!same) {
      kvl::vformat_to(report, "RHS is not an instance of {} class\n", fmt::make_format_args("CExternalRTTIField"));
      return report;
    }
    rtti::cwc::CompareValue(report, "m_SubObject", m_SubObject, same->m_SubObject);
    rtti::cwc::CompareValue(report, "m_Offset", m_Offset, same->m_Offset);
    return report;
  }

  int GetMemberOffset() const { return m_Offset; }
  unsigned GetSubObjectIndex() const { return m_SubObject; }

 private:
  int m_Offset;
  unsigned m_SubObject;
};
