#include <gtest/gtest.h>

#include <string>

#include "platform/basekit/math/mtx.h"
#include "platform/basekit/math/vec.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/Tools.h"

namespace {

constexpr cbs::WorldIndex kF7ToolsWorld = 13;

mtx34 F7Translate(float x, float y, float z) { return mtx34({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {x, y, z}); }

void ExpectF7MtxNear(const mtx34& a, const mtx34& b) {
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(a.at(i), b.at(i), 1e-5f) << "element " << i;
}

void ReleaseF7(CoHierarchy* h) {
  if (h != nullptr) CoHierarchy::GetSystemInstance().Release(h->GetHandle());
}

TEST(EntityTools, ConvertVec3ToStringUsesFourDecimals) {
  struct Case {
    const char* name;
    vec3 v;
    const char* want;
  };
  const Case kCases[] = {
      {"zero", {0, 0, 0}, "[0.0000 0.0000 0.0000]"},
      {"mixed_signs", {1.f, 2.5f, -3.f}, "[1.0000 2.5000 -3.0000]"},
      {"rounds_fifth_decimal", {0.123456f, -0.99999f, 1000.f}, "[0.1235 -1.0000 1000.0000]"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const kvl::string_base<char> text = cbs::Tools::ConvertVec3ToString(c.v);
    EXPECT_EQ(std::string(text.c_str(), text.length()), c.want);
  }
}

class EntityToolsAttach : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ThreadContextManager.Synchronize();
    m_Parent = CoHierarchy::Create(kF7ToolsWorld);
    m_Child = CoHierarchy::Create(kF7ToolsWorld);
    m_Anchor = CoHierarchy::Create(kF7ToolsWorld);
    ASSERT_TRUE(m_Parent && m_Child && m_Anchor);
    m_Parent->SetWorldXform(F7Translate(4, 0, 0));
    m_Child->SetWorldXform(F7Translate(0, 7, 0));
  }
  void TearDown() override {
    ReleaseF7(m_Anchor);
    ReleaseF7(m_Child);
    ReleaseF7(m_Parent);
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
    g_ThreadContextManager.Synchronize();
  }
  CoHierarchy* m_Parent = nullptr;
  CoHierarchy* m_Child = nullptr;
  CoHierarchy* m_Anchor = nullptr;
};

TEST_F(EntityToolsAttach, WithoutAnchorOnlyAttaches) {
  cbs::Tools::Attach(cbs::CPointer<CoHierarchy>(m_Parent), cbs::CPointer<CoHierarchy>(m_Child), -1,
                     cbs::CPointer<CoHierarchy>(), -1);
  EXPECT_TRUE(m_Child->IsAttachedTo(m_Parent));
  // keepWorld false: the local matrix (the old world one, unattached) stays.
  ExpectF7MtxNear(m_Child->GetLocalXform(), F7Translate(0, 7, 0));
  ExpectF7MtxNear(m_Child->GetWorldXform(), F7Translate(4, 7, 0));
}

TEST_F(EntityToolsAttach, AnchorElementLandsOnTheAttachmentPoint) {
  ASSERT_TRUE(m_Anchor->AttachTo(m_Child, false, -1));
  m_Anchor->SetLocalXform(F7Translate(0, 0, 1));
  cbs::Tools::Attach(cbs::CPointer<CoHierarchy>(m_Parent), cbs::CPointer<CoHierarchy>(m_Child), -1,
                     cbs::CPointer<CoHierarchy>(m_Anchor), -1);
  EXPECT_TRUE(m_Child->IsAttachedTo(m_Parent));
  ExpectF7MtxNear(m_Child->GetLocalXform(), F7Translate(0, 0, -1));
  ExpectF7MtxNear(m_Anchor->GetWorldXform(), F7Translate(4, 0, 0));
}

TEST_F(EntityToolsAttach, ScaledAnchorGivesNormalisedAxes) {
  ASSERT_TRUE(m_Anchor->AttachTo(m_Child, false, -1));
  m_Anchor->SetLocalXform(mtx34({2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {0, 0, 1}));
  cbs::Tools::Attach(cbs::CPointer<CoHierarchy>(m_Parent), cbs::CPointer<CoHierarchy>(m_Child), -1,
                     cbs::CPointer<CoHierarchy>(m_Anchor), -1);
  // The inverse scales by 0.5 and moves by -0.5; normalising keeps the move, drops the scale.
  ExpectF7MtxNear(m_Child->GetLocalXform(), F7Translate(0, 0, -0.5f));
}

TEST_F(EntityToolsAttach, DeadChildOrParentChangesNothingUnsafe) {
  const cbs::CPointer<CoHierarchy> parentHandle(m_Parent);
  ReleaseF7(m_Parent);
  m_Parent = nullptr;
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
  // A dead parent: the child is left unattached and where it was.
  cbs::Tools::Attach(parentHandle, cbs::CPointer<CoHierarchy>(m_Child), -1, cbs::CPointer<CoHierarchy>(), -1);
  EXPECT_FALSE(m_Child->IsAttached());
  ExpectF7MtxNear(m_Child->GetWorldXform(), F7Translate(0, 7, 0));
  // A null child: nothing happens at all.
  cbs::Tools::Attach(cbs::CPointer<CoHierarchy>(m_Child), cbs::CPointer<CoHierarchy>(), -1,
                     cbs::CPointer<CoHierarchy>(m_Anchor), -1);
  EXPECT_FALSE(m_Anchor->IsAttached());
}

}  // namespace
