#include <gtest/gtest.h>

#include <map>
#include <string>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Rtti/EmbeddedObjectFunc.h"

namespace {

// An entity element that holds values for the listed field names.
class RppElement final : public cbs::PrefabEntityComponent {
 public:
  RppElement(std::uint32_t pcid, cbs::Prefab* prefab) {
    m_PcId = static_cast<cbs::pcid_t>(pcid);
    m_EntityPrefab = prefab;
  }
  bool GetFieldValue(kvl::string_const<char> name, kvl::string_base<char>& out) const override {
    const auto it = values.find(name.c_str());
    if (it == values.end()) return false;
    out = kvl::string_base<char>(it->second.c_str());
    return true;
  }
  std::map<std::string, std::string> values;
};

cbs::Prefab::SVirtualField RppForward(const char* name, const char* destination, std::uint32_t pcid) {
  cbs::Prefab::SVirtualField v;
  v.virtual_name = kvl::pstring(name);
  v.destinations.push_back(cbs::Prefab::SVirtualFieldDestination{kvl::pstring(destination), pcid});
  return v;
}

std::string RppPrefix(const cbs::CEntity* entity, const char* field) {
  const kvl::string_base<char> p = EmbeddedObjectFunc::CreateRelativePathPrefix(entity, field);
  return std::string(p.c_str(), p.length());
}

class RelativePathPrefixTest : public ::testing::Test {
 protected:
  // outer element 7 instantiates `m_Outer`, which forwards "Speed" to its element 12 as
  // "InnerSpeed"; element 12 instantiates `m_Inner`, which holds nothing further.
  RelativePathPrefixTest() {
    m_Outer.GetVirtualFields().push_back(RppForward("Speed", "InnerSpeed", 12));
    m_Outer.AddPrefabComponent(&m_Nested);
    m_Entity.SetPrefabComponent(&m_Own);
  }
  cbs::Prefab m_Inner{"RppInner", nullptr, EMem::TYPE{}};
  cbs::Prefab m_Outer{"RppOuter", nullptr, EMem::TYPE{}};
  RppElement m_Own{7, &m_Outer};
  RppElement m_Nested{12, &m_Inner};
  cbs::CEntity m_Entity;
};

TEST_F(RelativePathPrefixTest, OneLevelOfForwardingNamesTheOwnElement) {
  EXPECT_EQ(RppPrefix(&m_Entity, "Speed"), "/~7/~12");
  m_Nested.values["InnerSpeed"] = "3";  // the nested element sets it: the walk stops there
  EXPECT_EQ(RppPrefix(&m_Entity, "Speed"), "/~7");
}

TEST_F(RelativePathPrefixTest, OwnValueOrNothingToFollowGivesLittleOrNothing) {
  m_Own.values["Speed"] = "1";
  EXPECT_EQ(RppPrefix(&m_Entity, "Speed"), "");
  EXPECT_EQ(RppPrefix(&m_Entity, "NotForwarded"), "/~7");
  EXPECT_EQ(RppPrefix(nullptr, "Speed"), "");
  EXPECT_EQ(RppPrefix(&m_Entity, nullptr), "");
  cbs::CEntity bare;
  EXPECT_EQ(RppPrefix(&bare, "Speed"), "");
}

TEST_F(RelativePathPrefixTest, ForwardingRingEnds) {
  // Element 12 forwards back into a prefab that forwards to itself.
  m_Nested.m_EntityPrefab = &m_Outer;
  m_Outer.GetVirtualFields().push_back(RppForward("InnerSpeed", "InnerSpeed", 12));
  const std::string prefix = RppPrefix(&m_Entity, "Speed");
  EXPECT_EQ(prefix.rfind("/~7/~12/~12", 0), 0u);
  EXPECT_LE(prefix.size(), 256u * 6u);
}

}  // namespace
