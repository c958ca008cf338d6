// The creation-phase attachment of an entity's root hierarchy to the parent component its
// prefab description names.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/basekit/math/mtx.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/CBS/Meshes/CoSkeleton.h"
#include "simcore/engine/CBS/Meshes/CoSkeletonSystem.h"
#include "simcore/engine/CBS/Meshes/ICoSkeleton.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabHierarchyComponent.h"
#include "tests/simcore/engine/CBS/Core/PooledHierarchy.h"

namespace {

constexpr cbs::WorldIndex kPpWorld = 14;
constexpr std::uint32_t kPpParentRoot = 0xFFFFFFFFu;

// A skeleton whose bone "hand" is index 3.
class PpBones final : public ICoSkeleton {
 public:
  int FindElement(std::uint32_t) const override { return -1; }
  int FindElement(const char* name) const override { return name != nullptr && std::strcmp(name, "hand") == 0 ? 3 : -1; }
  int FindElementByLowercaseName(const char* name) const override { return FindElement(name); }
};

enum class PpWant { kParentRoot, kParentPart, kSiblingRoot, kSkeleton, kNothing };

struct PpCase {
  const char* name;
  std::uint32_t parentComponent;  // what the child's prefab description names
  const char* element;            // bone name
  bool parentStatic;
  bool childHasPrefab;
  PpWant want;
  int wantBone;
  bool wantStatic;  // the child's STATIC flag afterwards (set before)
};

// Parent entity P: root hierarchy (pcid 0 of its own), a hierarchy part (pcid 5), a skeleton
// (pcid 6), a child entity S with its own hierarchy root (pcid 7), and the entity under test.
constexpr PpCase kPpCases[] = {
    {"parent_root", kPpParentRoot, "", false, true, PpWant::kParentRoot, -1, false},
    {"static_parent_keeps_static", kPpParentRoot, "", true, true, PpWant::kParentRoot, -1, true},
    {"parent_part", 5, "", false, true, PpWant::kParentPart, -1, false},
    {"skeleton_bone", 6, "hand", false, true, PpWant::kSkeleton, 3, false},
    {"skeleton_unknown_bone", 6, "tail", false, true, PpWant::kSkeleton, -1, false},
    {"sibling_entity_root", 7, "", false, true, PpWant::kSiblingRoot, -1, false},
    {"names_nothing", 0, "", false, true, PpWant::kNothing, -1, true},
    {"unknown_pcid", 99, "", false, true, PpWant::kNothing, -1, true},
    {"no_prefab_description", kPpParentRoot, "", false, false, PpWant::kNothing, -1, true},
};

class PpParentTest : public ::testing::TestWithParam<PpCase> {};

TEST_P(PpParentTest, RootAttachesWhereThePrefabSays) {
  const PpCase& c = GetParam();
  g_ThreadContextManager.SetThreadContext(0);
  g_ThreadContextManager.Synchronize();
  cbs::CEntity parent, sibling, child;
  qe::test::PooledHierarchy<> parentRoot(kPpWorld), part(kPpWorld), siblingRoot(kPpWorld), childRoot(kPpWorld);
  qe::test::PooledHierarchy<PpBones, CoSkeleton> skeleton(kPpWorld);
  cbs::PrefabHierarchyComponent partElement, skeletonElement;
  cbs::PrefabEntityComponent siblingElement, childElement;
  partElement.m_PcId = cbs::pcid_t{5};
  skeletonElement.m_PcId = cbs::pcid_t{6};
  siblingElement.m_PcId = cbs::pcid_t{7};
  childElement.m_PcId = cbs::pcid_t{8};
  childElement.m_ParentComponent = cbs::pcid_t{c.parentComponent};
  childElement.m_ElementName = c.element;
  childElement.m_LocalXform.set_translation({0, 2, 0});
  part->SetPrefabComponent(&partElement);
  skeleton->SetPrefabComponent(&skeletonElement);
  sibling.SetPrefabComponent(&siblingElement);
  if (c.childHasPrefab) child.SetPrefabComponent(&childElement);

  ASSERT_TRUE(parent.AddComponent(parentRoot.get(), false));
  parent.SetRootXform(parentRoot.get());
  ASSERT_TRUE(parent.AddComponent(part.get(), false));
  ASSERT_TRUE(parent.AddComponent(skeleton.get(), false));
  ASSERT_TRUE(sibling.AddComponent(siblingRoot.get(), false));
  sibling.SetRootXform(siblingRoot.get());
  ASSERT_TRUE(parent.AddComponent(&sibling, false));
  ASSERT_TRUE(child.AddComponent(childRoot.get(), false));
  child.SetRootXform(childRoot.get());
  ASSERT_TRUE(parent.AddComponent(&child, false));
  mtx34 away = mtx34::IDENTITY;
  away.set_translation({10, 0, 0});
  parentRoot->SetWorldXform(away);
  // Entities start static; the child stays so unless it hangs under a moving parent.
  if (!c.parentStatic) {
    parent.ClearEntityFlags(cbs::FEntity::STATIC, false);
    sibling.ClearEntityFlags(cbs::FEntity::STATIC, false);
  }
  ASSERT_TRUE(child.AnyEntityFlagSet(cbs::FEntity::STATIC));

  child.OnPreCreate();
  child.OnResolveHierarchy();
  EXPECT_EQ(child.GetActivityState(), cbs::EActivityState::ResolvedHierarchy);

  const CoHierarchy* wantParent = nullptr;
  switch (c.want) {
    case PpWant::kParentRoot: wantParent = parentRoot.get(); break;
    case PpWant::kParentPart: wantParent = part.get(); break;
    case PpWant::kSiblingRoot: wantParent = siblingRoot.get(); break;
    case PpWant::kSkeleton: wantParent = skeleton.get(); break;
    case PpWant::kNothing: break;
  }
  if (wantParent != nullptr) {
    EXPECT_TRUE(childRoot->IsAttachedTo(wantParent));
    EXPECT_EQ(childRoot->GetParentElementIdx(), c.wantBone);
    EXPECT_EQ(childRoot->GetLocalXform().get_translation(), (vec3{0, 2, 0}));  // from the prefab
  } else {
    EXPECT_FALSE(childRoot->IsAttached());
    EXPECT_EQ(childRoot->GetLocalXform().get_translation(), (vec3{0, 0, 0}));  // left alone
  }
  EXPECT_EQ(child.AnyEntityFlagSet(cbs::FEntity::STATIC), c.wantStatic);

  childRoot->Detach(true, true);
  child.RemoveComponent(childRoot.get(), false);
  parent.RemoveComponent(&child, false);
  parent.RemoveComponent(&sibling, false);
  sibling.RemoveComponent(siblingRoot.get(), false);
  parent.RemoveComponent(skeleton.get(), false);
  parent.RemoveComponent(part.get(), false);
  parent.RemoveComponent(parentRoot.get(), false);
  g_ThreadContextManager.Synchronize();
}

INSTANTIATE_TEST_SUITE_P(EntityPrefabParent, PpParentTest, ::testing::ValuesIn(kPpCases),
                         [](const ::testing::TestParamInfo<PpCase>& info) { return std::string(info.param.name); });

}  // namespace
