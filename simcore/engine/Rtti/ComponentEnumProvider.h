#pragma once
// Declares the record provider of an enumeration without pulling in the record class, so an
// owning subsystem can declare its enumeration and its provider in one lean header. The
// records themselves are built in the reflection layer (ComponentEnumRecords.cpp).
namespace rtti {
class EnumType;
}
template <class B>
class CRTTIEnum;
template <class B>
class CRTTIFlags;
template <class E, class Policy>
class CRTTIEnumeration;
template <class E>
struct EnumTypeInfoProvider;

// The plain record type every component enumeration uses (flag-named ones included: their
// property builders read one entry name, never a combination).
template <class E>
using CRTTIEnumRecord = CRTTIEnumeration<E, CRTTIEnum<rtti::EnumType>>;

// Use at global scope after E is declared. GetRTTI returns the one record, built on first use;
// never null.
#define QE_DECLARE_ENUM_RECORD(E)         \
  template <>                             \
  struct EnumTypeInfoProvider<E> {        \
    static CRTTIEnumRecord<E>* GetRTTI(); \
  }
