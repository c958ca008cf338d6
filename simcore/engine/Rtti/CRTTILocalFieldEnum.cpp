#include "simcore/engine/Rtti/CRTTILocalFieldEnum.h"

template class CRTTILocalFieldT<signed char, CRTTIFieldEnumT<signed char>>;
template class CRTTILocalFieldT<short, CRTTIFieldEnumT<short>>;
template class CRTTILocalFieldT<int, CRTTIFieldEnumT<int>>;
template class CRTTILocalFieldT<long long, CRTTIFieldEnumT<long long>>;
