#include <gtest/gtest.h>

#include <memory>

#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Rtti/Presets/CRttiClassPresets.h"
#include "simcore/engine/Rtti/Presets/CRttiPresetMgr.h"

namespace {

// Groups (byte-wise order) "Color": blue, red (+ neon in variant 1 when asked), default blue
// when asked, alias crimson -> red; "Size": big, small, no default.
class PresetIds : public ::testing::Test {
 protected:
  void Build(bool colorDefault, bool neonVariant) {
    auto color = std::make_unique<CRttiPresetGroup>();
    color->SetName("Color");
    color->CreatePreset("red", 0);
    CRttiPreset* blue = color->CreatePreset("blue", 0);
    if (neonVariant) color->CreatePreset("Neon", 1);
    color->SetAlias("crimson", "red");
    if (colorDefault) color->SetDefaultPreset(blue);
    auto size = std::make_unique<CRttiPresetGroup>();
    size->SetName("Size");
    size->CreatePreset("small", 0);
    size->CreatePreset("Big", 0);
    m_Presets.AddGroup(std::move(color));
    m_Presets.AddGroup(std::move(size));
    m_Presets.SetClass(&m_Class);
    m_Presets.Preprocess();
    ASSERT_TRUE(GetRttiPresetMgr()->AddClassPresets(&m_Presets));
  }
  void TearDown() override {
    GetRttiPresetMgr()->RemoveClassPresets(&m_Presets);
    GetRttiPresetMgr()->GetVariantSuffixes().clear();
  }

  cbs::Prefab m_Class{"pi_prefab", nullptr, EMem::MEM_UNKNOWN};
  CRttiClassPresets m_Presets;
};

// One variant (V = 1): Color digits radix 2 then 3, Size digits radix 2 then 3 (M = 6 at Size).
TEST_F(PresetIds, TokensEncodeGroupByGroup) {
  Build(false, false);
  struct Case {
    const char* name;
    const char* tokens;
    long long want;
  };
  constexpr Case kCases[] = {
      {"null", nullptr, 0},
      {"empty", "", 0},
      {"one_group", "color;red", 4},                         // red is Color's 2nd: 1*2*2
      {"both_groups_any_case", "Size;SMALL;Color;Blue", 26},  // 1*2*1 + 6*2*2
      {"first_token_of_a_group_wins", "Color;red;color;blue", 4},
      {"alias", "Color;crimson", 4},
      {"unknown_preset_is_none", "Color;green", 0},
      {"unknown_group_ignored", "Shape;round;Size;big", 12},  // 6*2*1
      {"group_without_preset_ends_text", "Size;big;Color", 12},
      {"empty_half_skipped", ";red;Size;big", 12},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m_Presets.ConvertToId(c.tokens).m_Id, c.want);
  }
  EXPECT_EQ(m_Presets.GetDefaultPresetID().m_Id, 0) << "no group has a default preset";
}

TEST_F(PresetIds, GroupsWithoutTokensTakeTheirDefault) {
  Build(true, false);
  EXPECT_EQ(m_Presets.GetDefaultPresetID().m_Id, 2);   // blue, Size none
  EXPECT_EQ(m_Presets.ConvertToId("Size;big").m_Id, 14);  // blue + big: 2 + 12
  EXPECT_EQ(m_Presets.ConvertToId("Color").m_Id, 2) << "a text without pairs still asks for the defaults";
}

TEST_F(PresetIds, VariantDigitsUseTheVariantCount) {
  GetRttiPresetMgr()->GetVariantSuffixes().push_back("_night");
  Build(false, true);
  // V = 2, radix 3: Neon is variant 1, index 0 of its list of one.
  EXPECT_EQ(m_Presets.ConvertToId("Color;neon").m_Id, 1 * 1 + 1 * 3 * 1);
  // Red in variant 0 keeps index 1: 1*3*2; the multiplier after Color is 3*3 (two base presets).
  EXPECT_EQ(m_Presets.ConvertToId("Color;red;Size;small").m_Id, 6 + 9 * 3 * 2);
}

TEST_F(PresetIds, GroupsRefuseASecondPresetOfTheSameName) {
  CRttiPresetGroup group;
  ASSERT_NE(group.CreatePreset("Red", 0), nullptr);
  EXPECT_EQ(group.CreatePreset("RED", 1), nullptr);
  EXPECT_EQ(group.CreatePreset("", 0), nullptr);
  EXPECT_EQ(group.GetVariantPresetsCount(0), 1u);
  EXPECT_EQ(group.GetVariantPresetsCount(1), 0u);
  EXPECT_EQ(group.FindPreset("red"), group.FindPreset("Red"));
}

TEST_F(PresetIds, ManagerFindsRegisteredPresetsOnly) {
  Build(false, false);
  CRttiPresetMgr* mgr = GetRttiPresetMgr();
  EXPECT_EQ(mgr->GetClassPresets(&m_Class, true), &m_Presets);
  EXPECT_EQ(mgr->GetClassPresets(nullptr, true), nullptr);
  cbs::Prefab other{"pi_other", nullptr, EMem::MEM_UNKNOWN};
  EXPECT_EQ(mgr->GetClassPresets(&other, true), nullptr);
  EXPECT_FALSE(mgr->AddClassPresets(&m_Presets)) << "the class has presets already";
  EXPECT_TRUE(mgr->IsVariantActive(0));
  EXPECT_FALSE(mgr->IsVariantActive(1));
}

}  // namespace
