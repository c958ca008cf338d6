#include <gtest/gtest.h>

#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Light/CoEnviroContextSystem.h"

namespace {

TEST(EnviroContextSystem, ContextsAreServedByTheNamedSystem) {
  CoEnviroContextSystem& system = CoEnviroContext::GetSystemInstance();
  EXPECT_EQ(cbs::CComponentSystemManager::Get().Find("CoEnviroContext"), &system);
  CoEnviroContext* context = CoEnviroContext::Create(26);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(&context->GetSystem(), &system);
  EXPECT_EQ(CoEnviroContext::GetSTTI()->GetBaseClassPtr(), cbs::CComponent::GetSTTI());
  system.Release(context->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
}

}  // namespace
