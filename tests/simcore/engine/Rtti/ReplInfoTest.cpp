#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Replication/CRefCntBuffer.h"
#include "simcore/engine/Replication/IGameObject.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRttiInfo.h"
#include "simcore/engine/Rtti/RttiSerializer.h"
#include "tests/support/ExpectLog.h"

namespace {

// A script half with one replicated value.
struct RiScript : IGSObject {
  int value = 0;
};

// An engine half (every engine half is a replication object).
struct RiEngine : CGSObject {
  explicit RiEngine(IGSObject* script) : CGSObject(script) {}
};

class RiValueField final : public CRTTIFieldTyped<int> {
 public:
  void Get(const CRTTIObject* o, int& out) const override { out = static_cast<const RiScript*>(o)->value; }
  void Set(CRTTIObject* o, int v) const override { static_cast<RiScript*>(o)->value = v; }
};

class ReplInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Field.Initialize("m_Value", "", 0));
    m_Node.m_StaticFields.push_back(&m_Field);
    m_Node.m_StaticSize = 4;
  }
  RiValueField m_Field;
  Net::Repl::Rtti::Serializer m_Node{nullptr};
  Net::Repl::CRttiInfo m_Info{nullptr, &m_Node};
};

TEST_F(ReplInfoTest, RecordRoundTripsThroughTheBuffer) {
  RiScript script;
  RiEngine engine(&script);
  script.value = 0x1234;
  EXPECT_EQ(m_Info.Repl_GetBufferSize(&engine), 8);
  Net::Repl::CRefCntBuffer buffer = Net::Repl::CRefCntBuffer::Create(8);
  ASSERT_EQ(m_Info.Repl_ToBuffer(&engine, buffer), 8);
  std::uint32_t staticSize = 0;
  std::memcpy(&staticSize, buffer.GetData(), 4);
  EXPECT_EQ(staticSize, 4u);

  RiScript other;
  RiEngine otherEngine(&other);
  EXPECT_EQ(m_Info.Repl_FromBuffer(&otherEngine, buffer), 8);
  EXPECT_EQ(other.value, 0x1234);
}

TEST_F(ReplInfoTest, ShortOrEmptyBuffersFailCleanly) {
  RiScript script;
  RiEngine engine(&script);
  Net::Repl::CRefCntBuffer small = Net::Repl::CRefCntBuffer::Create(7);
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_EQ(m_Info.Repl_ToBuffer(&engine, small), 0);
  }
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 2);
    EXPECT_EQ(m_Info.Repl_FromBuffer(&engine, small), -1);
    EXPECT_EQ(m_Info.Repl_FromBuffer(&engine, Net::Repl::CRefCntBuffer()), -1);
  }
  EXPECT_EQ(m_Info.Repl_ToBuffer(&engine, Net::Repl::CRefCntBuffer()), 0);
}

TEST_F(ReplInfoTest, ObjectsThatAreNoGameObjectGiveNothing) {
  struct Plain : Net::Repl::IGameObject {} plain;
  EXPECT_EQ(m_Info.Repl_GetBufferSize(&plain), 0);
  EXPECT_EQ(m_Info.Repl_FromBuffer(&plain, Net::Repl::CRefCntBuffer::Create(8)), 0);
}

TEST(RefCntBufferTest, CopiesShareTheBlock) {
  Net::Repl::CRefCntBuffer none;
  EXPECT_EQ(none.GetSize(), 0u);
  EXPECT_EQ(none.GetData(), nullptr);
  Net::Repl::CRefCntBuffer a = Net::Repl::CRefCntBuffer::Create(3);
  Net::Repl::CRefCntBuffer b = a;
  EXPECT_EQ(b.GetData(), a.GetData());
  EXPECT_EQ(b.GetSize(), 3u);
  a = Net::Repl::CRefCntBuffer();
  b.GetData()[2] = 7;  // still alive (ASan would flag a freed block)
  EXPECT_EQ(b.GetData()[2], 7);
}

}  // namespace
