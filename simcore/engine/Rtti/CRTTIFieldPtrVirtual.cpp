#include "simcore/engine/Rtti/CRTTIFieldPtrVirtual.h"

#include <new>
#include <typeinfo>

#include "platform/basekit/kvl/format.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/Detail/VirtualFieldCompare.h"

namespace rtti::detail {

template <class Base, class Value, class SetArg>
kvl::string_base<char> PtrVirtualField<Base, Value, SetArg>::CompareVirtual(const CRTTI* lhsClass,
                                                                           const CRTTI* rhsClass,
                                                                           const CRTTIField& other,
                                                                           const char* className,
                                                                           bool sameClass) const {
  return CompareVirtualFieldWith<CRTTIFieldDestinations>(*this, *this, lhsClass, rhsClass, other, className, sameClass);
}

template class PtrVirtualField<CRTTIFieldEntityPtr, cbs::CEntityPointer, cbs::CEntityPointer>;
template class PtrVirtualField<CRTTIFieldEntityPtrContainer, CRTTIFieldEntityPtrContainer::List,
                               const CRTTIFieldEntityPtrContainer::List&>;
template class PtrVirtualField<CRTTIFieldObjPtr, rtti::ObjPtr, rtti::ObjPtr>;
template class PtrVirtualField<CRTTIFieldObjPtrContainer, CRTTIFieldObjPtrContainer::List,
                               const CRTTIFieldObjPtrContainer::List&>;

}  // namespace rtti::detail

kvl::string_base<char> CRTTIFieldEntityPtrVirtual::ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                                                      const CRTTIField& other) const {
  return CompareVirtual(lhsClass, rhsClass, other, "CRTTIFieldEntityPtrVirtual",
                        dynamic_cast<const CRTTIFieldEntityPtrVirtual*>(&other) != nullptr);
}

kvl::string_base<char> CRTTIFieldEntityPtrContainerVirtual::ClassWriterCompare(const CRTTI* lhsClass,
                                                                               const CRTTI* rhsClass,
                                                                               const CRTTIField& other) const {
  return CompareVirtual(lhsClass, rhsClass, other, "CRTTIFieldEntityPtrContainerVirtual",
                        dynamic_cast<const CRTTIFieldEntityPtrContainerVirtual*>(&other) != nullptr);
}

kvl::string_base<char> CRTTIFieldObjPtrVirtual::ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                                                   const CRTTIField& other) const {
  return CompareVirtual(lhsClass, rhsClass, other, "CRTTIFieldObjPtrVirtual",
                        dynamic_cast<const CRTTIFieldObjPtrVirtual*>(&other) != nullptr);
}

kvl::string_base<char> CRTTIFieldObjPtrContainerVirtual::ClassWriterCompare(const CRTTI* lhsClass,
                                                                            const CRTTI* rhsClass,
                                                                            const CRTTIField& other) const {
  return CompareVirtual(lhsClass, rhsClass, other, "CRTTIFieldObjPtrContainerVirtual",
                        dynamic_cast<const CRTTIFieldObjPtrContainerVirtual*>(&other) != nullptr);
}

CRTTIField* CRTTIFieldEntityPtr::CreateVirtualField() const {
  return new (std::nothrow) CRTTIFieldEntityPtrVirtual(GetPtrClass());
}

CRTTIField* CRTTIFieldEntityPtrContainer::CreateVirtualField() const {
  return new (std::nothrow) CRTTIFieldEntityPtrContainerVirtual(GetPtrClass());
}

CRTTIField* CRTTIFieldObjPtr::CreateVirtualField() const { return new (std::nothrow) CRTTIFieldObjPtrVirtual(GetPtrClass()); }

CRTTIField* CRTTIFieldObjPtrContainer::CreateVirtualField() const {
  return new (std::nothrow) CRTTIFieldObjPtrContainerVirtual(GetPtrClass());
}
