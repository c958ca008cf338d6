#include <gtest/gtest.h>

#include <string>

#include "simcore/engine/Rtti/ClassWriterCompareMember.h"

namespace {

using VirtualFields = kvl::vector<cbs::Prefab::SVirtualField>;

cbs::Prefab::SVirtualField CwmField(const char* name, const char* init, std::uint32_t id) {
  cbs::Prefab::SVirtualField f;
  f.virtual_name = kvl::pstring(name);
  f.virtual_init = kvl::pstring(init);
  f.destinations.push_back(cbs::Prefab::SVirtualFieldDestination{kvl::pstring("speed"), id});
  return f;
}

std::string CwmRun(const VirtualFields& lhs, const VirtualFields& rhs) {
  kvl::string_base<char> r;
  ClassWriterCompareMember(nullptr, lhs, nullptr, rhs, r, "m_VirtualFields");
  return std::string(r.c_str(), r.length());
}

TEST(ClassWriterMemberTest, VirtualFieldRecords) {
  VirtualFields lhs, rhs;
  lhs.push_back(CwmField("a", "", 1));
  lhs.push_back(CwmField("b", "e:COMBO;", 1));
  lhs.push_back(CwmField("c", "", 1));
  rhs.push_back(CwmField("a", "", 1));
  rhs.push_back(CwmField("b", "", 1));
  EXPECT_EQ(CwmRun(lhs, rhs),
            "Vector size mismatch in m_VirtualFields\nMismatch in virtual_init\n"
            "Mismatch in m_VirtualFields element 1\n");

  rhs.push_back(CwmField("c", "", 2));  // differs only in the target id
  rhs[1] = CwmField("b", "e:COMBO;", 1);
  EXPECT_EQ(CwmRun(lhs, rhs),
            "Mismatch in destinations\nMismatch in destinations element 0\n"
            "Mismatch in m_VirtualFields element 2\n");
  EXPECT_EQ(CwmRun(lhs, lhs), "");
}

struct CwmElement {
  int kind = 0;
  kvl::string_base<char> ClassWriterCompare(const CRTTI*, const CRTTI*, const CwmElement& other) const {
    return kvl::string_base<char>(kind == other.kind ? "" : "Mismatch in kind\n");
  }
};

TEST(ClassWriterMemberTest, PointerElements) {
  CwmElement one{1}, two{2};
  kvl::vector<CwmElement*> lhs, rhs;
  lhs.push_back(nullptr);
  rhs.push_back(&one);
  lhs.push_back(nullptr);
  rhs.push_back(nullptr);
  lhs.push_back(&one);
  rhs.push_back(&two);
  kvl::string_base<char> r;
  ClassWriterCompareMember(nullptr, lhs, nullptr, rhs, r, "m_Components");
  EXPECT_STREQ(r.c_str(),
               "Mismatch in pointers\nMismatch in m_Components element 0\n"
               "Mismatch in kind\nMismatch in m_Components element 2\n");
}

}  // namespace
