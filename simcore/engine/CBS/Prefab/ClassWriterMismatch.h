#pragma once
// Difference lines of class-writer comparisons for descriptor pointers: whether two class
// or field descriptors that should correspond are both present and carry the same name.
#include <cstring>

#include "platform/basekit/kvl/format.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"

// Appends "Mismatch in rtti pointers <label>" when only one is given, or "Mismatch in class
// names <label>, LHS: <a>, RHS: <b>" when the names differ; nothing when both are null.
inline void AppendRttiMismatch(kvl::string_base<char>& diff, const char* label, const CRTTI* lhs,
                               const CRTTI* rhs) {
  if (lhs == nullptr && rhs == nullptr) return;
  if (lhs == nullptr || rhs == nullptr) {
    kvl::vformat_to(diff, "Mismatch in rtti pointers {}\n", fmt::make_format_args(label));
    return;
  }
  const char* a = lhs->GetClassNameA();
  const char* b = rhs->GetClassNameA();
  if (std::strcmp(a, b) != 0)
    kvl::vformat_to(diff, "Mismatch in class names {}, LHS: {}, RHS: {}\n",
                    fmt::make_format_args(label, a, b));
}

// As AppendRttiMismatch for field descriptors, followed by the comparison of the two fields'
// owning classes under the same label.
inline void AppendFieldMismatch(kvl::string_base<char>& diff, const char* label,
                                const CRTTIField* lhs, const CRTTIField* rhs) {
  if (lhs == nullptr && rhs == nullptr) return;
  if (lhs == nullptr || rhs == nullptr) {
    kvl::vformat_to(diff, "Mismatch in field pointers {}\n", fmt::make_format_args(label));
    return;
  }
  const char* a = lhs->GetName();
  const char* b = rhs->GetName();
  if (std::strcmp(a, b) != 0)
    kvl::vformat_to(diff, "Mismatch in field names {}, LHS: {}, RHS: {}\n",
                    fmt::make_format_args(label, a, b));
  AppendRttiMismatch(diff, label, lhs->GetOwnerClass(), rhs->GetOwnerClass());
}
