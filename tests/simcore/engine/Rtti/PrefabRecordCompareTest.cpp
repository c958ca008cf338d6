#include <gtest/gtest.h>

#include <string>

#include "simcore/engine/CBS/Prefab/PrefabElement.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/ClassWriterCompareMember.h"

namespace {

std::string PrcText(const kvl::string_base<char>& r) { return std::string(r.c_str(), r.length()); }

cbs::PrefabInterfaceInfo PrcInterface(const char* name, const CRTTI* cls, std::uint32_t first) {
  cbs::PrefabInterfaceInfo info;
  info.interface_name = kvl::pstring(name);
  info.interface_rtti = cls;
  info.first_property_index_in_prefab_rtti = first;
  info.pipe_ids.push_back(cbs::msg::MessagePipeId{4, 1});
  return info;
}

TEST(PrefabRecordCompareTest, InterfaceRecordsInMemberOrder) {
  CRTTI a("PrcIfaceA", nullptr, EMem::TYPE{});
  CRTTI b("PrcIfaceB", nullptr, EMem::TYPE{});
  struct Case {
    const char* name;
    cbs::PrefabInterfaceInfo rhs;
    const char* want;
  };
  cbs::PrefabInterfaceInfo pipes = PrcInterface("IFoo", &a, 3);
  pipes.pipe_ids[0].m_IsPipeIn = 0;
  pipes.pipe_ids.push_back(cbs::msg::MessagePipeId{5, 0});
  cbs::PrefabInterfaceInfo noClass = PrcInterface("IFoo", nullptr, 3);
  const Case cases[] = {
      {"equal", PrcInterface("IFoo", &a, 3), ""},
      {"all_members",
       PrcInterface("IBar", &b, 4),
       "Mismatch in interface_name\nMismatch in class names interface_rtti, LHS: PrcIfaceA, RHS: PrcIfaceB\n"
       "Mismatch in first_property_index_in_prefab_rtti\n"},
      {"one_class_null", noClass, "Mismatch in rtti pointers interface_rtti\n"},
      {"pipes", pipes,
       "Vector size mismatch in pipe_ids\nMismatch in m_IsPipeIn\nMismatch in pipe_ids element 0\n"},
  };
  const cbs::PrefabInterfaceInfo lhs = PrcInterface("IFoo", &a, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvl::string_base<char> r;
    ClassWriterCompareMember(nullptr, lhs, nullptr, c.rhs, r, "ignored");
    EXPECT_EQ(PrcText(r), c.want);
  }
}

TEST(PrefabRecordCompareTest, InterfaceVectorAddsTheElementLine) {
  CRTTI a("PrcIfaceC", nullptr, EMem::TYPE{});
  kvl::vector<cbs::PrefabInterfaceInfo> lhs, rhs;
  lhs.push_back(PrcInterface("IFoo", &a, 0));
  lhs.push_back(PrcInterface("IBar", &a, 2));
  rhs.push_back(PrcInterface("IFoo", &a, 0));
  rhs.push_back(PrcInterface("IBar", &a, 7));
  kvl::string_base<char> r;
  ClassWriterCompareMember(nullptr, lhs, nullptr, rhs, r, "m_PrefabInterfaces");
  EXPECT_EQ(PrcText(r),
            "Mismatch in first_property_index_in_prefab_rtti\nMismatch in m_PrefabInterfaces element 1\n");
}

class PrcElement final : public cbs::PrefabElement {
 public:
  explicit PrcElement(std::uint32_t id) : m_Id(static_cast<cbs::pcid_t>(id)) {}
  cbs::pcid_t GetPcId() const override { return m_Id; }
  kvl::string_base<char> ClassWriterCompare(const CRTTI*, const CRTTI*, const cbs::PrefabElement& rhs) const override {
    return kvl::string_base<char>(rhs.GetPcId() == m_Id ? "" : "Mismatch in m_PcId\n");
  }

 private:
  cbs::pcid_t m_Id;
};

TEST(PrefabRecordCompareTest, ComponentPointersNullThenOwnCheck) {
  PrcElement one(1), two(2);
  kvl::vector<cbs::PrefabElement*> lhs, rhs;
  lhs.push_back(nullptr);
  lhs.push_back(nullptr);
  lhs.push_back(&one);
  rhs.push_back(&one);
  rhs.push_back(nullptr);
  rhs.push_back(&two);
  kvl::string_base<char> r;
  ClassWriterCompareMember(nullptr, lhs, nullptr, rhs, r, "m_Components");
  EXPECT_EQ(PrcText(r),
            "Mismatch in pointers\nMismatch in m_Components element 0\n"
            "Mismatch in m_PcId\nMismatch in m_Components element 2\n");
}

}  // namespace
