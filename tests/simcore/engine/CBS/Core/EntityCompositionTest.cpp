#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CoHierarchy.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/EntitySpawnOrigin.h"
#include "simcore/engine/CBS/Messages/DynamicMessagePipeSet.h"
#include "simcore/engine/CBS/Prefab/PrefabMessagePipeSet.h"
#include "simcore/engine/CBS/Messages/MessageDataSignal.h"
#include "simcore/engine/CBS/Messages/MessageTransmitterPipe.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/Rtti/CExternalRTTIFieldsContainter.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"
#include "tests/simcore/engine/CBS/Core/PooledHierarchy.h"

namespace ed_comp {

// A pooled component that counts its releases and answers broadcasts through a hook.
class Part : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(ed_comp::Part)
 public:
  void OnRelease(cbs::contracts::ApiComponentOnRelease tag = {}) override {
    ++m_Released;
    CComponent::OnRelease(tag);
  }
  cbs::EBroadcastResult OnBroadcastMessage(const cbs::SBroadcast& b) override {
    m_Seen.push_back(b.m_Kind);
    return m_OnBroadcast ? m_OnBroadcast() : cbs::BROADCAST_NOT_HANDLED;
  }
  int m_Released = 0;
  std::vector<std::uint32_t> m_Seen;
  std::function<cbs::EBroadcastResult()> m_OnBroadcast;
};

}  // namespace ed_comp

QE_GEN_IMPLEMENT_COMPONENT(ed_comp::Part, cbs::CComponent::GetSTTI(), "EdCompPart.gen", 1, rtti::gen::kMemComponents,
                           false)
void ed_comp::Part::RegisterSTTI(CRTTI*) {}

namespace {

using cbs::CEntity;
using ed_comp::Part;

constexpr cbs::WorldIndex kCompWorld = 9;

// Releases whatever the test left in the pool, so later tests start from empty segments.
class EntityComposition : public ::testing::Test {
 protected:
  void SetUp() override { g_ThreadContextManager.Synchronize(); }
  void TearDown() override {
    // By handle: an object released during the test is gone, its memory maybe reused.
    for (cbs::detail::Handle h : m_Made)
      if (auto* p = static_cast<Part*>(cbs::GetComponentsPool().GetComponentImpl(h)))
        Part::GetSystemInstance().DestroyComponent(p);
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
  }
  Part* Make() {
    Part* p = Part::Create(kCompWorld);
    m_Made.push_back(p->GetHandle());
    return p;
  }
  std::vector<cbs::detail::Handle> m_Made;
};

TEST_F(EntityComposition, ReleasedComponentCountsAsAbsentAndItsReusedSlotIsNeverReached) {
  CEntity entity;
  Part* first = Make();
  Part* second = Make();
  ASSERT_TRUE(first && second);
  entity.AddComponent(first, false);
  entity.AddComponent(second, false);

  // Released behind the entity's back: the entry stays but no longer resolves.
  Part::GetSystemInstance().Release(first->GetHandle());
  EXPECT_EQ(entity.GetComponentCount(), 2u);
  EXPECT_EQ(entity.GetComponentAt(0), nullptr);
  EXPECT_EQ(entity.GetComponentIndex(nullptr), 0u);
  EXPECT_EQ(entity.GetComponentIndex(second), 1u);
  EXPECT_EQ(entity.FindComponent(Part::GetSTTI()), second);

  // The freed slot goes to the next object of the system: the old entry must not name it.
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
  Part* reuse = Make();
  ASSERT_EQ(static_cast<void*>(reuse), static_cast<void*>(first));
  EXPECT_EQ(entity.GetComponentAt(0), nullptr);
  EXPECT_EQ(entity.GetComponentIndex(reuse), CEntity::kNoIndex);

  // Destruction skips the dead entry and releases the live one once.
  entity.OnDestroy();
  EXPECT_EQ(second->m_Released, 1);
  EXPECT_EQ(reuse->m_Released, 0);
}

TEST_F(EntityComposition, RemoveAndDeleteUnlistsWithoutTellingAndReleasesThroughTheSystem) {
  CEntity entity;
  Part* a = Make();
  Part* b = Make();
  Part* stranger = Make();
  entity.AddComponent(a, false);
  entity.AddComponent(b, false);
  const cbs::detail::Handle handle = a->GetHandle();

  EXPECT_FALSE(entity.RemoveAndDeleteComponent(nullptr));
  EXPECT_FALSE(entity.RemoveAndDeleteComponent(stranger));
  EXPECT_EQ(stranger->m_Released, 0);

  EXPECT_TRUE(entity.RemoveAndDeleteComponent(a));
  EXPECT_EQ(a->m_Released, 1);
  EXPECT_EQ(a->GetEntity(), &entity) << "the removed component is not told";
  EXPECT_EQ(cbs::GetComponentsPool().GetComponentImpl(handle), nullptr);
  EXPECT_EQ(entity.GetComponentCount(), 1u);
  EXPECT_EQ(entity.GetComponentAt(0), b);
  entity.RemoveComponent(b, false);
}

TEST_F(EntityComposition, ElementsResolveByHandleAndRemovalTellsThem) {
  CEntity entity;
  Part* kept = Make();
  Part* released = Make();
  Part* twice = Make();
  EXPECT_FALSE(entity.RemoveElement(kept)) << "no element list yet";
  for (Part* p : {kept, released, twice, twice}) entity.AddElement(p);
  Part::GetSystemInstance().Release(released->GetHandle());
  EXPECT_EQ(entity.GetElementAt(1), nullptr);
  EXPECT_EQ(entity.GetElementAt(4), nullptr);

  // Every occurrence goes, the last entry filling each gap.
  EXPECT_TRUE(entity.RemoveElement(twice));
  EXPECT_EQ(twice->GetEntity(), nullptr);
  EXPECT_EQ(entity.GetElementCount(), 2u);
  EXPECT_EQ(entity.GetElementAt(0), kept);
  EXPECT_FALSE(entity.RemoveElement(twice));
  EXPECT_FALSE(entity.RemoveElement(nullptr));

  // Destruction releases the live element once and passes over the dead one.
  entity.OnDestroy();
  EXPECT_EQ(kept->m_Released, 1);
  EXPECT_EQ(twice->m_Released, 0);
}

TEST_F(EntityComposition, BroadcastFollowsSenderActivityAndStopsWhenHandled) {
  CEntity entity;
  Part* sender = Make();
  Part* active = Make();
  Part* pending = Make();
  Part* handler = Make();
  Part* late = Make();
  for (Part* p : {sender, active, pending, handler}) entity.AddComponent(p, false);
  entity.OnPreCreate();  // activations stay pending until the entity is created
  entity.OnResolveHierarchy();
  entity.ApplyPersistentStorageRecords();
  entity.OnCreate();
  entity.OnPostCreate();
  entity.CallActivationHandlers();
  pending->Deactivate();
  ASSERT_TRUE(active->IsActive());
  ASSERT_FALSE(pending->IsActive());

  struct Case {
    const char* name;
    bool activeOnly;
    bool handlerStops;
    cbs::EBroadcastResult want;
    std::vector<Part*> called;
  };
  const Case kCases[] = {
      {"all_reach_everyone_but_sender", false, false, cbs::BROADCAST_NOT_HANDLED, {active, pending, handler}},
      {"active_only_skips_inactive", true, false, cbs::BROADCAST_NOT_HANDLED, {active, handler}},
      {"handled_stops_the_walk", false, true, cbs::BROADCAST_HANDLED, {active, pending, handler}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    for (Part* p : {sender, active, pending, handler}) p->m_Seen.clear();
    handler->m_OnBroadcast = [&] {
      if (!c.handlerStops) return cbs::BROADCAST_NOT_HANDLED;
      entity.AddComponent(late, false);  // appended after the handler: never reached
      return cbs::BROADCAST_HANDLED;
    };
    EXPECT_EQ(entity.Broadcast(cbs::SBroadcast{7u, sender, nullptr}, c.activeOnly), c.want);
    for (Part* p : {sender, active, pending, handler}) {
      const bool want = std::find(c.called.begin(), c.called.end(), p) != c.called.end();
      EXPECT_EQ(p->m_Seen.size(), want ? 1u : 0u);
    }
    EXPECT_TRUE(late->m_Seen.empty());
  }

  // A component appended during the walk is visited in the same walk.
  entity.RemoveComponent(late, false);
  late->m_Seen.clear();
  handler->m_OnBroadcast = [&] {
    entity.AddComponent(late, false);
    return cbs::BROADCAST_NOT_HANDLED;
  };
  entity.Broadcast(cbs::SBroadcast{8u, nullptr, nullptr}, false);
  EXPECT_EQ(late->m_Seen, std::vector<std::uint32_t>{8u});
  entity.OnDestroy();
}

TEST_F(EntityComposition, RemovingTheRootTransformEndsAttaching) {
  g_ThreadContextManager.SetThreadContext(0);
  qe::test::PooledHierarchy<> parentRoot, childRoot;
  CEntity parent, child;
  parent.AddComponent(parentRoot.get(), false);
  parent.SetRootXform(parentRoot.get());
  child.AddComponent(childRoot.get(), false);
  child.SetRootXform(childRoot.get());
  parent.ClearEntityFlags(cbs::FEntity::STATIC, false);

  CEntity bare;
  EXPECT_FALSE(bare.SupportsAttaching());
  EXPECT_FALSE(bare.AttachTo(parentRoot.get(), false, -1));

  ASSERT_TRUE(child.AnyEntityFlagSet(cbs::FEntity::STATIC));
  EXPECT_TRUE(child.AttachTo(parentRoot.get(), false, -1));
  EXPECT_TRUE(child.IsAttached());
  EXPECT_TRUE(child.IsAttachedTo(parentRoot.get()));
  EXPECT_FALSE(child.AnyEntityFlagSet(cbs::FEntity::STATIC)) << "a non-static parent makes the child movable";
  child.Detach(false);
  EXPECT_FALSE(child.IsAttached());

  child.RemoveComponent(childRoot.get(), false);
  EXPECT_EQ(child.GetRootXform(), nullptr);
  EXPECT_FALSE(child.SupportsAttaching());
  EXPECT_FALSE(child.AttachTo(parentRoot.get(), false, -1));
  parent.RemoveComponent(parentRoot.get(), false);
}

TEST_F(EntityComposition, SubtreeFollowsOnlyTheFirstAttachedChild) {
  g_ThreadContextManager.SetThreadContext(0);
  qe::test::PooledHierarchy<> rootXform, firstXform, secondXform;
  CEntity root, first, second;
  root.AddComponent(rootXform.get(), false);
  root.SetRootXform(rootXform.get());
  first.AddComponent(firstXform.get(), false);
  first.SetRootXform(firstXform.get());
  second.AddComponent(secondXform.get(), false);
  second.SetRootXform(secondXform.get());
  ASSERT_TRUE(first.AttachTo(rootXform.get(), false, -1));
  ASSERT_TRUE(second.AttachTo(rootXform.get(), false, -1));

  std::vector<CEntity*> plain, attached;
  root.QuerySubtree(plain, false);
  root.QuerySubtree(attached, true);
  EXPECT_EQ(plain, std::vector<CEntity*>{&root});
  // New children enter at the head of the child list: the second attached comes first.
  EXPECT_EQ(attached, (std::vector<CEntity*>{&root, &second}));

  second.Detach(false);
  first.Detach(false);
  for (auto [entity, xform] : {std::pair{&root, rootXform.get()}, {&first, firstXform.get()}, {&second, secondXform.get()}})
    entity->RemoveComponent(xform, false);
}

TEST_F(EntityComposition, PrefabComponentsComeRootFirstAndSpawnOriginFollowsThem) {
  cbs::PrefabEntityComponent rootPec, childPec, movedPec;
  movedPec.m_MoveToDynamicRoot = true;
  CEntity root, child, grandChild, lone;
  root.AddComponent(&child, false);
  child.AddComponent(&grandChild, false);
  root.SetPrefabComponent(&rootPec);
  child.SetPrefabComponent(&childPec);

  std::vector<const cbs::PrefabEntityComponent*> out = {&movedPec};
  EXPECT_FALSE(cbs::GetPrefabEntityComponents(&grandChild, out)) << "a child without one breaks the chain";
  EXPECT_TRUE(out.empty());
  grandChild.SetPrefabComponent(&movedPec);
  EXPECT_TRUE(cbs::GetPrefabEntityComponents(&grandChild, out));
  EXPECT_EQ(out, (std::vector<const cbs::PrefabEntityComponent*>{&rootPec, &childPec, &movedPec}));
  root.SetPrefabComponent(nullptr);
  EXPECT_TRUE(cbs::GetPrefabEntityComponents(&grandChild, out)) << "a root without one only ends the walk";
  EXPECT_EQ(out, (std::vector<const cbs::PrefabEntityComponent*>{&childPec, &movedPec}));

  struct Case {
    const char* name;
    const CEntity* entity;
    cbs::EntitySpawnOrigin want;
  };
  const Case kCases[] = {
      {"null", nullptr, cbs::EntitySpawnOrigin::NoPrefabComponent},
      {"without_component", &lone, cbs::EntitySpawnOrigin::NoPrefabComponent},
      {"in_place", &child, cbs::EntitySpawnOrigin::SpawnedInPlace},
      {"moved", &grandChild, cbs::EntitySpawnOrigin::MovedToDynamicRoot},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cbs::GetEntitySpawnOrigin(c.entity), c.want);
  }
  for (CEntity* e : {&root, &child, &grandChild}) e->SetPrefabComponent(nullptr);
  child.RemoveComponent(&grandChild, false);
  root.RemoveComponent(&child, false);
}

TEST_F(EntityComposition, SubtreeByHandleNamesPooledEntities) {
  CEntity* root = CEntity::Create(kCompWorld);
  CEntity* child = CEntity::Create(kCompWorld);
  ASSERT_TRUE(root && child);
  root->AddComponent(child, false);
  std::vector<cbs::CPointer<CEntity>> out;
  root->QuerySubtree(out, false);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].Get(), root);
  EXPECT_EQ(out[1].Get(), child);
  CEntity::GetSystemInstance().Release(root->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
  EXPECT_EQ(out[0].Get(), nullptr);
  EXPECT_EQ(out[1].Get(), nullptr) << "the child went with its parent";
}

class CompPipeEntity : public CEntity {
 public:
  using CEntity::CreateMessagePipeSet;
};

class CompRecordingReceiver final : public cbs::msg::IMessageReceiver {
 public:
  void OnReceive(CRTTIObject*, const cbs::msg::Message& message) override {
    m_Ids.push_back(message.GetData() != nullptr ? message.GetData()->GetId() : 0);
  }
  std::vector<cbs::msg::MessageId> m_Ids;
};

TEST_F(EntityComposition, SendFindsTheNamedSendingPipeOrFails) {
  CompPipeEntity entity;
  const kvl::pstring out("Out");
  EXPECT_FALSE(entity.Send(out)) << "no pipe set of its own, and the class declares no such pipe";
  EXPECT_EQ(entity.GetMessagePipe(out), nullptr);

  auto* set = static_cast<cbs::msg::DynamicMessagePipeSet*>(entity.CreateMessagePipeSet());
  EXPECT_EQ(entity.CreateMessagePipeSet(), set) << "made once";
  EXPECT_EQ(&entity.GetMessagePipeSet(), set);
  cbs::PrefabMessagePipeSet declarations;
  declarations.LoadPipeOut(out.as_const());
  set->InitWithDynamicSource(&declarations);
  declarations.CreateMessagePipes(set);
  cbs::msg::MessageTransmitterPipe* pipe = set->GetMessagePipeTransmitter(out);
  ASSERT_NE(pipe, nullptr);
  EXPECT_EQ(entity.GetMessagePipe(out), pipe);
  CompRecordingReceiver receiver;
  pipe->AddReceiver(receiver);

  EXPECT_TRUE(entity.Send(out));
  EXPECT_FALSE(entity.Send(kvl::pstring("Elsewhere")));
  ASSERT_EQ(receiver.m_Ids.size(), 1u);
  EXPECT_EQ(receiver.m_Ids[0], cbs::msg::MessageDataSignal::ID());

  // Destruction frees the entity's own set; the class's set answers afterwards.
  entity.OnDestroy();
  EXPECT_EQ(entity.GetMessagePipe(out), nullptr);
  EXPECT_FALSE(entity.Send(out));
}

TEST_F(EntityComposition, SubObjectsAreFoundByPrefabIdComponentsFirst) {
  CEntity entity;
  Part* plain = Make();
  Part* five = Make();
  Part* element = Make();
  cbs::PrefabEntityComponent pc5, pc7;
  pc5.m_PcId = cbs::pcid_t{5};
  pc7.m_PcId = cbs::pcid_t{7};
  five->SetPrefabComponent(&pc5);
  element->SetPrefabComponent(&pc7);
  entity.AddComponent(five, false);
  entity.AddComponent(plain, false);
  entity.AddElement(element);

  struct Case {
    const char* name;
    unsigned id;
    const CRTTIObject* want;
  };
  const Case kCases[] = {
      {"by_pcid", 5u, five},
      {"zero_is_the_first_without_element", 0u, plain},
      {"element_after_components", 7u, element},
      {"none", 6u, nullptr},
      {"no_sub_object", 0xFFFFFFFFu, nullptr},
      {"properties_container_not_held", 9999u, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(static_cast<const CEntity&>(entity).GetSubObject(c.id), c.want);
  }
  // Id 9999 names the entity's external-fields container once it has one.
  CExternalRTTIFieldsContainter* container = CExternalRTTIFieldsContainter::Create(64);
  entity.SetPropertiesContainer(container);
  EXPECT_EQ(static_cast<const CEntity&>(entity).GetSubObject(9999u), container);
  entity.SetPropertiesContainer(nullptr);
  CExternalRTTIFieldsContainter::Release(container);
  Part::GetSystemInstance().Release(five->GetHandle());
  EXPECT_EQ(entity.GetSubObject(5u), nullptr) << "a released component is absent";
  for (Part* p : {plain, element}) p->SetPrefabComponent(nullptr);
  entity.RemoveComponent(plain, false);
  entity.RemoveElement(element);
}

}  // namespace
