#include <gtest/gtest.h>

#include <span>

#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Editor/CoOccluderEraser.h"
#include "simcore/engine/CBS/Editor/CoOccluderHelper.h"
#include "simcore/engine/CBS/Editor/CoTerrainEraser.h"
#include "simcore/engine/CBS/Markers/CoArea.h"
#include "simcore/engine/CBS/Markers/CoBox.h"
#include "simcore/engine/CBS/Markers/CoSphere.h"
#include "tests/support/FieldRows.h"

namespace {

using EdRow = qe::test::FieldRow;

TEST(EditorComponents, OccluderAndEraserFieldTables) {
  struct Table {
    const CRTTI* cls;
    std::span<const EdRow> rows;
  };
  const EdRow helper[] = {
      {"m_Marker", "f:EDIT;e:EDIT;", RTTI_TYPE_OBJPTR, 3},
      {"m_GenerateCeiling", "f:EDIT;e:CHECKBOX;c:Occluder;l:Generate Ceiling;", RTTI_TYPE_BOOL, 1},
      {"m_GenerateFloor", "f:EDIT;e:CHECKBOX;c:Occluder;l:Generate Floor;", RTTI_TYPE_BOOL, 1}};
  const EdRow occluder[] = {
      {"m_Box", "f:EDIT;e:EDIT;", RTTI_TYPE_OBJPTR, 3},
      {"m_GenerateInteriorLOD", "f:EDIT;e:EDIT;d:Generate Interior LOD;", RTTI_TYPE_BOOL, 1}};
  const EdRow terrain[] = {{"m_Box", "f:EDIT;e:EDIT;", RTTI_TYPE_OBJPTR, 3}};
  const Table tables[] = {{CoOccluderHelper::GetSTTI(), helper},
                          {CoOccluderEraser::GetSTTI(), occluder},
                          {CoTerrainEraser::GetSTTI(), terrain}};
  for (const Table& t : tables) {
    SCOPED_TRACE(t.cls->GetClassNameA());
    qe::test::ExpectFieldRows(t.cls, t.cls->GetFields(), t.rows);
  }
  CoOccluderHelper helperObject;
  EXPECT_FALSE(helperObject.ShouldGenerateFloor());
  EXPECT_TRUE(helperObject.ShouldGenerateCeiling());
  CoOccluderEraser eraserObject;
  EXPECT_TRUE(eraserObject.GenerateInteriorLOD());
}

// The eraser's box resolves while the box lives; the helper's area only when the marker is an
// area.
TEST(EditorComponents, MarkerLinksResolveOnlyLiveObjectsOfTheRightClass) {
  constexpr cbs::WorldIndex kWorld = 35;
  CoBox* box = CoBox::Create(kWorld);
  CoArea* area = CoArea::Create(kWorld);
  CoSphere* sphere = CoSphere::Create(kWorld);
  CoTerrainEraser* eraser = CoTerrainEraser::Create(kWorld);
  CoOccluderHelper* helper = CoOccluderHelper::Create(kWorld);
  ASSERT_TRUE(box && area && sphere && eraser && helper);

  EXPECT_EQ(eraser->GetEraserBox(), nullptr) << "unset";
  eraser->m_Box.SetValue(cbs::CPointer<CoBox>(box->GetHandle()));
  EXPECT_EQ(eraser->GetEraserBox(), box);
  EXPECT_EQ(helper->GetOccluderArea(), nullptr) << "unset";
  helper->m_Marker.SetValue(cbs::CPointer<ICoMarker>(sphere->GetHandle()));
  EXPECT_EQ(helper->GetOccluderArea(), nullptr) << "a sphere is no area";
  helper->m_Marker.SetValue(cbs::CPointer<ICoMarker>(area->GetHandle()));
  EXPECT_EQ(helper->GetOccluderArea(), area);

  box->GetSystem().Release(box->GetHandle());
  area->GetSystem().Release(area->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
  EXPECT_EQ(eraser->GetEraserBox(), nullptr) << "released";
  EXPECT_EQ(helper->GetOccluderArea(), nullptr) << "released";
  for (cbs::CComponentBase* c :
       {static_cast<cbs::CComponentBase*>(sphere), static_cast<cbs::CComponentBase*>(eraser),
        static_cast<cbs::CComponentBase*>(helper)})
    c->GetSystem().Release(c->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
}

}  // namespace
