#include <gtest/gtest.h>

#include <vector>

#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Core/CSystemCallManager.h"
#include "simcore/engine/CBS/Physics/CCoMeshPartClothSystem.h"
#include "simcore/engine/CBS/Physics/CoMeshPartClothSet.h"

namespace {

std::vector<unsigned> g_ClothFrames;
unsigned g_ClothFrame = 0;
void ClothRecord(void*, cbs::WorldIndex, cbs::Call::TYPE) {
  g_ClothFrames.push_back(g_ClothFrame);
}

// The class's field table ran at load and left the system at interval 6, offset 0, with its
// lock free.
TEST(ClothSystem, FieldTableSetsIntervalSixAndTheLockStartsFree) {
  CCoMeshPartClothSystem& system = CoMeshPartClothSet::GetSystemInstance();
  EXPECT_EQ(system.GetFrameDescriptor().m_FrameInterval, 6);
  EXPECT_EQ(system.GetFrameDescriptor().m_FrameOffset, 0);
  EXPECT_EQ(system.GetLockWord(), 0u);
  system.Lock();
  EXPECT_EQ(system.GetLockWord(), 1u);
  system.Unlock();
  EXPECT_EQ(system.GetLockWord(), 0u);
}

// The regular dispatch runs the cloth system's calls only in frames that are multiples of 6.
TEST(ClothSystem, RegularDispatchRunsEverySixthFrame) {
  constexpr cbs::WorldIndex kWorld = 41;
  CCoMeshPartClothSystem& system = CoMeshPartClothSet::GetSystemInstance();
  system.GetSystemCallManager().AddSystemCall(kWorld, &system, &system, &ClothRecord,
                                              cbs::Call::OnFrame);
  g_ClothFrames.clear();
  for (g_ClothFrame = 0; g_ClothFrame <= 13; ++g_ClothFrame)
    cbs::CComponentSystemManager::Get().CallHandlers(kWorld, cbs::Call::OnFrame, g_ClothFrame);
  system.GetSystemCallManager().RemoveSystemCall(kWorld, &system, &system, &ClothRecord,
                                                 cbs::Call::OnFrame);
  EXPECT_EQ(g_ClothFrames, (std::vector<unsigned>{0, 6, 12}));
}

}  // namespace
