#include <gtest/gtest.h>

#include "simcore/engine/CBS/Core/IGameCondition.h"
#include "simcore/engine/Rtti/CRTTI.h"

namespace {

// A condition as game code would write one.
class GcAlways final : public IGameCondition {
 public:
  bool IsFulfilled() const override { return true; }
};

TEST(GameCondition, AbstractEmbeddedBaseWithoutFields) {
  const CRTTI* cls = IGameCondition::GetSTTI();
  ASSERT_NE(cls, nullptr);
  EXPECT_STREQ(cls->GetClassNameA(), "IGameCondition");
  EXPECT_EQ(cls->GetBaseClassPtr(), CEmbeddedObject::GetSTTI());
  EXPECT_TRUE(cls->GetFields().empty());
  EXPECT_EQ(IGameCondition::GetDefaultObject(), nullptr);  // abstract: nothing to make
  // Nothing creates the abstract class by name.
  EXPECT_EQ(CEmbeddedObject::CreateRawEmbeddedObject(cls, "IGameCondition", nullptr, nullptr), nullptr);

  GcAlways condition;
  const GcAlways copy(condition);
  EXPECT_TRUE(static_cast<const IGameCondition&>(copy).IsFulfilled());
}

}  // namespace
