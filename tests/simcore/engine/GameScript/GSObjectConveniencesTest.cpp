#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/basekit/fs/vectorfile.h"
#include "platform/basekit/math/vec.h"
#include "simcore/engine/GpuFx/IGpuFx_Manager.h"
#include "simcore/engine/Audio/HighLevel/ICoAudioEventControl.h"
#include "simcore/engine/Physics/Bullet/SCollision.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "tests/support/ExpectLog.h"

namespace gc_test {

// A script class with one pointer field ("Single") and one pointer list ("Many"); it can
// refuse int values, consume unknown stored fields and name an audio component handle.
class GcScript : public IGSObject {
  QE_RTTI_DECLARE_CLASS(GcScript)

 public:
  bool CanSetFieldIntEditor(const char* field, int value, std::string& message) override {
    if (value >= 0) return true;
    message = std::string(field) + " must not be negative";
    return false;
  }
  bool OnFailedToLoadField(const char* name, fs::ifile&, std::uint8_t, int) override {
    failed.push_back(name);
    return consumeFailed;
  }
  cbs::CPointer<cbs::ICoAudioEventControl> GetAudioEventControl() const override { return audio; }

  IGSObject* m_Single = nullptr;
  CRTTIFieldPtrContainer::List m_Many;
  bool consumeFailed = false;
  std::vector<std::string> failed;
  cbs::CPointer<cbs::ICoAudioEventControl> audio;
};

}  // namespace gc_test

QE_RTTI_IMPLEMENT_CLASS_EX(CRTTIGameScript<gc_test::GcScript>, gc_test::GcScript, IGSObject::GetSTTI(), CLASS_ID_AUTO,
                           false, false, true, static_cast<EMem::TYPE>(93))

namespace {

class GcSingleField final : public CRTTIFieldPtr {
 public:
  GcSingleField() : CRTTIFieldPtr(nullptr) {}
  void Get(const CRTTIObject* owner, IGSObject*& out) const override {
    out = static_cast<const gc_test::GcScript*>(owner)->m_Single;
  }
  void Set(CRTTIObject* owner, IGSObject* value) const override {
    static_cast<gc_test::GcScript*>(owner)->m_Single = value;
  }
};

class GcManyField final : public CRTTIFieldPtrContainer {
 public:
  GcManyField() : CRTTIFieldPtrContainer(nullptr) {}
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
  void Get(const CRTTIObject* owner, List& out) const override {
    out = static_cast<const gc_test::GcScript*>(owner)->m_Many;
  }
  void Set(CRTTIObject* owner, const List& value) const override {
    static_cast<gc_test::GcScript*>(owner)->m_Many = value;
  }
};

}  // namespace

void gc_test::GcScript::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti, new GcSingleField(), "Single", "", 0);
  rtti::RegisterField(rtti, new GcManyField(), "Many", "", 0);
}

namespace {

// An engine half that records the fields it is told about.
class GcRecordingEngine : public CGSObject {
 public:
  explicit GcRecordingEngine(IGSObject* script) : CGSObject(script) {}
  bool OnFieldChanged(const CRTTIField* field, bool flag) override {
    heard.push_back(field ? field->GetName() : "<null>");
    return CGSObject::OnFieldChanged(field, flag);
  }
  std::vector<std::string> heard;
};

struct GcPair {
  GcPair() : script(new gc_test::GcScript()), engine(new GcRecordingEngine(script.get())) {}
  std::unique_ptr<gc_test::GcScript> script;
  std::unique_ptr<GcRecordingEngine> engine;
};

const CRTTIField* GcField(const char* name) { return gc_test::GcScript::GetSTTI()->FindField(name); }

TEST(GSObjectFieldChanged, PrivateOwnerHearsThroughEachFieldReferringToTheObject) {
  struct Case {
    const char* name;
    bool single;
    bool inList;
    bool makePrivate;
    std::vector<std::string> expected;
  };
  const Case kCases[] = {
      {"both_fields", true, true, true, {"Single", "Many"}},
      {"list_only", false, true, true, {"Many"}},
      {"pointer_only", true, false, true, {"Single"}},
      {"not_referred", false, false, true, {}},
      {"public_object", true, true, false, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    GcPair owner, object, other;
    owner.script->m_Single = c.single ? object.script.get() : other.script.get();
    owner.script->m_Many.clear();
    owner.script->m_Many.push_back(other.script.get());
    if (c.inList) owner.script->m_Many.push_back(object.script.get());
    if (c.makePrivate) object.engine->MakePrivate(owner.engine.get());
    // Through the script half: it forwards to the engine half.
    EXPECT_FALSE(object.script->OnFieldChanged(GcField("Single"), true));
    EXPECT_EQ(object.engine->heard, std::vector<std::string>{"Single"});
    EXPECT_EQ(owner.engine->heard, c.expected);
  }
}

TEST(GSObjectFieldChanged, OwnershipRingStopsInsteadOfRecursing) {
  GcPair a, b;
  a.script->m_Single = b.script.get();
  b.script->m_Single = a.script.get();
  a.engine->MakePrivate(b.engine.get());
  b.engine->MakePrivate(a.engine.get());
  EXPECT_FALSE(a.engine->OnFieldChanged(GcField("Many"), false));
  // a tells b; b tells a (already notifying) once more, which stops there.
  EXPECT_EQ(b.engine->heard, std::vector<std::string>{"Single"});
  EXPECT_EQ(a.engine->heard, (std::vector<std::string>{"Many", "Single"}));
}

TEST(GSObjectFieldChanged, UnpairedScriptHalfAnswersFalse) {
  IGSObject unpaired;
  EXPECT_FALSE(unpaired.OnFieldChanged(GcField("Single"), true));
}

TEST(GSObjectFailedField, AnswerComesFromTheScriptHalf) {
  std::vector<std::uint8_t> bytes(4, 0);
  fs::vectorfile file(bytes);
  for (bool consume : {false, true}) {
    SCOPED_TRACE(consume);
    GcPair pair;
    pair.script->consumeFailed = consume;
    EXPECT_EQ(pair.engine->OnFailedToLoadField("Gone", file, 3, 4), consume);
    EXPECT_EQ(pair.script->failed, std::vector<std::string>{"Gone"});
  }
  CGSObject unpaired;
  EXPECT_FALSE(unpaired.OnFailedToLoadField("Gone", file, 3, 4));
  IGSObject plain;
  CGSObject plainEngine(&plain);
  EXPECT_FALSE(plainEngine.OnFailedToLoadField("Gone", file, 3, 4));
}

TEST(GSObjectCanSetField, EngineHalfForwardsTheScriptHalfsVerdict) {
  GcPair pair;
  std::string message;
  EXPECT_TRUE(pair.engine->CanSetFieldIntEditor("Count", 3, message));
  EXPECT_TRUE(message.empty());
  EXPECT_FALSE(pair.engine->CanSetFieldIntEditor("Count", -1, message));
  EXPECT_EQ(message, "Count must not be negative");
  // Kinds the script class does not override stay allowed, message untouched.
  message = "kept";
  EXPECT_TRUE(pair.engine->CanSetFieldFloatEditor("Speed", -1.f, message));
  EXPECT_TRUE(pair.engine->CanSetFieldVec3Editor("Where", vec3(1, 2, 3), message));
  EXPECT_TRUE(pair.engine->CanSetFieldStringEditor("Name", nullptr, message));
  EXPECT_EQ(message, "kept");
  CGSObject unpaired;
  EXPECT_TRUE(unpaired.CanSetFieldIntEditor("Count", -1, message));
}

TEST(GSObjectNetPointers, NothingIsReachableWithoutNetworkObjects) {
  CLevel level;
  IGSObject script;
  CGSObject engine(&script);
  const SRttiNetPointer some(SRttiNetPointer::Id{1, 2, 3}, 0);
  for (bool withLevel : {false, true}) {
    SCOPED_TRACE(withLevel);
    engine.SetLevel(withLevel ? &level : nullptr, false);
    EXPECT_FALSE(script.GetNetPointer().is_valid());
    EXPECT_EQ(script.FindObjectByNetPointer(some), nullptr);
    EXPECT_EQ(engine.FindObjectByNetPointer(some), nullptr);
    EXPECT_EQ(script.FindEntityByNetPointer(some), nullptr);
    EXPECT_EQ(script.FindRTTIObjectByNetPointer(some), nullptr);
    EXPECT_EQ(script.FindReplicableEntity(7), nullptr);
    EXPECT_EQ(script.GetLevelNetId(), 0u);
  }
  engine.SetLevel(nullptr, false);
}

TEST(GSObjectIds, CompareIdsOfPairsAndNulls) {
  IGSObject a, b;
  CGSObject ea(&a), eb(&b);
  ea.SetID(5);
  eb.SetID(5);
  IGSObject unpaired;
  EXPECT_TRUE(a.cmpID(5));
  EXPECT_FALSE(a.cmpID(6));
  EXPECT_TRUE(ea.cmpID(5));
  EXPECT_FALSE(unpaired.cmpID(0));
  EXPECT_TRUE(IGSObject::cmpIDs(&a, &b));
  eb.SetID(6);
  EXPECT_FALSE(IGSObject::cmpIDs(&a, &b));
  EXPECT_FALSE(IGSObject::cmpIDs(&a, nullptr));
  EXPECT_FALSE(IGSObject::cmpIDs(nullptr, nullptr));
}

TEST(GSObjectRayQueries, RaytraceAnswersNoHitAndLeavesTheRecordAlone) {
  CLevel level;
  IGSObject script;
  CGSObject engine(&script);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  SCollision hit;
  hit.m_Part = 42;
  for (bool withLevel : {false, true}) {
    engine.SetLevel(withLevel ? &level : nullptr, false);
    EXPECT_EQ(script.Raytrace(0, vec3(nan, 0, 0), vec3(0, 0, 1), &hit, 0, false, nullptr, 0, 0, 0, {}), 0);
    EXPECT_EQ(script.Raytrace(0, vec3(0, 0, 0), vec3(0, 0, 1), &hit, 0, false, nullptr, 0x20, 0, 0, {}), 0);
    EXPECT_EQ(script.Raytrace(0, vec3(0, 0, 0), vec3(0, 0, 1), nullptr, 0, false, nullptr, 0, 0, 0, {}), 0);
  }
  EXPECT_EQ(hit.m_Part, 42);
  engine.SetLevel(nullptr, false);
}

TEST(GSObjectRayQueries, MultiRaytestGivesOneFlagPerSegment) {
  CLevel level;
  IGSObject script;
  CGSObject engine(&script);
  const std::vector<vec3> ends = {vec3(0, 0, 1), vec3(0, 1, 0), vec3(1, 0, 0)};
  std::vector<bool> hits = {true};

  EXPECT_FALSE(script.MultiRaytest(0, vec3(0, 0, 0), ends, hits, 0, 0, nullptr));
  EXPECT_TRUE(hits.empty());

  engine.SetLevel(&level, false);
  EXPECT_TRUE(script.MultiRaytest(0, vec3(0, 0, 0), ends, hits, 0, 0, nullptr));
  EXPECT_EQ(hits, std::vector<bool>(3, false));
  EXPECT_TRUE(script.MultiRaytest(0, ends, ends, hits, 0, 0, nullptr));
  EXPECT_EQ(hits.size(), 3u);
  EXPECT_TRUE(script.MultiRaytest(0, std::vector<vec3>{}, std::vector<vec3>{}, hits, 0, 0, nullptr));
  EXPECT_TRUE(hits.empty());
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_FALSE(script.MultiRaytest(0, std::vector<vec3>(2), ends, hits, 0, 0, nullptr));
  }
  EXPECT_TRUE(hits.empty());
  engine.SetLevel(nullptr, false);
}

TEST(GSObjectAudio, NoLiveComponentAnswersZero) {
  GcPair pair;
  EXPECT_EQ(pair.script->PlayAudioEvent("door_open", nullptr, vec3(1, 2, 3)), 0u);
  EXPECT_TRUE(pair.engine->GetAudioEventControl().IsNull());
  // A handle whose component is gone from the pool.
  pair.script->audio = cbs::CPointer<cbs::ICoAudioEventControl>(static_cast<cbs::detail::Handle>(0x123456789ull));
  EXPECT_EQ(pair.script->PlayAudioEvent("door_open", nullptr, vec3(1, 2, 3)), 0u);
  EXPECT_EQ(pair.engine->GetAudioEventControl(), pair.script->audio);
  CGSObject unpaired;
  EXPECT_TRUE(unpaired.GetAudioEventControl().IsNull());
}

TEST(GSObjectParticles, ManagerOnlyThroughALevel) {
  CLevel level;
  IGSObject script;
  CGSObject engine(&script);
  IGpuFx_Manager manager;
  IGpuFx_Manager* const saved = g_pGpuFxManager;
  g_pGpuFxManager = &manager;
  EXPECT_EQ(script.GetGpuFxManager(), nullptr);
  engine.SetLevel(&level, false);
  EXPECT_EQ(script.GetGpuFxManager(), &manager);
  g_pGpuFxManager = nullptr;
  EXPECT_EQ(script.GetGpuFxManager(), nullptr);
  g_pGpuFxManager = saved;
  engine.SetLevel(nullptr, false);
}

}  // namespace
