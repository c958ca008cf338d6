#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/basekit/dom/CYamlDeserializer.h"
#include "platform/basekit/fs/vectorfile.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldMember.h"
#include "simcore/engine/Rtti/CRTTIFieldObject.h"
#include "tests/simcore/engine/Rtti/ObjectIoFixtures.h"
#include "tests/simcore/engine/Rtti/PointerFieldFixtures.h"
#include "tests/support/ExpectLog.h"

namespace {

using qe::test::PtrHost;
using Bytes = std::vector<std::uint8_t>;

// Owner of one member host and a sequence of them (a deque keeps element addresses).
struct MemberOwner : CRTTIObject {
  PtrHost member;
  std::deque<PtrHost> elements;
};

class MemberOneField final : public CRTTIFieldMember {
 public:
  MemberOneField() : CRTTIFieldMember(PtrHost::GetSTTI()) {}
  void GetMember(const CRTTIObject* owner, CRTTIObject*& out) const override {
    out = &const_cast<MemberOwner*>(static_cast<const MemberOwner*>(owner))->member;
  }
};

class MemberListField final : public CRTTIFieldMemberContainer {
 public:
  MemberListField() : CRTTIFieldMemberContainer(PtrHost::GetSTTI()) {}
  static MemberOwner& Of(const CRTTIObject* o) { return *const_cast<MemberOwner*>(static_cast<const MemberOwner*>(o)); }
  void GetElement(const CRTTIObject* owner, unsigned index, CRTTIObject*& out) const override {
    out = index < Of(owner).elements.size() ? &Of(owner).elements[index] : nullptr;
  }
  unsigned GetSize(const CRTTIObject* owner) const override { return static_cast<unsigned>(Of(owner).elements.size()); }
  void Resize(CRTTIObject* owner, unsigned size) const override { Of(owner).elements.resize(size); }
  void Clear(CRTTIObject* owner) const override { Of(owner).elements.clear(); }
  CRTTIObject* AddElement(CRTTIObject* owner) const override { return &Of(owner).elements.emplace_back(); }
};

void MemberAppendLe(Bytes& out, unsigned long long v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A PtrHost field list holding only "Value".
Bytes MemberValueFields(int value) {
  Bytes out, v;
  MemberAppendLe(v, static_cast<unsigned>(value), 4);
  qe::test::IoAppendRecord(out, RTTI_TYPE_INT, "Value", 4, v);
  out.push_back(0xFF);
  return out;
}

TEST(MemberFieldTest, MemberTextNamesTheFieldClassAndRoundTrips) {
  MemberOneField field;
  MemberOwner a, b;
  a.member.m_Value = 42;
  const kvl::string_base<char> text = field.ToString(&a);
  EXPECT_NE(std::string(text.c_str()).find("\"class\""), std::string::npos);
  EXPECT_NE(std::string(text.c_str()).find("PtrHost"), std::string::npos);
  EXPECT_TRUE(field.CompareStringA(&a, text.c_str()));
  field.FromString(&b, text.c_str());
  EXPECT_EQ(b.member.m_Value, 42);

  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  field.FromString(&b, "{ not json");
  EXPECT_EQ(b.member.m_Value, 42);
}

TEST(MemberFieldTest, ContainerTextSkipsTheFirstValue) {
  MemberListField field;
  MemberOwner a, b;
  for (int v : {1, 2, 3}) a.elements.emplace_back().m_Value = v;
  const kvl::string_base<char> text = field.ToString(&a);
  field.FromString(&b, text.c_str());
  ASSERT_EQ(b.elements.size(), 3u);
  EXPECT_EQ(b.elements[0].m_Value, 1);
  EXPECT_EQ(b.elements[2].m_Value, 3);
  EXPECT_FALSE(field.CompareStringA(&a, text.c_str()));

  field.FromString(&b, "[86]");
  EXPECT_EQ(b.elements.size(), 0u);
}

TEST(MemberFieldTest, ContainerTextLoadClearsAndAddsPerObject) {
  MemberListField field;
  MemberOwner owner;
  owner.elements.resize(4);
  CPtrResolverDeferred resolver;
  CYamlDeserializer none;
  ASSERT_TRUE(none.LoadFromString("Other: 1\n"));
  field.Load(&owner, none, resolver, false);
  EXPECT_EQ(owner.elements.size(), 0u);

  CYamlDeserializer two;
  ASSERT_TRUE(two.LoadFromString("$Object:\n  - Value: 5\n  - Value: 6\n"));
  field.Load(&owner, two, resolver, false);
  ASSERT_EQ(owner.elements.size(), 2u);
  EXPECT_EQ(owner.elements[1].m_Value, 6);
}

TEST(MemberFieldTest, ContainerBinaryLoadIsBounded) {
  MemberListField field;
  Bytes good;
  MemberAppendLe(good, 2, 4);
  for (int v : {7, 8})
    for (std::uint8_t b : MemberValueFields(v)) good.push_back(b);
  MemberOwner owner;
  CPtrResolverDeferred resolver;
  {
    fs::vectorfile in(good);
    field.Load(&owner, in, resolver, false);
    ASSERT_EQ(owner.elements.size(), 2u);
    EXPECT_EQ(owner.elements[1].m_Value, 8);
    EXPECT_EQ(in.tell(), static_cast<std::int64_t>(good.size()));
  }
  Bytes hostile;
  MemberAppendLe(hostile, 0xFFFFFFF0u, 4);
  hostile.push_back(0xFF);
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  fs::vectorfile in(hostile);
  field.Load(&owner, in, resolver, false);
  EXPECT_EQ(owner.elements.size(), 2u);
}

TEST(MemberFieldTest, ObjectFieldLoadsInPlaceOrSkipsItsData) {
  PtrHost holder, target;
  const auto offset = static_cast<std::int32_t>(reinterpret_cast<const char*>(&holder.m_Raw) -
                                                reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&holder)));
  CRTTIFieldObjectNative<PtrHost> field(PtrHost::GetSTTI(), offset);
  EXPECT_EQ(field.GetType(), RTTI_TYPE_OBJECT);
  Bytes doc = MemberValueFields(9);
  doc.push_back(0xAB);  // whatever follows the object's data
  CPtrResolverDeferred resolver;
  {
    fs::vectorfile in(doc);
    field.Load(&holder, in, resolver, false);  // no object: data skipped
    EXPECT_EQ(in.tell(), static_cast<std::int64_t>(doc.size() - 1));
  }
  holder.m_Raw = &target;
  fs::vectorfile in(doc);
  field.Load(&holder, in, resolver, false);
  EXPECT_EQ(target.m_Value, 9);
  field.Set(&holder, nullptr);  // the holder owns the object: Set changes nothing
  EXPECT_EQ(holder.m_Raw, &target);
}

}  // namespace
