// Control and model objects made by the class factory, filled from level-file chunks.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/basekit/fs/vectorfile.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "simcore/engine/Scene/CMesh.h"
#include "simcore/engine/ctrlobj/CModelObject.h"
#include "simcore/engine/ctrlobj/IModelObject.h"
#include "simcore/engine/ctrlobj/hashtab.h"
#include "tests/simcore/engine/ctrlobj/CtrlObjTestSupport.h"
#include "tests/support/ExpectLog.h"

namespace ctrlobj_factory_test {

// A model script class that presets its mesh and skin through reflected fields.
class FcModel : public IGSObject, public IControlObject, public IModelObject {
  QE_RTTI_DECLARE_CLASS(FcModel)

 public:
  void SetEngineObject(CGSObject* engine) override {
    IGSObject::SetEngineObject(engine);
    IControlObject::SetEngineObject(engine);
    IModelObject::SetEngineObject(engine);
  }
  kvl::string_base<char> m_sMeshName{"Meshes\\Props\\Barrel.msh"};
  kvl::string_base<char> m_sSkinName{"Rusty"};
};

// A class that claims the control-object native class without the interface.
class FcBroken : public IGSObject {
  QE_RTTI_DECLARE_CLASS(FcBroken)
};

}  // namespace ctrlobj_factory_test

using ctrlobj_factory_test::FcBroken;
using ctrlobj_factory_test::FcModel;

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<FcModel>, ctrlobj_factory_test::FcModel, IGSObject::GetSTTI(),
                           CLASS_ID_AUTO, false, false, true, static_cast<EMem::TYPE>(93))
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void ctrlobj_factory_test::FcModel::RegisterSTTI(CRTTI* rtti) {
  rtti->SetNativeClass(IModelObject::GetNativeClass());
  rtti::RegisterField(rtti, new CRTTIFieldStringNativeScript(static_cast<int>(offsetof(FcModel, m_sMeshName))),
                      "m_sMeshName", "", 0);
  rtti::RegisterField(rtti, new CRTTIFieldStringNativeScript(static_cast<int>(offsetof(FcModel, m_sSkinName))),
                      "m_sSkinName", "", 0);
}
#pragma GCC diagnostic pop
QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<FcBroken>, ctrlobj_factory_test::FcBroken, IGSObject::GetSTTI(),
                           CLASS_ID_AUTO, false, false, true, static_cast<EMem::TYPE>(93))
void ctrlobj_factory_test::FcBroken::RegisterSTTI(CRTTI* rtti) { rtti->SetNativeClass(IControlObject::GetNativeClass()); }

namespace {

using namespace ctrlobj_test;

// Feeds a run of chunks {id, payload} to an object as the level loader does.
void FcFeed(CGSObject* o, std::uint16_t id, const std::vector<std::uint8_t>& payload) {
  fs::vectorfile file(payload);
  EXPECT_TRUE(o->LoadChunk(file, id, static_cast<int>(payload.size()))) << "chunk " << id;
}

std::vector<std::uint8_t> FcU32(std::uint32_t v) {
  std::vector<std::uint8_t> out;
  CoPutU32(out, v);
  return out;
}

class FactoryCreationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Factory = new CFactoryBind();
    m_Creator.SetEngineObject(&m_CreatorEngine);
    m_CreatorEngine.SetLevel(&m_Level, false);
  }
  void TearDown() override {
    m_Factory->DestroyLevelObjects(&m_Level);
    m_Factory->DeletePendingObjects();
    m_CreatorEngine.SetLevel(nullptr, false);
    delete m_Factory;
  }
  IGSObject* Make(const CRTTI* cls, bool init = true) {
    return m_Factory->CreateObject(cls, &m_Creator, init, nullptr, 0, true, false);
  }

  CFactoryBind* m_Factory = nullptr;
  CLevel m_Level;
  IGSObject m_Creator;
  CGSObject m_CreatorEngine{nullptr};
};

TEST_F(FactoryCreationTest, ControlObjectsFromTheirChunks) {
  IGSObject* parentScript = Make(CoScript::GetSTTI(), false);
  IGSObject* childScript = Make(CoScript::GetSTTI(), false);
  ASSERT_NE(parentScript, nullptr);
  ASSERT_NE(childScript, nullptr);
  auto* parent = dynamic_cast<CControlObject*>(parentScript->ToCGSObject());
  auto* child = dynamic_cast<CControlObject*>(childScript->ToCGSObject());
  ASSERT_NE(parent, nullptr);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(parent->GetEngineRTTI(), CControlObject::GetSTTI());
  EXPECT_EQ(parent->GetLevel(), &m_Level);
  EXPECT_EQ(dynamic_cast<CoScript*>(parentScript)->ToCControlObject(), parent);

  // The parent: ID, name, place, flags and its child record.
  FcFeed(parent, 20, FcU32(100));
  std::vector<std::uint8_t> name;
  CoPutString(name, "crate");
  FcFeed(parent, 22, name);
  mtx34 place = mtx34::rotation_y(90.f);
  place.set_translation(vec3(10, 0, 0));
  std::vector<std::uint8_t> matrix;
  for (int i = 0; i < 12; ++i) CoPutF32(matrix, place.at(i));
  FcFeed(parent, 223, matrix);
  std::vector<std::uint8_t> flags;
  CoPutU32(flags, 0x108);
  CoPutU32(flags, 0x1002);
  FcFeed(parent, 190, flags);
  std::vector<std::uint8_t> children;
  CoPutU32(children, 101);
  CoPutString(children, "");
  FcFeed(parent, 137, children);
  // The child: ID and a local offset.
  FcFeed(child, 20, FcU32(101));
  std::vector<std::uint8_t> offset;
  for (int i = 0; i < 12; ++i) CoPutF32(offset, CoTranslation(0, 0, 2).at(i));
  FcFeed(child, 223, offset);

  hashtab table;
  table.Add(100, parent);
  table.Add(101, child);
  parent->BuildHierarchyFromChildrenLoadData(table);
  child->BuildHierarchyFromChildrenLoadData(table);
  parentScript->InitObject(&m_Creator);
  childScript->InitObject(&m_Creator);

  EXPECT_EQ(parent->GetName(), "crate");
  EXPECT_EQ(m_Factory->FindObjectByID(&m_Level, 100), parentScript);
  EXPECT_EQ(parent->GetFlags(), 0x48u);
  EXPECT_EQ(parent->GetCollType(), 2);
  EXPECT_EQ(child->GetParent(), parent);
  EXPECT_VEC3_NEAR(child->GetWorldPos(), vec3(12, 0, 0), 1e-5f);
  EXPECT_TRUE(parent->IsCreated());

  // Destroying the parent lets the child go as a root at its world place.
  m_Factory->DestroyObject(parentScript);
  EXPECT_EQ(child->GetParent(), nullptr);
  EXPECT_VEC3_NEAR(child->GetWorldPos(), vec3(12, 0, 0), 1e-5f);
  m_Factory->DeletePendingObjects();
}

TEST_F(FactoryCreationTest, DeleteAllChildrenDestroysThroughTheFactory) {
  IGSObject* p = Make(CoScript::GetSTTI());
  IGSObject* c = Make(CoScript::GetSTTI());
  auto* parent = dynamic_cast<CControlObject*>(p->ToCGSObject());
  auto* child = dynamic_cast<CControlObject*>(c->ToCGSObject());
  parent->AttachChild(child, true);
  const int before = m_Factory->GetObjectCount();
  parent->DeleteAllChildren();
  EXPECT_EQ(parent->GetChild(), nullptr);
  EXPECT_TRUE(child->IsDestroyed());
  EXPECT_EQ(m_Factory->GetObjectCount(), before - 1);
}

TEST_F(FactoryCreationTest, RestoreHierarchyReattachesFromPreservedData) {
  IGSObject* p = Make(CoScript::GetSTTI());
  IGSObject* kept = Make(CoScript::GetSTTI());
  IGSObject* loose = Make(CoScript::GetSTTI());
  auto* parent = dynamic_cast<CControlObject*>(p->ToCGSObject());
  auto* keptEngine = dynamic_cast<CControlObject*>(kept->ToCGSObject());
  auto* looseEngine = dynamic_cast<CControlObject*>(loose->ToCGSObject());
  keptEngine->SetID(201);
  looseEngine->SetID(202);
  parent->SetPreserveChildrenLoadData();
  std::vector<std::uint8_t> children;
  CoPutU32(children, 201);
  CoPutString(children, "");
  CoPutU32(children, 202);
  CoPutString(children, "");
  FcFeed(parent, 137, children);
  parent->AttachChild(keptEngine, true);

  auto* script = dynamic_cast<CoScript*>(p);
  script->RestoreHierarchyFromChildrenLoadData();
  // The current child is destroyed and no longer a candidate; the other one is attached.
  EXPECT_TRUE(keptEngine->IsDestroyed());
  EXPECT_EQ(parent->GetChild(), looseEngine);
  EXPECT_EQ(looseEngine->GetNext(), nullptr);
  EXPECT_NE(parent->GetChildrenLoadData(), nullptr);
}

TEST_F(FactoryCreationTest, ModelObjectsTakeTheirClassDefaults) {
  IGSObject* made;
  {
    // No mesh manager yet: the named mesh cannot be loaded and the object stays without one.
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Warning, 1);
    made = Make(FcModel::GetSTTI());
  }
  ASSERT_NE(made, nullptr);
  auto* model = dynamic_cast<CModelObject*>(made->ToCGSObject());
  ASSERT_NE(model, nullptr);
  auto* script = dynamic_cast<FcModel*>(made);
  EXPECT_EQ(script->ToCModelObject(), model);
  EXPECT_EQ(script->ToCControlObject(), model);
  EXPECT_EQ(model->GetEngineRTTI()->GetClassID(), 0x4001);
  EXPECT_STREQ(model->GetMeshName(), "Barrel.msh");
  EXPECT_STREQ(model->GetSkinName(), "rusty");
  EXPECT_EQ(model->GetFlags(), 0x4200216Eu);
  EXPECT_EQ(model->GetEmbeddedMesh(), nullptr);
  EXPECT_EQ(model->GetPathName(), "not initialized");
  EXPECT_TRUE(model->IsCreated());
  EXPECT_FALSE(script->SetSkin());

  // Model chunks it does not know yet go to the control-object part.
  std::vector<std::uint8_t> flags;
  CoPutU32(flags, 0x102);
  CoPutU32(flags, 0);
  FcFeed(model, 190, flags);
  EXPECT_EQ(model->GetFlags(), 0x40u);
}

TEST_F(FactoryCreationTest, ClassWithoutTheInterfaceIsRefused) {
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  const int before = m_Factory->GetObjectCount();
  EXPECT_EQ(Make(FcBroken::GetSTTI()), nullptr);
  EXPECT_EQ(m_Factory->GetObjectCount(), before);
}

TEST(ModelObject, NewObjectState) {
  FcModel script;
  CModelObject model(&script);
  EXPECT_STREQ(model.GetMeshName(), "Interface\\NoMesh.msh");
  EXPECT_STREQ(model.GetSkinName(), "");
  EXPECT_EQ(model.GetSeed(), 0);
  EXPECT_EQ(model.GetMustHaveTags(), 0);
  EXPECT_EQ(model.GetTraceCollisionType(), 2);
  EXPECT_EQ(model.GetForcedAnimLod(), 0xFF);
  EXPECT_TRUE(model.ShouldInitializeMesh());
  EXPECT_EQ(model.GetFlags(), 0x4200216Eu);
  EXPECT_NE(model.GetEmbeddedMesh(), nullptr);
  EXPECT_EQ(model.GetMorphPoseElement().GetPoseElementId(), model.GetPoseElement().GetPoseElementId() + 1);
  EXPECT_EQ(model.GetPoseElement().GetPoseElementId(), model.GetPoseElementId() + 1);

  model.SetMOFlag(CModelObject::kHierarchySerialization, true);
  EXPECT_TRUE(model.GetMOFlag(0x09));
  model.SetMOFlag(0x10, true);
  model.SetMOFlag(0x10, false);
  EXPECT_TRUE(model.IsHierarchySerializationEnabled());
  model.SetMeshName("");
  EXPECT_STREQ(model.GetMeshName(), "");
  model.SetMeshName("a/b\\c.msh");
  EXPECT_STREQ(model.GetMeshName(), "c.msh");
}

TEST(ModelObject, NamedParentElementFallsBackToTheModel) {
  FcModel script;
  CModelObject model(&script);
  CoPair child;
  std::vector<std::uint8_t> payload;
  CoPutU32(payload, 9);
  CoPutString(payload, "hand");
  fs::vectorfile file(payload);
  ASSERT_TRUE(model.LoadChunk(file, 137, static_cast<int>(payload.size())));
  hashtab table;
  table.Add(9, child.get());
  model.BuildHierarchyFromChildrenLoadData(table);
  EXPECT_EQ(child->GetParent(), &model);
  EXPECT_EQ(child.script->m_MissingElements, (std::vector<std::string>{"hand"}));
  child->DetachFromParent(true);
}

// With frame pipelining on, the render side may still draw its mesh: it stays until the
// synchronisation (without pipelining the copy runs at once, see ModelMeshPipeliningTest).
TEST(ModelObject, FrameDataKeepsARenderedMeshUntilSynchronised) {
  FcModel script;
  CModelObject model(&script);
  g_ThreadContextManager.Synchronize();
  g_ThreadContextManager.EnableFramePipelining(true);
  const CMesh* shown = model.GetModelFrameData().GetRender().m_Mesh;
  ASSERT_NE(shown, nullptr);
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Warning, 1);
    EXPECT_FALSE(model.InitMesh("missing.msh"));
  }
  EXPECT_EQ(model.GetModelFrameData().GetLogic().m_Mesh, nullptr);
  EXPECT_EQ(model.GetModelFrameData().GetRender().m_Mesh, shown);
  g_ThreadContextManager.Synchronize();
  CMesh::ClearThreadContextSyncTrash();
  g_ThreadContextManager.EnableFramePipelining(false);
  EXPECT_EQ(model.GetModelFrameData().GetRender().m_Mesh, nullptr);
}

}  // namespace
