// What a component reaches through its entity and its world's level: the shared root
// transform, the physics manager and the replication look-ups by network pointer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/basekit/thread/ThreadContextManager.h"
#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CoComment.h"
#include "simcore/engine/CBS/Core/CoWorldXform.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/WorldPhysics.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Physics/Bullet/CBulletManager.h"
#include "simcore/engine/Replication/Features.h"
#include "simcore/engine/Replication/IObject.h"
#include "simcore/engine/Replication/NullPersistence.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "tests/support/FieldRows.h"

namespace {

// A level that answers the replication look-ups with fixed objects and remembers the asking.
class LinksReplLevel : public CLevel {
 public:
  cbs::CEntity* ReplFindEntity(const SRttiNetPointer::Id& id, std::uint8_t idx) const override {
    Note(id, idx);
    return m_Entity;
  }
  IGSObject* ReplFindGameObject(const SRttiNetPointer::Id& id, std::uint8_t idx) const override {
    Note(id, idx);
    return nullptr;
  }
  CRTTIObject* ReplFindObject(const SRttiNetPointer::Id& id, std::uint8_t idx) const override {
    Note(id, idx);
    return m_Object;
  }
  std::uint32_t ReplGetLevelId() const override { return 77; }

  void Note(const SRttiNetPointer::Id& id, std::uint8_t idx) const { m_Asked.push_back(SRttiNetPointer(id, idx)); }

  cbs::CEntity* m_Entity = nullptr;
  CRTTIObject* m_Object = nullptr;
  mutable std::vector<SRttiNetPointer> m_Asked;
};

// A replication object on the network under a fixed id and flag byte.
class LinksNetObject final : public Replication::IObject {
 public:
  bool IsReplicable() const override { return true; }
  bool IsReplicated() const override { return true; }
  void RequestOwnership() override {}
  std::uint16_t GetOwnerId() const override { return 1; }
  bool IsOwner() const override { return true; }
  std::array<unsigned char, 12> GetNetId() const override { return kId; }
  std::uint8_t GetNetIdx() const override { return 4; }

  static constexpr SRttiNetPointer::Id kId = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
};

// A game holding one level in a world; the level's world index is the one it was given.
class ComponentLevelLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ThreadContextManager.SetThreadContext(0);
    m_Game = std::make_unique<CGame>(nullptr);
    m_World = m_Game->AssignWorldIndex(&m_Level, -1);
    ASSERT_GE(m_World, 0);
    m_Level.SetWorldIndex(m_World);
  }
  void TearDown() override {
    for (cbs::CComponent* c : m_Made) c->GetSystem().Release(c->GetHandle());
    cbs::GetComponentsPool().ReleaseDestroyedObjects();
    m_Game.reset();
  }
  CoComment* MakeComponent(cbs::WorldIndex world) {
    CoComment* c = CoComment::Create(world);
    if (c != nullptr) m_Made.push_back(c);
    return c;
  }

  LinksReplLevel m_Level;
  std::unique_ptr<CGame> m_Game;
  cbs::WorldIndex m_World = -1;
  std::vector<cbs::CComponent*> m_Made;
};

TEST_F(ComponentLevelLinks, ComponentSharesItsEntitysRootTransform) {
  CoComment loose;
  EXPECT_EQ(loose.GetXformComponent(), nullptr);  // no entity

  cbs::CEntity parent;
  cbs::CEntity entity;
  CoWorldXform parentRoot;
  CoWorldXform root;
  CoComment comment;
  ASSERT_TRUE(parent.AddComponent(&parentRoot));
  parent.SetRootXform(&parentRoot);
  ASSERT_TRUE(parent.AddComponent(&entity));
  ASSERT_TRUE(entity.AddComponent(&comment));
  EXPECT_EQ(comment.GetXformComponent(), nullptr);  // the entity has no root transform
  EXPECT_EQ(entity.GetXformComponent(), nullptr) << "an entity answers its own root, not its parent's";

  ASSERT_TRUE(entity.AddComponent(&root));
  entity.SetRootXform(&root);
  const cbs::CComponent& asConst = comment;
  EXPECT_EQ(comment.GetXformComponent(), &root);
  EXPECT_EQ(asConst.GetXformComponent(), &root);
  EXPECT_EQ(entity.GetXformComponent(), &root);
  EXPECT_EQ(static_cast<cbs::CComponent&>(parentRoot).GetXformComponent(), &parentRoot);  // itself
  EXPECT_EQ(static_cast<const cbs::CComponent&>(root).GetXformComponent(), &root);

  entity.RemoveComponent(&root);  // no longer listed: the handle stops resolving
  EXPECT_EQ(comment.GetXformComponent(), nullptr);
  entity.RemoveComponent(&comment);
  parent.RemoveComponent(&entity);
  parent.RemoveComponent(&parentRoot);
}

TEST_F(ComponentLevelLinks, PhysicsManagerOfAWorldAndOfAnEntity) {
  CBulletManager physics;
  EXPECT_EQ(cbs::GetPhysicsManager(m_World), nullptr);  // the level has no physics yet
  m_Level.SetPhysicsManager(&physics);
  struct Case {
    const char* name;
    cbs::WorldIndex world;
    bool found;
  };
  const Case kCases[] = {{"own_world", m_World, true}, {"negative", -1, false}, {"past_63", 64, false},
                         {"world_without_level", m_World == 63 ? 62 : 63, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cbs::GetPhysicsManager(c.world), c.found ? static_cast<IPhysicsManager*>(&physics) : nullptr);
  }

  cbs::CEntity entity;
  EXPECT_EQ(entity.GetPhysicsManager(), nullptr);  // made outside a level
  entity.SetLevel(&m_Level);
  EXPECT_EQ(entity.GetPhysicsManager(), static_cast<IPhysicsManager*>(&physics));
  m_Level.SetPhysicsManager(nullptr);
  EXPECT_EQ(entity.GetPhysicsManager(), nullptr);
  EXPECT_EQ(cbs::GetPhysicsManager(m_World), nullptr);
}

TEST_F(ComponentLevelLinks, NetPointerLookupsAskTheComponentsLevelWithIdAndFlagByte) {
  CoComment* inLevel = MakeComponent(m_World);
  CoComment* noLevel = MakeComponent(m_World == 63 ? 62 : 63);
  ASSERT_NE(inLevel, nullptr);
  ASSERT_NE(noLevel, nullptr);
  cbs::CEntity found;
  CoComment object;
  m_Level.m_Entity = &found;
  m_Level.m_Object = &object;

  const SRttiNetPointer pointer(LinksNetObject::kId, 4);
  EXPECT_EQ(inLevel->FindEntityByNetPointer(pointer), &found);
  EXPECT_EQ(inLevel->FindObjectByNetPointer(pointer), nullptr);
  EXPECT_EQ(inLevel->FindRTTIObjectByNetPointer(pointer), &object);
  EXPECT_EQ(inLevel->GetLevelNetId(), 77u);
  ASSERT_EQ(m_Level.m_Asked.size(), 3u);
  for (const SRttiNetPointer& asked : m_Level.m_Asked) {
    EXPECT_EQ(asked.m_Id, pointer.m_Id);
    EXPECT_EQ(asked.m_Idx, 4u);
  }

  // A world without a level answers nothing and asks nobody.
  EXPECT_EQ(noLevel->FindEntityByNetPointer(pointer), nullptr);
  EXPECT_EQ(noLevel->FindRTTIObjectByNetPointer(pointer), nullptr);
  EXPECT_EQ(noLevel->GetLevelNetId(), 0u);
  EXPECT_EQ(m_Level.m_Asked.size(), 3u);
}

TEST_F(ComponentLevelLinks, NetPointerIsTheEntitysReplicationId) {
  CoComment loose;
  EXPECT_FALSE(loose.GetNetPointer().is_valid());

  cbs::CEntity entity;
  CoComment comment;
  ASSERT_TRUE(entity.AddComponent(&comment));
  // Not on the network: the invalid pointer.
  EXPECT_FALSE(entity.GetNetPointer().is_valid());
  EXPECT_EQ(entity.GetNetPointer().m_Idx, SRttiNetPointer::INVALID_IDX);

  LinksNetObject net;
  Replication::NullPersistence persistence;
  Replication::Features features{net, persistence};
  entity.ResetReplicationFeatures(kvl::make_observer(&features));
  for (const SRttiNetPointer& p : {entity.GetNetPointer(), comment.GetNetPointer()}) {
    EXPECT_TRUE(p.is_valid());
    EXPECT_EQ(p.m_Id, LinksNetObject::kId);
    EXPECT_EQ(p.m_Idx, 4u);
  }
  entity.ResetReplicationFeatures(Replication::DefaultFeatures());
  entity.RemoveComponent(&comment);
}

// The comment component: one edited text field, a default object made once.
TEST_F(ComponentLevelLinks, CommentComponentKeepsItsEditedText) {
  const CRTTI* cls = CoComment::GetSTTI();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->GetBaseClassPtr(), cbs::CComponent::GetSTTI());
  const qe::test::FieldRow rows[] = {{"m_Comment", "f:EDIT;", RTTI_TYPE_STRING, 1}};
  qe::test::ExpectFieldRows(cls, cls->GetFields(), std::span<const qe::test::FieldRow>(rows));
  const CRTTIField* field = cls->FindField("m_Comment");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(CoComment::GetDefaultObject(), CoComment::GetDefaultObject());

  CoComment* comment = MakeComponent(m_World);
  ASSERT_NE(comment, nullptr);
  EXPECT_TRUE(comment->GetComment().empty());
  field->FromString(comment, "lamp post: keep lit");
  EXPECT_STREQ(comment->GetComment().c_str(), "lamp post: keep lit");
  EXPECT_EQ(&CoComment::GetSystemInstance(), cbs::CComponentSystemManager::Get().Find("CoComment"));
}

}  // namespace
