#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/Animations/IAnimBind.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/ctrlobj/CModelObject.h"
#include "simcore/engine/ctrlobj/IModelObject.h"
#include "tests/simcore/engine/ctrlobj/CtrlObjTestSupport.h"

namespace {

// A binding whose answers the test sets.
class MaBind : public IAnimBind {
 public:
  bool IsActive() const override { return m_Active; }
  bool WantsUpdate() const override { return m_Wants; }
  void SetFrameTime(float t) override { m_FrameTimes.push_back(t); }
  void ClearPendingApply() override { ++m_Cleared; }
  bool m_Active = true;
  bool m_Wants = false;
  std::vector<float> m_FrameTimes;
  int m_Cleared = 0;
};

class ModelAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Model.SetLevel(&m_Level, false);
    m_Model.ClearFlag(COFlags::NO_ANIMATION);
    auto bind = std::make_unique<MaBind>();
    m_Bind = bind.get();
    m_Model.SetAnimBind(std::move(bind));
    m_Model.AnimRegisterUpdate();
  }
  void TearDown() override {
    m_Model.AnimUnregisterUpdate();
    m_Model.SetLevel(nullptr, false);
  }
  // One frame at level time `now`: 'F' full, 'U' update only, '-' nothing.
  char Frame(float now) {
    std::vector<CModelObject*> full;
    std::vector<CModelObject*> updateOnly;
    CModelObject::UpdateAnimations(m_Level.GetTimeHandlerManager(), now, full, updateOnly);
    if (!full.empty()) return 'F';
    if (!updateOnly.empty()) return 'U';
    return '-';
  }

  CLevel m_Level;
  CModelObject m_Model{nullptr};
  MaBind* m_Bind = nullptr;
};

TEST_F(ModelAnimationTest, FullUpdateWhenTimePasses) {
  EXPECT_TRUE(m_Model.GetGSOFlags() & gso::kInAnimUpdateList);
  EXPECT_EQ(Frame(0.f), '-');
  EXPECT_EQ(Frame(0.5f), 'F');
  EXPECT_FLOAT_EQ(m_Model.AnimGetTimeDelta(), 0.5f);
  EXPECT_EQ(m_Bind->m_FrameTimes, (std::vector<float>{0.5f}));
  EXPECT_FLOAT_EQ(m_Model.GetLastAnimApplyTime(), 0.5f);
  // No camera: culled LOD.
  EXPECT_EQ(m_Model.AnimGetLod(), 3);
}

TEST_F(ModelAnimationTest, ForcedLodFourFreezesUnlessAsked) {
  m_Model.SetForcedAnimLod(4);
  EXPECT_EQ(Frame(1.f), '-');
  m_Bind->m_Wants = true;
  EXPECT_EQ(Frame(1.f), 'F');
  EXPECT_FLOAT_EQ(m_Model.AnimGetTimeDelta(), 1.f);
  EXPECT_EQ(Frame(1.f), 'F');
  // Asked although no apply time passed: the delta is the smallest normal float, not 0.
  EXPECT_EQ(m_Model.AnimGetTimeDelta(), 1.1754944e-38f);
  EXPECT_EQ(m_Model.AnimGetLod(), 4);
}

TEST_F(ModelAnimationTest, DontApplyAdvancesOnly) {
  m_Model.SetDontApplyAnim(true);
  EXPECT_FALSE(m_Model.ShouldApplyAnim());
  EXPECT_EQ(Frame(1.f), 'U');
  EXPECT_EQ(Frame(2.f), 'U');
  EXPECT_FLOAT_EQ(m_Model.GetLastAnimApplyTime(), 0.f);
  EXPECT_FLOAT_EQ(m_Model.GetLastAnimUpdateTime(), 2.f);
}

TEST_F(ModelAnimationTest, NoAnimationOrIdleLeavesTheList) {
  m_Model.SetFlag(COFlags::NO_ANIMATION);
  EXPECT_EQ(Frame(1.f), '-');
  EXPECT_FALSE(m_Model.GetGSOFlags() & gso::kInAnimUpdateList);
  EXPECT_EQ(m_Level.GetTimeHandlerManager().GetAnimUpdateListSize(), 0u);
  m_Model.ClearFlag(COFlags::NO_ANIMATION);
  m_Model.AnimRegisterUpdate();
  m_Bind->m_Active = false;
  EXPECT_EQ(Frame(2.f), '-');
  EXPECT_FALSE(m_Model.GetGSOFlags() & gso::kInAnimUpdateList);
  EXPECT_GE(m_Bind->m_Cleared, 1);
}

TEST_F(ModelAnimationTest, DestroyShutsAnimationDown) {
  m_Model.DestroyObject();
  EXPECT_EQ(m_Model.GetAnimBind(), nullptr);
  EXPECT_FALSE(m_Model.GetGSOFlags() & gso::kInAnimUpdateList);
  m_Model.AnimRegisterUpdate();
  EXPECT_FALSE(m_Model.GetGSOFlags() & gso::kInAnimUpdateList);
}

TEST(ModelAnimationLod, Thresholds) {
  const float t[4] = {100.f, 400.f, 900.f, 1600.f};
  const extents box(vec3(-1, -1, -1), vec3(1, 1, 1));  // r^2 = 3
  struct Case {
    const char* name;
    bool inFrustum;
    float z;
    std::uint8_t forced;
    std::uint8_t want;
  };
  const float r = std::sqrt(3.f);
  const Case kCases[] = {
      {"culled", false, 0.f, 0xFF, 3},
      {"inside_sphere", true, 1.f, 0xFF, 0},
      {"first_band", true, r + 15.f, 0xFF, 1},
      {"third_band", true, r + 35.f, 0xFF, 3},
      {"past_last", true, r + 50.f, 0xFF, 3},
      {"mesh_forced", true, r + 15.f, 2, 2},
      {"mesh_forced_but_far", true, r + 50.f, 0, 3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CModelObject::ComputeAnimLod(c.inFrustum, box, mtx34::IDENTITY, vec3(0, 0, c.z), 1.f, t, c.forced),
              c.want);
  }
  // Exactly on the last threshold: every band reached.
  const float t0[4] = {0.f, 0.f, 0.f, 0.f};
  EXPECT_EQ(CModelObject::ComputeAnimLod(true, box, mtx34::IDENTITY, vec3(0, 0, 0), 1.f, t0, 0xFF), 4);
}

}  // namespace

namespace {

TEST(ModelObjectLife, BothCopiesHoldingOneMeshAreDeletedOnce) {
  auto model = std::make_unique<CModelObject>(nullptr);
  g_ThreadContextManager.Synchronize();
  ASSERT_EQ(model->GetModelFrameData().GetLogic().m_Mesh, model->GetModelFrameData().GetRender().m_Mesh);
  model->DestroyObject();
  EXPECT_EQ(model->GetAnimBind(), nullptr);
  model.reset();  // the sanitizer build catches a second delete
}

}  // namespace
