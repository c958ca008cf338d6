#include <gtest/gtest.h>

#include <cstddef>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/EntityInterface/IStateProgression.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldPI.h"

namespace {

TEST(StateProgression, StartsProgressingAtZeroAndOnlySettersMoveIt) {
  cbs::IStateProgression p;
  EXPECT_TRUE(p.IsProgressing());
  EXPECT_EQ(p.GetProgressionState(), 0.f);
  EXPECT_EQ(p.GetProgressionDelta(), 0.f);
  EXPECT_EQ(p.GetRatio(), 0.f);  // unbound

  p.SetProgressionState(0.5f);
  EXPECT_EQ(p.GetProgressionState(), 0.5f);
  EXPECT_EQ(p.GetProgressionDelta(), 0.f);
  p.SetProgressionDelta(-0.25f);
  p.SetProgressing(false);

  const cbs::IStateProgression copy(p);
  EXPECT_EQ(copy.GetProgressionState(), 0.5f);
  EXPECT_EQ(copy.GetProgressionDelta(), -0.25f);
  EXPECT_FALSE(copy.IsProgressing());
  cbs::IStateProgression assigned;
  assigned = p;
  EXPECT_EQ(assigned.GetProgressionDelta(), -0.25f);
  EXPECT_FALSE(assigned.IsProgressing());
}

TEST(StateProgression, RegisteredAsAnEntityInterfaceWithItsFieldTable) {
  const CRTTI* cls = cbs::IStateProgression::GetSTTI();
  ASSERT_NE(cls, nullptr);
  EXPECT_STREQ(cls->GetClassNameA(), "cbs::IStateProgression");
  EXPECT_EQ(cls->GetBaseClassPtr(), cbs::EntityInterface::GetSTTI());
  EXPECT_EQ(cls->GetMemCategory(), 147);
  struct Row {
    const char* name;
    const char* info;
  };
  const Row rows[] = {
      {"cbs::IStateProgression::m_Ratio",
       "e:EDIT;f:EDIT;c:ACTION MOVABLE;d:For receiving entity a ratio of progress done for 1% of progress in producer.;"},
      {"cbs::IStateProgression::m_PreventExceeding",
       "e:EDIT;f:EDIT;c:STATUS PROGRESSION;d:If this variable is true then receivers that have ratio > 1 can't have "
       "bigger progression than 100%. That might be helpful in some edge cases.;"},
      {"cbs::IStateProgression::m_InflictProgression", ""},
      {"cbs::IStateProgression::m_UnregisterReceiver", ""},
  };
  const auto& fields = cls->GetFields();
  ASSERT_EQ(fields.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_STREQ(fields[i]->GetName(), rows[i].name);
    EXPECT_STREQ(fields[i]->GetInitString().c_str(), rows[i].info);
    EXPECT_EQ(fields[i]->GetInitFlags(), 0u);
  }
  const auto* ratio = dynamic_cast<const CRTTIFieldPIVirtualField*>(fields[0]);
  const auto* prevent = dynamic_cast<const CRTTIFieldPIVirtualField*>(fields[1]);
  ASSERT_TRUE(ratio && prevent);
  EXPECT_EQ(ratio->GetValueRttiType(), RTTI_TYPE_FLOAT);
  EXPECT_EQ(prevent->GetValueRttiType(), RTTI_TYPE_BOOL);
  for (std::size_t i : {2u, 3u}) {
    const auto* pipe = dynamic_cast<const CRTTIFieldPIMessagePipe*>(fields[i]);
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(pipe->GetPipeType(), cbs::pi::MESSAGE_PIPE_IN);
  }
  const CRTTIObject* def = cbs::IStateProgression::GetDefaultObject();
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def, cbs::IStateProgression::GetDefaultObject());
  EXPECT_TRUE(static_cast<const cbs::IStateProgression*>(def)->IsProgressing());
}

// Components find the progression on their entity by its class.
TEST(StateProgression, FoundOnTheEntityByClass) {
  cbs::CEntity entity;
  auto* p = new cbs::IStateProgression();
  p->SetProgressionState(0.75f);
  ASSERT_TRUE(entity.AddInterface(p));  // the entity owns it from here
  const auto* found = dynamic_cast<const cbs::IStateProgression*>(entity.GetInterface(cbs::IStateProgression::GetSTTI()));
  ASSERT_EQ(found, p);
  EXPECT_EQ(found->GetProgressionState(), 0.75f);
}

}  // namespace
