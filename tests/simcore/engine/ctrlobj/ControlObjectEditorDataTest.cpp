// Editor data as control objects read it: the matrix lock of the editor setters and the
// extents of a visibility mesh.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assetcorekit/IMeshFile.h"
#include "platform/assetmgmtkit/MeshMgr.h"
#include "simcore/engine/Game/CGameObject.h"
#include "simcore/engine/Scene/CMesh.h"
#include "simcore/engine/ctrlobj/CEditorData.h"
#include "tests/simcore/engine/ctrlobj/CtrlObjTestSupport.h"

namespace ctrlobj_editor_test {

// Counts the editor notifications.
class EdObject : public CControlObject {
 public:
  explicit EdObject(IControlObject* script) : CControlObject(script) {}
  void OnMatrixChangedInEditor() override { ++m_Changed; }
  int m_Changed = 0;
};

// Objects made while classes load for the editor carry editor data.
struct EdPair {
  explicit EdPair(bool editor = true) {
    const bool saved = CGameObject::s_bLoad2Editor;
    CGameObject::s_bLoad2Editor = editor;
    engine = std::make_unique<EdObject>(&script);
    CGameObject::s_bLoad2Editor = saved;
  }
  ~EdPair() { engine.reset(); }
  EdObject* operator->() const { return engine.get(); }
  ctrlobj_test::CoScript script;
  std::unique_ptr<EdObject> engine;
};

void EdRegisterMesh() {
  std::vector<IMeshFile::SNode> nodes(2);
  nodes[0] = {"base", -1, 0, ctrlobj_test::CoTranslation(0, 0, 0), 0, 0};
  nodes[1] = {"lamp", 0, 0, ctrlobj_test::CoTranslation(0, 2, 0), 0, 0};
  CMeshMgr::Instance().RegisterMeshFile(
      std::make_unique<IMeshFile>("editor_icon.msh", std::move(nodes), std::vector<IMeshFile::SSkin>{{"Default", false}}));
}

}  // namespace ctrlobj_editor_test

namespace {

using ctrlobj_editor_test::EdPair;

TEST(ControlObjectEditorData, MadeOnlyForTheEditorWithItsInitialFlags) {
  EdPair game(false);
  EXPECT_EQ(game->GetEditorData(), nullptr);
  EdPair editor;
  ASSERT_NE(editor->GetEditorData(), nullptr);
  EXPECT_EQ(editor->GetEditorData()->GetFlags(), 0x1A84u);
  EXPECT_EQ(editor->GetEditorData()->GetOwner(), static_cast<CGameObject*>(editor.engine.get()));
  EXPECT_FALSE(editor->IsMatrixLockedEditor());
}

TEST(ControlObjectEditorData, LockedMatrixIgnoresEveryEditorSetter) {
  struct Case {
    const char* name;
    std::function<void(CControlObject&)> set;
  };
  const Case kCases[] = {
      {"world_xform", [](CControlObject& o) { o.SetWorldXformEditor(ctrlobj_test::CoTranslation(1, 2, 3)); }},
      {"local_xform", [](CControlObject& o) { o.SetLocalXformEditor(ctrlobj_test::CoTranslation(1, 2, 3)); }},
      {"world_pos", [](CControlObject& o) { o.SetWorldPosEditor(vec3(1, 2, 3)); }},
      {"local_pos", [](CControlObject& o) { o.SetLocalPosEditor(vec3(1, 2, 3)); }},
      {"world_dir", [](CControlObject& o) { o.SetWorldDirEditor(vec3(1, 0, 0)); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EdPair o;
    o->GetEditorData()->SetMatrixLocked(true);
    c.set(*o.engine);
    EXPECT_EQ(o->GetWorldXform(), mtx34::IDENTITY);
    EXPECT_EQ(o->m_Changed, 0);
    EXPECT_TRUE(o.script.m_Moves.empty());

    o->GetEditorData()->SetMatrixLocked(false);
    c.set(*o.engine);
    EXPECT_NE(o->GetWorldXform(), mtx34::IDENTITY);
    EXPECT_EQ(o->m_Changed, 1);

    EdPair outsideEditor(false);
    c.set(*outsideEditor.engine);
    EXPECT_EQ(outsideEditor->m_Changed, 1);
  }
}

TEST(ControlObjectEditorData, VisibilityMeshGivesTheObjectItsOwnExtents) {
  ctrlobj_editor_test::EdRegisterMesh();
  const extents shared = CControlObject::s_DefaultExtents.m_Extents;
  EdPair icon;
  EdPair plain;
  CEditorData& data = *icon->GetEditorData();
  data.CreateVisibilityMesh("editor_icon.msh", "");
  ASSERT_NE(data.GetVisibilityMesh(), nullptr);
  EXPECT_NE(data.GetFlags() & EdDataFlags::EDDATA_VISIBILITY_MESH_ENABLED, 0u);

  const extents box(vec3(-1, 0, -1), vec3(1, 3, 1));
  icon->SetExtents(box);
  EXPECT_EQ(icon->GetExtents(), box);
  EXPECT_EQ(data.GetVisibilityMesh()->GetExtents(), box);
  EXPECT_EQ(CControlObject::s_DefaultExtents.m_Extents, shared);  // nobody else's extents moved
  EXPECT_EQ(plain->GetExtents(), shared);

  // Placing the mesh places its elements and caches its world box; the editor query reads it.
  data.SetVisibilityMeshXform(ctrlobj_test::CoTranslation(10, 0, 0));
  EXPECT_EQ(data.GetWorldExtents(), extents(vec3(9, 0, -1), vec3(11, 3, 1)));
  EXPECT_EQ(icon->GetExtentsInWorldEditor(), data.GetWorldExtents());
  EXPECT_EQ(data.GetVisibilityMesh()->GetHElement(1)->GetWorldMatrix().get_translation(), vec3(10, 2, 0));
  EXPECT_EQ(plain->GetExtentsInWorldEditor(), plain->GetExtentsInWorld());

  data.DeleteVisibilityMesh();
  EXPECT_EQ(data.GetVisibilityMesh(), nullptr);
  EXPECT_EQ(data.GetFlags() & EdDataFlags::EDDATA_VISIBILITY_MESH_ENABLED, 0u);
  EXPECT_EQ(data.GetWorldExtents(), extents::ZERO);
  EXPECT_EQ(icon->GetExtents(), shared);
}

TEST(ControlObjectEditorData, MeshThatCannotLoadLeavesNone) {
  CMeshMgr& meshes = CMeshMgr::Instance();
  const IMeshFile* fallback = meshes.GetDefaultMeshFile();
  const std::string fallbackName = fallback ? fallback->GetPathName() : std::string();
  meshes.SetDefaultMeshFile(nullptr);
  EdPair o;
  CEditorData& data = *o->GetEditorData();
  data.CreateVisibilityMesh("no_such_icon.msh", "");
  EXPECT_EQ(data.GetVisibilityMesh(), nullptr);
  EXPECT_EQ(data.GetFlags() & EdDataFlags::EDDATA_VISIBILITY_MESH_ENABLED, 0u);
  data.CreateVisibilityMesh("", "");
  data.CreateVisibilityMesh(nullptr, nullptr);
  EXPECT_EQ(data.GetVisibilityMesh(), nullptr);
  data.SetVisibilityMeshXform(ctrlobj_test::CoTranslation(1, 0, 0));  // nothing to place
  meshes.SetDefaultMeshFile(fallback ? fallbackName.c_str() : nullptr);
}

TEST(ControlObjectEditorData, CopyTakesPlacementFlagsAndCollision) {
  EdPair source;
  EdPair copy;
  source->SetWorldPos(vec3(4, 5, 6));
  source->SetFlag(COFlags::NOT_STATIC);
  source->SetCollFlags(0x1003);
  source->SetLodCoarseObject(true);
  copy->CopyObjectEditor(source.engine.get());
  EXPECT_EQ(copy->GetWorldPos(), vec3(4, 5, 6));
  EXPECT_EQ(copy->GetFlags(), source->GetFlags());
  EXPECT_EQ(copy->GetCollFlags(), 0x1003u);
  EXPECT_TRUE(copy->IsLodCoarseObject());
  copy->CopyObjectEditor(nullptr);
  copy->CopyObjectEditor(copy.engine.get());
  EXPECT_EQ(copy->GetWorldPos(), vec3(4, 5, 6));
}

TEST(ControlObjectEditorData, CopiedGameObjectGetsEditorDataOfItsOwn) {
  const bool saved = CGameObject::s_bLoad2Editor;
  CGameObject::s_bLoad2Editor = true;
  CGameObject source;
  source.GetEditorData()->SetMatrixLocked(true);
  CGameObject copy(source);
  CGameObject assigned;
  CEditorData* const assignedData = assigned.GetEditorData();
  assigned = source;
  CGameObject::s_bLoad2Editor = saved;
  ASSERT_NE(copy.GetEditorData(), nullptr);
  EXPECT_NE(copy.GetEditorData(), source.GetEditorData());
  EXPECT_EQ(copy.GetEditorData()->GetOwner(), &copy);
  EXPECT_FALSE(copy.GetEditorData()->IsMatrixLocked());
  EXPECT_EQ(assigned.GetEditorData(), assignedData);  // each object keeps and frees its own
}

}  // namespace
