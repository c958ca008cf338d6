#include <gtest/gtest.h>

#include <type_traits>

#include "simcore/engine/Animations/CCoAnimationMgr.h"
#include "simcore/engine/Animations/Debug/CoDebugAnimationDriverSystem.h"
#include "simcore/engine/Animations/Editor/CoEditorSequencePreview.h"
#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"

namespace {

constexpr cbs::WorldIndex kAnimSystemsWorld = 25;

TEST(AnimationSystems, AnimationIsServedByItsManager) {
  cbs::CComponentSystemManager& manager = cbs::CComponentSystemManager::Get();
  CCoAnimationMgr& system = CoAnimation::GetSystemInstance();
  EXPECT_EQ(manager.Find("CoAnimation"), &system);
  CoAnimation* animation = CoAnimation::Create(kAnimSystemsWorld);
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(&animation->GetSystem(), &system);
  system.Release(animation->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
}

TEST(AnimationSystems, DebugDriverRegistersWithItsNamespacesAndKeepsWorldData) {
  using Anim::Debug::CoDebugAnimationDriver;
  cbs::CComponentSystemManager& manager = cbs::CComponentSystemManager::Get();
  Anim::Debug::CoDebugAnimationDriverSystem& system = CoDebugAnimationDriver::GetSystemInstance();
  EXPECT_EQ(manager.Find("Anim::Debug::CoDebugAnimationDriver"), &system);
  EXPECT_EQ(manager.Find("CoDebugAnimationDriver"), nullptr);

  EXPECT_EQ(CoDebugAnimationDriver::GetWorldDataInstance(kAnimSystemsWorld), nullptr);
  system.WorldCreated(kAnimSystemsWorld);
  Anim::Debug::CoDebugAnimationDriverWorldData* data = CoDebugAnimationDriver::GetWorldDataInstance(kAnimSystemsWorld);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetWorldIndex(), kAnimSystemsWorld);
  system.WorldDestroyed(kAnimSystemsWorld);
  EXPECT_EQ(CoDebugAnimationDriver::GetWorldDataInstance(kAnimSystemsWorld), nullptr);
}

TEST(AnimationSystems, SequencePreviewHasAPlainComponentSystem) {
  auto& system = CoEditorSequencePreview::GetSystemInstance();
  EXPECT_EQ(cbs::CComponentSystemManager::Get().Find("CoEditorSequencePreview"), &system);
  EXPECT_TRUE((std::is_same_v<std::remove_reference_t<decltype(system)>,
                              cbs::CComponentSystem<CoEditorSequencePreview, cbs::CSystemWorldData<CoEditorSequencePreview>>>));
  CoEditorSequencePreview* preview = CoEditorSequencePreview::Create(kAnimSystemsWorld);
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(CoEditorSequencePreview::GetSTTI()->GetFields().empty());
  system.Release(preview->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
}

}  // namespace
