#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assetcorekit/IMeshFile.h"
#include "platform/assetmgmtkit/MeshMgr.h"
#include "rendercore/Renderer/CBaseCamera.h"
#include "simcore/engine/Animations/AnimBankContainer.h"
#include "simcore/engine/Animations/AnimBind.h"
#include "simcore/engine/Animations/AnimBindRegistry.h"
#include "simcore/engine/Animations/AnimEventInfo.h"
#include "simcore/engine/Animations/CAnimFileManager.h"
#include "simcore/engine/Animations/IAnimAction.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "simcore/engine/Scene/CMesh.h"
#include "simcore/engine/ctrlobj/CModelObject.h"
#include "simcore/engine/ctrlobj/IModelObject.h"
#include "tests/simcore/engine/ctrlobj/CtrlObjTestSupport.h"
#include "tests/support/ExpectLog.h"

namespace ctrlobj_bank_test {

// Records the animation hooks in order.
class AbScript : public IGSObject, public IControlObject, public IModelObject {
 public:
  void SetEngineObject(CGSObject* engine) override {
    IGSObject::SetEngineObject(engine);
    IControlObject::SetEngineObject(engine);
    IModelObject::SetEngineObject(engine);
  }
  void OnAnimShutdown() override { m_Log.push_back("shutdown"); }
  void OnAnimEvent(const AnimEventInfo& e) override { m_Log.push_back("event" + std::to_string(e.m_Type)); }
  std::vector<std::string> m_Log;
};

class AbAction : public IAnimAction {
 public:
  AbAction(std::vector<std::string>* log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
  void Execute(CAnimActionObjectAdapter& target, int param, TAnimId, const ActionInstanceIdentifier&, unsigned extra) override {
    m_Log->push_back(m_Name + ".exec(" + std::to_string(param) + "," + std::to_string(extra) + ")" +
                     (target.GetObject() ? "" : "!"));
  }
  void Stop(CAnimActionObjectAdapter&, TAnimId, const ActionInstanceIdentifier&, float) override {
    m_Log->push_back(m_Name + ".stop");
  }
  std::vector<std::string>* m_Log;
  std::string m_Name;
};

// An engine class derived from the model object.
class AbDerived : public CModelObject {
  QE_RTTI_DECLARE_CLASS(AbDerived)

 public:
  using CModelObject::CModelObject;
};

}  // namespace ctrlobj_bank_test

QE_RTTI_IMPLEMENT_CLASS(CRTTI, ctrlobj_bank_test::AbDerived, CModelObject, CLASS_ID_AUTO, static_cast<EMem::TYPE>(93))
void ctrlobj_bank_test::AbDerived::RegisterSTTI(CRTTI*) {}

namespace {

using ctrlobj_bank_test::AbAction;
using ctrlobj_bank_test::AbScript;
using ctrlobj_test::CoTranslation;

// Registers "walker.msh" naming bank "walker.seq" (walk: 0..60 at 30/s, run: 10..4 at 2/s).
void AbRegister(bool meshNamesBank = true) {
  std::vector<IMeshFile::SNode> nodes(2);
  nodes[0] = {"root", -1, 0, CoTranslation(0, 0, 0), 0x1, 0};
  nodes[1] = {"leg", 0, 4, CoTranslation(0, 1, 0), 0x1, 0x3000};
  auto file = std::make_unique<IMeshFile>("walker.msh", std::move(nodes), std::vector<IMeshFile::SSkin>{{"Default", false}});
  if (meshNamesBank) file->SetSequenceBankName("walker.seq");
  for (unsigned i = 0; i < 4; ++i) file->SetVisibilityParam(4 + i, 100.f * static_cast<float>((i + 1) * (i + 1)));
  CMeshMgr::Instance().RegisterMeshFile(std::move(file));
  auto bank = std::make_unique<AnimBankContainer>();
  bank->AddAnim({"walk", "anims/walk.anm", 0.f, 60.f, 30.f});
  bank->AddAnim({"run", "anims/run.anm", 10.f, 4.f, 2.f});
  ASSERT_TRUE(Anim::CAnimFileManager::Instance().RegisterSequenceBank("walker.seq", std::move(bank)));
}

struct AbModel {
  AbModel() {
    model = std::make_unique<CModelObject>(&script);
    model->SetMeshName("walker.msh");
    model->InitializeMesh();
  }
  ~AbModel() { model.reset(); }
  CModelObject* operator->() const { return model.get(); }
  AbScript script;
  std::unique_ptr<CModelObject> model;
};

TEST(ModelAnimBank, MeshLoadBindsTheBankItNamesAndShutdownReleasesIt) {
  AbRegister();
  {
    AbModel m;
    ASSERT_NE(m->GetAnimBind(), nullptr);
    ASSERT_NE(m->GetSequenceBank(), nullptr);
    EXPECT_EQ(Anim::CAnimFileManager::Instance().GetOpenCount("WALKER.seq"), 1);
    EXPECT_EQ(Anim::CAnimBindRegistry::Instance().GetCount(CModelObject::GetSTTI()), 1u);
    m->AnimShutdown();
    EXPECT_EQ(m->GetAnimBind(), nullptr);
    EXPECT_EQ(Anim::CAnimFileManager::Instance().GetOpenCount("walker.seq"), 0);
    EXPECT_EQ(m.script.m_Log, (std::vector<std::string>{"shutdown"}));
    m->AnimShutdown();  // nothing held: no second notice
    EXPECT_EQ(m.script.m_Log.size(), 1u);

    // Re-init with an empty name takes the bank the mesh file names.
    EXPECT_TRUE(m.script.AnimReInit(""));
    EXPECT_NE(m->GetAnimBind(), nullptr);
  }
  // The destructor released binding and bank without calling the script.
  EXPECT_EQ(Anim::CAnimFileManager::Instance().GetOpenCount("walker.seq"), 0);
  EXPECT_EQ(Anim::CAnimBindRegistry::Instance().GetCount(CModelObject::GetSTTI()), 0u);

  CModelObject::BlockAnimLoad(true);
  {
    AbModel blocked;
    EXPECT_EQ(blocked->GetAnimBind(), nullptr);
  }
  CModelObject::BlockAnimLoad(false);
}

TEST(ModelAnimBank, DerivedClassBindingLeavesTheRegistryOnDestruction) {
  AbRegister();
  AbScript script;
  {
    ctrlobj_bank_test::AbDerived derived(&script);
    derived.SetMeshName("walker.msh");
    derived.InitializeMesh();
    ASSERT_NE(derived.GetAnimBind(), nullptr);
    EXPECT_EQ(Anim::CAnimBindRegistry::Instance().GetCount(ctrlobj_bank_test::AbDerived::GetSTTI()), 1u);
  }
  EXPECT_EQ(Anim::CAnimBindRegistry::Instance().GetCount(ctrlobj_bank_test::AbDerived::GetSTTI()), 0u);
  EXPECT_EQ(Anim::CAnimFileManager::Instance().GetOpenCount("walker.seq"), 0);
}

TEST(ModelAnimBank, InvalidBankLeavesNoBinding) {
  AbRegister();
  AbModel m;
  m->AnimShutdown();
  EXPECT_FALSE(m->AnimInit("nothing.seq", ""));
  EXPECT_FALSE(m->AnimInit("", ""));
  EXPECT_EQ(m->GetAnimBind(), nullptr);
  EXPECT_FALSE(m.script.InitAnimSeqFile("nothing.seq"));
  AbScript unpaired;
  EXPECT_FALSE(unpaired.AnimReInit("walker.seq"));
  EXPECT_EQ(unpaired.GetAnimationId("walk", false), TAnimId::INVALID);
  EXPECT_EQ(unpaired.GetForcedAnimLod(), 0xFF);

  // Without a mesh file re-init answers true and binds nothing.
  CModelObject bare(nullptr);
  EXPECT_TRUE(bare.AnimReInit("walker.seq"));
  EXPECT_EQ(bare.GetAnimBind(), nullptr);
}

TEST(ModelAnimBank, DefaultSlotFollowsTheObjectFlag) {
  AbRegister();
  AbModel m;
  m->SetFlag(COFlags::CREATE_DEFAULT_ANIM_SLOT);
  ASSERT_TRUE(m.script.InitAnimSeqFile("walker.seq"));
  EXPECT_TRUE(static_cast<AnimBind*>(m->GetAnimBind())->HasDefaultSlot());
  m->ClearFlag(COFlags::CREATE_DEFAULT_ANIM_SLOT);
  ASSERT_TRUE(m.script.InitAnimSeqFile("walker.seq"));
  EXPECT_FALSE(static_cast<AnimBind*>(m->GetAnimBind())->HasDefaultSlot());
  EXPECT_EQ(Anim::CAnimFileManager::Instance().GetOpenCount("walker.seq"), 1);
}

TEST(ModelAnimBank, NamesIdsLengthsAndFiles) {
  AbRegister();
  AbModel m;
  std::map<kvl::string_base<char>, TAnimId> names;
  names[kvl::string_base<char>("stale")] = TAnimId{7};
  m.script.GetAnimationNames(names);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[kvl::string_base<char>("run")], TAnimId{1});
  std::vector<kvl::string_base<char>> list;
  m->AnimGetAnimNames(list);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(m.script.GetAnimationId("run", true), TAnimId{1});
  EXPECT_FLOAT_EQ(m.script.GetAnimLength(TAnimId{0}), 2.f);
  EXPECT_FLOAT_EQ(m.script.GetAnimLength(kvl::string_base<char>("run")), 3.f);
  EXPECT_FLOAT_EQ(m.script.GetAnimLength(TAnimId::INVALID), 0.f);
  EXPECT_FLOAT_EQ(m.script.GetAnimLength(kvl::string_base<char>("fly")), 0.f);
  EXPECT_EQ(m.script.GetAnimationFile("walk"), kvl::string_base<char>("anims/walk.anm"));
  EXPECT_EQ(m.script.GetAnimationFile("fly"), kvl::string_base<char>());
  m->AnimShutdown();
  m->AnimGetAnimNames(list);
  EXPECT_TRUE(list.empty());
}

TEST(ModelAnimBank, EventsRunHooksThenActionsAndStopsOnlyStop) {
  AbRegister();
  auto bank = std::make_unique<AnimBankContainer>();
  bank->AddAnim({"walk", "anims/walk.anm", 0.f, 1.f, 1.f});
  AbModel m;
  AbAction a(&m.script.m_Log, "a");
  AbAction b(&m.script.m_Log, "b");
  bank->AddAction(5, 0, &a);
  bank->AddAction(5, 1, nullptr);
  bank->AddAction(5, 2, &b);
  ASSERT_TRUE(Anim::CAnimFileManager::Instance().RegisterSequenceBank("steps.seq", std::move(bank)));
  ASSERT_TRUE(m.script.InitAnimSeqFile("steps.seq"));
  m.script.m_Log.clear();

  AnimEventInfo events[3];
  events[0].m_Type = 3;
  events[0].m_ActionKey = 5;
  events[0].m_Param = 9;
  events[0].m_Extra = 2;
  events[1].m_Type = 4;
  events[1].m_ActionKey = 5;
  events[2].m_Type = 1;
  events[2].m_ActionKey = 6;
  m->SendAnimEvents(events);
  EXPECT_EQ(m.script.m_Log,
            (std::vector<std::string>{"event3", "a.exec(9,2)", "b.exec(9,2)", "a.stop", "b.stop", "event1"}));
  m.script.m_Log.clear();
  m.script.ExecuteAnimActions(99, 0, TAnimId::INVALID, nullptr, 0);  // no list for the key
  EXPECT_TRUE(m.script.m_Log.empty());
  m->AnimShutdown();
  m.script.m_Log.clear();
  m->SendAnimEvents(events);  // no bank: hooks only
  EXPECT_EQ(m.script.m_Log, (std::vector<std::string>{"event3", "event1"}));
  CModelObject unscripted(nullptr);
  unscripted.SendAnimEvents(events);
}

TEST(ModelAnimBank, CameraLod) {
  AbRegister();
  AbModel m;
  m->GetEmbeddedMesh()->SetExtents(extents(vec3(-1, -1, -1), vec3(1, 1, 1)));
  m->SetWorldPos(vec3(0, 0, 20));
  CBaseCamera camera;
  camera.SetFrustumPlanes({vec4(0, 0, 1, 0)});  // looks along +z from the origin
  // Thresholds (squared) 100, 400, 900, 1600; r^2 = 3, d^2 = 400: D = (20 - sqrt 3)^2 ~ 333.7.
  EXPECT_EQ(m->AnimCalculateLod(&camera), 1);
  camera.SetLodDistanceScale2(4.f);  // d^2 = 1600: D ~ 1467
  EXPECT_EQ(m->AnimCalculateLod(&camera), 3);
  camera.SetLodDistanceScale2(1.f);
  m->GetEmbeddedMesh()->SetForcedLod(2);
  EXPECT_EQ(m->AnimCalculateLod(&camera), 2);
  m->GetEmbeddedMesh()->SetForcedLod(0xFF);
  camera.SetPosition(vec3(0, 0, 20.5f));  // inside the bounding sphere
  EXPECT_EQ(m->AnimCalculateLod(&camera), 0);
  m->SetWorldPos(vec3(0, 0, -20));  // behind the camera
  EXPECT_EQ(m->AnimCalculateLod(&camera), 3);
  EXPECT_EQ(m->AnimCalculateLod(nullptr), 3);
}

TEST(ModelAnimBank, OwnerQueriesAndForcedUpdate) {
  AbRegister();
  AbModel m;
  EXPECT_EQ(m->GetAnimLod(1u), 3);
  EXPECT_EQ(m->GetAnimLod(0u), 0);
  EXPECT_EQ(m->GetAnimLod(5u), 0);
  EXPECT_EQ(m->GetAnimLocalMatricesConteiner()[1].get_translation(), vec3(0, 1, 0));
  EXPECT_TRUE(m->IsAnimUpdateEnabled(1));
  m->DisableAnimUpdate(1);
  EXPECT_FALSE(m->IsAnimUpdateEnabled(1));
  EXPECT_STREQ(m->Debug_GetName(), "CModelObject");

  auto* bind = static_cast<AnimBind*>(m->GetAnimBind());
  m.script.ForceUpdateAnimations();
  EXPECT_EQ(bind->GetCompleteUpdates(), 0);  // no player yet
  EXPECT_TRUE(bind->Play(TAnimId{0}));
  EXPECT_FALSE(bind->Play(TAnimId{9}));
  m.script.ForceUpdateAnimations();
  EXPECT_EQ(bind->GetCompleteUpdates(), 1);
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Info, 1);
    m.script.DumpAnims();
  }
}

}  // namespace
