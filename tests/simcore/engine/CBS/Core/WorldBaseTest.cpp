#include <gtest/gtest.h>

#include "simcore/engine/CBS/Core/CWorldBase.h"

namespace {

TEST(WorldBase, IdFixedAtConstructionIndexUnsetUntilAssigned) {
  cbs::CWorldBase a, b;
  EXPECT_NE(a.GetUniqueId(), 0u);
  EXPECT_NE(a.GetUniqueId(), b.GetUniqueId());
  EXPECT_EQ(a.GetWorldIndex(), -1);
  const std::uint64_t id = a.GetUniqueId();
  a.SetWorldIndex(3);
  EXPECT_EQ(a.GetWorldIndex(), 3);
  EXPECT_EQ(a.GetUniqueId(), id);
}

}  // namespace
