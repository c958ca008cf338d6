#include "simcore/engine/CBS/Core/ComponentAdapter.h"

#include <gtest/gtest.h>

#include "simcore/engine/GameScript/IGSObject.h"

namespace {

TEST(ComponentAdapterTest, ScriptObjectsStandForTheirBaseClassAndCopyTheirCarrier) {
  IGSObject object;
  const cbs::ComponentAdapter& adapter = object;
  EXPECT_EQ(adapter.GetAdaptedClass(), IGSObject::GetSTTI());
  EXPECT_FALSE(adapter.IsCarriedByEntity());
  // Any non-null address stands for a carrying component here; it is never dereferenced.
  int marker = 0;
  auto* carrier = reinterpret_cast<cbs::CoIGSObjectProxy*>(&marker);
  object.SetProxyComponent(carrier);
  IGSObject copy(object);
  EXPECT_EQ(copy.GetProxyComponent(), carrier);
  EXPECT_TRUE(copy.IsCarriedByEntity());
}

}  // namespace
