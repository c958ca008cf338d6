#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "simcore/engine/CBS/Core/CPcidPath.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/CBS/Prefab/SpawnContext.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/Rtti/Presets/CRttiClassPresets.h"
#include "simcore/engine/Rtti/Presets/CRttiPresetMgr.h"

namespace {

using cbs::Prefab;
using cbs::PrefabEntityComponent;

// Three nested prefabs: outer (entry 0) places middle as element 20; middle places inner as
// element 30. Middle exposes inner's "m_Color" as "Tint"; outer exposes middle's "Tint" as
// "Paint".
class VirtualFieldWalk : public ::testing::Test {
 protected:
  VirtualFieldWalk()
      : m_InnerPrefab("ec_inner", nullptr, EMem::MEM_UNKNOWN),
        m_MiddlePrefab("ec_middle", nullptr, EMem::MEM_UNKNOWN),
        m_OuterPrefab("ec_outer", nullptr, EMem::MEM_UNKNOWN) {
    m_Outer.m_PcId = cbs::pcid_t{10};
    m_Outer.m_EntityPrefab = &m_OuterPrefab;
    m_Middle.m_PcId = cbs::pcid_t{20};
    m_Middle.m_EntityPrefab = &m_MiddlePrefab;
    m_Inner.m_PcId = cbs::pcid_t{30};
    m_Inner.m_EntityPrefab = &m_InnerPrefab;
    Bind(m_MiddlePrefab, "Tint", "m_Color", 30);
    Bind(m_OuterPrefab, "Paint", "Tint", 20);
  }
  static void Bind(Prefab& prefab, const char* name, const char* target, std::uint32_t id) {
    Prefab::SVirtualField field;
    field.virtual_name = kvl::pstring(name);
    field.destinations.push_back(Prefab::SVirtualFieldDestination{kvl::pstring(target), id});
    prefab.GetVirtualFields().push_back(field);
  }
  SpawnContext::EFieldModification Run(std::vector<const PrefabEntityComponent*> chain, kvl::string_base<char>& out) {
    return SpawnContext::CalculateVirtualFieldValue(kvl::pstring("m_Color"), cbs::CPcidPath(cbs::pcid_t{30}), chain, out, false);
  }

  Prefab m_InnerPrefab, m_MiddlePrefab, m_OuterPrefab;
  PrefabEntityComponent m_Outer, m_Middle, m_Inner;
};

TEST_F(VirtualFieldWalk, OutermostBindingWithAValueWins) {
  // The walk never consults entry 0, so a four-entry chain is needed to reach "Paint".
  PrefabEntityComponent root;
  root.m_PcId = cbs::pcid_t{1};
  struct Case {
    const char* name;
    const char* inner;
    const char* middle;
    const char* outer;
    SpawnContext::EFieldModification want;
    const char* value;
  };
  const Case kCases[] = {
      {"nothing", nullptr, nullptr, nullptr, SpawnContext::NONE, "keep"},
      {"inner_only", "red", nullptr, nullptr, SpawnContext::ELEMENT_VALUE, "red"},
      {"middle_beats_inner", "red", "green", nullptr, SpawnContext::ELEMENT_VALUE, "green"},
      {"outer_beats_both", "red", "green", "blue", SpawnContext::ELEMENT_VALUE, "blue"},
      {"outer_alone", nullptr, nullptr, "blue", SpawnContext::ELEMENT_VALUE, "blue"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PrefabEntityComponent inner = m_Inner, middle = m_Middle, outer = m_Outer;
    if (c.inner) inner.SetFieldValue("m_Color", c.inner);
    if (c.middle) middle.SetFieldValue("Tint", c.middle);
    if (c.outer) outer.SetFieldValue("Paint", c.outer);
    kvl::string_base<char> out("keep");
    EXPECT_EQ(SpawnContext::CalculateVirtualFieldValue(kvl::pstring("m_Color"), cbs::CPcidPath(cbs::pcid_t{30}),
                                                       std::vector<const PrefabEntityComponent*>{&root, &outer, &middle, &inner},
                                                       out, false),
              c.want);
    EXPECT_STREQ(out.c_str(), c.value);
  }
}

TEST_F(VirtualFieldWalk, EntryZeroIsNeverConsultedAndBreaksStopTheWalk) {
  m_Outer.SetFieldValue("Paint", "blue");
  m_Middle.SetFieldValue("Tint", "green");
  kvl::string_base<char> out;
  // Outer is entry 0 here: only middle's binding counts.
  EXPECT_EQ(Run({&m_Outer, &m_Middle, &m_Inner}, out), SpawnContext::ELEMENT_VALUE);
  EXPECT_STREQ(out.c_str(), "green");

  // A null entry ends the walk where it stands.
  out = kvl::string_base<char>();
  EXPECT_EQ(Run({&m_Outer, nullptr, &m_Inner}, out), SpawnContext::NONE);
  EXPECT_EQ(Run({}, out), SpawnContext::NONE);
  EXPECT_EQ(Run({&m_Outer, &m_Middle, nullptr}, out), SpawnContext::NONE);

  // A path naming another element does not match middle's binding.
  EXPECT_EQ(SpawnContext::CalculateVirtualFieldValue(kvl::pstring("m_Color"), cbs::CPcidPath(cbs::pcid_t{31}),
                                                     std::vector<const PrefabEntityComponent*>{&m_Outer, &m_Middle, &m_Inner},
                                                     out, false),
            SpawnContext::NONE);
}

TEST(SpawnContextPresets, NoClassPresetsGiveTheNoneId) {
  Prefab prefab("ec_presets", nullptr, EMem::MEM_UNKNOWN);
  EXPECT_TRUE(SpawnContext::ConvertToPresetsId(prefab, nullptr).IsNone());
  EXPECT_TRUE(SpawnContext::ConvertToPresetsId(prefab, "Color;Red;").IsNone());
}

TEST(SpawnContextPresets, PresetsTextBecomesTheClassPresetsIdAndEntitiesAnswerIt) {
  Prefab prefab("sc_presets_prefab", cbs::CEntity::GetSTTI(), EMem::MEM_UNKNOWN);
  CRttiClassPresets presets;
  auto group = std::make_unique<CRttiPresetGroup>();
  group->SetName("Look");
  group->CreatePreset("plain", 0);
  group->CreatePreset("shiny", 0);
  presets.AddGroup(std::move(group));
  presets.SetClass(&prefab);
  presets.Preprocess();

  // No presets known for the class yet, and a null text: 0.
  EXPECT_EQ(SpawnContext::ConvertToPresetsId(prefab, "Look;shiny").m_Id, 0);
  ASSERT_TRUE(GetRttiPresetMgr()->AddClassPresets(&presets));
  EXPECT_EQ(SpawnContext::ConvertToPresetsId(prefab, nullptr).m_Id, 0);
  EXPECT_EQ(SpawnContext::ConvertToPresetsId(prefab, "Look;shiny").m_Id, 4);  // index 1: 1*2*2

  cbs::CEntity entity;
  PrefabEntityComponent element;
  element.m_Presets = "Look;shiny";
  entity.SetPrefab(&prefab);
  entity.SetPresetId(PresetId(99));
  EXPECT_EQ(entity.GetPresetId().m_Id, 99) << "without a prefab entity component the stored id";
  entity.SetPrefabComponent(&element);
  EXPECT_EQ(entity.GetPresetId().m_Id, 4);
  entity.SetPrefabComponent(nullptr);
  entity.SetPrefab(nullptr);
  GetRttiPresetMgr()->RemoveClassPresets(&presets);
}

}  // namespace
