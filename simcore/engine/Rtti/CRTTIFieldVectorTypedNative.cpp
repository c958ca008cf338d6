#include "simcore/engine/Rtti/CRTTIFieldVectorTypedNative.h"

#include "simcore/engine/Rtti/CRTTIFieldString.h"

#define QE_RTTI_INSTANTIATE_NATIVE_VECTOR_FIELD(T) \
  template class CRTTIFieldVectorTypedNative<rtti::VectorFieldValue<T>, CRTTIFieldVectorTyped<T>>;
QE_RTTI_FOR_EACH_NATIVE_VECTOR_ELEMENT(QE_RTTI_INSTANTIATE_NATIVE_VECTOR_FIELD)
#undef QE_RTTI_INSTANTIATE_NATIVE_VECTOR_FIELD

// String elements: the vectors' own text-carrying buffer form. No engine code constructs
// these two; they are kept for outside users.
template class CRTTIFieldVectorTypedNative<rtti::StringVector, CRTTIFieldStringVector>;
template class CRTTIFieldVectorTypedNative<rtti::PStringVector, CRTTIFieldPStringVector>;
