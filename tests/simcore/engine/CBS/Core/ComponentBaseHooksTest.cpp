#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/basekit/kvl/list.h"
#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/CoWorldXform.h"
#include "simcore/engine/CBS/Core/EntityDebugInfo.h"
#include "simcore/engine/CBS/Core/EntityInterface.h"
#include "simcore/engine/CBS/Messages/MessagePipe.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabManager.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"
#include "simcore/engine/Rtti/ComponentProperty.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

namespace base_hooks {

// A pooled component, so that it has a real handle.
class HookProbe : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(base_hooks::HookProbe)
};

}  // namespace base_hooks

QE_GEN_IMPLEMENT_COMPONENT(base_hooks::HookProbe, cbs::CComponent::GetSTTI(), "BaseHookProbe.gen", 1,
                           rtti::gen::kMemComponents, false)
void base_hooks::HookProbe::RegisterSTTI(CRTTI*) {}

namespace {

using base_hooks::HookProbe;
using cbs::CComponent;
using cbs::CEntity;
namespace FComponent = cbs::FComponent;

constexpr cbs::WorldIndex kHookWorld = 23;

std::string BhText(const kvl::string_base<char>& s) { return std::string(s.c_str(), s.length()); }

bool BhEndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class BhSystem final : public cbs::CSystemBase {
 public:
  BhSystem() : CSystemBase(0) {}
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};

class BhComponent : public CComponent {
 public:
  cbs::CSystemBase& GetSystem() const override {
    static BhSystem* s_System = new BhSystem();
    return *s_System;
  }
  void OnPSDataRestored() override {
    ++m_Restored;
    if (m_RemoveOnRestore && GetEntity() != nullptr) GetEntity()->RemoveComponent(this, false);
  }
  void GetResourcesUsed(kvl::list<kvl::string_base<char>>& out) const override {
    if (m_Resource != nullptr) out.push_back(kvl::string_base<char>(m_Resource));
  }
  int m_Restored = 0;
  bool m_RemoveOnRestore = false;
  const char* m_Resource = nullptr;
};

// --- Debug descriptions (flag names as the enumeration registers them, with their scope)

constexpr const char* kBhHead = "Instance of 'cbs::CComponent' class\n";

struct DescriptionCase {
  const char* name;
  void (*prepare)(BhComponent& c);
  const char* want;  // the text after the head
};

const DescriptionCase kDescriptionCases[] = {
    {"fresh_free_component", [](BhComponent&) {},
     "Low level active: false\nFlags: cbs::FComponent::IS_ALIVE cbs::FComponent::LEGACY_ACTIVE \n"},
    {"active_free_component", [](BhComponent& c) { c.Activate(); },
     "Low level active: true\n"
     "Flags: cbs::FComponent::SELF_ACTIVE cbs::FComponent::PARENT_ENTITY_ACTIVE cbs::FComponent::IS_ALIVE cbs::FComponent::LEGACY_ACTIVE cbs::FComponent::ACTIVATED \n"},
    {"no_flag_at_all", [](BhComponent& c) { c.ClearComponentFlags(~0u); }, "Low level active: false\nFlags: NONE\n"},
    // Bits without a name (0x8, 0x800) are not listed.
    {"unnamed_bits_left_out", [](BhComponent& c) { c.SetComponentFlags(0x808u); },
     "Low level active: false\nFlags: cbs::FComponent::IS_ALIVE cbs::FComponent::LEGACY_ACTIVE \n"},
};

TEST(ComponentDebugDescription, CaseTable) {
  for (const DescriptionCase& c : kDescriptionCases) {
    SCOPED_TRACE(c.name);
    BhComponent component;
    c.prepare(component);
    // Reached through the reflected base: the chain is virtual.
    const CRTTIObject& object = component;
    EXPECT_EQ(BhText(object.GetDebugDescription()), std::string(kBhHead) + c.want);
  }
}

TEST(ComponentDebugDescription, PendingActiveComponentOfEntityEndsWithTheMismatch) {
  CEntity entity;
  BhComponent component;
  entity.AddComponent(&component);
  entity.OnPreCreate();  // active entity, the component's activation pending
  ASSERT_TRUE(component.GetComponentFlags() & FComponent::PENDING_ACTIVATE);

  const std::string text = BhText(component.GetDebugDescription());
  const std::string owner = BhText(cbs::GetEntityDebugInfoString(&entity)) + "\n";
  EXPECT_EQ(BhText(entity.GetDebugDescription()), owner);
  EXPECT_NE(text.find("Low level active: false\nComponent of entity:\n" + owner + "Flags: "), std::string::npos) << text;
  EXPECT_TRUE(BhEndsWith(text, "Active and low level active mismatch!")) << text;

  entity.OnResolveHierarchy();
  entity.ApplyPersistentStorageRecords();
  entity.OnCreate();
  entity.OnPostCreate();
  entity.CallActivationHandlers();
  EXPECT_FALSE(BhEndsWith(BhText(component.GetDebugDescription()), "mismatch!"));
  entity.RemoveComponent(&component, false);
}

// Without an entity the prefab that defines the component's element names it; an unnamed
// prefab or an element no prefab lists adds nothing.
TEST(ComponentDebugDescription, ElementOnlyComponentNamesItsPrefab) {
  cbs::Prefab named(kvl::string_const<char>("crate"), nullptr, EMem::MEM_UNKNOWN);
  cbs::Prefab unnamed(kvl::string_const<char>(""), nullptr, EMem::MEM_UNKNOWN);
  cbs::PrefabEntityComponent inNamed, inUnnamed, listedNowhere;
  named.AddPrefabComponent(&inNamed);
  unnamed.AddPrefabComponent(&inUnnamed);
  struct Case {
    const char* name;
    cbs::PrefabElement* element;
    const char* tail;
  };
  const Case cases[] = {{"named_prefab", &inNamed, "Defined in 'crate.prefab'\n"},
                        {"unnamed_prefab", &inUnnamed, ""},
                        {"element_without_prefab", &listedNowhere, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BhComponent component;
    component.SetPrefabComponent(c.element);
    EXPECT_EQ(BhText(component.GetDebugDescription()),
              std::string(kBhHead) + "Low level active: false\n" + c.tail +
                  "Flags: cbs::FComponent::IS_ALIVE cbs::FComponent::LEGACY_ACTIVE \n");
  }
}

// --- Flattening answers

TEST(ComponentBaseHooks, FlatteningAnswersByClass) {
  BhComponent component;
  CEntity entity;
  CoWorldXform xform;
  struct Case {
    const char* name;
    const cbs::CComponentBase* object;
    bool allows;
  };
  const Case cases[] = {{"component", &component, false}, {"entity", &entity, true}, {"transform", &xform, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.object->AllowsFlattening(), c.allows);
    EXPECT_FALSE(c.object->ForceSkipDuringFlattening());
  }
}

// --- OnConstructObject: "this" and the pipe set

class ComponentConstructObject : public ::testing::Test {
 protected:
  void SetUp() override { g_ThreadContextManager.SetThreadContext(0); }
  void TearDown() override {
    for (HookProbe* p : m_Probes)
      if (cbs::GetComponentsPool().GetComponentImpl(p->GetHandle()) != nullptr)
        HookProbe::GetSystemInstance().Release(p->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
  }
  HookProbe* Make() {
    HookProbe* p = HookProbe::Create(kHookWorld);
    if (p != nullptr) m_Probes.push_back(p);
    return p;
  }
  std::vector<HookProbe*> m_Probes;
};

TEST_F(ComponentConstructObject, ThisHoldsTheHandleGivenOut) {
  HookProbe* probe = Make();
  ASSERT_NE(probe, nullptr);
  ASSERT_NE(probe->GetHandle(), cbs::detail::kNullHandle);
  // The system's Create does not construct the object's outputs: nothing before the call.
  EXPECT_TRUE(probe->GetThisProperty().GetValue().IsNull());
  probe->OnConstructObject();
  EXPECT_EQ(probe->GetThisProperty().GetValue().GetHandle(), probe->GetHandle());
  EXPECT_EQ(probe->GetThisProperty().GetValue().Get(), probe);

  // A stored value: a later generation does not move it, so links keep naming what they got.
  const cbs::detail::Handle given = probe->GetHandle();
  probe->InvalidateHandle({});
  EXPECT_EQ(probe->GetThisProperty().GetValue().GetHandle(), given);
  EXPECT_EQ(probe->GetThisProperty().GetValue().Get(), nullptr);
}

TEST_F(ComponentConstructObject, ThisIsAnOutputThatInputsReadThrough) {
  HookProbe* probe = Make();
  ASSERT_NE(probe, nullptr);
  probe->OnConstructObject();

  const CRTTIField* field = CComponent::GetSTTI()->FindField("this");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetType(), RTTI_TYPE_OBJPTR);
  EXPECT_TRUE(field->IsPropertyOut());
  EXPECT_TRUE(field->IsExposed());
  EXPECT_FALSE(field->IsSerialize());
  cbs::prop::IProperty* out = field->GetProperty(probe);
  ASSERT_EQ(out, static_cast<const cbs::prop::IProperty*>(&probe->GetThisProperty()));

  // The generic output feeds inputs of the generic handle class and of a component's own class.
  cbs::prop::PropertyIn<cbs::CPointer<cbs::CBaseObject>> generic;
  generic.Connect(out);
  ASSERT_TRUE(generic.IsConnected());
  EXPECT_EQ(generic.GetValue().Get(), static_cast<cbs::CBaseObject*>(probe));

  cbs::prop::PropertyIn<cbs::CPointer<HookProbe>> typed;
  typed.Connect(out);
  ASSERT_TRUE(typed.IsConnected());
  EXPECT_EQ(typed.GetValue().Get(), probe);
  EXPECT_EQ(typed.GetValue().GetHandle(), probe->GetHandle());
}

TEST_F(ComponentConstructObject, RegistersWithTheClassPipeSet) {
  HookProbe* probe = Make();
  ASSERT_NE(probe, nullptr);
  const auto* field =
      static_cast<const CRTTIFieldMessagePipeIn*>(CComponent::GetSTTI()->FindPipe(kvl::pstring("m_PipeActivate")));
  ASSERT_NE(field, nullptr);
  auto* pipe = dynamic_cast<cbs::msg::impl::MessagePipeIn*>(field->GetPipe(probe));
  ASSERT_NE(pipe, nullptr);
  const cbs::msg::RttiMessageDispatcher* wired = CComponent::GetSTTI()->FindMessageDispatcherForPipe(0);
  ASSERT_NE(wired, nullptr);
  pipe->Setup(nullptr);
  probe->OnConstructObject();
  EXPECT_EQ(pipe->GetDispatcher(), wired);
}

// --- Handle views and the owner field

TEST(ComponentHandleViews, TextAndNumbersOfTheHandle) {
  struct Case {
    const char* name;
    cbs::detail::Handle handle;
    const char* text;
    std::uint32_t world, system, generation, address;
  };
  const Case cases[] = {
      {"null_handle", cbs::detail::kNullHandle, "<Invalid>", 0, 0, 0, 0},
      {"all_fields_at_their_top", cbs::detail::PackHandle(0xFFFFF, 1023, 63, 0x0FFFFFFF), "FFFFFFFFFFFFFFFF", 63,
       1023, 0xFFFFF, 0xFFFFFFF0u},
      {"small", cbs::detail::PackHandle(2, 5, 1, 0x123), "0000201410000123", 1, 5, 2, 0x1230},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BhComponent component;
    component.SetPoolHandle(c.handle);
    const CRTTI* cls = cbs::CComponentBase::GetSTTI();
    ASSERT_NE(cls->FindField("Handle"), nullptr);
    EXPECT_EQ(BhText(const_cast<CRTTIField*>(cls->FindField("Handle"))->ToString(&component)), c.text);
    std::uint32_t v = 0;
    cbs::CComponentBase::GetWorld(&component, v);
    EXPECT_EQ(v, c.world);
    cbs::CComponentBase::GetSystem(&component, v);
    EXPECT_EQ(v, c.system);
    cbs::CComponentBase::GetGeneration(&component, v);
    EXPECT_EQ(v, c.generation);
    cbs::CComponentBase::GetAddress(&component, v);
    EXPECT_EQ(v, c.address);
    // Read only: a write through the field changes nothing.
    const_cast<CRTTIField*>(cls->FindField("World"))->FromString(&component, "7");
    EXPECT_EQ(component.GetHandle(), c.handle);
    component.SetPoolHandle(cbs::detail::kNullHandle);
  }
}

TEST(ComponentHandleViews, WithoutAnObject) {
  kvl::string_base<char> text;
  cbs::CComponentBase::GetHandle(nullptr, text);
  EXPECT_EQ(BhText(text), "<None>");
  std::uint32_t v = 0;
  cbs::CComponentBase::GetWorld(nullptr, v);
  EXPECT_EQ(v, 0xFFFFFFFFu);
  cbs::CComponentBase::GetSystem(nullptr, v);
  EXPECT_EQ(v, 0xFFFFFFFFu);
  cbs::CComponentBase::GetAddress(nullptr, v);
  EXPECT_EQ(v, 0xFFFFFFFFu);
  cbs::CComponentBase::GetGeneration(nullptr, v);
  EXPECT_EQ(v, 0u);
}

TEST(ComponentHandleViews, FieldTableOfTheComponentBase) {
  std::vector<std::string> names;
  for (const CRTTIField* f : cbs::CComponentBase::GetSTTI()->GetFields()) names.push_back(f->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"m_Entity", "Handle", "World", "System", "Generation", "Address"}));
  const CRTTIField* owner = cbs::CComponentBase::GetSTTI()->FindField("m_Entity");
  ASSERT_NE(owner, nullptr);
  EXPECT_NE(std::string(owner->GetInitString().c_str()).find("l:Parent entity;"), std::string::npos);
  EXPECT_FALSE(owner->IsSerialize());

  CEntity entity;
  BhComponent component;
  entity.AddComponent(&component);
  EXPECT_NE(BhText(const_cast<CRTTIField*>(owner)->ToString(&component)), BhText(const_cast<CRTTIField*>(owner)->ToString(&entity)));
  entity.RemoveComponent(&component, false);
}

// --- Entity walks

TEST(EntityPSDataRestored, ReachesOwnComponentsOnlyAndSkipsNoneWhenOneLeaves) {
  CEntity entity;
  CEntity child;
  BhComponent leaving, stays, last, grandchild;
  leaving.m_RemoveOnRestore = true;
  entity.AddComponent(&leaving);
  entity.AddComponent(&child);
  entity.AddComponent(&stays);
  entity.AddComponent(&last);
  child.AddComponent(&grandchild);

  entity.CallOnPSDataRestored();
  EXPECT_EQ(leaving.m_Restored, 1);
  EXPECT_EQ(stays.m_Restored, 1);
  EXPECT_EQ(last.m_Restored, 1) << "moved into the leaving component's place and still reached";
  EXPECT_EQ(grandchild.m_Restored, 0);

  child.RemoveComponent(&grandchild, false);
  entity.RemoveComponent(&stays, false);
  entity.RemoveComponent(&last, false);
  entity.RemoveComponent(&child, false);
}

TEST(EntityResources, CreatedComponentsAppendTheirFiles) {
  CEntity entity;
  BhComponent mesh, none;
  mesh.m_Resource = "meshes/crate.msh";
  entity.AddComponent(&mesh);
  entity.AddComponent(&none);
  kvl::list<kvl::string_base<char>> before;
  entity.GetResourcesUsed(before);
  EXPECT_EQ(before.size(), 0u) << "components of an entity not yet created are not asked";

  entity.Initialize(true);
  kvl::list<kvl::string_base<char>> after;
  entity.GetResourcesUsed(after);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(BhText(*after.begin()), "meshes/crate.msh");
  entity.RemoveComponent(&mesh, false);
  entity.RemoveComponent(&none, false);
}

TEST(EntityAccessorsForTools, EditorListAndInterfacePeek) {
  CEntity entity;
  BhComponent a, b;
  entity.AddComponent(&a);
  entity.AddComponent(&b);
  CEntity::ComponentList& list = entity.GetComponentsEditor();
  ASSERT_EQ(list.size(), 2u);
  std::swap(list[0], list[1]);
  EXPECT_EQ(entity.GetComponentAt(0), &b);

  EXPECT_FALSE(entity.Debug_HasEntityInterfaces());
  auto* iface = new cbs::EntityInterface();
  ASSERT_TRUE(entity.AddInterface(iface));
  EXPECT_TRUE(entity.Debug_HasEntityInterfaces());
  ASSERT_TRUE(entity.RemoveInterface(iface));
  delete iface;
  EXPECT_FALSE(entity.Debug_HasEntityInterfaces());
  entity.RemoveComponent(&a, false);
  entity.RemoveComponent(&b, false);
}

}  // namespace
