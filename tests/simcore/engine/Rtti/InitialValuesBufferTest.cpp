#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/RttiUtils.h"

namespace {

class IvbElement final : public cbs::PrefabEntityComponent {
 public:
  bool GetFieldValue(kvl::string_const<char> name, kvl::string_base<char>& out) const override {
    const auto it = values.find(name.c_str());
    if (it == values.end()) return false;
    out = kvl::string_base<char>(it->second.c_str());
    return true;
  }
  std::map<std::string, std::string> values;
};

class InitialValuesBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Count.Initialize("Count", "", 0));
    ASSERT_TRUE(m_Scale.Initialize("Scale", "", 0));
    ASSERT_TRUE(m_Other.Initialize("Other", "", 0));
    m_Outer.values["Count"] = "7";
    m_Inner.values["Count"] = "3";
    m_Inner.values["Scale"] = "0.5";
  }
  std::vector<const cbs::PrefabEntityComponent*> Components() const { return {&m_Outer, nullptr, &m_Inner}; }
  CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>> m_Count{0};
  CRTTIFieldTypedNative<float, CRTTIFieldTyped<float>> m_Scale{0};
  CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>> m_Other{0};
  IvbElement m_Outer, m_Inner;
};

TEST_F(InitialValuesBufferTest, OutermostValueWinsAndFieldsWithoutOneWriteNothing) {
  const CRTTIField* fields[] = {&m_Count, &m_Other, &m_Scale};
  const auto components = Components();
  RttiUtils::ByteBuffer out;
  out.resize(2 + 8);
  const std::uint32_t n = RttiUtils::SerializeInitialValuesToBuffer(out, 2, components, fields, 0);
  ASSERT_EQ(n, 8u);
  int count = 0;
  float scale = 0.f;
  std::memcpy(&count, out.data() + 2, 4);
  std::memcpy(&scale, out.data() + 6, 4);
  EXPECT_EQ(count, 7);
  EXPECT_FLOAT_EQ(scale, 0.5f);
}

TEST_F(InitialValuesBufferTest, SkipMaskCapacityAndEmptyLists) {
  const CRTTIField* fields[] = {&m_Count, &m_Scale};
  const auto components = Components();
  RttiUtils::ByteBuffer out;
  out.resize(4);
  EXPECT_EQ(RttiUtils::SerializeInitialValuesToBuffer(out, 0, components, fields, 0b01), 4u);  // Count skipped
  float scale = 0.f;
  std::memcpy(&scale, out.data(), 4);
  EXPECT_FLOAT_EQ(scale, 0.5f);
  EXPECT_EQ(RttiUtils::SerializeInitialValuesToBuffer(out, 2, components, fields, 0), 0u);  // 2 bytes left
  EXPECT_EQ(RttiUtils::SerializeInitialValuesToBuffer(out, 0, components, {}, 0), 0u);
  EXPECT_EQ(RttiUtils::SerializeInitialValuesToBuffer(out, 0, {}, fields, 0), 0u);
}

}  // namespace
