#include <gtest/gtest.h>

#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "rendercore/Renderer/CRenderer.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/CBS/Core/CoWorldXform.h"
#include "simcore/engine/CBS/Core/ICoExtents.h"
#include "simcore/engine/CBS/Editor/ICoEditorHelper.h"
#include "simcore/engine/CBS/Meshes/ICoMeshRender.h"
#include "simcore/engine/CBS/Meshes/ICoMeshSynchronizer.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "tests/simcore/engine/CBS/Core/PooledHierarchy.h"

namespace {

using cbs::CEntity;

mtx34 PlaceMove(float x, float y, float z) { return mtx34({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {x, y, z}); }

void ExpectMatrixNear(const mtx34& got, const mtx34& want) {
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(got.at(i), want.at(i), 1e-4f) << "element " << i;
}

void ExpectPlacedBoxNear(const aabb& a, const aabb& b) {
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(a.origin[k], b.origin[k], 1e-4f) << "axis " << k;
    EXPECT_NEAR(a.span[k], b.span[k], 1e-4f) << "axis " << k;
  }
}

class EntityPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override { g_ThreadContextManager.Synchronize(); }
  void TearDown() override { g_ThreadContextManager.Synchronize(); }
};

// An entity with a root transform of its own and a prefab placement under its parent.
struct PlacedEntity {
  explicit PlacedEntity(const mtx34& prefabLocal) {
    element.m_LocalXform = prefabLocal;
    entity.SetPrefabComponent(&element);
    EXPECT_TRUE(entity.AddComponent(root.get()));
    entity.SetRootXform(root.get());
  }
  ~PlacedEntity() {
    if (CEntity* parent = entity.GetEntity()) parent->RemoveComponent(&entity);
    entity.RemoveComponent(root.get());
  }
  cbs::PrefabEntityComponent element;
  CEntity entity;
  // Pooled: hierarchy links name their ends by pool handle.
  qe::test::PooledHierarchy<> root;
};

TEST_F(EntityPlacementTest, ChildrenFollowTheirPrefabPlacementDepthFirst) {
  struct Case {
    const char* name;
    mtx34 parentWorld;
    mtx34 childLocal;
    mtx34 grandchildLocal;
  };
  const Case kCases[] = {
      {"identity", mtx34::IDENTITY, mtx34::IDENTITY, mtx34::IDENTITY},
      {"offsets_add", PlaceMove(10, 0, 0), PlaceMove(0, 5, 0), PlaceMove(0, 0, 2)},
      {"parent_turn_moves_offsets", mtx34::rotation_z(90.f), PlaceMove(2, 0, 0), PlaceMove(1, 0, 0)},
      {"scaled_parent", mtx34({3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {1, 0, 0}), PlaceMove(1, 0, 0), mtx34::rotation_y(90.f)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CEntity parent;
    CoWorldXform parentRoot;
    ASSERT_TRUE(parent.AddComponent(&parentRoot));
    parent.SetRootXform(&parentRoot);
    PlacedEntity child(c.childLocal);
    PlacedEntity grandchild(c.grandchildLocal);
    ASSERT_TRUE(parent.AddComponent(&child.entity));
    ASSERT_TRUE(child.entity.AddComponent(&grandchild.entity));

    ASSERT_TRUE(parent.SetWorldXform(c.parentWorld));
    parent.PlaceChildEntities(c.parentWorld);
    ExpectMatrixNear(child.entity.GetWorldXform(), c.parentWorld * c.childLocal);
    ExpectMatrixNear(grandchild.entity.GetWorldXform(), c.parentWorld * c.childLocal * c.grandchildLocal);
    child.entity.RemoveComponent(&grandchild.entity);
    parent.RemoveComponent(&child.entity);
    parent.RemoveComponent(&parentRoot);
  }
}

TEST_F(EntityPlacementTest, AttachedChildKeepsItsPlaceButItsChildrenAreStillPlaced) {
  CEntity parent;
  CoWorldXform parentRoot;
  ASSERT_TRUE(parent.AddComponent(&parentRoot));
  parent.SetRootXform(&parentRoot);
  PlacedEntity anchor(mtx34::IDENTITY);  // a hierarchy the child hangs on, elsewhere
  PlacedEntity child(PlaceMove(1, 0, 0));
  PlacedEntity grandchild(PlaceMove(0, 1, 0));
  ASSERT_TRUE(parent.AddComponent(&child.entity));
  ASSERT_TRUE(child.entity.AddComponent(&grandchild.entity));
  anchor.root->SetWorldXform(PlaceMove(50, 0, 0));
  ASSERT_TRUE(child.root->AttachTo(anchor.root.get(), false, -1));
  const mtx34 before = child.entity.GetWorldXform();

  const mtx34 world = PlaceMove(0, 0, 7);
  parent.PlaceChildEntities(world);
  ExpectMatrixNear(child.entity.GetWorldXform(), before);
  ExpectMatrixNear(grandchild.entity.GetWorldXform(), world * PlaceMove(1, 0, 0) * PlaceMove(0, 1, 0));

  // Once detached, the child is placed again.
  child.root->Detach(true, false);
  parent.PlaceChildEntities(world);
  ExpectMatrixNear(child.entity.GetWorldXform(), world * PlaceMove(1, 0, 0));
  child.entity.RemoveComponent(&grandchild.entity);
  parent.RemoveComponent(&child.entity);
  parent.RemoveComponent(&parentRoot);
}

TEST_F(EntityPlacementTest, ChildWithoutPrefabUsesItsLocalMatrixAndOthersAreSkipped) {
  CEntity parent;
  CEntity bare;  // no root transform: nothing to place, but its children still are
  CEntity codeChild;
  CoHierarchy codeRoot;
  CoWorldXform notAnEntity;
  PlacedEntity under(PlaceMove(0, 0, 1));
  ASSERT_TRUE(codeChild.AddComponent(&codeRoot));
  codeChild.SetRootXform(&codeRoot);
  codeRoot.SetLocalXform(PlaceMove(3, 0, 0));
  ASSERT_TRUE(parent.AddComponent(&notAnEntity));
  ASSERT_TRUE(parent.AddComponent(&bare));
  ASSERT_TRUE(parent.AddComponent(&codeChild));
  ASSERT_TRUE(bare.AddComponent(&under.entity));

  const mtx34 world = PlaceMove(1, 1, 1);
  parent.PlaceChildEntities(world);
  ExpectMatrixNear(notAnEntity.GetWorldXform(), mtx34::IDENTITY);
  ExpectMatrixNear(codeChild.GetWorldXform(), world * PlaceMove(3, 0, 0));
  ExpectMatrixNear(under.entity.GetWorldXform(), world * PlaceMove(0, 0, 1));
  bare.RemoveComponent(&under.entity);
  codeChild.RemoveComponent(&codeRoot);
  parent.RemoveComponent(&codeChild);
  parent.RemoveComponent(&bare);
  parent.RemoveComponent(&notAnEntity);
}

// A child whose root transform takes itself out of its parent when moved.
class LeavingXform : public CoHierarchy {
 public:
  void SetWorldXform(const mtx34& xform) override {
    CoHierarchy::SetWorldXform(xform);
    if (m_Leave) {
      m_Leave = false;
      CEntity* self = GetEntity();
      self->GetEntity()->RemoveComponent(self);
    }
  }
  bool m_Leave = false;
};

TEST_F(EntityPlacementTest, ChildLeavingDuringTheWalkSkipsNoSibling) {
  CEntity parent;
  CEntity a, b, c;
  LeavingXform ra, rb, rc;
  cbs::PrefabEntityComponent ea, eb, ec;
  ea.m_LocalXform = PlaceMove(1, 0, 0);
  eb.m_LocalXform = PlaceMove(2, 0, 0);
  ec.m_LocalXform = PlaceMove(3, 0, 0);
  CEntity* children[] = {&a, &b, &c};
  LeavingXform* roots[] = {&ra, &rb, &rc};
  cbs::PrefabEntityComponent* elements[] = {&ea, &eb, &ec};
  for (int i = 0; i < 3; ++i) {
    children[i]->SetPrefabComponent(elements[i]);
    ASSERT_TRUE(children[i]->AddComponent(roots[i]));
    children[i]->SetRootXform(roots[i]);
    ASSERT_TRUE(parent.AddComponent(children[i]));
  }
  ra.m_Leave = true;  // the last entry moves into its place
  parent.PlaceChildEntities(mtx34::IDENTITY);
  EXPECT_EQ(a.GetEntity(), nullptr);
  ExpectMatrixNear(b.GetWorldXform(), PlaceMove(2, 0, 0));
  ExpectMatrixNear(c.GetWorldXform(), PlaceMove(3, 0, 0));
  for (int i = 0; i < 3; ++i) {
    parent.RemoveComponent(children[i]);
    children[i]->RemoveComponent(roots[i]);
  }
}

// Replication applies a transform to the whole hierarchy once when asked to.
class PlacementReplXform : public CoWorldXform {
 public:
  using CoWorldXform::UpdateXformRepl;
};

TEST_F(EntityPlacementTest, ForcedReplicatedTransformPlacesChildEntitiesOnce) {
  CEntity parent;
  PlacementReplXform parentRoot;
  ASSERT_TRUE(parent.AddComponent(&parentRoot));
  parent.SetRootXform(&parentRoot);
  PlacedEntity child(PlaceMove(0, 2, 0));
  ASSERT_TRUE(parent.AddComponent(&child.entity));

  parentRoot.EnableForceEntityXformForAllHierarchyOnce();
  parentRoot.UpdateXformRepl(PlaceMove(5, 0, 0));
  ExpectMatrixNear(parent.GetWorldXform(), PlaceMove(5, 0, 0));
  ExpectMatrixNear(child.entity.GetWorldXform(), PlaceMove(5, 2, 0));
  parentRoot.UpdateXformRepl(PlaceMove(9, 0, 0));  // plain: the child stays
  ExpectMatrixNear(child.entity.GetWorldXform(), PlaceMove(5, 2, 0));
  parent.RemoveComponent(&child.entity);
  parent.RemoveComponent(&parentRoot);
}

// --- Preview-generation bounds

template <class Base>
class PreviewBox : public Base {
 public:
  explicit PreviewBox(float x) : m_Box({x, 0, 0}, {1, 1, 1}) {}
  aabb GetLocalExtents() const override { return m_Box; }
  aabb m_Box;
};

struct PreviewScene {
  PreviewScene() {
    for (cbs::CComponent* c : {static_cast<cbs::CComponent*>(&plain), static_cast<cbs::CComponent*>(&sync),
                               static_cast<cbs::CComponent*>(&mesh), static_cast<cbs::CComponent*>(&soundHelper),
                               static_cast<cbs::CComponent*>(&lightHelper)}) {
      c->SetPrefabComponent(&element);
      EXPECT_TRUE(entity.AddComponent(c));
    }
    soundHelper.m_ClassType = ERTTIClassType::Sound;
    lightHelper.m_ClassType = ERTTIClassType::Light | ERTTIClassType::Sound;
  }
  ~PreviewScene() {
    for (cbs::CComponent* c : {static_cast<cbs::CComponent*>(&plain), static_cast<cbs::CComponent*>(&sync),
                               static_cast<cbs::CComponent*>(&mesh), static_cast<cbs::CComponent*>(&soundHelper),
                               static_cast<cbs::CComponent*>(&lightHelper)})
      entity.RemoveComponent(c);
  }
  cbs::PrefabEntityComponent element;
  CEntity entity;
  PreviewBox<CoExtents> plain{0.f};
  PreviewBox<ICoMeshSynchronizer> sync{10.f};
  PreviewBox<ICoMeshRender> mesh{20.f};
  PreviewBox<ICoEditorHelper> soundHelper{30.f};
  PreviewBox<ICoEditorHelper> lightHelper{40.f};
};

TEST_F(EntityPlacementTest, PreviewBoundsChooseShapesByKind) {
  PreviewScene scene;
  scene.entity.Initialize(true);
  struct Case {
    const char* name;
    bool editorShapes;
    aabb want;
  };
  const Case kCases[] = {
      // Plain, mesh renderer and both helpers are extents; the synchroniser is left out.
      {"no_editor_shapes", false, aabb({20, 0, 0}, {21, 1, 1})},
      // Mesh renderer and the sound helper; the helper that is also a light is not.
      {"editor_shapes", true, aabb({25, 0, 0}, {6, 1, 1})},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ExpectPlacedBoxNear(scene.entity.CalcPreviewGenerationExtentsIn(mtx34::IDENTITY, true, c.editorShapes), c.want);
  }
  // Without a root transform the local form matches the identity.
  ExpectPlacedBoxNear(scene.entity.CalcPreviewGenerationLocalExtents(false, true), aabb({25, 0, 0}, {6, 1, 1}));
}

TEST_F(EntityPlacementTest, PreviewBoundsLeaveOutPendingAndEditorOnlyParts) {
  CEntity entity;
  CEntity child;
  PreviewBox<CoExtents> own{0.f}, inChild{8.f}, undescribed{-8.f};
  cbs::PrefabEntityComponent element, childElement;
  own.SetPrefabComponent(&element);
  inChild.SetPrefabComponent(&element);
  child.SetPrefabComponent(&childElement);
  ASSERT_TRUE(entity.AddComponent(&own));
  ASSERT_TRUE(entity.AddComponent(&undescribed));
  ASSERT_TRUE(child.AddComponent(&inChild));
  ASSERT_TRUE(entity.AddComponent(&child));

  entity.OnPreCreate();  // activations pending
  EXPECT_TRUE(entity.CalcPreviewGenerationExtentsIn(mtx34::IDENTITY, false, false).is_empty());
  ExpectPlacedBoxNear(entity.CalcExtentsIn(mtx34::IDENTITY, false, true), aabb({0, 0, 0}, {9, 1, 1}));

  entity.OnResolveHierarchy();
  entity.ApplyPersistentStorageRecords();
  entity.OnCreate();
  entity.OnPostCreate();
  entity.CallActivationHandlers();
  ASSERT_TRUE(own.IsActive());
  // Child entities are always walked; the part without a prefab element counts only when
  // editor-only parts are not skipped.
  ExpectPlacedBoxNear(entity.CalcPreviewGenerationExtentsIn(PlaceMove(0, 1, 0), false, false),
                      aabb({0, 1, 0}, {9, 1, 1}));
  ExpectPlacedBoxNear(entity.CalcPreviewGenerationExtentsIn(mtx34::IDENTITY, true, false), aabb({4, 0, 0}, {5, 1, 1}));
  childElement.m_IsEditorOnly = true;
  ExpectPlacedBoxNear(entity.CalcPreviewGenerationExtentsIn(mtx34::IDENTITY, true, false), aabb({0, 0, 0}, {1, 1, 1}));

  child.RemoveComponent(&inChild);
  entity.RemoveComponent(&child);
  entity.RemoveComponent(&undescribed);
  entity.RemoveComponent(&own);
}

TEST_F(EntityPlacementTest, PreviewLocalBoundsUseTheInverseRoot) {
  CEntity entity;
  CoWorldXform root;
  PreviewBox<CoExtents> box{0.f};
  ASSERT_TRUE(entity.AddComponent(&root));
  ASSERT_TRUE(entity.AddComponent(&box));
  entity.SetRootXform(&root);
  entity.Initialize(true);
  root.SetWorldXform(PlaceMove(4, 0, 0));
  // The box follows the root into the world; in the entity's own frame it is back at 0.
  ExpectPlacedBoxNear(entity.CalcPreviewGenerationExtentsIn(mtx34::IDENTITY, false, false), aabb({4, 0, 0}, {1, 1, 1}));
  ExpectPlacedBoxNear(entity.CalcPreviewGenerationLocalExtents(false, false), aabb({0, 0, 0}, {1, 1, 1}));
  entity.RemoveComponent(&box);
  entity.RemoveComponent(&root);
}

TEST_F(EntityPlacementTest, DebugRenderExtentsQueuesThePlacedLocalBox) {
  CEntity entity;
  CoWorldXform root;
  PreviewBox<CoExtents> box{1.f};
  ASSERT_TRUE(entity.AddComponent(&root));
  ASSERT_TRUE(entity.AddComponent(&box));
  entity.SetRootXform(&root);
  root.SetWorldXform(PlaceMove(0, 0, 10));

  entity.DebugRenderExtents(vec4(1, 0, 0, 1), 2.f);  // no renderer: nothing, no crash
  CRenderer renderer;
  CRenderer* saved = g_pRenderer;
  g_pRenderer = &renderer;
  entity.DebugRenderExtents(vec4(1, 0, 0, 1), 2.f);
  g_pRenderer = saved;
  const auto boxes = renderer.GetDebugBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].m_Box.min, vec3(0, -1, 9));
  EXPECT_EQ(boxes[0].m_Box.max, vec3(2, 1, 11));
  EXPECT_EQ(boxes[0].m_Colour, vec4(1, 0, 0, 1));
  entity.RemoveComponent(&box);
  entity.RemoveComponent(&root);
}

}  // namespace
