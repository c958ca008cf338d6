#pragma once
// Report lines of class-writer comparisons: each ClassWriterCompare appends one line per
// differing member, in member order, so an empty report means equal. These helpers give the
// shared line texts and the element-wise comparison of vectors and class pointers; class
// pointers compare by class name, never by address.
#include <cstdint>
#include <cstring>

#include "platform/basekit/kvl/format.h"
#include "platform/basekit/kvl/string.h"
#include "simcore/engine/Rtti/CRTTI.h"

namespace rtti::cwc {

using Report = kvl::string_base<char>;

// "Mismatch in <member>".
inline void AppendMismatch(Report& report, const char* member) {
  kvl::vformat_to(report, "Mismatch in {}\n", fmt::make_format_args(member));
}

// Appends the member line when the two values differ.
template <class V>
void CompareValue(Report& report, const char* member, const V& lhs, const V& rhs) {
  if (!(lhs == rhs)) AppendMismatch(report, member);
}

// Both null: equal; one null: the rtti-pointer line; both set: the class-name line when the
// names differ (strcmp).
inline void CompareClassPtr(Report& report, const char* member, const CRTTI* lhs, const CRTTI* rhs) {
  if (!lhs && !rhs) return;
  if (!lhs || !rhs) {
    kvl::vformat_to(report, "Mismatch in rtti pointers {}\n", fmt::make_format_args(member));
    return;
  }
  const char* a = lhs->GetClassNameA();
  const char* b = rhs->GetClassNameA();
  if (std::strcmp(a, b) != 0)
    kvl::vformat_to(report, "Mismatch in class names {}, LHS: {}, RHS: {}\n", fmt::make_format_args(member, a, b));
}

// Size line when the lengths differ, then every common index through `element(report, l, r)`;
// an element that appended anything is followed by "Mismatch in <member> element <i>".
template <class Vec, class ElementFn>
void CompareVector(Report& report, const char* member, const Vec& lhs, const Vec& rhs, ElementFn element) {
  if (lhs.size() != rhs.size()) kvl::vformat_to(report, "Vector size mismatch in {}\n", fmt::make_format_args(member));
  const unsigned common = lhs.size() < rhs.size() ? lhs.size() : rhs.size();
  for (unsigned i = 0; i < common; ++i) {
    const std::uint32_t before = report.length();
    element(report, lhs[i], rhs[i]);
    if (report.length() != before)
      kvl::vformat_to(report, "Mismatch in {} element {}\n", fmt::make_format_args(member, i));
  }
}

// One owned object pair: both null equal, one null "Mismatch in pointers", else its report.
template <class P>
void CompareOwned(Report& report, const CRTTI* lhsClass, const CRTTI* rhsClass, const P* lhs, const P* rhs,
                  const char* nullMember = "pointers") {
  if (!lhs && !rhs) return;
  if (!lhs || !rhs) {
    AppendMismatch(report, nullMember);
    return;
  }
  report.append(lhs->ClassWriterCompare(lhsClass, rhsClass, *rhs));
}

// Vector of owned object pointers (fields, pipes, preset values).
template <class Vec>
void CompareOwnedVector(Report& report, const char* member, const CRTTI* lhsClass, const CRTTI* rhsClass,
                        const Vec& lhs, const Vec& rhs) {
  CompareVector(report, member, lhs, rhs, [&](Report& r, const auto& a, const auto& b) {
    CompareOwned(r, lhsClass, rhsClass, a, b);
  });
}

// Vector of class pointers, each compared by name under the vector's member name.
template <class Vec>
void CompareClassVector(Report& report, const char* member, const Vec& lhs, const Vec& rhs) {
  CompareVector(report, member, lhs, rhs,
                [member](Report& r, const CRTTI* a, const CRTTI* b) { CompareClassPtr(r, member, a, b); });
}

// Vector of {field, hash} records (m_MyAndBaseFields): the field as an owned object (one
// null: "Mismatch in m_Field"), then "Mismatch in m_Hash" when the hashes differ.
template <class Vec>
void CompareFieldHashVector(Report& report, const char* member, const CRTTI* lhsClass, const CRTTI* rhsClass,
                            const Vec& lhs, const Vec& rhs) {
  CompareVector(report, member, lhs, rhs, [&](Report& r, const auto& a, const auto& b) {
    CompareOwned(r, lhsClass, rhsClass, a.m_Field, b.m_Field, "m_Field");
    if (a.m_Hash != b.m_Hash) AppendMismatch(r, "m_Hash");
  });
}

// Vector of plain 16-byte values compared by bytes; "Mismatch in <member>" per element.
template <class Vec>
void CompareBytesVector(Report& report, const char* member, const Vec& lhs, const Vec& rhs) {
  CompareVector(report, member, lhs, rhs, [member](Report& r, const auto& a, const auto& b) {
    if (std::memcmp(&a, &b, sizeof(a)) != 0) AppendMismatch(r, member);
  });
}

}  // namespace rtti::cwc
