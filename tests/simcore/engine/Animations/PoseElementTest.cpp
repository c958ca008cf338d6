#include <gtest/gtest.h>

#include <cmath>

#include "platform/basekit/math/mtx.h"
#include "simcore/engine/Animations/CPose.h"
#include "simcore/engine/Animations/CPoseElement.h"
#include "simcore/engine/Animations/IElementDef.h"
#include "simcore/engine/Animations/SInternalTransform.h"

namespace {

TEST(PoseElementTest, UidsComeFromTheSharedCounterInConstructionOrder) {
  const std::uint32_t next = Anim::CPoseElement::s_NextUID.load();
  Anim::CPoseElement a;
  Anim::CPoseElement b;
  EXPECT_EQ(a.GetUID(), next);
  EXPECT_EQ(b.GetUID(), next + 1);
  EXPECT_EQ(Anim::CPoseElement::s_NextUID.load(), next + 2);
}

TEST(PoseElementTest, WorldXFormRestoringTogglesOnlyItsOwnBit) {
  Anim::CPoseElement e;
  e.SetPoseElementFlags(0x1);
  EXPECT_FALSE(e.IsWorldXFormRestoringEnabled());
  e.AnimEnableWorldXFormRestoring(true);
  EXPECT_TRUE(e.IsWorldXFormRestoringEnabled());
  EXPECT_EQ(e.GetPoseElementFlags(), 0x1u | Anim::CPoseElement::kWorldXFormRestoringBit);
  e.AnimEnableWorldXFormRestoring(false);
  EXPECT_FALSE(e.IsWorldXFormRestoringEnabled());
  EXPECT_EQ(e.GetPoseElementFlags(), 0x1u);
}

TEST(PoseElementTest, MembershipIsSeenFromBothSidesAndIndicesCloseUp) {
  Anim::CPose pose;
  Anim::CPose other;
  Anim::CPoseElement a, b, c;
  EXPECT_FALSE(a.IsInPose(&pose));
  EXPECT_FALSE(a.IsInPose(nullptr));
  EXPECT_EQ(a.AnimGetPose(0), nullptr);

  ASSERT_TRUE(pose.AddPoseElement(&a));
  ASSERT_TRUE(pose.AddPoseElement(&b));
  ASSERT_TRUE(pose.AddPoseElement(&c));
  EXPECT_FALSE(pose.AddPoseElement(&b));  // already in
  ASSERT_TRUE(other.AddPoseElement(&b));

  EXPECT_TRUE(b.IsInPose(&pose));
  EXPECT_TRUE(b.IsInPose(&other));
  EXPECT_FALSE(a.IsInPose(&other));
  EXPECT_EQ(b.AnimGetNumPoses(), 2u);
  EXPECT_EQ(b.AnimGetPoseIndex(&other), 1u);
  EXPECT_EQ(b.GetPoseElementIndex(&pose), 1);
  EXPECT_EQ(b.GetPoseElementIndex(&other), 0);

  ASSERT_TRUE(pose.RemovePoseElement(&a));
  EXPECT_FALSE(pose.RemovePoseElement(&a));
  EXPECT_FALSE(a.IsInPose(&pose));
  EXPECT_EQ(b.GetPoseElementIndex(&pose), 0);
  EXPECT_EQ(c.GetPoseElementIndex(&pose), 1);
  EXPECT_EQ(a.AnimGetPoseIndex(&pose), 0xFFFFFFFFu);
}

TEST(PoseElementTest, NeitherSideKeepsADeadPartner) {
  Anim::CPose pose;
  auto* dying = new Anim::CPoseElement;
  Anim::CPoseElement stays;
  ASSERT_TRUE(pose.AddPoseElement(dying));
  ASSERT_TRUE(pose.AddPoseElement(&stays));
  delete dying;
  ASSERT_EQ(pose.GetNumElements(), 1u);
  EXPECT_EQ(pose.GetElement(0), &stays);
  EXPECT_EQ(stays.GetPoseElementIndex(&pose), 0);

  {
    Anim::CPose shortLived;
    ASSERT_TRUE(shortLived.AddPoseElement(&stays));
  }
  EXPECT_EQ(stays.AnimGetNumPoses(), 1u);
  EXPECT_TRUE(stays.IsInPose(&pose));
}

TEST(PoseElementTest, BaseAnswersAsAnElementWithoutBones) {
  Anim::CPoseElement e;
  Anim::CPose pose;
  EXPECT_EQ(e.AnimGetElementDef(), nullptr);
  const auto parent = e.AnimGetParentBone(0, &pose);
  EXPECT_EQ(parent.first, nullptr);
  EXPECT_EQ(parent.second, 0xFFFFFFFFu);
  mtx34 m = mtx34::IDENTITY;
  m(0, 3) = 5.f;
  mtx34 out = m;
  EXPECT_FALSE(e.AnimRecordWorldXForm(out));
  EXPECT_EQ(out(0, 3), 5.f);
  EXPECT_FALSE(e.CanPlayAnimActions());
}

TEST(PoseElementTest, ElementDefNameHash) {
  struct Case {
    const char* text;
    std::uint32_t want;
  };
  const Case kCases[] = {
      {":CoHierarchy", 0x3E6F701Bu},
      {"", 0u},
      {"A", static_cast<std::uint32_t>('a')},
      {"aB", static_cast<std::uint32_t>('a') * 41u + static_cast<std::uint32_t>('b')},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Anim::ElementDefNameHash(c.text), c.want);
  }
  EXPECT_EQ(Anim::ElementDefNameHash(nullptr), 0u);
}

mtx34 PoseTestRotationZ90ScaledTranslated() {
  // Axes: x -> (0, 2, 0), y -> (-3, 0, 0), z -> (0, 0, 4); translation (1, 2, 3).
  mtx34 m;
  m(0, 0) = 0.f, m(0, 1) = -3.f, m(0, 2) = 0.f, m(0, 3) = 1.f;
  m(1, 0) = 2.f, m(1, 1) = 0.f, m(1, 2) = 0.f, m(1, 3) = 2.f;
  m(2, 0) = 0.f, m(2, 1) = 0.f, m(2, 2) = 4.f, m(2, 3) = 3.f;
  return m;
}

TEST(PoseElementTest, TransformFromMatrixSplitsTranslationScaleAndRotation) {
  Anim::SInternalTransform t;
  Anim::STransformFromMatrix(PoseTestRotationZ90ScaledTranslated(), &t);
  EXPECT_FLOAT_EQ(t.m_Translation.x, 1.f);
  EXPECT_FLOAT_EQ(t.m_Translation.y, 2.f);
  EXPECT_FLOAT_EQ(t.m_Translation.z, 3.f);
  EXPECT_FLOAT_EQ(t.m_Translation.w, 0.f);
  EXPECT_FLOAT_EQ(t.m_Scale.x, 2.f);
  EXPECT_FLOAT_EQ(t.m_Scale.y, 3.f);
  EXPECT_FLOAT_EQ(t.m_Scale.z, 4.f);
  EXPECT_FLOAT_EQ(t.m_Scale.w, 1.f);
  // 90 degrees about z: (0, 0, sin 45, cos 45), taken by the w case.
  const float h = std::sqrt(0.5f);
  EXPECT_NEAR(t.m_Rotation.x, 0.f, 1e-6f);
  EXPECT_NEAR(t.m_Rotation.y, 0.f, 1e-6f);
  EXPECT_NEAR(t.m_Rotation.z, h, 1e-6f);
  EXPECT_NEAR(t.m_Rotation.w, h, 1e-6f);
}

TEST(PoseElementTest, TransformFromMatrixCases) {
  struct Case {
    const char* name;
    float m[3][3];
    quat want;
  };
  // Half turns exercise the x, y and z cases (their own component positive, w 0).
  const Case kCases[] = {
      {"identity_w_case", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, quat(0, 0, 0, 1)},
      {"half_turn_x", {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, quat(1, 0, 0, 0)},
      {"half_turn_y", {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}, quat(0, 1, 0, 0)},
      {"half_turn_z", {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}, quat(0, 0, 1, 0)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    mtx34 m;
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) m(r, k) = c.m[r][k];
    Anim::SInternalTransform t;
    Anim::STransformFromMatrix(m, &t);
    EXPECT_NEAR(t.m_Rotation.x, c.want.x, 1e-6f);
    EXPECT_NEAR(t.m_Rotation.y, c.want.y, 1e-6f);
    EXPECT_NEAR(t.m_Rotation.z, c.want.z, 1e-6f);
    EXPECT_NEAR(t.m_Rotation.w, c.want.w, 1e-6f);
  }
}

TEST(PoseElementTest, TransformFromMatrixKeepsAZeroColumnAtScaleZero) {
  mtx34 m;
  m(0, 0) = 0.f;  // column 0 all zero
  Anim::SInternalTransform t;
  Anim::STransformFromMatrix(m, &t);
  EXPECT_EQ(t.m_Scale.x, 0.f);
  EXPECT_FLOAT_EQ(t.m_Scale.y, 1.f);
  EXPECT_TRUE(std::isfinite(t.m_Rotation.x) && std::isfinite(t.m_Rotation.w));
  Anim::STransformFromMatrix(m, nullptr);  // no output: nothing happens
}

}  // namespace
