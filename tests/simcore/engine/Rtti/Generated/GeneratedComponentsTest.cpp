#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/basekit/registry/Registry.h"
#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Messages/RttiMessageDispatcher.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldEnum.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"
#include "simcore/engine/Rtti/Generated/CAmbientMgr.h"
#include "simcore/engine/Rtti/Generated/CoAmbient.h"
#include "simcore/engine/Rtti/Generated/CoEnvprobe.h"
#include "simcore/engine/Rtti/Generated/CoEnvprobeSystem.h"
#include "simcore/engine/Rtti/Generated/CoMovieController.h"
#include "simcore/engine/Rtti/Generated/ICoEnvprobe.h"
#include "simcore/engine/CBS/Core/ICoWorldXform.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Markers/CoBox.h"
#include "simcore/engine/Rtti/Generated/CoMessageComposer.h"
#include "simcore/engine/Rtti/Generated/CoTinyObjectsSpreaderBase.h"
#include "tests/support/FieldRows.h"

namespace gc_test {

// A marker class, as the area and shape components are.
class MarkerLeaf : public ICoMarker {
  QE_GEN_DECLARE_GENERIC_COMPONENT(gc_test::MarkerLeaf)
};

}  // namespace gc_test

QE_GEN_IMPLEMENT_COMPONENT(gc_test::MarkerLeaf, ICoMarker::GetSTTI(), "GcMarkerLeaf.gen", 2, rtti::gen::kMemComponents,
                           true)
void gc_test::MarkerLeaf::RegisterSTTI(CRTTI*) {}

namespace {

using GcFieldRow = qe::test::FieldRow;

CRTTIField* GcField(const CRTTI* cls, const char* name) {
  for (const CRTTIField* f : cls->GetFields())
    if (std::strcmp(f->GetName(), name) == 0) return const_cast<CRTTIField*>(f);
  return nullptr;
}

std::string GcSourceRecord(const char* className) {
  const void* text = registry::core::get(3, className);
  return text ? static_cast<const char*>(text) : "";
}

void GcSignal(const CRTTI* cls, unsigned pipeKey, CRTTIObject* receiver) {
  const cbs::msg::RttiMessageDispatcher* d = cls->FindMessageDispatcherForPipe(pipeKey);
  ASSERT_NE(d, nullptr);
  const auto handler = d->FindHandler(rtti::gen::kSignalMessageId);
  ASSERT_NE(handler, nullptr);
  handler(receiver, nullptr);
}

struct GcClassRow {
  const char* name;
  CRTTI* (*stti)();
  rtti::Type& (*typeinfo)();
  const CRTTIObject* (*defaultObject)();
  CRTTI* (*base)();
  const char* source;
  CRTTIObject* (*create)(cbs::WorldIndex);
  void (*destroy)(CRTTIObject*);
};

template <class X>
CRTTIObject* GcCreate(cbs::WorldIndex world) {
  return X::Create(world);
}
template <class X>
void GcDestroy(CRTTIObject* object) {
  X::GetSystemInstance().DestroyComponent(static_cast<X*>(object));
}

const GcClassRow kGcClasses[] = {
    {"CoEnvprobe", &CoEnvprobe::GetSTTI, &CoEnvprobe::typeinfo, &CoEnvprobe::GetDefaultObject, &ICoEnvprobe::GetSTTI,
     "CoEnvprobe.gen(4)", &GcCreate<CoEnvprobe>, &GcDestroy<CoEnvprobe>},
    {"CoAmbient", &CoAmbient::GetSTTI, &CoAmbient::typeinfo, &CoAmbient::GetDefaultObject, &cbs::CComponent::GetSTTI,
     "CoAmbient.gen(5)", &GcCreate<CoAmbient>, &GcDestroy<CoAmbient>},
    {"CoMovieController", &CoMovieController::GetSTTI, &CoMovieController::typeinfo,
     &CoMovieController::GetDefaultObject, &cbs::CComponent::GetSTTI, "CoMovieController.gen(4)",
     &GcCreate<CoMovieController>, &GcDestroy<CoMovieController>},
};

TEST(GeneratedComponents, DescriptorIsTheSameThroughEveryAccessor) {
  for (const GcClassRow& c : kGcClasses) {
    SCOPED_TRACE(c.name);
    CRTTI* cls = c.stti();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(c.typeinfo().m_pInfo, cls);
    EXPECT_STREQ(cls->GetClassNameA(), c.name);
    EXPECT_EQ(cls->GetBaseClassPtr(), c.base());
    EXPECT_EQ(cls->GetMemCategory(), 149);
    EXPECT_EQ(cls->GetDefaultObjectFn(), c.defaultObject);
    EXPECT_EQ(GcSourceRecord(c.name), c.source);
    EXPECT_NE(cls->GetClassFlags() & 0x40000000u, 0u) << "force usage mark";
    const CRTTIObject* def = c.defaultObject();
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def, c.defaultObject()) << "made once";
    EXPECT_EQ(def->GetRTTI(), cls);
    CRTTIObject* live = c.create(3);
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->GetRTTI(), cls);
    EXPECT_EQ(live->GetEngineRTTI(), cls);
    c.destroy(live);
  }
}

TEST(GeneratedComponents, SystemsAreRegisteredUnderTheClassNames) {
  cbs::CComponentSystemManager& manager = cbs::CComponentSystemManager::Get();
  EXPECT_EQ(manager.Find("CoEnvprobe"), static_cast<cbs::CSystemBase*>(&CoEnvprobe::GetSystemInstance()));
  EXPECT_EQ(manager.Find("CoAmbient"), static_cast<cbs::CSystemBase*>(&CoAmbient::GetSystemInstance()));
  EXPECT_EQ(manager.Find("CoMovieController"), static_cast<cbs::CSystemBase*>(&CoMovieController::GetSystemInstance()));
  EXPECT_EQ(manager.Find("ICoEnvprobe"), static_cast<cbs::CSystemBase*>(&ICoEnvprobe::GetSystemInstance()));
  EXPECT_TRUE(ICoEnvprobe::GetSystemInstance().IsAbstract());
  EXPECT_EQ(ICoEnvprobe::Create(3), nullptr);
  EXPECT_EQ(ICoEnvprobe::GetSTTI()->GetDefaultObjectFn(), nullptr);
  EXPECT_EQ(GcSourceRecord("ICoEnvprobe"), "engine/CBS/Light/ICoEnvprobe(1)");
  EXPECT_TRUE(ICoEnvprobe::GetSTTI()->GetFields().empty());
}

TEST(GeneratedComponents, MovieControllerTable) {
  const CRTTI* cls = CoMovieController::GetSTTI();
  const GcFieldRow pipes[] = {{"m_PipePlayMovie", "", RTTI_TYPE_MESSAGE_PIPE_IN, 1}};
  qe::test::ExpectFieldRows(cls, cls->GetPipes(), std::span<const GcFieldRow>(pipes));
  const GcFieldRow fields[] = {
      {"m_PlayOnlySelectedFragment", "f:EDIT;e:EDIT;d:Play the movie from given below seconds fragment;",
       RTTI_TYPE_BOOL, 3},
      {"m_MovieStartTime", "f:EDIT;e:EDIT;d:Movie start second;", RTTI_TYPE_FLOAT, 3},
      {"m_MovieEndTime", "f:EDIT;e:EDIT;d:Movie end second;", RTTI_TYPE_FLOAT, 3},
      {"m_MovieEntity", "f:EDIT;e:EDIT|BROWSE_OBJECT;c:Context;d:Movie Entity Ptr;", RTTI_TYPE_ENTITY_PTR, 3},
      {"m_PlayOnlyOnce", "f:EDIT;e:EDIT;d:Play the movie only once;", RTTI_TYPE_BOOL, 3},
      {"m_MovieAlreadyPlayingHandling",
       "e:EDIT;f:EDIT;d:Handling of movie playback once the movie is already playing;", RTTI_TYPE_ENUM, 1},
  };
  qe::test::ExpectFieldRows(cls, cls->GetFields(), std::span<const GcFieldRow>(fields));

  const auto* handling = static_cast<const CRTTIFieldEnumT<int>*>(GcField(cls, "m_MovieAlreadyPlayingHandling"));
  ASSERT_NE(handling, nullptr);
  ASSERT_EQ(handling->GetCount(), 3u);
  struct Entry {
    int value;
    const char* name;
    const char* label;
  };
  const Entry entries[] = {{0, "Ignore", "Ignore"}, {1, "Enqueue", "Enqueue"}, {2, "PlayImmediately", "PlayImmediately"}};
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    const rtti::EnumTypeEntry* entry = handling->FindByValue(e.value);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::string(entry->Name.view().data(), entry->Name.view().length()), e.name);
    EXPECT_EQ(std::string(entry->Description.view().data(), entry->Description.view().length()), e.label);
  }
}

TEST(GeneratedComponents, MovieControllerDefaultsAndSavedHandling) {
  CoMovieController controller;
  EXPECT_EQ(controller.m_MovieEndTime.GetValue(), -1.0f);
  EXPECT_EQ(controller.m_MovieStartTime.GetValue(), 0.0f);
  EXPECT_TRUE(controller.m_MovieEntity.GetValue().IsEmpty());
  EXPECT_EQ(controller.m_MovieEntity.GetValue().GetId(), ~std::uint64_t(0));
  EXPECT_FALSE(controller.m_PlayOnlyOnce.GetValue());
  EXPECT_EQ(controller.m_MovieAlreadyPlayingHandling, CoMovieController::EMovieHandling::PlayImmediately);

  CRTTIField* handling = GcField(CoMovieController::GetSTTI(), "m_MovieAlreadyPlayingHandling");
  ASSERT_NE(handling, nullptr);
  struct Case {
    const char* text;
    CoMovieController::EMovieHandling want;
  };
  // Unknown text changes nothing; the long and the short names both read.
  const Case cases[] = {
      {"(int)EMovieHandling::Ignore", CoMovieController::EMovieHandling::Ignore},
      {"nonsense", CoMovieController::EMovieHandling::Ignore},
      {"(int)EMovieHandling::PlayImmediately", CoMovieController::EMovieHandling::PlayImmediately},
      {"Enqueue", CoMovieController::EMovieHandling::Enqueue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    handling->FromString(&controller, c.text);
    EXPECT_EQ(controller.m_MovieAlreadyPlayingHandling, c.want);
  }
  EXPECT_STREQ(handling->ToString(&controller).c_str(), "Enqueue");
  // Saved data holds the number.
  char buffer[8] = {};
  const int two = 2;
  std::memcpy(buffer, &two, sizeof two);
  EXPECT_EQ(handling->FromBuffer(&controller, buffer), 4);
  EXPECT_EQ(controller.m_MovieAlreadyPlayingHandling, CoMovieController::EMovieHandling::PlayImmediately);

  GcField(CoMovieController::GetSTTI(), "m_MovieEndTime")->FromString(&controller, "12.5");
  EXPECT_EQ(controller.m_MovieEndTime.GetValue(), 12.5f);
  GcSignal(CoMovieController::GetSTTI(), 0, &controller);
  EXPECT_EQ(controller.GetPlayRequests(), 1u);
}

TEST(GeneratedComponents, AmbientTable) {
  const CRTTI* cls = CoAmbient::GetSTTI();
  const GcFieldRow pipes[] = {
      {"m_OnAreaEntered", "", RTTI_TYPE_MESSAGE_PIPE_OUT, 1},
      {"m_OnAreaLeft", "", RTTI_TYPE_MESSAGE_PIPE_OUT, 1},
      {"m_PipePositionChanged", "", RTTI_TYPE_MESSAGE_PIPE_IN, 1},
  };
  qe::test::ExpectFieldRows(cls, cls->GetPipes(), std::span<const GcFieldRow>(pipes));
  const GcFieldRow fields[] = {
      {"m_WorldPositionOverride", "f:EDIT;e:EDIT;", RTTI_TYPE_VEC3, 3},
      {"m_ActiveRadius", "f:EDIT;e:EDIT;", RTTI_TYPE_FLOAT, 3},
      {"m_AreaEntities", "e:EDIT|BROWSE_OBJECT;f:EDIT;", RTTI_TYPE_ENTITY_PTR_VECTOR, 3},
      {"m_AmbientZone", "f:EDIT;e:EDIT;", RTTI_TYPE_OBJPTR, 3},
      {"m_EventName", "e:BROWSE_SOUND;f:EDIT;c:Sound;", RTTI_TYPE_STRING, 1},
      {"m_SoundRadiusVis", "f:EDIT|DONT_SERIALIZE;e:CHECKBOX;c:Sound;", RTTI_TYPE_BOOL, 1},
      {"m_AuxBusName", "e:CALLBACK;f:EDIT;c:AmbientZone;", RTTI_TYPE_STRING, 1},
      {"m_AuxBusValue", "e:EDIT;f:EDIT;c:AmbientZone;m:0;x:1;", RTTI_TYPE_FLOAT, 1},
      {"m_AmbientZonePriority", "e:EDIT;f:EDIT;c:AmbientZone;m:1;x:99999;", RTTI_TYPE_INT, 1},
      {"m_InOutSwitchName", "e:CALLBACK;f:EDIT;c:AmbientZone;", RTTI_TYPE_STRING, 1},
      {"m_AcousticInsulation", "e:EDIT;f:EDIT;c:AmbientZone;m:0;x:100;", RTTI_TYPE_INT, 1},
      {"m_ForceDynamic", "f:EDIT;e:CHECKBOX;c:AmbientZone;", RTTI_TYPE_BOOL, 1},
      {"m_CalculateRooftopDistance", "f:EDIT;e:CHECKBOX;c:RoofTop;", RTTI_TYPE_BOOL, 1},
      {"m_BottomOffset", "e:EDIT;f:EDIT;c:RoofTop;", RTTI_TYPE_FLOAT, 1},
      {"m_AudioSwitchData", "e:EDIT;f:EDIT|QUEST;c:AudioExtraData;", RTTI_TYPE_STRING, 1},
      {"m_AudioParamData", "e:EDIT;f:EDIT|QUEST;c:AudioExtraData;", RTTI_TYPE_STRING, 1},
      {"m_AudioExtraData", "f:EDIT;e:EDIT;c:AudioExtraData;", RTTI_TYPE_EMBEDDED_OBJECT_VECTOR, 0},
      {"m_PortalPositions", "f:EDIT;f:EDIT;c:AmbientZone;", RTTI_TYPE_VEC3_VECTOR, 1},
      {"m_AZContext", "c:ReadOnly;f:EDIT;e:COMBO;l:Special Context for Ambient Zone;", RTTI_TYPE_ENUM, 1},
      {"m_CenterAndScale2D", "c:ReadOnly;f:EDIT;e:EDIT;l:Original center and scale 2D;", RTTI_TYPE_VEC4, 1},
  };
  qe::test::ExpectFieldRows(cls, cls->GetFields(), std::span<const GcFieldRow>(fields));
  EXPECT_EQ(static_cast<const CRTTIFieldWithPtr*>(GcField(cls, "m_AmbientZone"))->GetPtrClass(), ICoMarker::GetSTTI());

  const auto* context = static_cast<const CRTTIFieldEnumT<int>*>(GcField(cls, "m_AZContext"));
  ASSERT_NE(context, nullptr);
  ASSERT_EQ(context->GetCount(), 2u);
  EXPECT_NE(context->FindByName("street"), nullptr);
  EXPECT_EQ(context->FindByName("street")->Value, 0);
  EXPECT_EQ(context->FindByName("none")->Value, 1);
}

TEST(GeneratedComponents, AmbientFieldsReachTheirMembers) {
  CoAmbient ambient;
  EXPECT_EQ(ambient.m_AuxBusValue, 1.0f);
  EXPECT_EQ(ambient.m_AmbientZonePriority, 1);
  EXPECT_EQ(ambient.m_CenterAndScale2D.w, 1.0f);
  const CRTTI* cls = CoAmbient::GetSTTI();
  struct Case {
    const char* field;
    const char* text;
  };
  const Case cases[] = {
      {"m_EventName", "amb_forest"},     {"m_AuxBusName", "bus_cave"},     {"m_InOutSwitchName", "inside"},
      {"m_AudioSwitchData", "sw=1"},     {"m_AudioParamData", "p=2"},      {"m_AmbientZonePriority", "7"},
      {"m_ActiveRadius", "12"},          {"m_AZContext", "street"},        {"m_BottomOffset", "-1.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    CRTTIField* f = GcField(cls, c.field);
    ASSERT_NE(f, nullptr);
    f->FromString(&ambient, c.text);
  }
  EXPECT_STREQ(ambient.m_EventName.c_str(), "amb_forest");
  EXPECT_STREQ(ambient.m_AuxBusName.c_str(), "bus_cave");
  EXPECT_STREQ(ambient.m_InOutSwitchName.c_str(), "inside");
  EXPECT_STREQ(ambient.m_AudioSwitchData.c_str(), "sw=1");
  EXPECT_STREQ(ambient.m_AudioParamData.c_str(), "p=2");
  EXPECT_EQ(ambient.m_AmbientZonePriority, 7);
  EXPECT_EQ(ambient.m_ActiveRadius.GetValue(), 12.0f);
  EXPECT_EQ(ambient.m_AZContext, EAmbientZoneContext::street);
  EXPECT_EQ(ambient.m_BottomOffset, -1.5f);
  EXPECT_STREQ(GcField(cls, "m_EventName")->ToString(&ambient).c_str(), "amb_forest");

  GcSignal(cls, 0, &ambient);
  EXPECT_EQ(ambient.GetPositionChanges(), 1u);
}

TEST(GeneratedComponents, EnvprobeTable) {
  const CRTTI* cls = CoEnvprobe::GetSTTI();
  EXPECT_TRUE(cls->GetPipes().empty());
  const GcFieldRow fields[] = {
      {"m_InMatrix", "", RTTI_TYPE_OBJPTR, 3},
      {"m_InBox", "", RTTI_TYPE_OBJPTR, 3},
      {"m_InBoxEntity", "f:EDIT;e:EDIT;c:Envprobe;", RTTI_TYPE_OBJPTR, 3},
      {"Reload data", "c:Envprobe;l:Reloads envprobe data;", RTTI_TYPE_TRIGGER, 1},
      {"Apply defaults", "c:Envprobe;l:Apply default data;", RTTI_TYPE_TRIGGER, 1},
      {"Priority", "f:EDIT;e:EDIT|SLIDER;c:Envprobe;m:0;s:1;x:1000;", RTTI_TYPE_INT, 0},
      {"Scale", "f:EDIT;e:EDIT|SLIDER;c:Envprobe;m:0.01;s:0.01;x:1.0;", RTTI_TYPE_FLOAT, 0},
      {"VisibilityRange", "f:EDIT;e:EDIT;c:Envprobe;", RTTI_TYPE_FLOAT, 0},
      {"m_ClippingXformEntity", "f:EDIT;e:BROWSE_OBJECT;c:Envprobe;", RTTI_TYPE_ENTITY_PTR, 1},
      {"EnableDiffuseProbe", "f:EDIT;e:EDIT;c:Envprobe;", RTTI_TYPE_BOOL, 0},
      {"EnableLQSpecularProbe", "f:EDIT;e:EDIT;c:Envprobe;", RTTI_TYPE_BOOL, 0},
      {"EnableHQSpecularProbe", "f:EDIT;e:EDIT;c:Envprobe;", RTTI_TYPE_BOOL, 0},
      {"EnableDynamicHQSpecularProbe", "f:EDIT;e:EDIT;c:Envprobe;", RTTI_TYPE_BOOL, 0},
      {"BlendingEnabled", "f:EDIT;e:EDIT;c:Envprobe/Blending;", RTTI_TYPE_BOOL, 0},
      {"-X", "f:EDIT;e:EDIT;c:Envprobe/Blending;", RTTI_TYPE_BOOL, 0},
      {"+X", "f:EDIT;e:EDIT;c:Envprobe/Blending;", RTTI_TYPE_BOOL, 0},
      {"-Y", "f:EDIT;e:EDIT;c:Envprobe/Blending;", RTTI_TYPE_BOOL, 0},
      {"+Y", "f:EDIT;e:EDIT;c:Envprobe/Blending;", RTTI_TYPE_BOOL, 0},
      {"IndSpcOpacity", "f:EDIT;e:EDIT|SLIDER;c:Envprobe;m:0;s:1;x:100;", RTTI_TYPE_INT, 0},
  };
  qe::test::ExpectFieldRows(cls, cls->GetFields(), std::span<const GcFieldRow>(fields));
  EXPECT_EQ(static_cast<const CRTTIFieldWithPtr*>(GcField(cls, "m_InMatrix"))->GetPtrClass(), ICoWorldXform::GetSTTI());
  EXPECT_EQ(static_cast<const CRTTIFieldWithPtr*>(GcField(cls, "m_InBox"))->GetPtrClass(), CoBox::GetSTTI());
  EXPECT_EQ(static_cast<const CRTTIFieldWithPtr*>(GcField(cls, "m_InBoxEntity"))->GetPtrClass(),
            cbs::CEntity::GetSTTI());
}

TEST(GeneratedComponents, EnvprobeAccessorFieldsWriteThroughTheProbe) {
  CoEnvprobe probe;
  const CRTTI* cls = CoEnvprobe::GetSTTI();
  struct FlagCase {
    const char* field;
    unsigned bit;
  };
  const FlagCase flags[] = {{"EnableDiffuseProbe", 9}, {"EnableLQSpecularProbe", 10}, {"EnableHQSpecularProbe", 11},
                            {"EnableDynamicHQSpecularProbe", 12}, {"BlendingEnabled", 6}, {"-X", 0}, {"+X", 1},
                            {"-Y", 2}, {"+Y", 3}};
  for (const FlagCase& c : flags) {
    SCOPED_TRACE(c.field);
    CRTTIField* f = GcField(cls, c.field);
    ASSERT_NE(f, nullptr);
    f->FromString(&probe, "1");
    EXPECT_TRUE(probe.GetFlag(c.bit));
    EXPECT_STREQ(f->ToString(&probe).c_str(), "1");
    f->FromString(&probe, "0");
    EXPECT_FALSE(probe.GetFlag(c.bit));
  }
  probe.SetFlag(40, true);  // out of the word: ignored
  EXPECT_FALSE(probe.GetFlag(40));

  struct RangeCase {
    const char* text;
    float want;
  };
  const RangeCase ranges[] = {{"250", 250.0f}, {"0", 100.0f}, {"-5", 100.0f}, {"0.5", 0.5f}};
  CRTTIField* range = GcField(cls, "VisibilityRange");
  for (const RangeCase& c : ranges) {
    SCOPED_TRACE(c.text);
    range->FromString(&probe, c.text);
    EXPECT_FLOAT_EQ(probe.GetVisibilityRange(), c.want);
  }
  const RangeCase scales[] = {{"0.5", 0.5f}, {"3", 1.0f}, {"0", 0.001f}};
  CRTTIField* scale = GcField(cls, "Scale");
  for (const RangeCase& c : scales) {
    SCOPED_TRACE(c.text);
    scale->FromString(&probe, c.text);
    EXPECT_FLOAT_EQ(probe.GetScale(), c.want);
  }
  GcField(cls, "Priority")->FromString(&probe, "42");
  EXPECT_EQ(probe.GetPriority(), 42);
  GcField(cls, "IndSpcOpacity")->FromString(&probe, "80");
  EXPECT_EQ(probe.GetIndSpcOpacity(), 80);
}

TEST(GeneratedComponents, EnvprobeSystemStartsEmptyAndVisitsTenProbesPerUpdate) {
  CoEnvprobeSystem& system = CoEnvprobe::GetSystemInstance();
  EXPECT_EQ(system.GetActiveProbeCount(), 0u);
  EXPECT_EQ(system.GetCursor(), 0u);
  EXPECT_FLOAT_EQ(system.GetLowQualityDistance(), 30.0f);
  EXPECT_FLOAT_EQ(system.GetHighQualityDistance(), 10.0f);
  EXPECT_FLOAT_EQ(system.GetDynamicDistance(), 30.0f);
  const std::uint64_t updatesBefore = system.GetUpdateCount();

  for (unsigned i = 0; i < 25; ++i) system.AddActiveProbe(static_cast<cbs::detail::Handle>(1000 + i));
  system.AddActiveProbe(static_cast<cbs::detail::Handle>(1000));  // already listed
  ASSERT_EQ(system.GetActiveProbeCount(), 25u);
  struct Window {
    unsigned first, count;
  };
  const Window windows[] = {{0, 10}, {10, 10}, {20, 5}, {0, 10}};
  for (const Window& w : windows) {
    SCOPED_TRACE(w.first);
    std::vector<cbs::detail::Handle> seen;
    system.UpdateProbes([&seen](cbs::detail::Handle h) { seen.push_back(h); });
    ASSERT_EQ(seen.size(), w.count);
    for (unsigned i = 0; i < w.count; ++i) EXPECT_EQ(seen[i], static_cast<cbs::detail::Handle>(1000 + w.first + i));
  }
  EXPECT_EQ(system.GetUpdateCount(), updatesBefore + 4);

  // Removal moves the last probe into the gap and drops the probe's loaded data.
  auto data = std::make_unique<CoEnvprobeSystem::SLoadedData>();
  data->m_Buffer.reset(new char[16]);
  data->m_Size = 16;
  system.SetLoadedData(static_cast<cbs::detail::Handle>(1003), std::move(data));
  system.SetLoadedData(static_cast<cbs::detail::Handle>(1003), std::make_unique<CoEnvprobeSystem::SLoadedData>());
  ASSERT_NE(system.GetLoadedData(static_cast<cbs::detail::Handle>(1003)), nullptr);
  EXPECT_EQ(system.GetLoadedData(static_cast<cbs::detail::Handle>(1003))->m_Size, 0u) << "replaced";
  system.RemoveActiveProbe(static_cast<cbs::detail::Handle>(1003));
  system.RemoveActiveProbe(static_cast<cbs::detail::Handle>(77));  // not listed
  EXPECT_EQ(system.GetActiveProbeCount(), 24u);
  EXPECT_EQ(system.GetLoadedData(static_cast<cbs::detail::Handle>(1003)), nullptr);
  while (system.GetCursor() != 0) system.UpdateProbes([](cbs::detail::Handle) {});
  std::vector<cbs::detail::Handle> seen;
  system.UpdateProbes([&seen](cbs::detail::Handle h) { seen.push_back(h); });
  ASSERT_EQ(seen.size(), 10u);
  EXPECT_EQ(seen[3], static_cast<cbs::detail::Handle>(1024));

  for (unsigned i = 0; i < 25; ++i) system.RemoveActiveProbe(static_cast<cbs::detail::Handle>(1000 + i));
  EXPECT_EQ(system.GetActiveProbeCount(), 0u);
  system.UpdateProbes([](cbs::detail::Handle) { ADD_FAILURE() << "no probes"; });
}

TEST(GeneratedComponents, EnvprobeWorldRunsTheUpdateAsAFrameCall) {
  CoEnvprobeSystem& system = CoEnvprobe::GetSystemInstance();
  const std::uint64_t before = system.GetUpdateCount();
  system.WorldCreated(5);
  system.CallSystemHandlers(5, cbs::Call::OnFrame);
  EXPECT_EQ(system.GetUpdateCount(), before + 1);
  system.CallSystemHandlers(5, cbs::Call::OnSync);
  EXPECT_EQ(system.GetUpdateCount(), before + 1) << "only OnFrame";
  system.WorldDestroyed(5);
  system.CallSystemHandlers(5, cbs::Call::OnFrame);
  EXPECT_EQ(system.GetUpdateCount(), before + 1);
}

std::vector<cbs::CComponentBase*> g_GcCalled;
void GcRecord(cbs::CComponentBase* c) { g_GcCalled.push_back(c); }

TEST(GeneratedComponents, AbstractRowsAreRegisteredUnderTheirClassNames) {
  cbs::CComponentSystemManager& manager = cbs::CComponentSystemManager::Get();
  struct Row {
    const char* name;
    cbs::CSystemBase* system;
    const CRTTI* cls;
  };
  const Row rows[] = {
      {"ICoMarker", &ICoMarker::GetSystemInstance(), ICoMarker::GetSTTI()},
      {"ICoEnvprobe", &ICoEnvprobe::GetSystemInstance(), ICoEnvprobe::GetSTTI()},
      {"CoTinyObjectsSpreaderBase", &CoTinyObjectsSpreaderBase::GetSystemInstance(),
       CoTinyObjectsSpreaderBase::GetSTTI()},
      {"cbs::msg::CoMessageComposer", &cbs::msg::CoMessageComposer::GetSystemInstance(),
       cbs::msg::CoMessageComposer::GetSTTI()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(manager.Find(r.name), r.system);
    EXPECT_TRUE(r.system->IsAbstract());
    EXPECT_EQ(r.system->GetCallableRTTI(), r.cls);
    EXPECT_EQ(r.cls->GetSystem(), r.system);
    EXPECT_EQ(r.system->CreateObject(1), nullptr);
  }
  EXPECT_EQ(&ICoMarker::s_System, &ICoMarker::GetSystemInstance());
  EXPECT_EQ(CoTinyObjectsSpreaderBase::Create(1), nullptr);
}

TEST(GeneratedComponents, MarkerTableReachesActiveMarkersOfDerivedClasses) {
  constexpr cbs::WorldIndex kWorld = 57;
  gc_test::MarkerLeaf* active = gc_test::MarkerLeaf::Create(kWorld);
  gc_test::MarkerLeaf* inactive = gc_test::MarkerLeaf::Create(kWorld);
  ASSERT_TRUE(active && inactive);
  cbs::GetComponentsPool().SetActive(active->GetHandle(), true);
  g_GcCalled.clear();
  ICoMarker::GetMethodToCallImpl(cbs::Call::OnPostUpdate) = &GcRecord;
  ICoMarker::GetSystemInstance().CallSystemMethods(kWorld, cbs::Call::OnPostUpdate);
  ICoMarker::GetMethodToCallImpl(cbs::Call::OnPostUpdate) = nullptr;
  EXPECT_EQ(g_GcCalled, std::vector<cbs::CComponentBase*>{active});
  gc_test::MarkerLeaf::GetSystemInstance().DestroyComponent(active);
  gc_test::MarkerLeaf::GetSystemInstance().DestroyComponent(inactive);
}

}  // namespace
