#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/CEntityMgr.h"
#include "simcore/engine/CBS/Core/CPcidPath.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Core/CoWorldXform.h"
#include "simcore/engine/CBS/Prefab/PrefabEntityComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabHierarchyComponent.h"
#include "simcore/engine/CBS/Prefab/PrefabXformComponent.h"

namespace {

constexpr cbs::WorldIndex kPdWorld = 17;

// An element that describes no placed component.
class PdPlainElement final : public cbs::PrefabElement {
 public:
  cbs::pcid_t GetPcId() const override { return cbs::pcid_t{9}; }
  kvl::string_base<char> ClassWriterCompare(const CRTTI*, const CRTTI*, const cbs::PrefabElement&) const override {
    return kvl::string_base<char>();
  }
};

TEST(PrefabDescription, PathsRoundTripThroughTheirReflectedForm) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> ids;
  };
  const Case kCases[] = {
      {"empty", {}}, {"one_in_place", {7}}, {"two", {0, 0xFFFFFFFFu}}, {"long", {4, 1, 2, 3, 5, 8, 13}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    cbs::CPcidPath::UintVector values;
    for (std::uint32_t v : c.ids) values.push_back(v);
    cbs::CPcidPath path(1u, 2u, 3u);  // replaced, not appended to
    path.FromUintVector(values);
    ASSERT_EQ(path.Length(), c.ids.size());
    for (std::uint32_t i = 0; i < path.Length(); ++i) EXPECT_EQ(static_cast<std::uint32_t>(path[i]), c.ids[i]);
    const cbs::CPcidPath::UintVector back = path.ToUintVector();
    ASSERT_EQ(back.size(), c.ids.size());
    for (unsigned i = 0; i < back.size(); ++i) EXPECT_EQ(back[i], c.ids[i]);
    EXPECT_EQ(path.ToPcidVector().size(), back.size());
  }
}

TEST(PrefabDescription, StoredBoxesAndMatricesReachTheirComponents) {
  PdPlainElement plain;
  EXPECT_EQ(plain.GetLocalExtents(), aabb::EMPTY) << "a kind that stores no box";

  cbs::PrefabEntityComponent placed;
  const aabb box(vec3(1.f, 2.f, 3.f), vec3(0.5f, 0.5f, 0.5f));
  placed.m_LocalExtents = box;
  placed.m_LocalXform = mtx34::rotation_z(90.f);
  EXPECT_EQ(placed.GetLocalExtents(), box);
  EXPECT_EQ(placed.CreateXform(), mtx34::rotation_z(90.f));

  // An entity without extents source answers the box its prefab stored.
  cbs::CEntity* entity = cbs::CEntity::Create(kPdWorld);
  ASSERT_NE(entity, nullptr);
  entity->SetPrefabComponent(&placed);
  EXPECT_EQ(entity->GetLocalExtents(), box);

  // A transform reads its element as a transform description, and only then.
  CoWorldXform* xform = CoWorldXform::Create(kPdWorld);
  ASSERT_NE(xform, nullptr);
  cbs::PrefabHierarchyComponent hierarchy;
  hierarchy.m_ParentComponent = cbs::pcid_t{4};
  xform->SetPrefabComponent(&hierarchy);
  EXPECT_EQ(xform->GetPrefabComponent(), &hierarchy);
  EXPECT_EQ(hierarchy.GetParentComponent(), cbs::pcid_t{4});
  EXPECT_TRUE(hierarchy.GetElementName().empty());
  xform->SetPrefabComponent(&plain);
  EXPECT_EQ(xform->GetPrefabComponent(), nullptr);
  xform->SetPrefabComponent(nullptr);
  EXPECT_EQ(xform->GetPrefabComponent(), nullptr);

  entity->SetPrefabComponent(nullptr);
  CoWorldXform::GetSystemInstance().Release(xform->GetHandle());
  cbs::CEntity::GetSystemInstance().Release(entity->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
}

}  // namespace
