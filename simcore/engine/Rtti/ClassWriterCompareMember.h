#pragma once
// Member comparisons of the class-writer check for the lists a prefab class holds (its
// interfaces, components and virtual fields): every difference appends one line to `result`.
// Vectors report a size line, then walk the common indices; an element pair that added
// anything is followed by "Mismatch in <label> element <i>".
#include <cstdint>

#include "platform/basekit/kvl/format.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/CBS/Prefab/PrefabInterfaceInfo.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"

class CRTTI;

// A record with its own comparison (ClassWriterCompare(lhsClass, rhsClass, other)): its text
// is appended; the label is not used.
template <class R>
void ClassWriterCompareMember(const CRTTI* lhsClass, const R& lhs, const CRTTI* rhsClass, const R& rhs,
                              kvl::string_base<char>& result, const char*) {
  result.append(lhs.ClassWriterCompare(lhsClass, rhsClass, rhs));
}

// Name, then init text, then the destinations (an entry pair differs when the name or the id
// does). The label is not used.
inline void ClassWriterCompareMember(const CRTTI* lhsClass, const cbs::Prefab::SVirtualField& lhs,
                                     const CRTTI* rhsClass, const cbs::Prefab::SVirtualField& rhs,
                                     kvl::string_base<char>& result, const char* label);

// Interface name, interface class (by name), first property index, then the pipe ids, into a
// text of its own that is appended. The label is not used.
void ClassWriterCompareMember(const CRTTI* lhsClass, const cbs::PrefabInterfaceInfo& lhs, const CRTTI* rhsClass,
                              const cbs::PrefabInterfaceInfo& rhs, kvl::string_base<char>& result, const char* label);

namespace rtti::detail {

// Pointer elements: both null equal, one null "Mismatch in pointers", else the LHS element's
// own comparison.
template <class P>
void CompareMemberElement(const CRTTI* lhsClass, P* lhs, const CRTTI* rhsClass, P* rhs,
                          kvl::string_base<char>& result, const char*) {
  if (!lhs && !rhs) return;
  if (!lhs || !rhs) {
    kvl::vformat_to(result, "Mismatch in {}\n", fmt::make_format_args("pointers"));
    return;
  }
  result.append(lhs->ClassWriterCompare(lhsClass, rhsClass, *rhs));
}

inline void CompareMemberElement(const CRTTI*, const cbs::Prefab::SVirtualFieldDestination& lhs, const CRTTI*,
                                 const cbs::Prefab::SVirtualFieldDestination& rhs, kvl::string_base<char>& result,
                                 const char* label) {
  if (!(lhs.name == rhs.name) || lhs.id != rhs.id) kvl::vformat_to(result, "Mismatch in {}\n", fmt::make_format_args(label));
}

// Records build their own text, which is then appended.
template <class R>
void CompareMemberElement(const CRTTI* lhsClass, const R& lhs, const CRTTI* rhsClass, const R& rhs,
                          kvl::string_base<char>& result, const char* label) {
  kvl::string_base<char> record;
  ClassWriterCompareMember(lhsClass, lhs, rhsClass, rhs, record, label);
  result.append(record);
}

}  // namespace rtti::detail

template <class M, class A, unsigned N>
void ClassWriterCompareMember(const CRTTI* lhsClass, const kvl::vector<M, A, N>& lhs, const CRTTI* rhsClass,
                              const kvl::vector<M, A, N>& rhs, kvl::string_base<char>& result, const char* label) {
  if (lhs.size() != rhs.size()) kvl::vformat_to(result, "Vector size mismatch in {}\n", fmt::make_format_args(label));
  const unsigned common = lhs.size() < rhs.size() ? lhs.size() : rhs.size();
  for (unsigned i = 0; i < common; ++i) {
    const std::uint32_t before = result.length();
    rtti::detail::CompareMemberElement(lhsClass, lhs[i], rhsClass, rhs[i], result, label);
    if (result.length() != before) {
      const std::int32_t index = static_cast<std::int32_t>(i);
      kvl::vformat_to(result, "Mismatch in {} element {}\n", fmt::make_format_args(label, index));
    }
  }
}

inline void ClassWriterCompareMember(const CRTTI* lhsClass, const cbs::Prefab::SVirtualField& lhs,
                                     const CRTTI* rhsClass, const cbs::Prefab::SVirtualField& rhs,
                                     kvl::string_base<char>& result, const char*) {
  if (!(lhs.virtual_name == rhs.virtual_name)) kvl::vformat_to(result, "Mismatch in {}\n", fmt::make_format_args("virtual_name"));
  if (!(lhs.virtual_init == rhs.virtual_init)) kvl::vformat_to(result, "Mismatch in {}\n", fmt::make_format_args("virtual_init"));
  ClassWriterCompareMember(lhsClass, lhs.destinations, rhsClass, rhs.destinations, result, "destinations");
}
