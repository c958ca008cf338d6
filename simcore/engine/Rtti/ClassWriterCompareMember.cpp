#include "simcore/engine/Rtti/ClassWriterCompareMember.h"

#include "simcore/engine/Rtti/ClassWriterCompare.h"

void ClassWriterCompareMember(const CRTTI* lhsClass, const cbs::PrefabInterfaceInfo& lhs, const CRTTI* rhsClass,
                              const cbs::PrefabInterfaceInfo& rhs, kvl::string_base<char>& result, const char*) {
  kvl::string_base<char> report;
  if (!(lhs.interface_name == rhs.interface_name))
    kvl::vformat_to(report, "Mismatch in {}\n", fmt::make_format_args("interface_name"));
  rtti::cwc::CompareClassPtr(report, "interface_rtti", lhs.interface_rtti, rhs.interface_rtti);
  if (lhs.first_property_index_in_prefab_rtti != rhs.first_property_index_in_prefab_rtti)
    kvl::vformat_to(report, "Mismatch in {}\n", fmt::make_format_args("first_property_index_in_prefab_rtti"));
  ClassWriterCompareMember(lhsClass, lhs.pipe_ids, rhsClass, rhs.pipe_ids, report, "pipe_ids");
  result.append(report);
}
