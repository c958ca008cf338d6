#include <gtest/gtest.h>

#include <vector>

#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/CComponentSystem.h"
#include "simcore/engine/CBS/Core/CSystemBase.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

namespace es_count {

class Shape : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(es_count::Shape, cbs::CAbstractSystem<Shape, cbs::CSystemWorldData<Shape>>)
 public:
  virtual int Corners() const = 0;
};

class Square : public Shape {
  QE_GEN_DECLARE_GENERIC_COMPONENT(es_count::Square)
 public:
  int Corners() const override { return 4; }
};

class Triangle : public Shape {
  QE_GEN_DECLARE_GENERIC_COMPONENT(es_count::Triangle)
 public:
  int Corners() const override { return 3; }
};

class Hooked;

// Records the world hooks with the data that exists when each runs.
class HookedSystem : public cbs::CComponentSystem<Hooked, cbs::CSystemWorldData<Hooked>> {
 public:
  void OnWorldCreated(cbs::WorldIndex world) override { m_Log.push_back({true, world, GetWorldDataExists(world)}); }
  void OnWorldDestroyed(cbs::WorldIndex world) override { m_Log.push_back({false, world, GetWorldDataExists(world)}); }
  struct Entry {
    bool created;
    cbs::WorldIndex world;
    bool hadData;
  };
  std::vector<Entry> m_Log;

 private:
  bool GetWorldDataExists(cbs::WorldIndex world) const { return HasWorldData(world); }
};

class Hooked : public cbs::CComponent {
  QE_GEN_DECLARE_COMPONENT(es_count::Hooked, HookedSystem)
};

}  // namespace es_count

QE_GEN_IMPLEMENT_COMPONENT(es_count::Hooked, cbs::CComponent::GetSTTI(), "EsCountHooked.gen", 4,
                           rtti::gen::kMemComponents, true)
void es_count::Hooked::RegisterSTTI(CRTTI*) {}

QE_GEN_IMPLEMENT_COMPONENT(es_count::Shape, cbs::CComponent::GetSTTI(), "EsCountShape.gen", 4, rtti::gen::kMemComponents,
                           false)
QE_GEN_IMPLEMENT_COMPONENT(es_count::Square, es_count::Shape::GetSTTI(), "EsCountSquare.gen", 4,
                           rtti::gen::kMemComponents, true)
QE_GEN_IMPLEMENT_COMPONENT(es_count::Triangle, es_count::Shape::GetSTTI(), "EsCountTriangle.gen", 4,
                           rtti::gen::kMemComponents, true)

void es_count::Shape::RegisterSTTI(CRTTI*) {}
void es_count::Square::RegisterSTTI(CRTTI*) {}
void es_count::Triangle::RegisterSTTI(CRTTI*) {}

namespace {

TEST(SystemCount, InterfaceCountsItsConcreteClassesOnlyWithDerived) {
  es_count::Square* squares[] = {es_count::Square::Create(5), es_count::Square::Create(5)};
  es_count::Triangle* triangle = es_count::Triangle::Create(5);
  es_count::Triangle* elsewhere = es_count::Triangle::Create(6);
  ASSERT_NE(triangle, nullptr);

  const CRTTI* shape = es_count::Shape::GetSTTI();
  EXPECT_TRUE(shape->GetSystem()->IsAbstract());
  EXPECT_EQ(cbs::CSystemBase::Count(5, shape, true), 3u);
  EXPECT_EQ(cbs::CSystemBase::Count(5, shape, false), 0u);
  EXPECT_EQ(cbs::CSystemBase::Count(5, es_count::Square::GetSTTI(), false), 2u);
  EXPECT_EQ(cbs::CSystemBase::Count(6, shape, true), 1u);
  EXPECT_EQ(cbs::CSystemBase::Count(64, shape, true), 0u);
  EXPECT_EQ(cbs::CSystemBase::Count(5, nullptr, true), 0u);
  EXPECT_EQ(shape->GetSystem()->GetCallableRTTI(), shape);

  for (es_count::Square* s : squares) es_count::Square::GetSystemInstance().DestroyComponent(s);
  es_count::Triangle::GetSystemInstance().DestroyComponent(triangle);
  es_count::Triangle::GetSystemInstance().DestroyComponent(elsewhere);
  EXPECT_EQ(cbs::CSystemBase::Count(5, shape, true), 0u);
}

TEST(SystemWorlds, PoolNotifiesWorldsAndDataFollowsThem) {
  es_count::HookedSystem& system = es_count::Hooked::GetSystemInstance();
  system.m_Log.clear();
  cbs::GetComponentsPool().NotifyWorldCreated(40);
  ASSERT_TRUE(system.HasWorldData(40));
  EXPECT_EQ(system.GetWorldData(40)->GetWorldIndex(), 40);
  system.WorldCreated(40);  // created twice: only the newest data is kept
  cbs::GetComponentsPool().NotifyWorldDestroyed(40);
  EXPECT_FALSE(system.HasWorldData(40));
  system.EditorWorldCreated(41);  // no hook
  EXPECT_TRUE(system.HasWorldData(41));
  cbs::GetComponentsPool().NotifyWorldCreated(64);  // no world: nothing

  ASSERT_EQ(system.m_Log.size(), 3u);
  EXPECT_TRUE(system.m_Log[0].created && system.m_Log[0].hadData && system.m_Log[0].world == 40);
  EXPECT_TRUE(system.m_Log[1].created && system.m_Log[1].hadData);
  EXPECT_TRUE(!system.m_Log[2].created && system.m_Log[2].hadData);  // hook runs before the data goes
  system.WorldDestroyed(41);
}

}  // namespace
