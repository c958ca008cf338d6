#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/assetcorekit/IMeshFile.h"
#include "platform/assetmgmtkit/MeshMgr.h"
#include "platform/basekit/fs/vectorfile.h"
#include "simcore/engine/Animations/IAnimBind.h"
#include "simcore/engine/Scene/CMesh.h"
#include "simcore/engine/Scene/CMeshElement.h"
#include "simcore/engine/ctrlobj/CModelObject.h"
#include "simcore/engine/ctrlobj/IModelObject.h"
#include "simcore/engine/ctrlobj/hashtab.h"
#include "tests/simcore/engine/ctrlobj/CtrlObjTestSupport.h"
#include "tests/support/ExpectLog.h"

namespace ctrlobj_elements_test {

class MeScript : public IGSObject, public IControlObject, public IModelObject {
 public:
  void SetEngineObject(CGSObject* engine) override {
    IGSObject::SetEngineObject(engine);
    IControlObject::SetEngineObject(engine);
    IModelObject::SetEngineObject(engine);
  }
};

}  // namespace ctrlobj_elements_test

namespace {

using namespace ctrlobj_test;
using ctrlobj_elements_test::MeScript;

// root(0) -> spine(1) -> hand(2, bone); prop(3) a second root.
void MeRegisterMan(const char* name, float handOffset) {
  std::vector<IMeshFile::SNode> nodes(4);
  nodes[0] = {"root", -1, 0, CoTranslation(0, 1, 0), 0};
  nodes[1] = {"spine", 0, 0, CoTranslation(0, 1, 0), 0};
  nodes[2] = {"hand", 1, 4, CoTranslation(handOffset, 0, 0), 0};
  nodes[3] = {"prop", -1, 0, CoTranslation(0, 0, 5), 0};
  CMeshMgr::Instance().RegisterMeshFile(
      std::make_unique<IMeshFile>(name, std::move(nodes), std::vector<IMeshFile::SSkin>{{"Default", false}, {"red", false}}));
}

struct MeModel {
  explicit MeModel(const char* mesh) {
    model = std::make_unique<CModelObject>(&script);
    model->SetMeshName(mesh);
    model->InitializeMesh();
  }
  ~MeModel() { model.reset(); }
  CModelObject* operator->() const { return model.get(); }
  MeScript script;
  std::unique_ptr<CModelObject> model;
};

TEST(ModelElements, LoadedMeshHangsUnderTheObject) {
  MeRegisterMan("man.msh", 0.5f);
  MeModel m("Characters\\man.msh");
  ASSERT_NE(m->GetMeshFile(), nullptr);
  EXPECT_EQ(m->GetPathName(), "man.msh");
  EXPECT_STREQ(m->GetSkin(), "Default");
  EXPECT_EQ(m->GetNumElements(), 4);
  EXPECT_EQ(m->FindElement("hand"), 2);
  EXPECT_EQ(m->FindElement("nose"), -1);
  EXPECT_EQ(m->GetElementParent(2), 1);
  EXPECT_EQ(m->GetElementParent(0), -1);
  EXPECT_EQ(m->GetElementChild(0), 1);
  EXPECT_EQ(m->GetElementNext(0), 3);
  EXPECT_EQ(m->GetChildrenNumElements(0), 2);
  EXPECT_EQ(m->GetChildrenNumElements(9), 0);
  EXPECT_EQ(m->GetElementName(4), nullptr);
  EXPECT_TRUE(m.script.IsElementABone(2));
  EXPECT_FALSE(m.script.IsElementIDValid(4));
  // No element carries flag 0x1: the model does not animate.
  EXPECT_TRUE(m->GetFlags() & COFlags::NO_ANIMATION);

  m->SetWorldPos(vec3(10, 0, 0));
  EXPECT_EQ(m.script.GetElementWorldPos(2), vec3(10.5f, 2, 0));
  EXPECT_EQ(m.script.GetElementWorldPos(3), vec3(10, 0, 5));
  EXPECT_EQ(m.script.GetElementWorldMatrix(7), mtx34::IDENTITY);
  // A world write on an element: its descendants move along, its local follows.
  m.script.SetElementWorldMatrix(1, CoTranslation(20, 0, 0));
  EXPECT_EQ(m.script.GetElementWorldPos(2), vec3(20.5f, 0, 0));
  EXPECT_EQ(m.script.GetElementLocalMatrix(1).get_translation(), vec3(10, -1, 0));
}

TEST(ModelElements, HidingByIndexAndMask) {
  MeRegisterMan("man_hide.msh", 0.f);
  MeModel m("man_hide.msh");
  EXPECT_TRUE(m.script.HideElement(2));
  EXPECT_FALSE(m.script.HideElement(4));
  EXPECT_TRUE(m.script.IsElementHidden(2));
  m.script.HideElementsByMask(true, "SP");
  EXPECT_TRUE(m.script.IsElementHidden(1));
  EXPECT_FALSE(m.script.IsElementHidden(0));
  m.script.HideElementsByMask(false, "");
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(m.script.IsElementHidden(i)) << i;
}

TEST(ModelElements, ChildrenNamedInTheLevelFileHangUnderElements) {
  MeRegisterMan("man_kids.msh", 0.5f);
  MeModel m("man_kids.msh");
  CoPair sword;
  CoPair lost;
  std::vector<std::uint8_t> payload;
  CoPutU32(payload, 7);
  CoPutString(payload, "hand");
  CoPutU32(payload, 8);
  CoPutString(payload, "tail");
  fs::vectorfile file(payload);
  ASSERT_TRUE(m->LoadChunk(file, 137, static_cast<int>(payload.size())));
  hashtab table;
  table.Add(7, sword.get());
  table.Add(8, lost.get());
  m->BuildHierarchyFromChildrenLoadData(table);
  EXPECT_EQ(sword->GetParent(), m.model.get());
  EXPECT_EQ(sword->GetParentMeshElement(), 2);
  EXPECT_TRUE(sword.script->m_MissingElements.empty());
  EXPECT_EQ(lost.script->m_MissingElements, (std::vector<std::string>{"tail"}));
  EXPECT_EQ(lost->GetParentMeshElement(), -1);
  EXPECT_EQ(sword->GetWorldPos(), vec3(0.5f, 2, 0));

  // Moving the hand moves the sword, and the sword hears of it.
  sword.script->m_Moves.clear();
  m.script.SetElementLocalMatrix(2, CoTranslation(1, 0, 0));
  EXPECT_EQ(sword->GetWorldPos(), vec3(1, 2, 0));
  EXPECT_EQ(sword.script->m_Moves, (std::vector<std::uint8_t>{1}));

  // Swapping the mesh puts the sword under the model itself, keeping its local matrix.
  MeRegisterMan("man_other.msh", 3.f);
  m->LoadMesh(kvl::string_const<char>("man_other.msh"));
  EXPECT_EQ(sword->GetParentMeshElement(), -1);
  EXPECT_EQ(sword->GetHierarchyElement()->GetParent(), m->GetHierarchyElement());
  EXPECT_EQ(sword->GetWorldPos(), vec3(0, 0, 0));
  EXPECT_EQ(m.script.GetElementWorldPos(2), vec3(3, 2, 0));
  sword->DetachFromParent(true);
  lost->DetachFromParent(true);
}

TEST(ModelElements, MissingMeshLeavesNoElements) {
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Warning, 1);
  MeModel m("nowhere.msh");
  EXPECT_EQ(m->GetEmbeddedMesh(), nullptr);
  EXPECT_EQ(m->GetMeshFile(), nullptr);
  EXPECT_EQ(m->GetNumElements(), 0);
  EXPECT_EQ(m->FindElement("hand"), -1);
  EXPECT_EQ(m.script.GetElementID("hand"), -1);
  EXPECT_FALSE(m.script.HideElement(0));
  m.script.SetElementLocalMatrix(0, CoTranslation(1, 1, 1));
}

}  // namespace

namespace {

// Its own mesh name: registered meshes stay for the process, and the factory test expects
// "Barrel.msh" to be unknown.
TEST(ModelSkins, ListsAndReskinning) {
  std::vector<IMeshFile::SNode> nodes(1);
  nodes[0] = {"root", -1, 0, mtx34::IDENTITY, 0x1};
  CMeshMgr::Instance().RegisterMeshFile(std::make_unique<IMeshFile>(
      "skins_barrel.msh", std::move(nodes),
      std::vector<IMeshFile::SSkin>{{"Default", false}, {"", false}, {"Rusty", true}}));
  MeModel m("skins_barrel.msh");
  // An element with flag 0x1 sets bit 0 of the mesh flags.
  EXPECT_EQ(m->GetMeshFlags(0x1), 0x1u);
  EXPECT_EQ(m.script.GetSkinCount(), 3u);
  kvl::string_base<char> name;
  m.script.GetSkinName(1, name);
  EXPECT_STREQ(name.c_str(), "?");
  m.script.GetSkinName(3, name);
  EXPECT_STREQ(name.c_str(), "");
  std::vector<kvl::string_base<char>> names, values;
  EXPECT_TRUE(m.script.GetValidSkinsEditor(names, values));
  EXPECT_EQ(names.size(), 2u);
  EXPECT_TRUE(IModelObject::MeshAndSkinExists("skins_barrel.msh", "rusty"));
  EXPECT_FALSE(IModelObject::MeshAndSkinExists("skins_barrel.msh", "blue"));
  EXPECT_FALSE(IModelObject::MeshAndSkinExists("keg.msh", "Default"));

  // Same file: only the skin changes, the mesh stays.
  const CMesh* before = m->GetEmbeddedMesh();
  m->SetSkinName("RUSTY");
  m->LoadMesh(false);
  EXPECT_EQ(m->GetEmbeddedMesh(), before);
  EXPECT_STREQ(m->GetSkin(), "rusty");
  // An unknown skin falls back to "Default".
  m->SetSkinName("blue");
  m->LoadMesh(true);
  EXPECT_STREQ(m->GetSkin(), "Default");
  EXPECT_EQ(m->GetEmbeddedMesh(), before);
}

}  // namespace

namespace {

TEST(ModelElements, BoneLookups) {
  std::vector<IMeshFile::SNode> nodes(5);
  nodes[0] = {"root", -1, 0, mtx34::IDENTITY, 0};
  nodes[1] = {"bip01", 0, 4, mtx34::IDENTITY, 0};
  nodes[2] = {"bip01 spine", 1, 4, mtx34::IDENTITY, 0};
  nodes[3] = {"bip01 l hand", 2, 4, mtx34::IDENTITY, 0};
  nodes[4] = {"spine", 0, 0, mtx34::IDENTITY, 0};
  CMeshMgr::Instance().RegisterMeshFile(std::make_unique<IMeshFile>("biped.msh", std::move(nodes)));
  MeModel biped("biped.msh");
  ASSERT_TRUE(biped->IsBiped());
  EXPECT_EQ(biped->FindBoneElement("spine"), 2);
  EXPECT_EQ(biped->FindBoneElement(""), 1);
  EXPECT_EQ(biped->FindBoneElement("bip01 l hand"), 3);
  EXPECT_EQ(biped->FindElementOrBoneElement("spine"), 4);
  EXPECT_EQ(biped->FindElementOrBoneElement("l hand"), 3);
  EXPECT_EQ(biped->FindElementOrBoneElement(std::string(70, 'x').c_str()), -1);
  EXPECT_EQ(biped->FindElementEditor("BIP01 SPINE"), 2);
  EXPECT_EQ(biped->FindElementEditor(nullptr), -1);

  MeRegisterMan("man_bones.msh", 0.f);
  MeModel man("man_bones.msh");
  EXPECT_FALSE(man->IsBiped());
  EXPECT_EQ(man->FindBoneElement(""), 0);
  EXPECT_EQ(man->FindElementOrBoneElement(""), 0);
  EXPECT_EQ(man->FindBoneElement("hand"), 2);
}

TEST(ModelElements, WritesConversionsAndFlags) {
  MeRegisterMan("man_writes.msh", 0.5f);
  MeModel m("man_writes.msh");
  CoPair light;
  m->AttachChildToMeshElement(light.get(), m->GetHElement(1), false);
  // The attached object is skipped by the element tree queries.
  EXPECT_EQ(m.script.GetElementChild(1), 2);
  EXPECT_EQ(m.script.GetChildrenElementsNumber(0), 2);

  m.script.SetElementLocalPos(0, vec3(0, 3, 0));
  EXPECT_EQ(m.script.GetElementWorldPos(2), vec3(0.5f, 4, 0));
  const mtx34 kept = m.script.GetElementLocalMatrix(2);
  m.script.SetElementWorldMatrix(1, CoTranslation(7, 7, 7));
  EXPECT_EQ(m.script.GetElementLocalMatrix(2), kept);

  mtx34 scaled = mtx34::rotation_z(30.f);
  scaled.set_column(1, scaled.get_column(1) * 3.f);
  m.script.SetElementLocalMatrix(2, scaled);
  const vec3 p(1, -2, 0.25f);
  EXPECT_VEC3_NEAR(m.script.IModelObject::PointWorldToLocal(2, m.script.IModelObject::PointLocalToWorld(2, p)), p, 1e-4f);
  EXPECT_EQ(m.script.IModelObject::PointLocalToWorld(9, p), vec3(0, 0, 0));

  m.script.AllowSkinsToModifyElementFlags(2, false);
  EXPECT_FALSE(m.script.AreSkinsAllowedToModifyElementFlags(2));
  m.script.AllowSkinsToModifyElementFlags(2, true);
  EXPECT_TRUE(m.script.AreSkinsAllowedToModifyElementFlags(2));
  light->DetachFromParent(true);
}

TEST(ModelElements, CopyPositionsAndHideInHierarchy) {
  MeRegisterMan("man_a.msh", 1.f);
  MeRegisterMan("man_b.msh", 9.f);
  MeModel a("man_a.msh");
  MeModel b("man_b.msh");
  a->CopyElementsPosition(b.model.get());
  EXPECT_EQ(a.script.GetElementLocalPos(2), vec3(9, 0, 0));

  CoPair plain;
  MeModel inner("man_a.msh");
  a->AttachChild(inner.model.get(), true);
  a->AttachChild(plain.get(), true);  // a plain child first in the list, a model after it
  inner->HideInHierarchy(inner->GetHierarchyElement(), true, false);
  EXPECT_FALSE(inner->IsRenderable());
  EXPECT_FALSE(inner->GetFlags() & COFlags::PHYSICS_COLLISION);
  a->HideInHierarchy(inner->GetHierarchyElement(), false, true);
  EXPECT_TRUE(inner->IsRenderable());
  EXPECT_TRUE(inner->GetFlags() & COFlags::PHYSICS_COLLISION);
  inner->DetachFromParent(true);
  plain->DetachFromParent(true);
}

}  // namespace

namespace {

TEST(ModelSkins, TagsAndEditorData) {
  const long long ab = IModelObject::GetSkinTagsFromStr("co_tag_a co_tag_b");
  EXPECT_EQ(ab, IModelObject::GetSkinTagsFromStr("co_tag_b co_tag_a"));
  EXPECT_NE(ab, 0);
  MeScript unpaired;
  kvl::string_base<char> mesh("kept");
  EXPECT_TRUE(unpaired.GetMeshDataForSimpleObjectsEditor(&mesh, nullptr, nullptr, nullptr, nullptr));
  EXPECT_STREQ(mesh.c_str(), "kept");
  MeRegisterMan("man_data.msh", 0.f);
  MeModel m("man_data.msh");
  m->SetSeed(7);
  int seed = 0;
  EXPECT_TRUE(m.script.GetMeshDataForSimpleObjectsEditor(&mesh, nullptr, nullptr, nullptr, &seed));
  EXPECT_STREQ(mesh.c_str(), "man_data.msh");
  EXPECT_EQ(seed, 7);
}

}  // namespace

namespace {

// Moves every animated element to (5, 0, 0) in its parent's space.
class MeBind : public IAnimBind {
 public:
  bool IsActive() const override { return true; }
  bool WantsUpdate() const override { return false; }
  void SetFrameTime(float) override {}
  bool AnimatesElement(unsigned i) const override { return i == 2; }
  void ApplyToElement(unsigned i, mtx34& local) const override {
    if (i == 2) local.set_translation(vec3(5, 0, 0));
  }
  void SetElementAnimated(unsigned i, bool on) override { m_Switches.emplace_back(i, on); }
  std::vector<std::pair<unsigned, bool>> m_Switches;
};

TEST(ModelElementAnimation, PhasesMoveElementsAndAttachedObjects) {
  MeRegisterMan("man_anim.msh", 0.5f);
  MeModel m("man_anim.msh");
  auto bind = std::make_unique<MeBind>();
  MeBind* b = bind.get();
  m->SetAnimBind(std::move(bind));
  CoPair sword;
  m->AttachChildToMeshElement(sword.get(), m->GetHElement(2), false);
  sword.script->m_Moves.clear();

  m->PreUpdateAnim();
  m->PreUpdateAnimPhase2();
  for (unsigned i = 0; i < 4; ++i) m->AnimUpdate(i);
  m->PostUpdateAnim();
  EXPECT_EQ(m.script.GetElementWorldPos(2), vec3(5, 2, 0));
  EXPECT_EQ(sword->GetWorldPos(), vec3(5, 2, 0));
  EXPECT_EQ(sword.script->m_Moves, (std::vector<std::uint8_t>{1}));

  // A disabled element keeps its matrix.
  m.script.SetElementLocalPos(2, vec3(1, 0, 0));
  m->DisableAnimUpdate(2);
  m->AnimUpdate(2);
  EXPECT_EQ(m.script.GetElementLocalPos(2), vec3(1, 0, 0));

  bool wasUnlocked = true;
  std::vector<bool> states;
  m->UnlockAnimationUpdateAbility(wasUnlocked, states);
  EXPECT_FALSE(wasUnlocked);
  EXPECT_EQ(states, (std::vector<bool>{true, true, false, true}));
  EXPECT_FALSE(m->GetFlags() & COFlags::NO_ANIMATION);
  m.script.SetElementLocalPos(2, vec3(1, 0, 0));
  MeModel other("man_anim.msh");
  m->AnimUpdate(&other->Element(2));  // not an element of this model: nothing
  EXPECT_EQ(m.script.GetElementLocalPos(2), vec3(1, 0, 0));
  m->AnimUpdate(&m->Element(2));
  EXPECT_EQ(m.script.GetElementLocalPos(2), vec3(5, 0, 0));
  m->RestoreAnimationUpdateAbility(wasUnlocked, states);
  EXPECT_TRUE(m->GetFlags() & COFlags::NO_ANIMATION);
  EXPECT_TRUE(m.script.GetElementFlags(2) & 0x4000000u);
  EXPECT_EQ(b->m_Switches.back(), std::make_pair(3u, true));
  sword->DetachFromParent(true);
}

}  // namespace

namespace {

TEST(ModelSkins, OtherSpellingOfTheLoadedFileKeepsTheMesh) {
  std::vector<IMeshFile::SNode> nodes(1);
  nodes[0] = {"root", -1, 0, mtx34::IDENTITY, 0};
  CMeshMgr::Instance().RegisterMeshFile(std::make_unique<IMeshFile>(
      "Crate.MSH", std::move(nodes), std::vector<IMeshFile::SSkin>{{"Default", false}, {"Dusty", false}}));
  MeModel m("crate.msh");
  ASSERT_NE(m->GetMeshFile(), nullptr);
  ASSERT_EQ(m->GetPathName(), "Crate.MSH");
  // A reloaded mesh would start from the file's matrix again.
  m.script.SetElementLocalMatrix(0, CoTranslation(2, 0, 0));
  m->SetSkinName("dusty");
  m->LoadMesh(false);
  EXPECT_EQ(m.script.GetElementLocalMatrix(0).get_translation(), vec3(2, 0, 0));
  EXPECT_STREQ(m->GetSkin(), "dusty");
}

}  // namespace
