#include <gtest/gtest.h>

#include <cstring>

#include "platform/basekit/math/mtx.h"
#include "simcore/engine/CBS/Editor/CoMergedDummyboxes.h"
#include "tests/support/FieldRows.h"

namespace {

TEST(CoMergedDummyboxes, TransformListsAreReflectedInOrder) {
  const CRTTI* cls = CoMergedDummyboxes::GetSTTI();
  const qe::test::FieldRow rows[] = {{"m_WorldTransforms", "f:EDIT;e:EDIT;", RTTI_TYPE_MTX34_VECTOR, 1},
                                     {"m_InvWorldTransforms", "f:EDIT;e:EDIT;", RTTI_TYPE_MTX34_VECTOR, 1}};
  qe::test::ExpectFieldRows(cls, cls->GetFields(), rows);
}

// Each field reaches its own list: copying through the reflection moves the right matrices.
TEST(CoMergedDummyboxes, FieldsCopyTheirOwnList) {
  CoMergedDummyboxes from;
  CoMergedDummyboxes to;
  mtx34 m = mtx34::IDENTITY;
  m.set_translation(vec3(1.f, 2.f, 3.f));
  from.m_WorldTransforms.push_back(m);
  from.m_InvWorldTransforms.push_back(mtx34::IDENTITY);
  from.m_InvWorldTransforms.push_back(m);
  for (const CRTTIField* f : CoMergedDummyboxes::GetSTTI()->GetFields()) ASSERT_TRUE(f->Copy(&to, &from)) << f->GetName();
  ASSERT_EQ(to.m_WorldTransforms.size(), 1u);
  ASSERT_EQ(to.m_InvWorldTransforms.size(), 2u);
  EXPECT_EQ(std::memcmp(&to.m_WorldTransforms[0], &m, sizeof(mtx34)), 0);
  EXPECT_EQ(std::memcmp(&to.m_InvWorldTransforms[1], &m, sizeof(mtx34)), 0);
}

}  // namespace
