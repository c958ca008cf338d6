#include <gtest/gtest.h>

#include <type_traits>

#include "platform/basekit/thread/ThreadContextData.h"
#include "simcore/engine/Levels/CLevel.h"

namespace {

using M = CThreadContextManager;

static_assert(std::is_base_of_v<CThreadContextDataNode<1, 0>, CLevel::FrameDataDummyNode>,
              "the frame data's dummy is a node of kind 1");
static_assert(std::is_base_of_v<CThreadContextDataNode<2, 0>, CLevel::RenderDataDummyNode>,
              "the render data's dummy is a node of kind 2");

TEST(LevelThreadContextNodes, DummiesExistAtLoadUnregistered) {
  EXPECT_EQ(CLevel::s_FrameDataDummyNode.m_Registration.load(), M::kNotRegistered);
  EXPECT_EQ(CLevel::s_RenderDataDummyNode.m_Registration.load(), M::kNotRegistered);
}

TEST(LevelThreadContextNodes, AMarkedDummyIsSynchronisedAndFreedWithoutCopying) {
  g_ThreadContextManager.Synchronize();
  const std::uint32_t word = CLevel::s_FrameDataDummyNode.MarkChanged();
  EXPECT_LT(word, M::kClaimed);
  EXPECT_EQ(CLevel::s_FrameDataDummyNode.MarkChanged(), word);  // marked once per frame
  CLevel::s_RenderDataDummyNode.MarkChanged();
  g_ThreadContextManager.Synchronize();
  EXPECT_EQ(CLevel::s_FrameDataDummyNode.m_Registration.load(), M::kNotRegistered);
  EXPECT_EQ(CLevel::s_RenderDataDummyNode.m_Registration.load(), M::kNotRegistered);
}

}  // namespace
