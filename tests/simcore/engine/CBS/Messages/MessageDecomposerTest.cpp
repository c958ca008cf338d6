#include <gtest/gtest.h>

#include <span>

#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"
#include "simcore/engine/CBS/Messages/CoMessageDecomposer.h"
#include "simcore/engine/CBS/Messages/MessageData.h"
#include "tests/support/FieldRows.h"

namespace md_test {

// A decomposer of some message: it signals once per message it took apart.
class Decomposer : public cbs::msg::CoMessageDecomposer {
  QE_GEN_DECLARE_COMPONENT(md_test::Decomposer,
                           cbs::CComponentBaseSystem<Decomposer, cbs::CSystemWorldData<Decomposer>>)

 public:
  void TakeApart() { SendSignalOnReceive(); }
};

}  // namespace md_test

QE_GEN_IMPLEMENT_COMPONENT(md_test::Decomposer, cbs::msg::CoMessageDecomposer::GetSTTI(),
                           "MdDecomposer.gen", 1, rtti::gen::kMemComponentBases, true)
void md_test::Decomposer::RegisterSTTI(CRTTI*) {}

namespace {

int g_MdSignals = 0;
void MdCount(CRTTIObject*, cbs::msg::MessageData&) {
  ++g_MdSignals;
}

TEST(MessageDecomposer, SignalsThroughItsOutPipe) {
  const CRTTI* cls = cbs::msg::CoMessageDecomposer::GetSTTI();
  const qe::test::FieldRow pipes[] = {{"m_PipeSignal", "", RTTI_TYPE_MESSAGE_PIPE_OUT, 1}};
  qe::test::ExpectFieldRows(cls, cls->GetPipes(), std::span<const qe::test::FieldRow>(pipes));
  EXPECT_TRUE(cls->GetFields().empty());
  EXPECT_TRUE(cbs::msg::CoMessageDecomposer::GetSystemInstance().IsAbstract());

  md_test::Decomposer* d = md_test::Decomposer::Create(5);
  ASSERT_NE(d, nullptr);
  g_MdSignals = 0;
  d->m_PipeSignal.RegisterRawReceiver(cbs::msg::ReceiverOwner(), &MdCount);
  d->TakeApart();
  d->TakeApart();
  EXPECT_EQ(g_MdSignals, 2);
  d->GetSystem().Release(d->GetHandle());
  cbs::GetComponentsPool().ReleaseDestroyedObjects();
}

}  // namespace
