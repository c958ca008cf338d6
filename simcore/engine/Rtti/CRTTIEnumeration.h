#pragma once
// The record of one reflected enumeration or flag set: the basekit description record plus
// the reflection interface. The policy (CRTTIEnum or CRTTIFlags) says how values convert;
// in this least form both only carry the description.
#include "platform/basekit/rtti/EnumType.h"
#include "simcore/engine/Rtti/IRTTIEnumeration.h"

template <class B>
class CRTTIEnum : public B {};
template <class B>
class CRTTIFlags : public B {};

template <class E, class Policy>
class CRTTIEnumeration : public IRTTIEnumerationTyped<E>, public Policy {
 public:
  const char* GetName() const override { return this->m_TypeName.c_str(); }
};
