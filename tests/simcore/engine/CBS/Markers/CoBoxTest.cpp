#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/basekit/registry/Registry.h"
#include "simcore/engine/CBS/Core/CComponentSystemManager.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Markers/CoBox.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIFieldEntityPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTyped.h"

namespace cobox_test {

// A marker that is not a box: the box's reflected accessors must leave it alone.
class OtherMarker : public ICoMarker {
  QE_GEN_DECLARE_GENERIC_COMPONENT(cobox_test::OtherMarker)
};

}  // namespace cobox_test

QE_GEN_IMPLEMENT_COMPONENT(cobox_test::OtherMarker, ICoMarker::GetSTTI(), "CoBoxTestOtherMarker.gen", 1,
                           rtti::gen::kMemComponents, true)
void cobox_test::OtherMarker::RegisterSTTI(CRTTI*) {}

namespace {

const CRTTIField* BoxField(const char* name) {
  for (const CRTTIField* f : CoBox::GetSTTI()->GetFields())
    if (std::strcmp(f->GetName(), name) == 0) return f;
  return nullptr;
}

const CRTTIFieldTyped<vec3>* BoxVec3Field(const char* name) {
  return static_cast<const CRTTIFieldTyped<vec3>*>(BoxField(name));
}

int g_BoxModifySignals = 0;
void CountBoxModify(CRTTIObject*, cbs::msg::MessageData&) { ++g_BoxModifySignals; }

TEST(CoBox, DescriptorIsTheSameThroughEveryAccessor) {
  CRTTI* cls = CoBox::GetSTTI();
  ASSERT_NE(cls, nullptr);
  EXPECT_STREQ(cls->GetClassNameA(), "CoBox");
  EXPECT_EQ(CoBox::typeinfo().m_pInfo, cls);
  EXPECT_EQ(cls->GetBaseClassPtr(), ICoMarker::GetSTTI());
  EXPECT_EQ(cls->GetMemCategory(), 149);
  EXPECT_NE(cls->GetClassFlags() & 0x40000000u, 0u) << "force usage mark";
  const void* source = registry::core::get(3, "CoBox");
  ASSERT_NE(source, nullptr);
  EXPECT_STREQ(static_cast<const char*>(source), "engine_gen/generated/CoBox.gen(1)");

  const CRTTIObject* def = CoBox::GetDefaultObject();
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->GetRTTI(), cls);
  CoBox* live = CoBox::Create(3);
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->GetRTTI(), cls);
  EXPECT_EQ(live->GetEngineRTTI(), cls);
  CoBox::GetSystemInstance().DestroyComponent(live);
}

TEST(CoBox, HasItsOwnGenericSystem) {
  cbs::CComponentSystemManager& manager = cbs::CComponentSystemManager::Get();
  EXPECT_EQ(manager.Find("CoBox"), static_cast<cbs::CSystemBase*>(&CoBox::GetSystemInstance()));
  EXPECT_FALSE(CoBox::GetSystemInstance().IsAbstract());
  EXPECT_EQ(&CoBox::GetSystemInstance(), &CoBox::s_System);
}

struct BoxFieldRow {
  const char* name;
  const char* info;
  ERTTIType type;
  unsigned initFlags;
};

template <class List, size_t N>
void ExpectBoxFields(const List& fields, const BoxFieldRow (&rows)[N]) {
  ASSERT_EQ(fields.size(), N);
  for (size_t i = 0; i < N; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_STREQ(fields[i]->GetName(), rows[i].name);
    EXPECT_STREQ(fields[i]->GetInitString().c_str(), rows[i].info);
    EXPECT_EQ(fields[i]->GetType(), rows[i].type);
    EXPECT_EQ(fields[i]->GetInitFlags(), rows[i].initFlags);
    EXPECT_EQ(fields[i]->GetOwnerClass(), CoBox::GetSTTI());
  }
}

TEST(CoBox, FieldTable) {
  const BoxFieldRow pipes[] = {{"m_PipeOnModify", "", RTTI_TYPE_MESSAGE_PIPE_OUT, 1}};
  ExpectBoxFields(CoBox::GetSTTI()->GetPipes(), pipes);
  const BoxFieldRow fields[] = {
      {"m_Origin", "f:EDIT;", RTTI_TYPE_VEC3, 0},
      {"m_Span", "f:EDIT;", RTTI_TYPE_VEC3, 0},
      {"m_ClippingXformEntity", "f:EDIT;e:BROWSE_OBJECT;", RTTI_TYPE_ENTITY_PTR, 1},
      {"m_SolidTrianglesVertices", "f:EDIT;e:EDIT;", RTTI_TYPE_VEC3_VECTOR, 1},
      {"m_Inverted", "f:EDIT;e:EDIT;", RTTI_TYPE_BOOL, 1},
  };
  ExpectBoxFields(CoBox::GetSTTI()->GetFields(), fields);
}

TEST(CoBox, NewBoxIsTwoUnitsWideAndEmpty) {
  EXPECT_EQ(CoBox::DEFAULT_ORIGIN, vec3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(CoBox::DEFAULT_SPAN, vec3(1.0f, 1.0f, 1.0f));
  const CoBox* boxes[] = {static_cast<const CoBox*>(CoBox::GetDefaultObject()), nullptr};
  CoBox local;
  boxes[1] = &local;
  for (const CoBox* box : boxes) {
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetOrigin(), CoBox::DEFAULT_ORIGIN);
    EXPECT_EQ(box->GetSpan(), CoBox::DEFAULT_SPAN);
    EXPECT_TRUE(box->m_ClippingXformEntity.IsEmpty());
    EXPECT_TRUE(box->m_SolidTrianglesVertices.empty());
    EXPECT_FALSE(box->IsInverted());
    EXPECT_TRUE(box->GetXformComponentPointer().IsNull());
    EXPECT_FALSE(box->m_PipeOnModify.HasReceivers());
  }
}

TEST(CoBox, ShapeFieldsWriteThroughTheBoxAndSignalOncePerChange) {
  CoBox box;
  box.m_PipeOnModify.RegisterRawReceiver(nullptr, &CountBoxModify);
  g_BoxModifySignals = 0;

  BoxVec3Field("m_Origin")->Set(&box, vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(box.GetOrigin(), vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(g_BoxModifySignals, 1);
  BoxVec3Field("m_Span")->Set(&box, vec3(4.0f, 5.0f, 6.0f));
  EXPECT_EQ(box.GetSpan(), vec3(4.0f, 5.0f, 6.0f));
  EXPECT_EQ(g_BoxModifySignals, 2);

  vec3 out;
  BoxVec3Field("m_Origin")->Get(&box, out);
  EXPECT_EQ(out, vec3(1.0f, 2.0f, 3.0f));
  BoxVec3Field("m_Span")->Get(&box, out);
  EXPECT_EQ(out, vec3(4.0f, 5.0f, 6.0f));
}

TEST(CoBox, AccessorsLeaveOtherClassesAlone) {
  cobox_test::OtherMarker other;
  vec3 out(7.0f, 8.0f, 9.0f);
  CoBox::GetOrigin(&other, out);
  CoBox::GetSpan(&other, out);
  EXPECT_EQ(out, vec3(7.0f, 8.0f, 9.0f));
  EXPECT_TRUE(CoBox::SetOrigin(&other, vec3(1.0f, 1.0f, 1.0f)));
  EXPECT_TRUE(CoBox::SetSpan(static_cast<CRTTIObject*>(nullptr), vec3(1.0f, 1.0f, 1.0f)));

  CoBox box;
  EXPECT_FALSE(CoBox::SetOrigin(&box, vec3(-1.0f, 0.5f, 2.0f)));
  EXPECT_EQ(box.GetOrigin(), vec3(-1.0f, 0.5f, 2.0f));
}

TEST(CoBox, MemberFieldsReachTheirMembers) {
  CoBox box;
  static_cast<const CRTTIFieldTyped<bool>*>(BoxField("m_Inverted"))->Set(&box, true);
  EXPECT_TRUE(box.IsInverted());

  rtti::VectorFieldValue<vec3> triangle;
  triangle.push_back(vec3(0.0f, 0.0f, 0.0f));
  triangle.push_back(vec3(1.0f, 0.0f, 0.0f));
  triangle.push_back(vec3(0.0f, 0.0f, 1.0f));
  static_cast<const CRTTIFieldVectorTyped<vec3>*>(BoxField("m_SolidTrianglesVertices"))
      ->Set(&box, triangle);
  ASSERT_EQ(box.m_SolidTrianglesVertices.size(), 3u);
  EXPECT_EQ(box.m_SolidTrianglesVertices[1], vec3(1.0f, 0.0f, 0.0f));

  static_cast<const CRTTIFieldEntityPtr*>(BoxField("m_ClippingXformEntity"))->Set(&box, cbs::CEntityPointer(42u));
  EXPECT_EQ(box.m_ClippingXformEntity.GetId(), 42u);
}

TEST(CoBox, MovingHandsOverTheModifyReceivers) {
  CoBox source;
  source.m_PipeOnModify.RegisterRawReceiver(nullptr, &CountBoxModify);
  source.SetSpan(vec3(2.0f, 3.0f, 4.0f));
  source.m_Inverted = true;
  source.m_SolidTrianglesVertices.push_back(vec3(1.0f, 1.0f, 1.0f));

  CoBox moved(std::move(source));
  EXPECT_FALSE(source.m_PipeOnModify.HasReceivers());
  EXPECT_EQ(moved.GetSpan(), vec3(2.0f, 3.0f, 4.0f));
  EXPECT_TRUE(moved.IsInverted());
  EXPECT_EQ(moved.m_SolidTrianglesVertices.size(), 1u);

  CoBox target;
  target.m_PipeOnModify.RegisterRawReceiver(nullptr, &CountBoxModify);
  target = std::move(moved);
  g_BoxModifySignals = 0;
  target.SetOrigin(vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(g_BoxModifySignals, 1) << "the target's own receiver was dropped";
  EXPECT_FALSE(moved.m_PipeOnModify.HasReceivers());
}

std::vector<cbs::CComponentBase*> g_MarkerCalls;
void RecordMarkerCall(cbs::CComponentBase* component) { g_MarkerCalls.push_back(component); }

TEST(CoBox, MarkerInterfaceTableReachesActiveBoxes) {
  constexpr cbs::WorldIndex kWorld = 41;
  CoBox* active = CoBox::Create(kWorld);
  CoBox* inactive = CoBox::Create(kWorld);
  ASSERT_TRUE(active && inactive);
  cbs::GetComponentsPool().SetActive(active->GetHandle(), true);
  g_MarkerCalls.clear();
  ICoMarker::GetMethodToCallImpl(cbs::Call::OnPostUpdate) = &RecordMarkerCall;
  ICoMarker::GetSystemInstance().CallSystemMethods(kWorld, cbs::Call::OnPostUpdate);
  ICoMarker::GetMethodToCallImpl(cbs::Call::OnPostUpdate) = nullptr;
  EXPECT_EQ(g_MarkerCalls, std::vector<cbs::CComponentBase*>{active});
  CoBox::GetSystemInstance().DestroyComponent(active);
  CoBox::GetSystemInstance().DestroyComponent(inactive);
}

}  // namespace
