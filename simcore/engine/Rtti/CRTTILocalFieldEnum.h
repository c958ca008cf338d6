#pragma once
// A local field over an enumeration of width T: the value is stored in the field, names
// resolve against the enumeration the field is bound to (SetEnumName).
#include "simcore/engine/Rtti/CRTTIFieldEnum.h"
#include "simcore/engine/Rtti/CRTTILocalField.h"

template <class T>
class CRTTILocalFieldEnum : public CRTTILocalFieldT<T, CRTTIFieldEnumT<T>> {
 public:
  CRTTILocalFieldEnum(const char* name, const char* metadata, unsigned char kind)
      : CRTTILocalFieldT<T, CRTTIFieldEnumT<T>>(name, metadata, kind) {}
};

extern template class CRTTILocalFieldT<signed char, CRTTIFieldEnumT<signed char>>;
extern template class CRTTILocalFieldT<short, CRTTIFieldEnumT<short>>;
extern template class CRTTILocalFieldT<int, CRTTIFieldEnumT<int>>;
extern template class CRTTILocalFieldT<long long, CRTTIFieldEnumT<long long>>;
