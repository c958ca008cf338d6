#include <gtest/gtest.h>

#include <vector>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CSystemBase.h"
#include "simcore/engine/CBS/Core/CoWorldXform.h"

namespace {

using cbs::CComponent;
using cbs::CEntity;

class QueriesTestSystem final : public cbs::CSystemBase {
 public:
  QueriesTestSystem() : CSystemBase(0) {}
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};

class QueriesPlainComponent final : public CComponent {
 public:
  cbs::CSystemBase& GetSystem() const override {
    static QueriesTestSystem* s_System = new QueriesTestSystem();
    return *s_System;
  }
};

std::vector<CComponent*> QueriesListed(const CEntity& entity) {
  std::vector<CComponent*> out;
  for (unsigned i = 0; i < entity.GetComponentCount(); ++i) out.push_back(entity.GetComponentAt(i));
  return out;
}

// Empties the entity's list before the components it borrows go away (declare it after them).
class QueriesListGuard {
 public:
  explicit QueriesListGuard(CEntity& owner) : m_Owner(owner) {}
  ~QueriesListGuard() {
    while (m_Owner.GetComponentCount() != 0)
      m_Owner.RemoveComponent(m_Owner.GetComponentAt(m_Owner.GetComponentCount() - 1), false);
  }

 private:
  CEntity& m_Owner;
};

TEST(EntityQueries, IndexOfListedComponentsAndAbsentOnes) {
  QueriesPlainComponent a, b, c, stranger;
  CEntity entity;
  QueriesListGuard guard(entity);
  entity.AddComponent(&a, false);
  entity.AddComponent(&b, false);
  entity.AddComponent(&c, false);
  EXPECT_EQ(entity.GetComponentIndex(&c), 2u);
  EXPECT_EQ(entity.GetComponentIndex(&stranger), CEntity::kNoIndex);
  EXPECT_EQ(entity.GetComponentIndex(nullptr), CEntity::kNoIndex);

  // Removing the first moves the last into its place.
  entity.RemoveComponent(&a, false);
  EXPECT_EQ(QueriesListed(entity), (std::vector<CComponent*>{&c, &b}));
}

TEST(EntityQueries, SwapReplacesInPlaceAndRefusesBadIndices) {
  QueriesPlainComponent a, b, incoming;
  CEntity entity;
  QueriesListGuard guard(entity);
  entity.AddComponent(&a, false);
  entity.AddComponent(&b, false);

  struct Case {
    unsigned index;
    CComponent* component;
  };
  for (const Case& bad : {Case{CEntity::kNoIndex, &incoming}, Case{2u, &incoming}, Case{0u, nullptr}, Case{0u, &b}}) {
    EXPECT_FALSE(entity.SwapComponent(bad.component, bad.index)) << bad.index;
    EXPECT_EQ(QueriesListed(entity), (std::vector<CComponent*>{&a, &b}));
  }

  EXPECT_TRUE(entity.SwapComponent(&incoming, 0));
  EXPECT_EQ(QueriesListed(entity), (std::vector<CComponent*>{&incoming, &b}));
  EXPECT_EQ(incoming.GetEntity(), &entity);
  EXPECT_EQ(a.GetEntity(), &entity);  // the replaced one is not told
  a.SetEntity(nullptr, false);
}

TEST(EntityQueries, FindByClassHonoursDerivationAndExactness) {
  QueriesPlainComponent plain;
  CoWorldXform xform;
  CEntity entity;
  QueriesListGuard guard(entity);
  entity.AddComponent(&xform, false);
  entity.AddComponent(&plain, false);

  EXPECT_EQ(entity.FindComponent(CoWorldXform::GetSTTI()), &xform);
  EXPECT_EQ(entity.FindComponent(CComponent::GetSTTI()), &xform);  // first in list order
  EXPECT_EQ(entity.FindComponentExact(CComponent::GetSTTI()), &plain);
  EXPECT_EQ(entity.FindComponentExact(cbs::CComponentBase::GetSTTI()), nullptr);
  EXPECT_EQ(entity.FindComponent(nullptr), nullptr);
}

TEST(EntityQueries, SubtreeListsParentsBeforeChildrenDepthFirst) {
  QueriesPlainComponent plain;
  CEntity root, left, leftChild, right;
  QueriesListGuard g1(root), g2(left);
  root.AddComponent(&left, false);
  root.AddComponent(&plain, false);
  root.AddComponent(&right, false);
  left.AddComponent(&leftChild, false);

  std::vector<CEntity*> out;
  root.QuerySubtree(out, true);
  EXPECT_EQ(out, (std::vector<CEntity*>{&root, &left, &leftChild, &right}));

  out.clear();
  leftChild.QuerySubtree(out, false);
  EXPECT_EQ(out, (std::vector<CEntity*>{&leftChild}));
}

}  // namespace
