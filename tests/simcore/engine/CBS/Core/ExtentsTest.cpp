#include <gtest/gtest.h>

#include <vector>

#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "rendercore/Renderer/CRenderer.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/CBS/Core/CoWorldXform.h"
#include "simcore/engine/CBS/Core/Extents.h"
#include "simcore/engine/CBS/Core/ICoExtents.h"
#include "simcore/engine/CBS/Markers/CoMultiArea.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "tests/simcore/engine/CBS/Core/PooledHierarchy.h"

namespace {

void ExpectBoxNear(const aabb& a, const aabb& b, float tol = 1e-5f) {
  EXPECT_NEAR(a.origin.x, b.origin.x, tol);
  EXPECT_NEAR(a.origin.y, b.origin.y, tol);
  EXPECT_NEAR(a.origin.z, b.origin.z, tol);
  EXPECT_NEAR(a.span.x, b.span.x, tol);
  EXPECT_NEAR(a.span.y, b.span.y, tol);
  EXPECT_NEAR(a.span.z, b.span.z, tol);
}

mtx34 ExtTranslate(float x, float y, float z) { return mtx34({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {x, y, z}); }

TEST(ExtentsMath, TransformExtentsCases) {
  struct Case {
    const char* name;
    mtx34 m;
    aabb box;
    aabb want;
  };
  const Case kCases[] = {
      {"identity", mtx34::IDENTITY, aabb({1, 2, 3}, {1, 2, 3}), aabb({1, 2, 3}, {1, 2, 3})},
      {"translate", ExtTranslate(5, -1, 0), aabb({1, 0, 0}, {1, 1, 1}), aabb({6, -1, 0}, {1, 1, 1})},
      {"turn_about_vertical_swaps_x_z", mtx34::rotation_y(90.f), aabb({0, 0, 0}, {1, 2, 3}), aabb({0, 0, 0}, {3, 2, 1})},
      {"turn_45_encloses_corners", mtx34::rotation_z(45.f), aabb({0, 0, 0}, {1, 1, 1}),
       aabb({0, 0, 0}, {1.41421356f, 1.41421356f, 1})},
      {"scale_and_move_centre", mtx34({2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {0, 0, 1}), aabb({1, 1, 1}, {1, 1, 1}),
       aabb({2, 2, 3}, {2, 2, 2})},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ExpectBoxNear(cbs::TransformExtents(c.m, c.box), c.want);
  }
  EXPECT_TRUE(cbs::TransformExtents(ExtTranslate(3, 3, 3), aabb::EMPTY).is_empty());
}

TEST(ExtentsMath, MergeExtentsCases) {
  struct Case {
    const char* name;
    aabb a;
    aabb b;
    aabb want;
  };
  const aabb unit({0, 0, 0}, {1, 1, 1});
  const Case kCases[] = {
      {"disjoint", unit, aabb({4, 0, 0}, {1, 1, 1}), aabb({2, 0, 0}, {3, 1, 1})},
      {"inside", unit, aabb({0.5f, 0, 0}, {0.1f, 0.1f, 0.1f}), unit},
      {"empty_other_changes_nothing", unit, aabb::EMPTY, unit},
      {"empty_first_becomes_other", aabb::EMPTY, aabb({3, 3, 3}, {0.5f, 0.5f, 0.5f}), aabb({3, 3, 3}, {0.5f, 0.5f, 0.5f})},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    aabb got = c.a;
    cbs::MergeExtents(got, c.b);
    ExpectBoxNear(got, c.want);
  }
  aabb both = aabb::EMPTY;
  cbs::MergeExtents(both, aabb::EMPTY);
  EXPECT_TRUE(both.is_empty());
}

class ExtentsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_ThreadContextManager.Synchronize(); }
  void TearDown() override { g_ThreadContextManager.Synchronize(); }
};

TEST_F(ExtentsTest, WorldExtentsWithAndWithoutTransform) {
  CoExtents lone;
  ExpectBoxNear(lone.GetWorldExtents(), aabb({0, 0, 0}, {1, 1, 1}));
  ExpectBoxNear(lone.GetExtentsIn(ExtTranslate(1, 0, 0)), aabb({1, 0, 0}, {1, 1, 1}));
  EXPECT_EQ(lone.GetWorldXform(), mtx34::IDENTITY);

  cbs::CEntity entity;
  CoWorldXform xform;
  CoExtents box;
  box.m_Span = vec3(2, 1, 1);
  ASSERT_TRUE(entity.AddComponent(&xform));
  ASSERT_TRUE(entity.AddComponent(&box));
  entity.SetRootXform(&xform);
  xform.SetWorldXform(ExtTranslate(5, 0, 0) * mtx34::rotation_z(90.f));
  ExpectBoxNear(box.GetWorldExtents(), aabb({5, 0, 0}, {1, 2, 1}));
  ExpectBoxNear(box.GetExtentsIn(xform.GetInvWorldXform()), aabb({0, 0, 0}, {2, 1, 1}));
  EXPECT_EQ(box.GetNumElements(), 1u);
  ExpectBoxNear(box.GetWorldExtentsElem(7), box.GetWorldExtents());
  entity.RemoveComponent(&box);
  entity.RemoveComponent(&xform);
}

TEST_F(ExtentsTest, OverlapTouchingCounts) {
  CoExtents box;  // (0,0,0) +- (1,1,1), no transform
  struct SphereCase {
    const char* name;
    vec3 p;
    float r;
    bool want;
  };
  const SphereCase kSpheres[] = {
      {"on_face_zero_radius", {1, 0, 0}, 0.f, true},
      {"one_unit_out_half_radius", {2, 0, 0}, 0.5f, false},
      {"one_unit_out_touching", {2, 0, 0}, 1.f, true},
      {"corner_diagonal_short", {2, 2, 2}, 1.7f, false},
      {"inside", {0.2f, 0.3f, 0}, 0.f, true},
  };
  for (const SphereCase& c : kSpheres) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(box.Overlap(c.p, c.r), c.want);
  }
  EXPECT_TRUE(box.Overlap(aabb({2, 0, 0}, {1, 1, 1})));  // shares a face
  EXPECT_FALSE(box.Overlap(aabb({0, 2.5f, 0}, {1, 1, 1})));
  EXPECT_FALSE(box.Overlap(aabb::EMPTY));

  // A component without a box overlaps nothing, however large the sphere.
  struct NoBox : ICoExtents {};
  NoBox none;
  EXPECT_TRUE(none.GetWorldExtents().is_empty());
  EXPECT_FALSE(none.Overlap(vec3(0, 0, 0), 100.f));
  EXPECT_FALSE(none.Overlap(aabb({0, 0, 0}, {5, 5, 5})));
}

// A box that reports its changes.
class ChangingExtents : public CoExtents {
 public:
  void Grow() {
    m_Span = m_Span * 2.f;
    ExtentsChanged();
  }
};

TEST_F(ExtentsTest, ExtentsChangedAdvancesRevisionWithoutEntity) {
  ChangingExtents box;
  EXPECT_EQ(box.GetUpdateRevision(), 0u);
  box.Grow();
  box.Grow();
  EXPECT_EQ(box.GetUpdateRevision(), 2u);
  ExpectBoxNear(box.GetLocalExtents(), aabb({0, 0, 0}, {4, 4, 4}));
}

}  // namespace

namespace {

TEST_F(ExtentsTest, EntityWithoutRootTransform) {
  cbs::CEntity entity;
  CoExtents box;
  box.m_Origin = vec3(1, 0, 0);
  ASSERT_TRUE(entity.AddComponent(&box));
  EXPECT_EQ(entity.GetWorldXform(), mtx34::IDENTITY);
  EXPECT_EQ(entity.GetWorldPosition(), vec3(0, 0, 0));
  EXPECT_FALSE(entity.SetWorldXform(ExtTranslate(1, 1, 1)));
  EXPECT_FALSE(entity.SetLocalXform(ExtTranslate(1, 1, 1)));
  // The matrix is ignored without a root transform.
  ExpectBoxNear(entity.GetExtentsIn(ExtTranslate(9, 9, 9)), aabb({1, 0, 0}, {1, 1, 1}));
  entity.RemoveComponent(&box);
  EXPECT_TRUE(entity.CalcExtentsIn(mtx34::IDENTITY, false, false).is_empty());
}

// Entity world matrices and boxes through a parent chain of hierarchy roots.
TEST_F(ExtentsTest, EntityTransformsThroughParentChain) {
  struct Case {
    const char* name;
    mtx34 parentWorld;
    mtx34 childLocal;
    aabb wantChildWorldBox;  // of the child's default 2x2x2 box
  };
  const Case kCases[] = {
      {"identity", mtx34::IDENTITY, mtx34::IDENTITY, aabb({0, 0, 0}, {1, 1, 1})},
      {"offsets_add", ExtTranslate(10, 0, 0), ExtTranslate(0, 5, 0), aabb({10, 5, 0}, {1, 1, 1})},
      {"parent_turn_moves_child", mtx34::rotation_z(90.f), ExtTranslate(2, 0, 0), aabb({0, 2, 0}, {1, 1, 1})},
      {"parent_scale", mtx34({3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {0, 0, 0}), ExtTranslate(1, 0, 0),
       aabb({3, 0, 0}, {3, 3, 3})},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    cbs::CEntity parent, child;
    qe::test::PooledHierarchy<> parentRoot, childRoot;
    CoExtents childBox;
    ASSERT_TRUE(parent.AddComponent(parentRoot.get()));
    parent.SetRootXform(parentRoot.get());
    ASSERT_TRUE(child.AddComponent(childRoot.get()));
    ASSERT_TRUE(child.AddComponent(&childBox));
    child.SetRootXform(childRoot.get());
    ASSERT_TRUE(parent.AddComponent(&child));
    ASSERT_TRUE(child.SetLocalXform(c.childLocal));
    childRoot->AttachTo(parentRoot.get(), false, -1);
    ASSERT_TRUE(parent.SetWorldXform(c.parentWorld));

    const mtx34 want = c.parentWorld * c.childLocal;
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(child.GetWorldXform().at(i), want.at(i), 1e-4f);
    ExpectBoxNear(child.GetWorldExtents(), c.wantChildWorldBox, 1e-4f);
    // The parent's own box takes the child entity's in: world boxes agree.
    ExpectBoxNear(parent.CalcWorldExtents(), c.wantChildWorldBox, 1e-4f);
    ExpectBoxNear(parent.GetWorldExtents(), c.wantChildWorldBox, 1e-4f);

    parent.RemoveComponent(&child);
    child.RemoveComponent(&childBox);
    child.RemoveComponent(childRoot.get());
    parent.RemoveComponent(parentRoot.get());
  }
}

TEST_F(ExtentsTest, EntityExtentsSourceAndFallback) {
  cbs::CEntity entity;
  CoExtents a, b;
  a.m_Origin = vec3(-2, 0, 0);
  b.m_Origin = vec3(2, 0, 0);
  ASSERT_TRUE(entity.AddComponent(&a));
  ASSERT_TRUE(entity.AddComponent(&b));
  ExpectBoxNear(entity.GetLocalExtents(), aabb({0, 0, 0}, {3, 1, 1}));
  entity.SetExtentsSource(&b);
  ExpectBoxNear(entity.GetLocalExtents(), aabb({2, 0, 0}, {1, 1, 1}));
  // A source that left the entity no longer speaks for it.
  entity.RemoveComponent(&b);
  EXPECT_EQ(entity.GetExtentsSource(), nullptr);
  ExpectBoxNear(entity.GetLocalExtents(), aabb({-2, 0, 0}, {1, 1, 1}));
  EXPECT_TRUE(entity.CalcExtentsIn(mtx34::IDENTITY, true, false).is_empty());
  entity.RemoveComponent(&a);
}

}  // namespace

namespace {

// A multi-area with a box: its class descriptor stays CoMultiArea's.
class AuBoxedMultiArea : public CoMultiArea {
 public:
  aabb GetLocalExtents() const override { return aabb({0, 0, 9}, {1, 1, 1}); }
};

TEST_F(ExtentsTest, SkippingEditorOnlyPartsLeavesOutUndescribedEditorOnlyAndMultiAreas) {
  cbs::CEntity entity;
  cbs::CEntity editorChild;
  CoExtents described, undescribed, childBox;
  AuBoxedMultiArea multiArea;
  cbs::PrefabEntityComponent plainElement, editorElement;
  editorElement.m_IsEditorOnly = true;
  described.m_Origin = vec3(-4, 0, 0);
  undescribed.m_Origin = vec3(4, 0, 0);
  described.SetPrefabComponent(&plainElement);
  multiArea.SetPrefabComponent(&plainElement);
  editorChild.SetPrefabComponent(&editorElement);
  childBox.m_Origin = vec3(0, 6, 0);
  ASSERT_TRUE(editorChild.AddComponent(&childBox));
  for (cbs::CComponent* c : {static_cast<cbs::CComponent*>(&described), static_cast<cbs::CComponent*>(&undescribed),
                             static_cast<cbs::CComponent*>(&multiArea), static_cast<cbs::CComponent*>(&editorChild)})
    ASSERT_TRUE(entity.AddComponent(c));

  struct Case {
    const char* name;
    bool skipEditorOnly;
    aabb want;
  };
  const Case kCases[] = {
      // x from -5 to 5 (described, undescribed), y to 7 (child), z to 10 (multi-area).
      {"everything_counts", false, aabb({0, 3, 4.5f}, {5, 4, 5.5f})},
      {"only_the_described_box", true, aabb({-4, 0, 0}, {1, 1, 1})},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ExpectBoxNear(entity.CalcExtentsIn(mtx34::IDENTITY, c.skipEditorOnly, true), c.want);
  }
  for (cbs::CComponent* c : {static_cast<cbs::CComponent*>(&described), static_cast<cbs::CComponent*>(&undescribed),
                             static_cast<cbs::CComponent*>(&multiArea), static_cast<cbs::CComponent*>(&editorChild)})
    entity.RemoveComponent(c);
  editorChild.RemoveComponent(&childBox);
}

}  // namespace

namespace {

TEST_F(ExtentsTest, DebugRenderHandsTheRendererTheBoxAndItsPlacement) {
  CoExtents box;
  box.m_Span = vec3(2, 1, 1);
  box.DebugRender(0);  // no renderer: nothing, no crash

  CRenderer renderer;
  CRenderer* previous = g_pRenderer;
  g_pRenderer = &renderer;
  // Without a transform the world box goes out unplaced.
  box.m_Origin = vec3(1, 0, 0);
  box.DebugRender(0);
  cbs::CEntity entity;
  CoWorldXform root;
  ASSERT_TRUE(entity.AddComponent(&root));
  ASSERT_TRUE(entity.AddComponent(&box));
  entity.SetRootXform(&root);
  mtx34 turned = mtx34::rotation_z(90.f);
  turned.set_translation({5, 0, 0});
  root.SetWorldXform(turned);
  // With one, the local box goes out with the transform's world matrix.
  box.DebugRender(7);

  const std::vector<CRenderer::SDebugBox> drawn = renderer.GetDebugBoxes();
  ASSERT_EQ(drawn.size(), 2u);
  const aabb local = box.GetLocalExtents();
  ExpectBoxNear(aabb::from_extents(drawn[0].m_Box), local, 1e-6f);
  EXPECT_EQ(drawn[0].m_World, mtx34::IDENTITY);
  ExpectBoxNear(aabb::from_extents(drawn[1].m_Box), local, 1e-6f);
  EXPECT_EQ(drawn[1].m_World, turned);
  for (const CRenderer::SDebugBox& d : drawn) {
    EXPECT_EQ(d.m_Colour, vec4(1.f, 1.f, 0.5f, 1.f));
    EXPECT_EQ(d.m_Flags, 2u);
    EXPECT_FALSE(d.m_Flag);
    EXPECT_EQ(d.m_Level, nullptr);
  }

  entity.RemoveComponent(&box);
  entity.RemoveComponent(&root);
  g_pRenderer = previous;
}

}  // namespace
