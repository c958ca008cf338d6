#include "simcore/engine/Rtti/CRTTIFieldEmbeddedObjectVirtual.h"

#include <typeinfo>

#include "platform/basekit/kvl/format.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/Detail/VirtualFieldCompare.h"

namespace rtti::detail {

template <class Base, class Value>
bool EmbeddedVirtualField<Base, Value>::CheckEmbeddedDestination(const CRTTIField* destination, unsigned subObject,
                                                                 kvl::string_base<char>* errors,
                                                                 bool lineEnd) const {
  const bool sameClass = dynamic_cast<const Base*>(destination) != nullptr;
  if (!CheckVirtualFieldDestination(*this, destination, sameClass, *this, subObject, errors)) return false;
  const CRTTI* expected = this->GetPtrClass();
  const CRTTI* found = destination->GetPtrClass();
  if (expected == found) return true;
  if (errors) {
    const char* expectedName = expected ? expected->GetClassNameA() : "";
    const char* foundName = found ? found->GetClassNameA() : "";
    kvl::vformat_to(*errors, lineEnd ? "Virtual field pointer rtti class mismatch! '{}' expected, '{}' found\n"
                                     : "Virtual field pointer rtti class mismatch! '{}' expected, '{}' found",
                    fmt::make_format_args(expectedName, foundName));
  }
  return false;
}

template <class Base, class Value>
kvl::string_base<char> EmbeddedVirtualField<Base, Value>::CompareVirtual(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                                                        const CRTTIField& other, const char* className,
                                                                        bool sameClass) const {
  return CompareVirtualFieldWith<CRTTIFieldDestinationsWithRTTI>(*this, *this, lhsClass, rhsClass, other, className, sameClass);
}

template class EmbeddedVirtualField<CRTTIFieldEmbeddedObject, CEmbeddedObject*>;
template class EmbeddedVirtualField<CRTTIFieldEmbeddedObjectContainer, CRTTIFieldEmbeddedObjectContainer::List>;

}  // namespace rtti::detail

bool CRTTIFieldEmbeddedObjectVirtual::AddVirtualFieldDestination(const CRTTIField* destination, unsigned subObject,
                                                                 kvl::string_base<char>* errors) {
  if (!CheckEmbeddedDestination(destination, subObject, errors, true)) return false;
  AddDestination(destination, subObject);
  return true;
}

kvl::string_base<char> CRTTIFieldEmbeddedObjectVirtual::ClassWriterCompare(
    const CRTTI* lhsClass, const CRTTI* rhsClass, const CRTTIField& other) const {
  const bool sameClass = dynamic_cast<const CRTTIFieldEmbeddedObjectVirtual*>(&other) != nullptr;
  return CompareVirtual(lhsClass, rhsClass, other, "CRTTIFieldEmbeddedObjectVirtual", sameClass);
}

bool CRTTIFieldEmbeddedObjectContainerVirtual::CheckVirtualFieldCompatibility(const CRTTIField* destination,
                                                                              unsigned subObject,
                                                                              kvl::string_base<char>* errors) const {
  return CheckEmbeddedDestination(destination, subObject, errors, false);
}

bool CRTTIFieldEmbeddedObjectContainerVirtual::AddVirtualFieldDestination(const CRTTIField* destination,
                                                                          unsigned subObject,
                                                                          kvl::string_base<char>* errors) {
  if (!CheckVirtualFieldCompatibility(destination, subObject, errors)) return false;
  AddDestination(destination, subObject);
  return true;
}

kvl::string_base<char> CRTTIFieldEmbeddedObjectContainerVirtual::ClassWriterCompare(
    const CRTTI* lhsClass, const CRTTI* rhsClass, const CRTTIField& other) const {
  const bool sameClass = dynamic_cast<const CRTTIFieldEmbeddedObjectContainerVirtual*>(&other) != nullptr;
  return CompareVirtual(lhsClass, rhsClass, other, "CRTTIFieldEmbeddedObjectContainerVirtual", sameClass);
}
