#include <gtest/gtest.h>

#include "simcore/engine/Rtti/CSharedRTTIObject.h"

namespace {

class SharedProbe : public CSharedRTTIObject {
 public:
  int m_Payload = 3;
};

TEST(SharedRTTIObject, DyingObjectClearsItsTrackers) {
  BaseSmartPtrTS a, b;
  {
    SharedProbe obj;
    a = BaseSmartPtrTS(&obj, &obj);
    b = BaseSmartPtrTS(&obj, &obj);
    EXPECT_EQ(obj.ISharedObject_Count(), 2u);
    EXPECT_TRUE(a.IsValid());
  }
  EXPECT_FALSE(a.IsValid());
  EXPECT_FALSE(b.IsValid());
  EXPECT_EQ(a.GetTarget(), nullptr);
}

TEST(SharedRTTIObject, CopyStartsWithoutTrackers) {
  SharedProbe obj;
  BaseSmartPtrTS a(&obj, &obj);
  {
    SharedProbe copy(obj);
    EXPECT_EQ(copy.ISharedObject_Count(), 0u);
    copy = obj;
    EXPECT_EQ(copy.ISharedObject_Count(), 0u);
  }
  EXPECT_TRUE(a.IsValid());
  EXPECT_EQ(obj.ISharedObject_Count(), 1u);
}

}  // namespace
