#include <gtest/gtest.h>

#include <vector>

#include "simcore/engine/CBS/Core/CPcidPath.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"

namespace {

using cbs::CPcidPath;
using cbs::PrefabEntityComponent;
using cbs::pcid_t;

// A descriptor derived from the entity component places no entity of its own.
class PfDerivedElement final : public PrefabEntityComponent {};

PrefabEntityComponent* PfSet(PrefabEntityComponent& e, unsigned id, CPcidPath preserved = CPcidPath()) {
  e.m_PcId = pcid_t{id};
  e.m_PreservedPath = preserved;
  return &e;
}

// own5 (id 5, no preserved path), first57 and second57 (both preserve 5/7), deep (5/7/9),
// derived (preserves 5/7/9/11 but is not exactly the entity component), other (id 3).
class PrefabFindEntityComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Prefab.AddPrefabComponent(PfSet(m_Derived, 50, CPcidPath(5u, 7u, 9u, 11u)));
    m_Prefab.AddPrefabComponent(PfSet(m_Own5, 5));
    m_Prefab.AddPrefabComponent(PfSet(m_First57, 70, CPcidPath(5u, 7u)));
    m_Prefab.AddPrefabComponent(PfSet(m_Second57, 71, CPcidPath(5u, 7u)));
    m_Prefab.AddPrefabComponent(PfSet(m_Deep, 90, CPcidPath(5u, 7u, 9u)));
    m_Prefab.AddPrefabComponent(PfSet(m_Other, 3));
  }

  cbs::Prefab m_Prefab{"pf_find", nullptr, EMem::TYPE{}};
  PfDerivedElement m_Derived;
  PrefabEntityComponent m_Own5, m_First57, m_Second57, m_Deep, m_Other;
};

TEST_F(PrefabFindEntityComponentTest, LongestPreservedPrefixWins) {
  struct Case {
    const char* name;
    std::vector<unsigned> rest;
    const PrefabEntityComponent* want;
  };
  const Case kCases[] = {
      {"own_id_when_nothing_preserved", {5}, &m_Own5},
      {"own_id_prefix_of_longer_rest", {5, 8, 1}, &m_Own5},
      {"first_of_equally_long", {5, 7}, &m_First57},
      {"longest_prefix", {5, 7, 9, 1}, &m_Deep},
      {"derived_class_skipped", {5, 7, 9, 11}, &m_Deep},
      {"other_first_id", {3, 5}, &m_Other},
      {"no_prefix", {7, 5}, nullptr},
      {"empty_view", {}, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const CPcidPath rest(c.rest.data(), static_cast<unsigned>(c.rest.size()));
    EXPECT_EQ(m_Prefab.FindPrefabEntityComponent(rest.ToView()), c.want);
  }
}

TEST(PrefabFindEntityComponent, EmptyPrefabFindsNothing) {
  const cbs::Prefab prefab{"pf_empty", nullptr, EMem::TYPE{}};
  const CPcidPath rest(1u, 2u);
  EXPECT_EQ(prefab.FindPrefabEntityComponent(rest.ToView()), nullptr);
}

}  // namespace
