#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Rtti/CRTTIFieldPtrContainerNative.h"
#include "tests/support/ExpectLog.h"

namespace {

// An engine half whose deletion is recorded instead of going through the factory.
class PcObject : public CGSObject {
 public:
  explicit PcObject(IGSObject* script, std::uint8_t netId) : CGSObject(script), m_NetId(netId) {}
  void DeleteThis() override { ++deleted; }
  SRttiNetPointer GetNetPointer() const override {
    SRttiNetPointer::Id id{};
    id[0] = m_NetId;
    return SRttiNetPointer(id, 3);
  }
  int deleted = 0;
  std::uint8_t m_NetId;
};

struct PcPair {
  explicit PcPair(std::uint8_t netId) : engine(&script, netId) {}
  IGSObject script;
  PcObject engine;
};

// The list's owner: knows the pairs by network id.
class PcHost : public CGSObject {
 public:
  CGSObjectPtrVector objects;
  std::vector<PcPair*> known;
  IGSObject* FindObjectByNetPointer(const SRttiNetPointer& p) const override {
    for (PcPair* pair : known)
      if (pair->engine.GetNetPointer().m_Id == p.m_Id) return &pair->script;
    return nullptr;
  }
};

struct PcLog {
  std::vector<CGSObject*> removed;
  int changed = 0;
  CGSObject* refuse = nullptr;
};
PcLog* g_PcLog = nullptr;

using PcField = CRTTIFieldPtrContainerNative<CGSObjectPtrVector, CGSObject>;

class PtrContainerNativeTest : public ::testing::Test {
 protected:
  void SetUp() override { g_PcLog = &m_Log; }
  void TearDown() override { g_PcLog = nullptr; }
  static int Offset(const PcHost& h) {
    return static_cast<int>(reinterpret_cast<const char*>(&h.objects) -
                            reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&h)));
  }
  PcField MakeField() {
    return PcField(
        nullptr, Offset(m_Host), [](CRTTIObject*, CGSObject* o) { return o == nullptr || o != g_PcLog->refuse; },
        [](CRTTIObject*, CGSObject* o) { g_PcLog->removed.push_back(o); }, [](CRTTIObject*) { ++g_PcLog->changed; });
  }
  PcHost m_Host;
  PcLog m_Log;
  PcPair m_A{1}, m_B{2}, m_C{3};
};

TEST_F(PtrContainerNativeTest, SetConvertsBothWaysKeepsNullAndNeverDeletes) {
  PcField field = MakeField();
  m_C.engine.MakePrivate(&m_Host);
  m_Host.objects.push_back(&m_C.engine);
  PcField::List in;
  in.push_back(&m_A.script);
  in.push_back(nullptr);
  in.push_back(&m_B.script);
  field.Set(&m_Host, in);
  ASSERT_EQ(m_Host.objects.size(), 3u);
  EXPECT_EQ(m_Host.objects[0], &m_A.engine);
  EXPECT_EQ(m_Host.objects[1], nullptr);
  EXPECT_EQ(m_Host.objects[2], &m_B.engine);
  EXPECT_EQ(m_Log.removed, std::vector<CGSObject*>{&m_C.engine});
  EXPECT_EQ(m_C.engine.deleted, 0);
  EXPECT_EQ(m_Log.changed, 1);

  PcField::List out;
  field.Get(&m_Host, out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0], &m_A.script);
  EXPECT_EQ(out[1], nullptr);
  EXPECT_EQ(out[2], &m_B.script);
  EXPECT_EQ(field.GetSize(&m_Host), 3);
}

TEST_F(PtrContainerNativeTest, RefusedObjectIsLeftOutAndAddReportsNoChange) {
  PcField field = MakeField();
  m_Log.refuse = &m_B.engine;
  field.AddObject(&m_Host, &m_B.script);
  EXPECT_TRUE(m_Host.objects.empty());
  EXPECT_EQ(m_Log.changed, 0);
  PcField::List in;
  in.push_back(&m_B.script);
  in.push_back(&m_A.script);
  field.Set(&m_Host, in);
  ASSERT_EQ(m_Host.objects.size(), 1u);
  EXPECT_EQ(m_Host.objects[0], &m_A.engine);
}

TEST_F(PtrContainerNativeTest, RemoveTakesEveryOccurrenceAndDeletesOnlyPrivateObjects) {
  PcField field = MakeField();
  field.AddObject(&m_Host, &m_A.script);
  field.AddObject(&m_Host, &m_B.script);
  field.AddObject(&m_Host, &m_A.script);
  ASSERT_EQ(m_Host.objects.size(), 3u);
  m_Log.changed = 0;
  field.RemoveObject(&m_Host, &m_A.script);
  ASSERT_EQ(m_Host.objects.size(), 1u);
  EXPECT_EQ(m_Host.objects[0], &m_B.engine);
  EXPECT_EQ(m_Log.removed, std::vector<CGSObject*>{&m_A.engine});
  EXPECT_EQ(m_A.engine.deleted, 0);
  EXPECT_EQ(m_Log.changed, 1);

  m_B.engine.MakePrivate(&m_Host);
  field.RemoveObject(&m_Host, &m_B.script);
  EXPECT_EQ(m_B.engine.deleted, 1);
}

TEST_F(PtrContainerNativeTest, ClearDeletesPrivateElements) {
  PcField field = MakeField();
  m_A.engine.MakePrivate(&m_Host);
  field.AddObject(&m_Host, &m_A.script);
  field.AddObject(&m_Host, &m_B.script);
  field.Clear(&m_Host);
  EXPECT_TRUE(m_Host.objects.empty());
  EXPECT_EQ(m_A.engine.deleted, 1);
  EXPECT_EQ(m_B.engine.deleted, 0);
  EXPECT_EQ(m_Log.removed.size(), 2u);
}

TEST_F(PtrContainerNativeTest, BufferHoldsCountAndThirteenBytesPerElement) {
  PcField field = MakeField();
  m_Host.known = {&m_A, &m_B};
  m_Host.objects.push_back(&m_A.engine);
  m_Host.objects.push_back(nullptr);
  m_Host.objects.push_back(&m_B.engine);
  EXPECT_EQ(field.GetBufferDataSize(&m_Host), 43);
  EXPECT_EQ(field.GetBufferDataSize(nullptr), 4);

  char buffer[64] = {};
  EXPECT_EQ(field.ToBuffer(&m_Host, buffer, 42), 0);
  EXPECT_EQ(buffer[0], 0);
  ASSERT_EQ(field.ToBuffer(&m_Host, buffer, 43), 43);
  std::uint32_t count = 0;
  std::memcpy(&count, buffer, 4);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(static_cast<unsigned char>(buffer[4]), 1u);
  EXPECT_EQ(buffer[4 + 12], 3);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(static_cast<unsigned char>(buffer[17 + i]), 0xFFu);  // null: invalid id
  EXPECT_EQ(static_cast<unsigned char>(buffer[17 + 12]), SRttiNetPointer::INVALID_IDX);

  m_Host.known = {&m_A};  // B no longer resolves: comes back null, count kept
  m_Host.objects.clear();
  m_Log.changed = 0;
  ASSERT_EQ(field.FromBuffer(&m_Host, buffer), 43);
  ASSERT_EQ(m_Host.objects.size(), 3u);
  EXPECT_EQ(m_Host.objects[0], &m_A.engine);
  EXPECT_EQ(m_Host.objects[1], nullptr);
  EXPECT_EQ(m_Host.objects[2], nullptr);
  EXPECT_EQ(m_Log.changed, 0);
}

TEST_F(PtrContainerNativeTest, BoundedReadRefusesACountPastTheBytes) {
  PcField field = MakeField();
  m_Host.objects.push_back(&m_A.engine);
  char buffer[17] = {};
  const std::uint32_t hostile = 0x10000000u;
  std::memcpy(buffer, &hostile, 4);
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 2);
    EXPECT_EQ(field.FromBufferBounded(&m_Host, buffer, sizeof buffer), -1);
    EXPECT_EQ(field.FromBufferBounded(&m_Host, buffer, 3), -1);
  }
  EXPECT_EQ(m_Host.objects.size(), 1u);
  const std::uint32_t one = 1;
  std::memcpy(buffer, &one, 4);
  EXPECT_EQ(field.FromBufferBounded(&m_Host, buffer, sizeof buffer), 17);
  ASSERT_EQ(m_Host.objects.size(), 1u);
  EXPECT_EQ(m_Host.objects[0], nullptr);  // all-zero id is valid but names nothing known
}

}  // namespace
