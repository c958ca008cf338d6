#include "simcore/engine/Rtti/CRTTIFieldTypedEngineNativeScript.h"

#define QE_RTTI_INSTANTIATE_SCRIPT_VALUE_FIELD(T)                     \
  template class CRTTIFieldTypedEngineNativeScript<T, CRTTIFieldTyped<T>>; \
  template class CRTTIFieldDummyTypedEngineNativeScript<T, CRTTIFieldTyped<T>>;
QE_RTTI_FOR_EACH_SCRIPT_VALUE_TYPE(QE_RTTI_INSTANTIATE_SCRIPT_VALUE_FIELD)
#undef QE_RTTI_INSTANTIATE_SCRIPT_VALUE_FIELD
#define QE_RTTI_INSTANTIATE_STATIC_SCRIPT_FIELD(T) template class CRTTIFieldStaticTypedEngineNativeScript<T>;
QE_RTTI_FOR_EACH_STATIC_SCRIPT_VALUE_TYPE(QE_RTTI_INSTANTIATE_STATIC_SCRIPT_FIELD)
#undef QE_RTTI_INSTANTIATE_STATIC_SCRIPT_FIELD
