#include "simcore/engine/Rtti/CStringVariant.h"

#include <new>

#include "simcore/engine/Rtti/CRTTILocalField.h"
#include "simcore/engine/Rtti/CRTTILocalFieldEnum.h"

namespace {

constexpr const char kStrVarDefaultInfo[] = "e:EDIT;f:EDIT;";
constexpr const char kStrVarProxyName[] = "m_ProxyField";

// Doubles show ten decimals unless the metadata names a precision.
class StrVarDoubleProxy : public CRTTILocalFieldT<double, CRTTIFieldTyped<double>> {
 public:
  StrVarDoubleProxy(const char* name, const char* info, unsigned char kind) : CRTTILocalFieldT(name, info, kind) {
    if (!(m_EditFlags & rtti::editflags::kPrecision)) SetPrecision(10);
  }
};

template <class T>
void StrVarCopyEnumName(CRTTIField* proxy, const CRTTIField* source) {
  auto* to = dynamic_cast<CEnumInfoT<T>*>(proxy);
  const auto* from = dynamic_cast<const CEnumInfoT<T>*>(source);
  if (to && from) to->SetEnumName(from->GetEnumName());
}

}  // namespace

CStringVariant::CStringVariant(const CStringVariant& other)
    : m_Value(other.m_Value), m_ProxyInitString(other.m_ProxyInitString) {}

CStringVariant& CStringVariant::operator=(const CStringVariant& other) {
  if (this == &other) return *this;
  ClearProxy();
  m_Value = other.m_Value;
  m_ProxyInitString = other.m_ProxyInitString;
  return *this;
}

CStringVariant::~CStringVariant() { ClearProxy(); }

template <class Field>
CRTTIField* CStringVariant::MakeProxy() {
  Field* field = new (std::nothrow) Field(kStrVarProxyName, m_ProxyInitString ? m_ProxyInitString : kStrVarDefaultInfo, 0);
  if (!field) return nullptr;
  field->GetChangeEvent().AddHandler(
      MemberDelegate<NativePtr, CStringVariant, void>(this, &CStringVariant::OnProxyValueChanged));
  return field;
}

CRTTIField* CStringVariant::CreateProxy(ERTTIType type) {
  switch (type) {
    case RTTI_TYPE_CHAR: return MakeProxy<CRTTILocalFieldT<char, CRTTIFieldTyped<char>>>();
    case RTTI_TYPE_UCHAR: return MakeProxy<CRTTILocalFieldT<unsigned char, CRTTIFieldTyped<unsigned char>>>();
    case RTTI_TYPE_SHORT: return MakeProxy<CRTTILocalFieldT<short, CRTTIFieldTyped<short>>>();
    case RTTI_TYPE_USHORT: return MakeProxy<CRTTILocalFieldT<unsigned short, CRTTIFieldTyped<unsigned short>>>();
    case RTTI_TYPE_INT: return MakeProxy<CRTTILocalFieldT<int, CRTTIFieldTyped<int>>>();
    case RTTI_TYPE_UINT: return MakeProxy<CRTTILocalFieldT<unsigned int, CRTTIFieldTyped<unsigned int>>>();
    case RTTI_TYPE_INT64: return MakeProxy<CRTTILocalFieldT<long long, CRTTIFieldTyped<long long>>>();
    case RTTI_TYPE_UINT64:
      return MakeProxy<CRTTILocalFieldT<unsigned long long, CRTTIFieldTyped<unsigned long long>>>();
    case RTTI_TYPE_FLOAT: return MakeProxy<CRTTILocalFieldT<float, CRTTIFieldTyped<float>>>();
    case RTTI_TYPE_DOUBLE: return MakeProxy<StrVarDoubleProxy>();
    case RTTI_TYPE_BOOL: return MakeProxy<CRTTILocalFieldT<bool, CRTTIFieldTyped<bool>>>();
    case RTTI_TYPE_STRING: return MakeProxy<CRTTILocalFieldString>();
    case RTTI_TYPE_VEC2: return MakeProxy<CRTTILocalFieldT<vec2, CRTTIFieldTyped<vec2>>>();
    case RTTI_TYPE_VEC3: return MakeProxy<CRTTILocalFieldT<vec3, CRTTIFieldTyped<vec3>>>();
    case RTTI_TYPE_VEC4: return MakeProxy<CRTTILocalFieldT<vec4, CRTTIFieldTyped<vec4>>>();
    case RTTI_TYPE_QUAT: return MakeProxy<CRTTILocalFieldT<quat, CRTTIFieldTyped<quat>>>();
    case RTTI_TYPE_AABB: return MakeProxy<CRTTILocalFieldT<aabb, CRTTIFieldTyped<aabb>>>();
    case RTTI_TYPE_ENUM: return MakeProxy<CRTTILocalFieldEnum<int>>();
    case RTTI_TYPE_ENUM8: return MakeProxy<CRTTILocalFieldEnum<signed char>>();
    case RTTI_TYPE_ENUM16: return MakeProxy<CRTTILocalFieldEnum<short>>();
    case RTTI_TYPE_ENUM64: return MakeProxy<CRTTILocalFieldEnum<long long>>();
    default: return nullptr;
  }
}

void CStringVariant::ClearProxy() {
  delete m_Proxy;
  m_Proxy = nullptr;
}

void CStringVariant::InitProxy() {
  if (!m_Proxy) return;
  // Parsing may rewrite m_Value from the proxy's notification; parse a copy.
  const kvl::string_base<char> text = m_Value;
  m_Proxy->FromString(nullptr, text.c_str());
}

void CStringVariant::OnProxyValueChanged() { m_Value = m_Proxy->ToString(nullptr); }

void CStringVariant::Setup(ERTTIType type) {
  ClearProxy();
  m_Proxy = CreateProxy(type);
  InitProxy();
}

void CStringVariant::Setup(const CRTTIField* field) {
  if (!field) {
    Setup(RTTI_TYPE_STRING);
    return;
  }
  const ERTTIType type = field->GetType();
  Setup(type);
  if (!m_Proxy) return;
  switch (type) {
    case RTTI_TYPE_ENUM: StrVarCopyEnumName<int>(m_Proxy, field); break;
    case RTTI_TYPE_ENUM8: StrVarCopyEnumName<signed char>(m_Proxy, field); break;
    case RTTI_TYPE_ENUM16: StrVarCopyEnumName<short>(m_Proxy, field); break;
    case RTTI_TYPE_ENUM64: StrVarCopyEnumName<long long>(m_Proxy, field); break;
    default: return;
  }
  InitProxy();
}

void CStringVariant::SetValue(kvl::string_const<char> text) {
  m_Value = kvl::string_base<char>(text);
  InitProxy();
}
