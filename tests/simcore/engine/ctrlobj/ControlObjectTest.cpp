#include <gtest/gtest.h>

#include <vector>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/Levels/CCtrlObjGrid.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/ctrlobj/CHierarchyElementSynchronizer.h"
#include "tests/simcore/engine/ctrlobj/CtrlObjTestSupport.h"

namespace {

using ctrlobj_test::CoPair;
using ctrlobj_test::CoTranslation;

TEST(ControlObject, NewObjectState) {
  CoPair o;
  EXPECT_EQ(o->GetWorldXform(), mtx34::IDENTITY);
  EXPECT_EQ(o->GetLocalXform(), mtx34::IDENTITY);
  EXPECT_EQ(o->GetFlags(), 0x42002068u);
  EXPECT_EQ(o->GetRenderFlags(), 0xFu);
  EXPECT_TRUE(o->IsRenderable());
  EXPECT_EQ(o->GetParent(), nullptr);
  EXPECT_EQ(o->GetChild(), nullptr);
  EXPECT_EQ(o->GetCollisionScheme().group, 1);
  EXPECT_EQ(o->GetCollisionScheme().mask, -1);
  EXPECT_EQ(o->GetCollisionCallbackMask(), -1);
  EXPECT_EQ(o->GetCollFlags(), 0u);
  EXPECT_EQ(o->GetClassDefaultFlags(), IControlObject::GetDefaultCOFlags());
  // Paired both ways.
  EXPECT_EQ(o.script->ToCControlObject(), o.get());
  EXPECT_EQ(o.script->ToCGSObject(), o.get());
  EXPECT_EQ(o->GetScriptInterface(), o.script.get());
  EXPECT_EQ(o->GetEngineRTTI()->GetClassID(), 0x4000);
  EXPECT_STREQ(o->GetEngineRTTI()->GetClassNameA(), "CControlObject");
}

TEST(ControlObject, PoseElementIdsIncrease) {
  CoPair a;
  CoPair b;
  EXPECT_EQ(b->GetPoseElementId(), a->GetPoseElementId() + 1);
}

TEST(ControlObject, AttachKeepingWorld) {
  CoPair p;
  CoPair c;
  p->SetWorldPos(vec3(10, 0, 0));
  c->SetWorldPos(vec3(3, 0, 0));
  p->AttachChild(c.get(), true);
  EXPECT_EQ(c->GetWorldPos(), vec3(3, 0, 0));
  EXPECT_EQ(c->GetLocalPos(), vec3(-7, 0, 0));
  p->WorldMove(vec3(1, 0, 0));
  EXPECT_EQ(c->GetWorldPos(), vec3(4, 0, 0));
  EXPECT_EQ(c->GetParent(), p.get());
  EXPECT_EQ(p->GetChild(), c.get());
}

TEST(ControlObject, AttachKeepingLocal) {
  CoPair p;
  CoPair c;
  p->SetWorldPos(vec3(10, 0, 0));
  c->SetWorldPos(vec3(3, 0, 0));
  p->AttachChild(c.get(), false);
  EXPECT_EQ(c->GetWorldPos(), vec3(13, 0, 0));
  // Detaching without keeping the world: the local matrix becomes the world matrix.
  c->DetachFromParent(false);
  EXPECT_EQ(c->GetWorldPos(), vec3(3, 0, 0));
  EXPECT_EQ(c.script->m_Detached, 1);
  EXPECT_EQ(p->GetChild(), nullptr);
}

TEST(ControlObject, ChildrenListNewestFirst) {
  CoPair p;
  CoPair a;
  CoPair b;
  CoPair c;
  p->AttachChild(a.get(), true);
  p->AttachChild(b.get(), true);
  p->AttachChild(c.get(), true);
  std::vector<CControlObject*> kids;
  p->GetChildren(kids);
  EXPECT_EQ(kids, (std::vector<CControlObject*>{c.get(), b.get(), a.get()}));
  // Detaching the middle child relinks its neighbours.
  b->DetachFromParent(true);
  kids.clear();
  p->GetChildren(kids);
  EXPECT_EQ(kids, (std::vector<CControlObject*>{c.get(), a.get()}));
  EXPECT_EQ(a->GetPrev(), c.get());
  EXPECT_EQ(c->GetNext(), a.get());
  std::vector<IControlObject*> ifaces;
  p.script->GetChildren(&ifaces);
  EXPECT_EQ(ifaces, (std::vector<IControlObject*>{c.script.get(), a.script.get()}));
  p.script->GetChildren(nullptr);
}

TEST(ControlObject, AttachingAnAncestorOnlyDetachesIt) {
  CoPair g;
  CoPair p;
  CoPair c;
  g->AttachChild(p.get(), true);
  p->AttachChild(c.get(), true);
  EXPECT_FALSE(c->CanAttachChild(p.get()));
  EXPECT_FALSE(c->CanAttachChild(c.get()));
  c->AttachChild(p.get(), true);
  EXPECT_EQ(p->GetParent(), nullptr);
  EXPECT_EQ(g->GetChild(), nullptr);
  EXPECT_EQ(c->GetParent(), p.get());
  EXPECT_EQ(c->GetChild(), nullptr);
}

TEST(ControlObject, NoPropagateLeavesChildrenInPlace) {
  CoPair p;
  CoPair c;
  p->AttachChild(c.get(), false);
  c->SetLocalPos(vec3(0, 1, 0));
  EXPECT_EQ(c->GetWorldPos(), vec3(0, 1, 0));
  p->SetWorldPosNoPropagate(vec3(5, 0, 0));
  EXPECT_EQ(c->GetWorldPos(), vec3(0, 1, 0));
  p->SetWorldPos(vec3(6, 0, 0));
  EXPECT_EQ(c->GetWorldPos(), vec3(6, 1, 0));
}

TEST(ControlObject, DirectionRules) {
  CoPair o;
  o->SetWorldPos(vec3(1, 2, 3));
  o->SetWorldDir(vec3(0, 1e-3f, 0));
  EXPECT_EQ(o->GetWorldXform(), CoTranslation(1, 2, 3));
  o->SetWorldDir(vec3(0, 1, 0));
  EXPECT_VEC3_NEAR(o->GetForwardVector(), vec3(0, 1, 0), 1e-5f);
  EXPECT_NEAR(dot(o->GetUpVector(), o->GetForwardVector()), 0.f, 1e-5f);
  EXPECT_VEC3_NEAR(cross(o->GetLeftVector(), o->GetUpVector()), o->GetForwardVector(), 1e-5f);
  EXPECT_EQ(o->GetWorldPos(), vec3(1, 2, 3));
  o->SetWorldDir(vec3(1, 0, 0));
  EXPECT_VEC3_NEAR(o->GetForwardVector(), vec3(1, 0, 0), 1e-5f);
  EXPECT_VEC3_NEAR(o->GetUpVector(), vec3(0, 1, 0), 1e-5f);
}

TEST(ControlObject, ZeroForwardColumnStaysZero) {
  CoPair o;
  mtx34 m;
  m.set_column(2, vec3(0, 0, 0));
  o->SetWorldXform(m);
  EXPECT_EQ(o->GetForwardVector(), vec3(0, 0, 0));
}

TEST(ControlObject, LocalScaleAndConversions) {
  CoPair o;
  o->SetWorldXform(mtx34::rotation_y(90.f));
  o->SetLocalScale(vec3(2, 3, 4));
  EXPECT_VEC3_NEAR(o->GetLocalScale(), vec3(2, 3, 4), 1e-5f);
  o->SetWorldPos(vec3(1, 0, 0));
  const vec3 p(0.5f, -2.f, 7.f);
  EXPECT_VEC3_NEAR(o->PointWorldToLocal(o->PointLocalToWorld(p)), p, 1e-4f);
  EXPECT_VEC3_NEAR(o->VectorWorldToLocal(o->VectorLocalToWorld(p)), p, 1e-4f);
}

TEST(ControlObject, WorldExtentsAreCachedUntilMoved) {
  CoPair o;
  const extents saved = CControlObject::s_DefaultExtents.m_Extents;
  o->SetExtents(extents(vec3(-1, -1, -1), vec3(1, 1, 1)));
  o->SetWorldPos(vec3(10, 0, 0));
  EXPECT_FALSE(o->AreWorldExtentsValid());
  const extents first = o->GetExtentsInWorld();
  EXPECT_EQ(first, extents(vec3(9, -1, -1), vec3(11, 1, 1)));
  EXPECT_TRUE(o->AreWorldExtentsValid());
  // Changing the shared defaults does not show until the object moves (cached).
  CoPair other;
  other->SetExtents(extents(vec3(-2, -2, -2), vec3(2, 2, 2)));
  EXPECT_EQ(o->GetExtents(), other->GetExtents());
  EXPECT_EQ(o->GetExtentsInWorld(), first);
  o->SetWorldPos(vec3(0, 0, 0));
  EXPECT_EQ(o->GetExtentsInWorld(), extents(vec3(-2, -2, -2), vec3(2, 2, 2)));
  CControlObject::s_DefaultExtents.m_Extents = saved;
}

TEST(ControlObject, FlagHierarchyAndRendering) {
  CoPair p;
  CoPair c;
  p->AttachChild(c.get(), true);
  c->ClearFlag(COFlags::OCCLUDER | COFlags::RENDERABLE);
  p->SetFlagHierarchy(COFlags::OCCLUDER, true);
  EXPECT_TRUE(c->GetFlags() & COFlags::OCCLUDER);
  // onlyIfMissing with the bit present on the parent: children are not visited.
  c->ClearFlag(COFlags::OCCLUDER);
  p->SetFlagHierarchy(COFlags::OCCLUDER, true);
  EXPECT_FALSE(c->GetFlags() & COFlags::OCCLUDER);
  p->ClearFlagHierarchy(COFlags::GETS_FXTRACE, false);
  EXPECT_FALSE(c->GetFlags() & COFlags::GETS_FXTRACE);
  p->EnableExtentOnlyRendering(true);
  EXPECT_FALSE(p->IsRenderable());
  EXPECT_TRUE(p->RendersExtents());
  p->SetLodCoarseObjectHierarchy(true);
  EXPECT_TRUE(c->IsLodCoarseObject());
}

TEST(ControlObject, NewParentRestoresGridRenderable) {
  CoPair p;
  CoPair c;
  CoPair g;
  c->AttachChild(g.get(), true);
  c->ClearFlagHierarchy(COFlags::GRID_RENDERABLE, false);
  p->AttachChild(c.get(), true);
  EXPECT_TRUE(c->GetFlags() & COFlags::GRID_RENDERABLE);
  EXPECT_TRUE(g->GetFlags() & COFlags::GRID_RENDERABLE);
  // A parent without GRID_RENDERABLE takes it from the whole attached subtree.
  CoPair bare;
  bare->ClearFlag(COFlags::GRID_RENDERABLE);
  bare->AttachChild(c.get(), true);
  EXPECT_FALSE(c->GetFlags() & COFlags::GRID_RENDERABLE);
  EXPECT_FALSE(g->GetFlags() & COFlags::GRID_RENDERABLE);
}

TEST(ControlObject, MovesNotifyScriptChildrenAndParent) {
  CoPair p;
  CoPair c;
  p->AttachChild(c.get(), false);
  p.script->m_Moves.clear();
  c.script->m_Moves.clear();
  p->SetWorldPos(vec3(1, 0, 0));
  EXPECT_EQ(p.script->m_Moves, (std::vector<std::uint8_t>{1}));
  EXPECT_EQ(c.script->m_Moves, (std::vector<std::uint8_t>{1}));
  EXPECT_GE(p.script->m_MatrixChanged, 1);
  p->OnObjectMoved(0, FOnObjectMovedPropagate::ALL);
  EXPECT_EQ(p.script->m_Moves.size(), 1u);
}

TEST(ControlObject, RenderContextSeesTheLastSynchronisation) {
  CHierarchyElementSynchronizer sync;
  CoPair o;
  g_ThreadContextManager.Synchronize();
  sync.SynchronizeAll();
  o->SetWorldPos(vec3(4, 0, 0));
  o->SetFlags(0x100);
  g_ThreadContextManager.SetThreadContext(2);
  const vec3 renderPos = o->GetWorldPos();
  const std::uint32_t renderFlags = o->GetFlags();
  g_ThreadContextManager.SetThreadContext(0);
  EXPECT_EQ(renderPos, vec3(0, 0, 0));
  EXPECT_EQ(renderFlags, 0x42002068u);
  g_ThreadContextManager.Synchronize();
  sync.SynchronizeAll();
  g_ThreadContextManager.SetThreadContext(2);
  EXPECT_EQ(o->GetWorldPos(), vec3(4, 0, 0));
  EXPECT_EQ(o->GetFlags(), 0x100u);
  g_ThreadContextManager.SetThreadContext(0);
}

TEST(ControlObjectScript, DistancesExtentsAndFlagQueries) {
  CoPair a;
  CoPair b;
  b->SetWorldPos(vec3(3, 4, 0));
  EXPECT_FLOAT_EQ(a.script->GetDistanceTo(b.script.get()), 5.f);
  EXPECT_FLOAT_EQ(a.script->GetDistance2To(b.script.get()), 25.f);
  EXPECT_FLOAT_EQ(a.script->GetDistanceTo(static_cast<const IControlObject*>(nullptr)), -1.f);
  EXPECT_FLOAT_EQ(a.script->GetDistance2To(static_cast<const IControlObject*>(nullptr)), -1.f);

  const extents saved = CControlObject::s_DefaultExtents.m_Extents;
  a->SetExtents(extents(vec3(-1, -1, -1), vec3(1, 1, 1)));
  EXPECT_EQ(a.script->GetClosestExtentPoint(vec3(0.5f, 0, 0)), vec3(0.5f, 0, 0));
  EXPECT_FLOAT_EQ(a.script->GetExtentsDistanceTo(vec3(0.5f, 0, 0)), 0.f);
  EXPECT_FLOAT_EQ(a.script->GetExtentsDistanceTo(vec3(4, 0, 0)), 3.f);

  std::vector<IControlObject*> none;
  vec3 lo(9, 9, 9);
  vec3 hi(9, 9, 9);
  EXPECT_FALSE(a.script->GetObjectsAABB(none, &lo, &hi));
  ctrlobj_test::CoScript unpaired;
  std::vector<IControlObject*> lonely{&unpaired};
  EXPECT_FALSE(a.script->GetObjectsAABB(lonely, &lo, &hi));
  EXPECT_EQ(lo, vec3(9, 9, 9));
  std::vector<IControlObject*> both{a.script.get(), b.script.get()};
  EXPECT_TRUE(a.script->GetObjectsAABB(both, &lo, &hi));
  EXPECT_EQ(lo, vec3(-1, -1, -1));
  EXPECT_EQ(hi, vec3(4, 5, 1));
  CControlObject::s_DefaultExtents.m_Extents = saved;

  a->SetFlags(COFlags::RENDERABLE);
  EXPECT_TRUE(a.script->IsFlagCleared(COFlags::RENDERABLE));
  a->SetFlags(COFlags::RENDERABLE | COFlags::OCCLUDER);
  EXPECT_FALSE(a.script->IsFlagCleared(COFlags::RENDERABLE));
  EXPECT_TRUE(a.script->IsFlagSet(static_cast<COFlags::TYPE>(COFlags::OCCLUDER | COFlags::HORIZON)));
}

TEST(ControlObjectScript, FromUpForwardPosWithParallelUp) {
  CoPair o;
  o.script->FromUpForwardPos(vec3(0, 0, 1), vec3(0, 0, 1), vec3(1, 2, 3));
  const mtx34& m = o->GetWorldXform();
  const vec3 x = m.get_column(0), y = m.get_column(1), z = m.get_column(2);
  EXPECT_NEAR(dot(x, y), 0.f, 1e-5f);
  EXPECT_NEAR(dot(y, z), 0.f, 1e-5f);
  EXPECT_NEAR(dot(x, z), 0.f, 1e-5f);
  EXPECT_NEAR(z.Length(), 1.f, 1e-5f);
  EXPECT_EQ(m.get_translation(), vec3(1, 2, 3));
}

TEST(ControlObjectScript, RotateLocalTurnsAboutOwnAxis) {
  CoPair o;
  o->SetLocalXform(mtx34::rotation_y(90.f));
  o->SetLocalPos(vec3(1, 2, 3));
  o.script->RotateLocal(vec3(1, 0, 0), 90.f);
  // The object's own left axis (world -z after the first turn) stays where it is.
  EXPECT_VEC3_NEAR(o->GetLeftVector(), mtx34::rotation_y(90.f).get_column(0), 1e-5f);
  EXPECT_EQ(o->GetLocalPos(), vec3(1, 2, 3));
}

}  // namespace

namespace {

TEST(ControlObjectGrid, MovesQueueOnceAndFlagsRefile) {
  CCtrlObjGrid grid;
  ctrlobj_test::CoPair a;
  ctrlobj_test::CoPair b;
  grid.InsertObject(a.get());
  grid.InsertObject(b.get());
  EXPECT_EQ(a->GetGrid(), &grid);
  EXPECT_TRUE(a->ActiveOnLevel());
  a->SetWorldPos(vec3(1, 0, 0));
  a->SetWorldPos(vec3(2, 0, 0));
  a->RecalcExtents();
  EXPECT_EQ(grid.GetMovedCount(), 1u);
  EXPECT_EQ(a->_GetMovedInfo(), 1u);
  grid.ProcessMovedObjects();
  EXPECT_EQ(a->_GetMovedInfo(), 0u);
  a->SetFlag(COFlags::HORIZON);
  a->SetFlag(COFlags::OCCLUDER);
  EXPECT_EQ(grid.GetRefileCount(), 1u);
  EXPECT_EQ(grid.FindEntry(a.get())->m_Flags, a->GetFlags());
  // Destroying (here: freeing) a queued object takes it out of the grid and the list.
  b->SetWorldPos(vec3(5, 0, 0));
  EXPECT_EQ(grid.GetMovedCount(), 1u);
  b.engine.reset();
  EXPECT_EQ(grid.GetMovedCount(), 0u);
  EXPECT_EQ(grid.GetObjectCount(), 1u);
  EXPECT_EQ(grid.FindEntry(a.get())->m_Object, a.get());
}

}  // namespace

namespace {

TEST(ControlObjectScript, VisibilityComparesWithTheContextsRenderedFrame) {
  CLevel level;
  ctrlobj_test::CoPair o;
  EXPECT_FALSE(o.script->IsVisible());
  o->SetLevel(&level, false);
  EXPECT_TRUE(o.script->IsVisible());
  level.SetRenderedFrame(true, 3);
  EXPECT_FALSE(o.script->IsVisible());
  g_ThreadContextManager.SetThreadContext(1);
  EXPECT_TRUE(o.script->IsVisible());
  g_ThreadContextManager.SetThreadContext(0);
  o->SetLevel(nullptr, false);
}

}  // namespace
