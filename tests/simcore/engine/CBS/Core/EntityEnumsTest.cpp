#include <gtest/gtest.h>

#include <string>

#include "simcore/engine/CBS/Core/EActivityState.h"
#include "simcore/engine/CBS/Core/FComponent.h"
#include "simcore/engine/CBS/Core/FEntity.h"
#include "simcore/engine/Rtti/CRTTIEnumeration.h"
#include "simcore/engine/Rtti/EnumRegistry.h"

namespace {

TEST(EntityEnums, RegisteredUnderTheirTypeNames) {
  EXPECT_EQ(rtti::GetEnumByName("cbs::FEntity::TYPE"), &cbs::FEntity::GetRTTI());
  EXPECT_EQ(rtti::GetEnumByName("cbs::FComponent::TYPE"), &cbs::FComponent::GetRTTI());
  EXPECT_EQ(rtti::GetEnumByName("cbs::EActivityState::TYPE"), &cbs::EActivityState::GetRTTI());
}

TEST(EntityEnums, FlagTextsRoundTripAcrossBothHalvesOfTheEntityFlags) {
  struct Case {
    const char* name;
    std::uint64_t value;
    const char* text;
  };
  const Case kCases[] = {
      {"low_bits", cbs::FEntity::VISIBLE | cbs::FEntity::STATIC, "cbs::FEntity::VISIBLE|cbs::FEntity::STATIC"},
      {"high_bits", cbs::FEntity::HAS_RELEVANCE_COMPONENT | cbs::FEntity::SPAWNED_FROM_BUNDLE,
       "cbs::FEntity::SPAWNED_FROM_BUNDLE|cbs::FEntity::HAS_RELEVANCE_COMPONENT"},
      {"unnamed_bits_left_out", cbs::FEntity::LOGIC | (std::uint64_t{1} << 20) | (std::uint64_t{1} << 50), "cbs::FEntity::LOGIC"},
  };
  const auto& flags = cbs::FEntity::GetRTTI();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(std::string(flags.ValueToString(c.value).c_str()), c.text);
    EXPECT_EQ(flags.StringToValue(c.text), c.value & ~((std::uint64_t{1} << 20) | (std::uint64_t{1} << 50)));
  }
  EXPECT_EQ(cbs::FComponent::GetRTTI().StringToValue("cbs::FComponent::SELF_ACTIVE|cbs::FComponent::IS_ALIVE|cbs::FComponent::ACTIVATED"),
            std::uint64_t{cbs::FComponent::SELF_ACTIVE | cbs::FComponent::IS_ALIVE | cbs::FComponent::ACTIVATED});
  EXPECT_EQ(cbs::FComponent::GetRTTI().GetCount(), 10u);
}

TEST(EntityEnums, ActivityStatesByName) {
  const auto& states = cbs::EActivityState::GetRTTI();
  EXPECT_EQ(states.GetCount(), 9u);
  EXPECT_EQ(std::string(states.ValueToString(cbs::EActivityState::Initialized).c_str()), "cbs::EActivityState::Initialized");
  EXPECT_EQ(states.StringToValue("cbs::EActivityState::Destroying"), std::uint64_t{cbs::EActivityState::Destroying});
}

}  // namespace
