#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/assetcorekit/IMeshFile.h"
#include "platform/assetmgmtkit/MeshMgr.h"
#include "simcore/engine/Animations/CPose.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Meshes/CoSkeleton.h"
#include "simcore/engine/CBS/Meshes/CoSkeletonSystem.h"

namespace {

constexpr cbs::WorldIndex kSkeletonWorld = 23;

// Registers a three-bone skeleton mesh under a name only these tests use.
const char* SkeletonTestMesh() {
  static const bool registered = [] {
    std::vector<IMeshFile::SNode> nodes(3);
    nodes[0].m_Name = "root";
    nodes[1].m_Name = "Spine", nodes[1].m_Parent = 0, nodes[1].m_Type = 4;
    nodes[2].m_Name = "hand_L", nodes[2].m_Parent = 1, nodes[2].m_Type = 4;
    return CMeshMgr::Instance().RegisterMeshFile(
        std::make_unique<IMeshFile>("skeleton_test/biped.msh", std::move(nodes)));
  }();
  EXPECT_TRUE(registered);
  return "skeleton_test/biped.msh";
}

struct SkeletonHolder {
  CoSkeleton* m_Skeleton = CoSkeleton::Create(kSkeletonWorld);
  ~SkeletonHolder() {
    if (m_Skeleton == nullptr) return;
    m_Skeleton->GetSystem().Release(m_Skeleton->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
  }
};

TEST(SkeletonTest, FindsElementsOfItsMeshByNameHashAndLowercaseName) {
  SkeletonHolder holder;
  CoSkeleton* skeleton = holder.m_Skeleton;
  ASSERT_NE(skeleton, nullptr);
  skeleton->SetSkeletonName(SkeletonTestMesh());
  ASSERT_TRUE(skeleton->IsInitialized());
  EXPECT_EQ(skeleton->GetNumElements(), 3u);

  const res::ISkeleton& bones = *skeleton;
  struct Case {
    const char* name;
    int byName;
    int byLowercase;
  };
  constexpr Case kCases[] = {
      {"Spine", 1, 1}, {"spine", -1, 1}, {"hand_L", 2, 2}, {"HAND_l", -1, 2}, {"tail", -1, -1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(bones.FindElement(c.name), c.byName);
    EXPECT_EQ(bones.FindElementByLowercaseName(c.name), c.byLowercase);
  }
  EXPECT_EQ(bones.FindElement(IMeshFile::NameHash("hand_L")), 2);
  EXPECT_EQ(bones.FindElement(static_cast<const char*>(nullptr)), -1);
}

TEST(SkeletonTest, WithoutAUsableMeshEveryLookupAnswersMinusOne) {
  SkeletonHolder holder;
  CoSkeleton* skeleton = holder.m_Skeleton;
  ASSERT_NE(skeleton, nullptr);
  EXPECT_FALSE(skeleton->Initialize());  // no name
  EXPECT_FALSE(skeleton->IsInitialized());
  skeleton->SetSkeletonName("skeleton_test/missing.msh");
  EXPECT_FALSE(skeleton->IsInitialized());
  EXPECT_EQ(skeleton->FindElement("Spine"), -1);
  EXPECT_EQ(skeleton->GetNumElements(), 0u);
  EXPECT_EQ(skeleton->GetMeshFile(), nullptr);

  // Once usable, a name that differs only in case changes nothing.
  skeleton->SetSkeletonName(SkeletonTestMesh());
  ASSERT_TRUE(skeleton->IsInitialized());
  skeleton->Shutdown();
  skeleton->SetSkeletonName("SKELETON_TEST/BIPED.MSH");
  EXPECT_FALSE(skeleton->IsInitialized());
}

TEST(SkeletonTest, PoseElementIsItsOwnWithRestoringOn) {
  SkeletonHolder a;
  SkeletonHolder b;
  ASSERT_TRUE(a.m_Skeleton && b.m_Skeleton);
  Anim::IPoseElement* element = a.m_Skeleton->AnimGetSkeletonPoseElement();
  ASSERT_EQ(element, &a.m_Skeleton->GetPoseElement());
  EXPECT_EQ(a.m_Skeleton->GetPoseElement().GetOwner(), a.m_Skeleton);
  EXPECT_TRUE(a.m_Skeleton->GetPoseElement().IsWorldXFormRestoringEnabled());
  EXPECT_NE(a.m_Skeleton->GetPoseElement().GetUID(), b.m_Skeleton->GetPoseElement().GetUID());

  Anim::CPose pose;
  EXPECT_FALSE(element->IsInPose(&pose));
  ASSERT_TRUE(pose.AddPoseElement(&a.m_Skeleton->GetPoseElement()));
  EXPECT_TRUE(element->IsInPose(&pose));
}

mtx34 SkeletonTestTranslation(float x, float y, float z) {
  mtx34 m;
  m(0, 3) = x, m(1, 3) = y, m(2, 3) = z;
  return m;
}

void SkeletonExpectNear(const mtx34& got, const mtx34& want) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(got(r, c), want(r, c), 1e-5f) << r << "," << c;
}

// Element transforms follow the mesh's reference pose down the parent chain, placed by the
// skeleton's world matrix; anything that is not an element answers the skeleton's own world.
TEST(SkeletonTest, ElementWorldTransformsChainTheReferencePoseUnderTheSkeleton) {
  static const bool registered = [] {
    std::vector<IMeshFile::SNode> nodes(3);
    nodes[0].m_Name = "pelvis", nodes[0].m_Local = SkeletonTestTranslation(0.f, 1.f, 0.f);
    nodes[1].m_Name = "arm", nodes[1].m_Parent = 0, nodes[1].m_Local = mtx34::rotation_z(90.f);
    nodes[1].m_Local(0, 3) = 1.f;
    nodes[2].m_Name = "hand", nodes[2].m_Parent = 1, nodes[2].m_Local = SkeletonTestTranslation(2.f, 0.f, 0.f);
    return CMeshMgr::Instance().RegisterMeshFile(
        std::make_unique<IMeshFile>("skeleton_test/posed.msh", std::move(nodes)));
  }();
  ASSERT_TRUE(registered);
  SkeletonHolder holder;
  CoSkeleton* skeleton = holder.m_Skeleton;
  ASSERT_NE(skeleton, nullptr);
  const mtx34 world = SkeletonTestTranslation(10.f, 0.f, 0.f);
  skeleton->SetWorldXform(world);
  EXPECT_EQ(skeleton->GetWorldXformElement(1), world) << "not initialized: the skeleton's world";

  skeleton->SetSkeletonName("skeleton_test/posed.msh");
  ASSERT_TRUE(skeleton->IsInitialized());
  // pelvis at (0,1,0); arm one further along x, turned 90 degrees about z; the hand two along
  // the arm's x, which now points along world y.
  SkeletonExpectNear(skeleton->GetModelXformElement(2).get_inverted() * skeleton->GetModelXformElement(2),
                     mtx34::IDENTITY);
  const vec3 hand = skeleton->GetWorldXformElement(2).get_translation();
  EXPECT_NEAR(hand.x, 11.f, 1e-5f);
  EXPECT_NEAR(hand.y, 3.f, 1e-5f);
  EXPECT_NEAR(hand.z, 0.f, 1e-5f);
  SkeletonExpectNear(skeleton->GetWorldXformElement(1) * skeleton->GetInvWorldXformElement(1), mtx34::IDENTITY);

  struct Case {
    const char* name;
    int element;
  };
  constexpr Case kOutside[] = {{"whole_skeleton", -1}, {"past_the_end", 3}, {"far_past", 1000}};
  for (const Case& c : kOutside) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(skeleton->GetWorldXformElement(c.element), world);
    EXPECT_EQ(skeleton->GetModelXformElement(c.element), mtx34::IDENTITY);
  }
}

}  // namespace
