#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "platform/basekit/registry/Registry.h"
#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/Game/IScriptManager.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"
#include "simcore/engine/Rtti/Generated/CoReplicationExclusion.h"
#include "simcore/engine/CBS/Messages/RttiMessageDispatcher.h"
#include "simcore/engine/CBS/Messages/MessageDataSignal.h"
#include "simcore/engine/CBS/Messages/Message.h"
#include "simcore/engine/Rtti/Generated/CoBlendByDistance.h"
#include "simcore/engine/Rtti/Generated/CoPhysicsEventTranslator.h"
#include "simcore/engine/Rtti/Generated/CoSpawnVolumeExcluder.h"
#include "simcore/engine/Rtti/Generated/CoStoryActivator.h"
#include "simcore/engine/Rtti/Generated/CoVarController.h"
#include "simcore/engine/Rtti/Generated/CoTinyObjectsAreaSpreader.h"
#include "simcore/engine/Rtti/Generated/CoTinyObjectsMeshSpreader.h"
#include "simcore/engine/Rtti/Generated/CoTinyObjectsSpreader.h"
#include "simcore/engine/Rtti/Generated/CoWindZone.h"
#include "simcore/engine/Rtti/Generated/MessageDataMeshAndSkinComposer.h"
#include "simcore/engine/Rtti/Generated/MessageDataSetAudioPropertyComposer.h"
#include "simcore/engine/CBS/Messages/MessageDataMeshAndSkin.h"
#include "simcore/engine/CBS/Messages/MessageDataSetAudioProperty.h"
#include "simcore/engine/Rtti/Generated/ReplicatedStateChangeStrategy.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/FieldRows.h"

namespace pg_gen {

class CallBase : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(pg_gen::CallBase)
};

class CallDerived : public CallBase {
  QE_GEN_DECLARE_GENERIC_COMPONENT(pg_gen::CallDerived)
};

class AbstractSpreader : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(pg_gen::AbstractSpreader,
                           cbs::CAbstractSystem<AbstractSpreader, cbs::CSystemWorldData<AbstractSpreader>>)
 public:
  virtual void Spread() = 0;
};

class LeafSpreader : public AbstractSpreader {
  QE_GEN_DECLARE_GENERIC_COMPONENT(pg_gen::LeafSpreader)
 public:
  void Spread() override {}
};

// Derived directly from the component base, like the message composers.
class BaseLevel : public cbs::CComponentBase {
  QE_GEN_DECLARE_COMPONENT(pg_gen::BaseLevel, cbs::CComponentBaseSystem<BaseLevel, cbs::CSystemWorldData<BaseLevel>>)
};

// Registers one input pipe with two handlers under the same message id.
class PipeOwner : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(pg_gen::PipeOwner)
 public:
  static int s_FirstCalls;
  static int s_SecondCalls;
};
int PipeOwner::s_FirstCalls = 0;
int PipeOwner::s_SecondCalls = 0;

}  // namespace pg_gen

QE_GEN_IMPLEMENT_COMPONENT(pg_gen::CallBase, cbs::CComponent::GetSTTI(), "PgCallBase.gen", 11, rtti::gen::kMemComponents,
                           true)
QE_GEN_IMPLEMENT_COMPONENT(pg_gen::CallDerived, pg_gen::CallBase::GetSTTI(), "PgCallDerived.gen", 12,
                           rtti::gen::kMemComponents, true)
QE_GEN_IMPLEMENT_COMPONENT(pg_gen::AbstractSpreader, cbs::CComponent::GetSTTI(), "PgAbstractSpreader.gen", 4,
                           rtti::gen::kMemComponents, false)
QE_GEN_IMPLEMENT_COMPONENT(pg_gen::LeafSpreader, pg_gen::AbstractSpreader::GetSTTI(), "PgLeafSpreader.gen", 4,
                           rtti::gen::kMemComponents, true)
QE_GEN_IMPLEMENT_COMPONENT(pg_gen::PipeOwner, cbs::CComponent::GetSTTI(), "PgPipeOwner.gen", 4,
                           rtti::gen::kMemComponents, true)

QE_GEN_IMPLEMENT_COMPONENT(pg_gen::BaseLevel, cbs::CComponentBase::GetSTTI(), "PgBaseLevel.gen", 17,
                           rtti::gen::kMemComponentBases, true)

void pg_gen::CallBase::RegisterSTTI(CRTTI*) {}
void pg_gen::BaseLevel::RegisterSTTI(CRTTI*) {}
void pg_gen::CallDerived::RegisterSTTI(CRTTI*) {}
void pg_gen::AbstractSpreader::RegisterSTTI(CRTTI*) {}
void pg_gen::LeafSpreader::RegisterSTTI(CRTTI*) {}

namespace {

constexpr cbs::msg::MessageId kPgMessage = rtti::gen::MessageIdFromClassName("pg_gen::MessageDataPing");

void PgFirstHandler(CRTTIObject*, const void*) { ++pg_gen::PipeOwner::s_FirstCalls; }
void PgSecondHandler(CRTTIObject*, const void*) { ++pg_gen::PipeOwner::s_SecondCalls; }

}  // namespace

void pg_gen::PipeOwner::RegisterSTTI(CRTTI* rtti) {
  const rtti::SPipeMessageHandler handlers[] = {{kPgMessage, &PgFirstHandler}, {kPgMessage, &PgSecondHandler}};
  rtti::gen::AddPipeIn(rtti, "m_PipePing", 7, handlers, 2);
}

namespace {

using PgFieldRow = qe::test::FieldRow;

// Fields and pipes are kept in separate lists; each list keeps registration order.
void PgExpectOwnFields(const CRTTI* cls, std::span<const PgFieldRow> want) {
  qe::test::ExpectFieldRows(cls, cls->GetFields(), want);
}
void PgExpectOwnPipes(const CRTTI* cls, std::span<const PgFieldRow> want) {
  qe::test::ExpectFieldRows(cls, cls->GetPipes(), want);
}

const CRTTIField* PgField(const CRTTI* cls, const char* name) {
  for (const CRTTIField* f : cls->GetFields())
    if (std::strcmp(f->GetName(), name) == 0) return f;
  return nullptr;
}

// The "file(line)" record that the type record stored for the class.
std::string PgSourceRecord(const char* className) {
  const void* text = registry::core::get(3, className);
  return text ? static_cast<const char*>(text) : "";
}

struct PgClassRow {
  const char* name;
  CRTTI* (*stti)();
  rtti::Type& (*typeinfo)();
  const CRTTIObject* (*defaultObject)();
  const char* source;
};

const PgClassRow kPgEngineClasses[] = {
    {"CoReplicationExclusion", &CoReplicationExclusion::GetSTTI, &CoReplicationExclusion::typeinfo,
     &CoReplicationExclusion::GetDefaultObject, "CoReplicationExclusion.gen(4)"},
    {"CoStoryActivator", &CoStoryActivator::GetSTTI, &CoStoryActivator::typeinfo, &CoStoryActivator::GetDefaultObject,
     "CoStoryActivator.gen(4)"},
    {"CoVarController", &CoVarController::GetSTTI, &CoVarController::typeinfo, &CoVarController::GetDefaultObject,
     "CoVarController.gen(4)"},
    {"CoPhysicsEventTranslator", &CoPhysicsEventTranslator::GetSTTI, &CoPhysicsEventTranslator::typeinfo,
     &CoPhysicsEventTranslator::GetDefaultObject, "CoPhysicsEventTranslator.gen(5)"},
    {"CoSpawnVolumeExcluder", &CoSpawnVolumeExcluder::GetSTTI, &CoSpawnVolumeExcluder::typeinfo,
     &CoSpawnVolumeExcluder::GetDefaultObject, "CoSpawnVolumeExcluder.gen(5)"},
    {"cbs::CoBlendByDistance", &cbs::CoBlendByDistance::GetSTTI, &cbs::CoBlendByDistance::typeinfo,
     &cbs::CoBlendByDistance::GetDefaultObject, "CoBlendByDistance.gen(7)"},
    {"CoWindZone", &CoWindZone::GetSTTI, &CoWindZone::typeinfo, &CoWindZone::GetDefaultObject, "CoWindZone.gen(4)"},
    {"CoTinyObjectsSpreader", &CoTinyObjectsSpreader::GetSTTI, &CoTinyObjectsSpreader::typeinfo,
     &CoTinyObjectsSpreader::GetDefaultObject, "CoTinyObjectsSpreader.gen(4)"},
};

TEST(GeneratedRegistration, DescriptorMatchesTypeRecordDefaultObjectAndBase) {
  for (const PgClassRow& c : kPgEngineClasses) {
    SCOPED_TRACE(c.name);
    CRTTI* cls = c.stti();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(c.typeinfo().m_pInfo, cls);
    EXPECT_STREQ(cls->GetClassNameA(), c.name);
    EXPECT_EQ(cls->GetBaseClassPtr(), cbs::CComponent::GetSTTI());
    EXPECT_EQ(cls->GetMemCategory(), 149);
    EXPECT_EQ(cls->GetDefaultObjectFn(), c.defaultObject);
    EXPECT_EQ(PgSourceRecord(c.name), c.source);
    EXPECT_NE(cls->GetClassFlags() & 0x40000000u, 0u) << "force usage mark";
    const CRTTIObject* def = c.defaultObject();
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def, c.defaultObject()) << "made once";
    EXPECT_EQ(def->GetRTTI(), cls);
  }
}

TEST(GeneratedRegistration, LiveObjectsAnswerTheirClassDescriptor) {
  CoVarController* var = CoVarController::Create(2);
  ASSERT_NE(var, nullptr);
  EXPECT_EQ(var->GetRTTI(), CoVarController::GetSTTI());
  EXPECT_EQ(var->GetEngineRTTI(), CoVarController::typeinfo().m_pInfo);
  EXPECT_EQ(&var->GetSystem(), static_cast<cbs::CSystemBase*>(&CoVarController::GetSystemInstance()));
  // World data exists only while its world does: a lookup never makes it.
  EXPECT_EQ(var->GetWorldDataInstance(), nullptr);
  CoVarController::GetSystemInstance().EditorWorldCreated(2);
  EXPECT_EQ(var->GetWorldDataInstance(), CoVarController::GetWorldDataInstance(2));
  EXPECT_NE(var->GetWorldDataInstance(), nullptr);
  CoVarController::GetSystemInstance().WorldDestroyed(2);
  EXPECT_EQ(CoVarController::GetWorldDataInstance(64), nullptr);
  CoVarController::GetSystemInstance().DestroyComponent(var);
}

TEST(GeneratedRegistration, StoryActivatorTable) {
  const PgFieldRow want[] = {{"m_PinlockName", "f:EDIT;e:EDIT;", RTTI_TYPE_PSTRING, 3}};
  PgExpectOwnFields(CoStoryActivator::GetSTTI(), want);
}

TEST(GeneratedRegistration, VarControllerTableAndDefaults) {
  const PgFieldRow pipes[] = {
      {"m_PipeOnEnable", "", RTTI_TYPE_MESSAGE_PIPE_IN, 1},
      {"m_PipeOnDisable", "", RTTI_TYPE_MESSAGE_PIPE_IN, 1},
  };
  PgExpectOwnPipes(CoVarController::GetSTTI(), pipes);
  const PgFieldRow want[] = {
      {"m_VarName", "e:EDIT;f:EDIT;", RTTI_TYPE_STRING, 3},
      {"m_ValueDisabled", "e:EDIT;f:EDIT;", RTTI_TYPE_FLOAT, 3},
      {"m_ValueEnabled", "e:EDIT;f:EDIT;", RTTI_TYPE_FLOAT, 3},
  };
  PgExpectOwnFields(CoVarController::GetSTTI(), want);
  const auto* def = static_cast<const CoVarController*>(CoVarController::GetDefaultObject());
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->m_ValueDisabled.GetValue(), 0.0f);
  EXPECT_EQ(def->m_ValueEnabled.GetValue(), 1.0f);
  EXPECT_TRUE(def->m_VarName.GetValue().empty());
  EXPECT_FALSE(def->m_ValueEnabled.IsConnected());
}

TEST(GeneratedRegistration, PhysicsEventTranslatorTable) {
  const PgFieldRow pipes[] = {
      {"m_PipeCollisionIn", "", RTTI_TYPE_MESSAGE_PIPE_IN, 1},
      {"m_PipeCollisionOut", "", RTTI_TYPE_MESSAGE_PIPE_OUT, 1},
      {"m_PipeOnPhysicsWakeOut", "", RTTI_TYPE_MESSAGE_PIPE_OUT, 1},
      {"m_PipeOnPhysicsSleepOut", "", RTTI_TYPE_MESSAGE_PIPE_OUT, 1},
      {"m_PipePhysicsEvent", "", RTTI_TYPE_MESSAGE_PIPE_IN, 1},  // added by its own step, last
  };
  PgExpectOwnPipes(CoPhysicsEventTranslator::GetSTTI(), pipes);
  PgExpectOwnFields(CoPhysicsEventTranslator::GetSTTI(), {});
}

TEST(GeneratedRegistration, SpawnVolumeExcluderTable) {
  const PgFieldRow want[] = {{"m_Area", "f:EDIT;e:EDIT;", RTTI_TYPE_OBJPTR, 3}};
  PgExpectOwnFields(CoSpawnVolumeExcluder::GetSTTI(), want);
  EXPECT_EQ(static_cast<const CRTTIFieldWithPtr*>(CoSpawnVolumeExcluder::GetSTTI()->GetFields()[0])->GetPtrClass(),
            ICoMarker::GetSTTI());
}

TEST(GeneratedRegistration, WindZoneHasExactlyItsHandMadeFields) {
  const PgFieldRow want[] = {
      {"m_WindZoneOutline", "e:EDIT;f:EDIT;c:WindZone;", RTTI_TYPE_OBJPTR, 1},
      {"m_InfiniteHeight", "f:EDIT;e:CHECKBOX;c:WindZone;", RTTI_TYPE_BOOL, 1},
      {"m_Halo", "f:EDIT;e:EDIT;c:WindZone;", RTTI_TYPE_FLOAT, 1},
  };
  PgExpectOwnFields(CoWindZone::GetSTTI(), want);
  EXPECT_TRUE(CoWindZone::GetSTTI()->GetPipes().empty());
  CoWindZone zone;
  const CRTTIField* halo = PgField(CoWindZone::GetSTTI(), "m_Halo");
  ASSERT_NE(halo, nullptr);
  const_cast<CRTTIField*>(halo)->FromString(&zone, "2.5");
  EXPECT_FLOAT_EQ(zone.m_Halo, 2.5f);
}

TEST(GeneratedRegistration, ReplicatedStateChangeStrategyIsACreatableStrategy) {
  const CRTTI* cls = ReplicatedStateChangeStrategy::GetSTTI();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(ReplicatedStateChangeStrategy::typeinfo().m_pInfo, cls);
  EXPECT_STREQ(cls->GetClassNameA(), "ReplicatedStateChangeStrategy");
  EXPECT_EQ(cls->GetBaseClassPtr(), IRelevanceStrategy::GetSTTI());
  EXPECT_EQ(IRelevanceStrategy::GetSTTI()->GetBaseClassPtr(), CEmbeddedObject::GetSTTI());
  EXPECT_EQ(cls->GetMemCategory(), 91);
  EXPECT_TRUE(cls->GetFields().empty());
  EXPECT_NE(cls->GetClassFlags() & 0x40000000u, 0u) << "force usage mark";
  const std::string source = PgSourceRecord("ReplicatedStateChangeStrategy");
  EXPECT_NE(source.find("ReplicatedStateChangeStrategy.cpp(9)"), std::string::npos) << source;
  const CRTTIObject* def = ReplicatedStateChangeStrategy::GetDefaultObject();
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->GetRTTI(), cls);
  // Embedded objects are made by class name: the descriptor creates instances.
  CEmbeddedObject* made = CEmbeddedObject::CreateRawEmbeddedObject(IRelevanceStrategy::GetSTTI(),
                                                                    "ReplicatedStateChangeStrategy", nullptr, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetRTTI(), cls);
  CEmbeddedObject::DestroyEmbeddedObject(made);
}

TEST(GeneratedRegistration, TinyObjectSpreaderTables) {
  const CRTTI* base = CoTinyObjectsSpreaderBase::GetSTTI();
  EXPECT_EQ(base->GetBaseClassPtr(), cbs::CComponent::GetSTTI());
  EXPECT_EQ(base->GetDefaultObjectFn(), nullptr);
  EXPECT_EQ(PgSourceRecord("CoTinyObjectsSpreaderBase"), "CoTinyObjectsSpreaderBase.gen(4)");
  const PgFieldRow baseFields[] = {
      {"m_Seed", "e:EDIT;f:EDIT;c:Spreading;l:Seed;", RTTI_TYPE_UINT, 3},
      {"m_TinyObjectLayerName", "f:EDIT;e:EDIT|CALLBACK;c:Spreading;l:Layer Name;", RTTI_TYPE_STRING, 3},
      {"m_MinimalSizeScale", "e:EDIT;f:EDIT;c:Spreading;l:Minimal size scale;", RTTI_TYPE_FLOAT, 3},
      {"m_RayMaxLength", "e:EDIT;f:EDIT;c:Spreading;l:Ray max length;", RTTI_TYPE_FLOAT, 3},
      {"m_AlignNormalsToGeometry", "e:EDIT;f:EDIT;c:Spreading;l:Align normal to geometry;", RTTI_TYPE_BOOL, 3},
      {"m_XFormPtr", "f:EDIT;e:EDIT;", RTTI_TYPE_OBJPTR, 3},
      {"m_DebugDrawHitRaycast", "e:EDIT;f:EDIT;c:DEBUG;l:Draw hit raycasts;", RTTI_TYPE_BOOL, 3},
      {"Regenerate", "e:EDIT;f:EDIT;c:Spreading;", RTTI_TYPE_TRIGGER, 1},
      {"Reload config", "e:EDIT;f:EDIT;c:Spreading;", RTTI_TYPE_TRIGGER, 1},
  };
  PgExpectOwnFields(base, baseFields);

  struct Derived {
    const char* name;
    CRTTI* (*stti)();
    const CRTTIObject* (*defaultObject)();
    const char* source;
  };
  const Derived derived[] = {
      {"CoTinyObjectsAreaSpreader", &CoTinyObjectsAreaSpreader::GetSTTI, &CoTinyObjectsAreaSpreader::GetDefaultObject,
       "CoTinyObjectsAreaSpreader.gen(4)"},
      {"CoTinyObjectsMeshSpreader", &CoTinyObjectsMeshSpreader::GetSTTI, &CoTinyObjectsMeshSpreader::GetDefaultObject,
       "CoTinyObjectsMeshSpreader.gen(4)"},
  };
  for (const Derived& d : derived) {
    SCOPED_TRACE(d.name);
    EXPECT_EQ(d.stti()->GetBaseClassPtr(), base);
    EXPECT_EQ(PgSourceRecord(d.name), d.source);
    const CRTTIObject* def = d.defaultObject();
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->GetRTTI(), d.stti());
  }
  const PgFieldRow areaFields[] = {
      {"m_CastingArea", "f:EDIT;e:EDIT;", RTTI_TYPE_OBJPTR, 3},
      {"m_DebugDrawOrientationArrow", "e:EDIT;f:EDIT;c:DEBUG;l:Draw spreading direction;", RTTI_TYPE_BOOL, 3},
  };
  PgExpectOwnFields(CoTinyObjectsAreaSpreader::GetSTTI(), areaFields);
  const PgFieldRow meshFields[] = {
      {"m_SpreadMeshName", "f:EDIT;e:EDIT|BROWSE_FILE|ADVANCED;l:Spread Mesh Name;a:.msh;c:Spreading;",
       RTTI_TYPE_STRING, 3},
      {"m_DebugPreviewRaycastDirection", "e:EDIT;f:EDIT;c:DEBUG;l:Preview raycast direction;", RTTI_TYPE_BOOL, 3},
      {"m_DebugPreviewRaycastDirectionResolution", "e:EDIT;f:EDIT;c:DEBUG;l:Preview direction resolution;",
       RTTI_TYPE_INT, 3},
      {"m_DebugPreviewExtents", "e:EDIT;f:EDIT;c:DEBUG;l:Preview extents;", RTTI_TYPE_BOOL, 3},
      {"Save UV map as PNG", "e:EDIT;f:EDIT;c:DEBUG;", RTTI_TYPE_TRIGGER, 1},
  };
  PgExpectOwnFields(CoTinyObjectsMeshSpreader::GetSTTI(), meshFields);
  const PgFieldRow oldFields[] = {
      {"m_CastingArea", "f:EDIT;e:EDIT;", RTTI_TYPE_OBJPTR, 3},
      {"m_Seed", "e:EDIT;f:EDIT;c:Spreading;l:Seed;", RTTI_TYPE_UINT, 3},
      {"m_TinyObjectLayerName", "f:EDIT;e:EDIT|CALLBACK;c:Spreading;l:Layer Name;", RTTI_TYPE_STRING, 3},
      {"m_AlignNormalsToGeometry", "e:EDIT;f:EDIT;c:Spreading;l:Align normal to geometry;", RTTI_TYPE_BOOL, 3},
      {"m_DrawDebugSamples", "e:EDIT;f:EDIT;c:DEBUG;l:Draw debug samples;", RTTI_TYPE_BOOL, 3},
      {"m_DrawOrientationArrow", "e:EDIT;f:EDIT;c:DEBUG;l:Draw spreading direction;", RTTI_TYPE_BOOL, 3},
      {"Regenerate", "e:EDIT;f:EDIT;c:Spreading;", RTTI_TYPE_TRIGGER, 1},
      {"Reload config", "e:EDIT;f:EDIT;c:Spreading;", RTTI_TYPE_TRIGGER, 1},
  };
  PgExpectOwnFields(CoTinyObjectsSpreader::GetSTTI(), oldFields);
}

TEST(GeneratedRegistration, SpreaderSettingsRequestRegenerationOnlyWhenChanged) {
  CoTinyObjectsAreaSpreader spreader;
  EXPECT_FLOAT_EQ(spreader.m_MinimalSizeScale.GetValue(), 1.0f);
  EXPECT_TRUE(spreader.m_DebugDrawOrientationArrow.GetValue());
  const CRTTI* base = CoTinyObjectsSpreaderBase::GetSTTI();
  auto set = [&](const char* name, const char* text) {
    const_cast<CRTTIField*>(PgField(base, name))->FromString(&spreader, text);
  };
  set("m_Seed", "0");  // equal to the current value
  EXPECT_FALSE(spreader.m_RegenerateRequested);
  set("m_Seed", "7");
  EXPECT_EQ(spreader.m_Seed.GetValue(), 7u);
  EXPECT_TRUE(spreader.m_RegenerateRequested);
  EXPECT_FALSE(spreader.m_LayerChanged);
  spreader.m_RegenerateRequested = false;
  set("m_RayMaxLength", "3");  // no on-set rule
  EXPECT_FLOAT_EQ(spreader.m_RayMaxLength.GetValue(), 3.0f);
  EXPECT_FALSE(spreader.m_RegenerateRequested);
  set("m_TinyObjectLayerName", "grass");
  EXPECT_STREQ(spreader.m_TinyObjectLayerName.GetValue().c_str(), "grass");
  EXPECT_TRUE(spreader.m_RegenerateRequested);
  EXPECT_TRUE(spreader.m_LayerChanged);
  EXPECT_EQ(spreader.m_ResolvedLayer, nullptr);
}

TEST(GeneratedRegistration, BlendByDistanceTable) {
  const PgFieldRow pipes[] = {
      {"m_EnterActivationArea", "", RTTI_TYPE_MESSAGE_PIPE_IN, 1},
      {"m_ExitActivationArea", "", RTTI_TYPE_MESSAGE_PIPE_IN, 1},
      {"m_EnterFullEffectArea", "", RTTI_TYPE_MESSAGE_PIPE_IN, 1},
      {"m_ExitFullEffectArea", "", RTTI_TYPE_MESSAGE_PIPE_IN, 1},
  };
  PgExpectOwnPipes(cbs::CoBlendByDistance::GetSTTI(), pipes);
  const PgFieldRow want[] = {
      {"m_ActivationArea", "e:EDIT|BROWSE_OBJECT;f:EDIT;d:Area where the blending begins;", RTTI_TYPE_OBJPTR, 3},
      {"m_FullEffectArea", "e:EDIT|BROWSE_OBJECT;f:EDIT;d:Area where blend is at its maximum strength;",
       RTTI_TYPE_OBJPTR, 3},
  };
  PgExpectOwnFields(cbs::CoBlendByDistance::GetSTTI(), want);
}

TEST(GeneratedRegistration, BlendByDistanceStateFollowsItsSignals) {
  cbs::CoBlendByDistance blend;
  EXPECT_EQ(blend.GetState(), cbs::CoBlendByDistance::kOutside);
  // A handle that names no live component: entering the activation area drops it.
  const cbs::CPointer<ICoMarker> stale(cbs::detail::PackHandle(3, 5, 0, 64));
  blend.m_FullEffectArea.SetValue(stale);
  const CRTTI* cls = cbs::CoBlendByDistance::GetSTTI();
  auto send = [&](unsigned key) {
    const cbs::msg::RttiMessageDispatcher* d = cls->FindMessageDispatcherForPipe(key);
    ASSERT_NE(d, nullptr);
    const auto handler = d->FindHandler(rtti::gen::kSignalMessageId);
    ASSERT_NE(handler, nullptr);
    handler(&blend, nullptr);
  };
  send(0);
  EXPECT_EQ(blend.GetState(), cbs::CoBlendByDistance::kBlending);
  EXPECT_TRUE(blend.m_FullEffectArea.GetValue().IsNull());
  send(2);
  EXPECT_EQ(blend.GetState(), cbs::CoBlendByDistance::kFullEffect);
  send(3);
  EXPECT_EQ(blend.GetState(), cbs::CoBlendByDistance::kBlending);
  send(1);
  EXPECT_EQ(blend.GetState(), cbs::CoBlendByDistance::kOutside);
}

// Counts what reaches it, and whether it was a signal.
struct PgSignalCounter : cbs::msg::IMessageReceiver {
  int signals = 0;
  int others = 0;
  void OnReceive(CRTTIObject*, const cbs::msg::Message& m) override {
    (m.GetData() == nullptr || m.GetData()->GetId() == cbs::msg::MessageDataSignal::s_ID ? signals : others)++;
  }
};

TEST(GeneratedRegistration, PhysicsEventTranslatorTurnsMessagesIntoSignals) {
  const CRTTI* cls = CoPhysicsEventTranslator::GetSTTI();
  struct Case {
    const char* message;
    unsigned pipeKey;
    int collision, wake, sleep;
  };
  const Case cases[] = {
      {"MessageDataCollision", 0, 1, 0, 0},
      {"MessageDataOnPhysicsWake", 1, 0, 1, 0},
      {"MessageDataOnPhysicsSleep", 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    CoPhysicsEventTranslator translator;
    PgSignalCounter collision, wake, sleep;
    translator.m_PipeCollisionOut.RegisterReceiver(collision, {});
    translator.m_PipeOnPhysicsWakeOut.RegisterReceiver(wake, {});
    translator.m_PipeOnPhysicsSleepOut.RegisterReceiver(sleep, {});
    const cbs::msg::RttiMessageDispatcher* dispatcher = cls->FindMessageDispatcherForPipe(c.pipeKey);
    ASSERT_NE(dispatcher, nullptr);
    const auto handler = dispatcher->FindHandler(rtti::gen::MessageIdFromClassName(c.message));
    ASSERT_NE(handler, nullptr);
    handler(&translator, nullptr);
    EXPECT_EQ(collision.signals, c.collision);
    EXPECT_EQ(wake.signals, c.wake);
    EXPECT_EQ(sleep.signals, c.sleep);
    EXPECT_EQ(collision.others + wake.others + sleep.others, 0);
  }
}

TEST(GeneratedRegistration, PropertyFieldsReadAndWriteTheStoredValue) {
  CoVarController var;
  const CRTTI* cls = CoVarController::GetSTTI();
  ASSERT_TRUE(PgField(cls, "m_ValueEnabled") && PgField(cls, "m_VarName"));
  PgField(cls, "m_ValueEnabled")->FromString(&var, "2.5");
  EXPECT_EQ(var.m_ValueEnabled.GetValue(), 2.5f);
  EXPECT_EQ(var.m_ValueDisabled.GetValue(), 0.0f);
  EXPECT_EQ(PgField(cls, "m_ValueEnabled")->GetProperty(&var), static_cast<cbs::prop::IProperty*>(&var.m_ValueEnabled));
  EXPECT_EQ(PgField(cls, "m_VarName")->GetProperty(&var), static_cast<cbs::prop::IProperty*>(&var.m_VarName));
  PgField(cls, "m_VarName")->FromString(&var, "fog_density");
  EXPECT_STREQ(var.m_VarName.GetValue().c_str(), "fog_density");

  CoStoryActivator story;
  const CRTTIField* pinlock = PgField(CoStoryActivator::GetSTTI(), "m_PinlockName");
  ASSERT_NE(pinlock, nullptr);
  pinlock->FromString(&story, "Chapter2");
  EXPECT_STREQ(story.m_PinlockName.GetValue().c_str(), "Chapter2");
  EXPECT_EQ(pinlock->GetProperty(&story), static_cast<cbs::prop::IProperty*>(&story.m_PinlockName));
}

TEST(GeneratedRegistration, ReplicationExclusionHasNoOwnFields) {
  EXPECT_TRUE(CoReplicationExclusion::GetSTTI()->GetFields().empty());
  EXPECT_TRUE(CoReplicationExclusion::GetSTTI()->GetPipes().empty());
}

TEST(GeneratedRegistration, SecondInitializeAddsNothing) {
  const size_t fields = CoVarController::GetSTTI()->GetFields().size();
  const size_t pipes = CoVarController::GetSTTI()->GetPipes().size();
  EXPECT_TRUE(CoVarController::__INTERNAL_crtti_fields_initialized_function());
  EXPECT_EQ(CoVarController::GetSTTI()->GetFields().size(), fields);
  EXPECT_EQ(CoVarController::GetSTTI()->GetPipes().size(), pipes);
}

TEST(GeneratedRegistration, SystemIsRegisteredByClassNameAndKeptInTheDescriptor) {
  struct Row {
    const char* name;
    CRTTI* cls;
    cbs::CSystemBase* system;
  };
  const Row rows[] = {
      {"CoReplicationExclusion", CoReplicationExclusion::GetSTTI(), &CoReplicationExclusion::GetSystemInstance()},
      {"CoStoryActivator", CoStoryActivator::GetSTTI(), &CoStoryActivator::GetSystemInstance()},
      {"CoVarController", CoVarController::GetSTTI(), &CoVarController::GetSystemInstance()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(cbs::CComponentSystemManager::Get().Find(r.name), r.system);
    EXPECT_EQ(r.cls->GetSystem(), r.system);
    EXPECT_NE(r.system->GetSystemId(), cbs::kInvalidSystemIndex);
    EXPECT_EQ(r.system->GetInstanceSize(), static_cast<unsigned>(r.cls->GetSizeofClass()));
  }
}

TEST(GeneratedRegistration, ComponentBaseClassGetsBaseSystemInThePool) {
  CRTTI* cls = pg_gen::BaseLevel::GetSTTI();
  EXPECT_EQ(cls->GetBaseClassPtr(), cbs::CComponentBase::GetSTTI());
  EXPECT_EQ(cls->GetMemCategory(), 107);
  EXPECT_EQ(cls->GetSystem(), static_cast<cbs::CSystemBase*>(&pg_gen::BaseLevel::GetSystemInstance()));
  EXPECT_NE(cls->GetSystem()->GetSystemId(), cbs::kInvalidSystemIndex);
  pg_gen::BaseLevel* c = pg_gen::BaseLevel::Create(0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetWorld(), 0);
  pg_gen::BaseLevel::GetSystemInstance().DestroyComponent(c);
  EXPECT_EQ(pg_gen::BaseLevel::Create(64), nullptr);
}

int g_PgCreatorCalls = 0;
cbs::CSystemBase* PgNeverCreator() {
  ++g_PgCreatorCalls;
  return nullptr;
}

TEST(GeneratedRegistration, TakenNameWithAnotherCreatorIsFatal) {
  cbs::CSystemBase* first = &CoStoryActivator::GetSystemInstance();
  {
    // Handing the first type's system to another type would be silent corruption.
    qe::test::FatalThrows fatal;
    qe::test::ExpectLog failure(core::logger::MessageSeverity::Fatal, 1);
    EXPECT_THROW(cbs::CComponentSystemManager::Get().Register(&PgNeverCreator, "CoStoryActivator"),
                 qe::test::FatalError);
  }
  EXPECT_EQ(g_PgCreatorCalls, 0);
  // Unregistering with a creator that made nothing leaves the entry alone.
  cbs::CComponentSystemManager::Get().Unregister(&PgNeverCreator, first);
  EXPECT_EQ(cbs::CComponentSystemManager::Get().Find("CoStoryActivator"), first);
}

TEST(GeneratedRegistration, AbstractClassHasSystemOutsideThePoolAndNoDefaultObject) {
  CRTTI* abstractCls = pg_gen::AbstractSpreader::GetSTTI();
  EXPECT_EQ(abstractCls->GetDefaultObjectFn(), nullptr);
  EXPECT_EQ(pg_gen::AbstractSpreader::GetDefaultObject(), nullptr);
  ASSERT_NE(abstractCls->GetSystem(), nullptr);
  EXPECT_EQ(abstractCls->GetSystem()->GetSystemId(), cbs::kInvalidSystemIndex);
  EXPECT_EQ(pg_gen::AbstractSpreader::Create(0), nullptr);

  CRTTI* leaf = pg_gen::LeafSpreader::GetSTTI();
  EXPECT_EQ(leaf->GetBaseClassPtr(), abstractCls);
  ASSERT_NE(leaf->GetSystem(), nullptr);
  EXPECT_NE(leaf->GetSystem()->GetSystemId(), cbs::kInvalidSystemIndex);
  EXPECT_NE(pg_gen::LeafSpreader::GetDefaultObject(), nullptr);
}

std::vector<cbs::CComponentBase*> g_PgCalled;
void PgRecordCall(cbs::CComponentBase* c) { g_PgCalled.push_back(c); }

TEST(GeneratedRegistration, EngineCallTablesAreEmptyAndCallNothing) {
  const cbs::Call::TYPE kinds[] = {cbs::Call::OnFrame, cbs::Call::OnFrameEditor, cbs::Call::OnPostUpdate,
                                   cbs::Call::OnPostUpdateEditor, cbs::Call::OnSync};
  for (cbs::Call::TYPE kind : kinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_EQ(CoReplicationExclusion::GetMethodToCallImpl(kind), nullptr);
    EXPECT_EQ(CoStoryActivator::GetMethodToCallImpl(kind), nullptr);
    EXPECT_EQ(CoVarController::GetMethodToCallImpl(kind), nullptr);
  }
}

TEST(GeneratedRegistration, InstalledSlotRunsOverClassAndDerivedInOneWorld) {
  using pg_gen::CallBase;
  using pg_gen::CallDerived;
  CallBase* b1 = CallBase::Create(5);
  CallBase* b2 = CallBase::Create(5);
  CallBase* otherWorld = CallBase::Create(6);
  CallDerived* d1 = CallDerived::Create(5);
  CallBase* inactive = CallBase::Create(5);
  ASSERT_TRUE(b1 && b2 && otherWorld && d1 && inactive);
  // The dispatch walks active objects only; the pool's bit stands for an activated component.
  for (cbs::CComponentBase* c : std::initializer_list<cbs::CComponentBase*>{b1, b2, otherWorld, d1})
    cbs::GetComponentsPool().SetActive(c->GetHandle(), true);

  g_PgCalled.clear();
  CallBase::GetSystemInstance().CallSystemMethods(5, cbs::Call::OnPostUpdate);
  EXPECT_TRUE(g_PgCalled.empty()) << "empty slot calls nothing";

  CallBase::GetMethodToCallImpl(cbs::Call::OnPostUpdate) = &PgRecordCall;
  CallBase::GetSystemInstance().CallSystemMethods(5, cbs::Call::OnPostUpdate);
  const std::vector<cbs::CComponentBase*> want = {b1, b2, d1};
  EXPECT_EQ(g_PgCalled, want);

  g_PgCalled.clear();
  CallBase::GetSystemInstance().CallSystemMethods(5, cbs::Call::OnFrame);
  CallBase::GetSystemInstance().CallSystemMethods(64, cbs::Call::OnPostUpdate);
  CallBase::GetSystemInstance().CallSystemMethods(7, cbs::Call::OnPostUpdate);
  // The derived class's own table is empty: its system calls nothing.
  CallDerived::GetSystemInstance().CallSystemMethods(5, cbs::Call::OnPostUpdate);
  EXPECT_TRUE(g_PgCalled.empty());

  CallBase::GetMethodToCallImpl(cbs::Call::OnPostUpdate) = nullptr;
  CallBase::GetSystemInstance().DestroyComponent(b1);
  CallBase::GetSystemInstance().DestroyComponent(b2);
  CallBase::GetSystemInstance().DestroyComponent(otherWorld);
  CallDerived::GetSystemInstance().DestroyComponent(d1);
  CallBase::GetSystemInstance().DestroyComponent(inactive);
}

TEST(GeneratedRegistration, AbstractSystemDispatchReachesDerivedComponents) {
  pg_gen::LeafSpreader* leaf = pg_gen::LeafSpreader::Create(1);
  ASSERT_NE(leaf, nullptr);
  cbs::GetComponentsPool().SetActive(leaf->GetHandle(), true);
  g_PgCalled.clear();
  pg_gen::AbstractSpreader::GetMethodToCallImpl(cbs::Call::OnSync) = &PgRecordCall;
  pg_gen::AbstractSpreader::GetSystemInstance().CallSystemMethods(1, cbs::Call::OnSync);
  pg_gen::AbstractSpreader::GetMethodToCallImpl(cbs::Call::OnSync) = nullptr;
  ASSERT_EQ(g_PgCalled.size(), 1u);
  EXPECT_EQ(g_PgCalled[0], leaf);
  pg_gen::LeafSpreader::GetSystemInstance().DestroyComponent(leaf);
}

TEST(GeneratedRegistration, FirstHandlerOfAMessageIdWins) {
  const cbs::msg::RttiMessageDispatcher* d = pg_gen::PipeOwner::GetSTTI()->FindMessageDispatcherForPipe(7);
  ASSERT_NE(d, nullptr);
  auto handler = d->FindHandler(kPgMessage);
  ASSERT_NE(handler, nullptr);
  pg_gen::PipeOwner::s_FirstCalls = pg_gen::PipeOwner::s_SecondCalls = 0;
  handler(nullptr, nullptr);
  EXPECT_EQ(pg_gen::PipeOwner::s_FirstCalls, 1);
  EXPECT_EQ(pg_gen::PipeOwner::s_SecondCalls, 0);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
TEST(GeneratedRegistration, MetadataWithoutFinalSemicolonStopsRegistration) {
  CRTTI cls("PgFatalVarController", CLASS_ID_UNREGISTERED, nullptr, nullptr, nullptr, nullptr, false, false, false,
            static_cast<int>(sizeof(CoVarController)), rtti::gen::kMemComponents, false, nullptr);
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Fatal, 1);
  qe::test::FatalThrows fatalThrows;
  EXPECT_THROW(rtti::RegisterField(&cls,
                                   new CRTTIFieldTypedNative<float, CRTTIFieldTyped<float>>(
                                       QE_GEN_PROPERTY_OFFSET(CoVarController, m_ValueEnabled, float)),
                                   "m_ValueEnabled", "f:EDIT;e:EDIT", rtti::gen::kInitEdited),
               qe::test::FatalError);
  ASSERT_EQ(expect.count(), 1);
  EXPECT_NE(expect.messages()[0].find("RTTI FATAL ERROR PgFatalVarController.m_ValueEnabled: f:EDIT;e:EDIT"),
            std::string::npos);
  EXPECT_TRUE(cls.GetFields().empty());
}
#pragma GCC diagnostic pop

TEST(GeneratedRegistration, MessageIdIsCaseFoldedFnv1a) {
  static_assert(rtti::gen::MessageIdFromClassName("") == 0xcbf29ce484222325ull);
  static_assert(rtti::gen::MessageIdFromClassName("a") == 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(rtti::gen::MessageIdFromClassName("cbs::msg::MessageDataSignal"),
            rtti::gen::MessageIdFromClassName("CBS::MSG::messagedatasignal"));
  EXPECT_NE(rtti::gen::MessageIdFromClassName("a"), rtti::gen::MessageIdFromClassName("b"));
}

}  // namespace

namespace {

// Keeps a copy of the last composed audio message.
struct PgAudioReceiver : cbs::msg::IMessageReceiver {
  int count = 0;
  cbs::msg::MessageDataSetAudioProperty last;
  void OnReceive(CRTTIObject*, const cbs::msg::Message& m) override {
    ++count;
    if (m.GetData() && m.GetData()->GetId() == cbs::msg::MessageDataSetAudioProperty::ID())
      last = *static_cast<const cbs::msg::MessageDataSetAudioProperty*>(m.GetData());
  }
};

TEST(GeneratedRegistration, ComposerTables) {
  const CRTTI* base = cbs::msg::CoMessageComposer::GetSTTI();
  EXPECT_EQ(base->GetBaseClassPtr(), cbs::CComponentBase::GetSTTI());
  EXPECT_EQ(base->GetMemCategory(), 107);
  const PgFieldRow basePipes[] = {{"m_PipeSignal", "", RTTI_TYPE_MESSAGE_PIPE_IN, 1}};
  PgExpectOwnPipes(base, basePipes);
  EXPECT_NE(base->GetClassFlags() & 0x40u, 0u);

  struct Row {
    const char* name;
    CRTTI* (*stti)();
    const CRTTIObject* (*defaultObject)();
    const char* source;
  };
  const Row rows[] = {
      {"MessageDataSetAudioPropertyComposer", &MessageDataSetAudioPropertyComposer::GetSTTI,
       &MessageDataSetAudioPropertyComposer::GetDefaultObject, "MessageDataSetAudioProperty.gen(28)"},
      {"MessageDataMeshAndSkinComposer", &MessageDataMeshAndSkinComposer::GetSTTI,
       &MessageDataMeshAndSkinComposer::GetDefaultObject, "CbsMsgMeshAndSkin.gen(17)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const CRTTI* cls = r.stti();
    EXPECT_STREQ(cls->GetClassNameA(), r.name);
    EXPECT_EQ(cls->GetBaseClassPtr(), base);
    EXPECT_EQ(cls->GetMemCategory(), 149);
    EXPECT_EQ(PgSourceRecord(r.name), r.source);
    EXPECT_NE(cls->GetClassFlags() & 0x40u, 0u);
    const PgFieldRow pipes[] = {{"m_PipeMessage", "", RTTI_TYPE_MESSAGE_PIPE_OUT, 1}};
    PgExpectOwnPipes(cls, pipes);
    const CRTTIObject* def = r.defaultObject();
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->GetRTTI(), cls);
  }
  const PgFieldRow audio[] = {
      {"m_SwitchName", "f:EDIT;e:EDIT;", RTTI_TYPE_STRING, 3},  {"m_SwichValue", "f:EDIT;e:EDIT;", RTTI_TYPE_STRING, 3},
      {"m_ParamName", "f:EDIT;e:EDIT;", RTTI_TYPE_STRING, 3},   {"m_ParamValue", "f:EDIT;e:EDIT;", RTTI_TYPE_FLOAT, 3},
      {"m_SoundEventName", "f:EDIT;e:EDIT;", RTTI_TYPE_STRING, 3},
  };
  PgExpectOwnFields(MessageDataSetAudioPropertyComposer::GetSTTI(), audio);
  const PgFieldRow mesh[] = {
      {"m_MeshName", "f:EDIT;e:EDIT;", RTTI_TYPE_STRING, 3},
      {"m_SkinName", "f:EDIT;e:EDIT;", RTTI_TYPE_STRING, 3},
  };
  PgExpectOwnFields(MessageDataMeshAndSkinComposer::GetSTTI(), mesh);
}

TEST(GeneratedRegistration, AnyTriggerComposesOneMessageFromTheCurrentValues) {
  MessageDataSetAudioPropertyComposer composer;
  PgAudioReceiver receiver;
  composer.m_PipeMessage.RegisterReceiver(receiver, {});
  const cbs::msg::RttiMessageDispatcher* d =
      cbs::msg::CoMessageComposer::GetSTTI()->FindMessageDispatcherForPipe(0);
  ASSERT_NE(d, nullptr);
  const auto handler = d->FindHandler(rtti::gen::kSignalMessageId);
  ASSERT_NE(handler, nullptr);

  handler(&composer, nullptr);  // fresh: empty strings and 0
  ASSERT_EQ(receiver.count, 1);
  EXPECT_TRUE(receiver.last.m_SwitchName.empty());
  EXPECT_EQ(receiver.last.m_ParamValue, 0.0f);

  composer.m_SwitchName.SetValue(kvl::string_base<char>("surface"));
  composer.m_SwichValue.SetValue(kvl::string_base<char>("wood"));
  composer.m_ParamValue.SetValue(0.25f);
  cbs::prop::PropertyOut<float> source(0.75f);
  composer.m_ParamValue.Connect(&source);
  handler(&composer, nullptr);
  ASSERT_EQ(receiver.count, 2);
  EXPECT_STREQ(receiver.last.m_SwitchName.c_str(), "surface");
  EXPECT_STREQ(receiver.last.m_SwitchValue.c_str(), "wood");
  EXPECT_EQ(receiver.last.m_ParamValue, 0.75f);  // the connected output, not the own value
}

}  // namespace
