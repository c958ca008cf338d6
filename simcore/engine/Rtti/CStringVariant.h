#pragma once
// A value kept as text whose meaning is chosen at run time. Setup binds the text to a type
// by making a proxy: a local field of that type that parses the text; whenever the proxy's
// value changes, the text becomes the proxy's own text form (so "1.5" bound to a float
// reads back as "1.500000"). Text that describes the proxy's current value stays as given.
// The variant owns its proxy; a copy starts without one (rebind it with Setup).
#include "platform/basekit/kvl/string.h"
#include "simcore/engine/Rtti/ERTTIType.h"
#include "simcore/engine/Rtti/Fwd.h"

class CRTTIField;

class CStringVariant {
 public:
  CStringVariant() = default;
  // Copies the text and the metadata pointer; the copy has no proxy.
  CStringVariant(const CStringVariant& other);
  // Copies the text and the metadata pointer, and drops this variant's proxy.
  CStringVariant& operator=(const CStringVariant& other);
  ~CStringVariant();

  // Metadata for the next proxy (borrowed; must live until Setup); null means
  // "e:EDIT;f:EDIT;".
  void SetProxyInitString(const char* info) { m_ProxyInitString = info; }
  // Replaces the proxy by one of `type` and loads the text into it; types without a proxy
  // form (matrices, pooled strings...) leave the variant as plain text.
  void Setup(ERTTIType type);
  // As Setup(field's type); enum fields also lend their enumeration so names resolve. A
  // null field binds a string proxy.
  void Setup(const CRTTIField* field);
  // Stores the text and parses it into the proxy when there is one.
  void SetValue(kvl::string_const<char> text);
  const kvl::string_base<char>& GetValue() const { return m_Value; }
  // The proxy field, or null.
  CRTTIField* GetProxy() const { return m_Proxy; }

 private:
  void ClearProxy();
  void InitProxy();
  void OnProxyValueChanged();
  CRTTIField* CreateProxy(ERTTIType type);
  template <class Field>
  CRTTIField* MakeProxy();

  kvl::string_base<char> m_Value;
  const char* m_ProxyInitString = nullptr;
  CRTTIField* m_Proxy = nullptr;
};
