#include <gtest/gtest.h>

#include <vector>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/EntityInterface.h"

namespace {

using cbs::CEntity;
using cbs::EntityInterface;

// Counts deletions so ownership can be checked without leaks.
class CountedInterface final : public EntityInterface {
 public:
  explicit CountedInterface(int& deleted) : m_Deleted(deleted) {}
  ~CountedInterface() override { ++m_Deleted; }

 private:
  int& m_Deleted;
};

std::vector<EntityInterface*> ChainOf(const CEntity& entity) {
  std::vector<EntityInterface*> chain;
  entity.EnumerateInterfaces([&chain](EntityInterface& i) { chain.push_back(&i); });
  return chain;
}

TEST(EntityInterfaces, ChainIsNewestFirstAndEntityDeletesWhatIsLeft) {
  int deleted = 0;
  auto* removed = new CountedInterface(deleted);
  {
    CEntity entity;
    auto* first = new CountedInterface(deleted);
    auto* second = new CountedInterface(deleted);
    auto* third = new CountedInterface(deleted);
    ASSERT_TRUE(entity.AddInterface(first));
    ASSERT_TRUE(entity.AddInterface(removed));
    ASSERT_TRUE(entity.AddInterface(second));
    ASSERT_TRUE(entity.AddInterface(third));
    EXPECT_EQ(ChainOf(entity), (std::vector<EntityInterface*>{third, second, removed, first}));

    EXPECT_TRUE(entity.RemoveInterface(third));    // head
    EXPECT_TRUE(entity.RemoveInterface(removed));  // further on
    EXPECT_FALSE(entity.RemoveInterface(removed));
    EXPECT_FALSE(entity.RemoveInterface(nullptr));
    EXPECT_EQ(ChainOf(entity), (std::vector<EntityInterface*>{second, first}));
    delete third;
  }
  EXPECT_EQ(deleted, 3);  // third by hand, first and second by the entity
  delete removed;
}

TEST(EntityInterfaces, LookupIsByExactClassAndStopsOnceDestroyed) {
  CEntity entity;
  auto* iface = new EntityInterface();
  ASSERT_TRUE(entity.AddInterface(iface));
  EXPECT_EQ(entity.GetInterface(EntityInterface::GetSTTI()), iface);
  EXPECT_EQ(entity.GetInterface(CRTTIObject::GetSTTI()), nullptr);
  EXPECT_EQ(entity.GetInterface(nullptr), nullptr);

  entity.OnDestroy();
  EXPECT_EQ(entity.GetInterface(EntityInterface::GetSTTI()), nullptr);
  auto* late = new EntityInterface();
  EXPECT_FALSE(entity.AddInterface(late));
  delete late;
}

}  // namespace
