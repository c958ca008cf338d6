// Class-writer comparison of class and field descriptors: one report line per differing
// member, in member order, so a round trip through the class writer can be checked.
#include "simcore/engine/Rtti/ClassWriterCompare.h"

#include <typeinfo>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"

kvl::string_base<char> CRTTI::ClassWriterCompare(const CRTTI* lhs, const CRTTI* rhs, const CRTTI& other) const {
  using namespace rtti::cwc;
  Report report;
  // Both bits change while the game runs (presets loaded, dispatchers resolved), not by writing.
  const std::uint32_t ignored = CLASS_FLAG_PRESETS_LOADED | CLASS_FLAG_GUI_DISPATCHER_RESOLVED;
  CompareValue(report, "m_NewRttiType", m_NewRttiType, other.m_NewRttiType);
  CompareValue(report, "m_ClassName", m_ClassName, other.m_ClassName);
  CompareValue(report, "m_ClassID", m_ClassID, other.m_ClassID);
  CompareValue(report, "m_ClassFlags", m_ClassFlags & ~ignored, other.m_ClassFlags & ~ignored);
  CompareValue(report, "m_MemCategory", m_MemCategory, other.m_MemCategory);
  CompareOwnedVector(report, "m_Fields", lhs, rhs, m_Fields, other.m_Fields);
  CompareOwnedVector(report, "m_ReplicatedFields", lhs, rhs, m_ReplicatedFields, other.m_ReplicatedFields);
  CompareOwnedVector(report, "m_Pipes", lhs, rhs, m_Pipes, other.m_Pipes);
  CompareValue(report, "m_PrefabTemplate", m_PrefabTemplate, other.m_PrefabTemplate);
  if (std::strcmp(m_PrefabName.c_str(), other.m_PrefabName.c_str()) != 0) AppendMismatch(report, "m_PrefabName");
  report.append(m_MessagePipeSet.ClassWriterCompare(lhs, rhs, other.m_MessagePipeSet));
  report.append(m_PropertySet.ClassWriterCompare(lhs, rhs, other.m_PropertySet));
  CompareFieldHashVector(report, "m_MyAndBaseFields", lhs, rhs, m_MyAndBaseFields, other.m_MyAndBaseFields);
  CompareOwnedVector(report, "m_MyAndBasePStorageFields", lhs, rhs, m_MyAndBasePStorageFields,
                     other.m_MyAndBasePStorageFields);
  CompareOwnedVector(report, "m_MyAndBaseSaveGameFields", lhs, rhs, m_MyAndBaseSaveGameFields,
                     other.m_MyAndBaseSaveGameFields);
  CompareClassVector(report, "m_Interfaces", m_Interfaces, other.m_Interfaces);
  CompareClassVector(report, "m_ImplementingThis", m_ImplementingThis, other.m_ImplementingThis);
  CompareValue(report, "m_RTTIInitFunction", m_RTTIInitFunction, other.m_RTTIInitFunction);
  CompareValue(report, "m_GetDefaultObjectFn", m_GetDefaultObjectFn, other.m_GetDefaultObjectFn);
  CompareClassPtr(report, "m_pNativeClass", m_pNativeClass, other.m_pNativeClass);
  CompareClassPtr(report, "m_ProxyComponentClass", m_ProxyComponentClass, other.m_ProxyComponentClass);
  CompareClassPtr(report, "m_pBaseClass", m_pBaseClass, other.m_pBaseClass);
  CompareClassPtr(report, "m_ChildClass", m_ChildClass, other.m_ChildClass);
  CompareClassPtr(report, "m_NextClass", m_NextClass, other.m_NextClass);
  return report;
}

kvl::string_base<char> CRTTIField::ClassWriterCompare(const CRTTI*, const CRTTI*, const CRTTIField& other) const {
  using namespace rtti::cwc;
  Report report;
  if (typeid(*this) != typeid(other)) {
    const char* lhsType = typeid(*this).name();
    const char* rhsType = typeid(other).name();
    kvl::vformat_to(report, "Mismatch in type! LHS: {}, RHS {}\n", fmt::make_format_args(lhsType, rhsType));
  }
  CompareValue(report, "m_Name", m_Name, other.m_Name);
  CompareValue(report, "m_InitFlags", m_InitFlags, other.m_InitFlags);
  CompareValue(report, "m_Precision", m_Precision, other.m_Precision);
  CompareValue(report, "m_Type", m_Type, other.m_Type);
  CompareValue(report, "m_Flags", m_Flags, other.m_Flags);
  CompareValue(report, "m_EditFlags", m_EditFlags & ~rtti::editflags::kCompareIgnored,
               other.m_EditFlags & ~rtti::editflags::kCompareIgnored);
  CompareValue(report, "m_InitString", m_InitString, other.m_InitString);
  CompareClassPtr(report, "m_OwnerClass", m_OwnerClass, other.m_OwnerClass);
  if ((m_Defaults == nullptr) != (other.m_Defaults == nullptr)) {
    AppendMismatch(report, "m_Defaults");
  } else if (m_Defaults) {
    // Default values are per-class data; only the classes they serve are compared.
    CompareVector(report, "m_Defaults", *m_Defaults, *other.m_Defaults,
                  [](Report& r, const SDefaultEntry* a, const SDefaultEntry* b) {
                    CompareClassPtr(r, "rtti", DefaultEntryClass(a), DefaultEntryClass(b));
                  });
  }
  CompareValue(report, "m_PreviousName", m_PreviousName, other.m_PreviousName);
  CompareValue(report, "m_Subtype", m_Subtype, other.m_Subtype);
  return report;
}
