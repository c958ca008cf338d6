// Field lookup by name through each class's index, which must follow every change of the
// field tables along the walk, and loads that meet stored fields out of declaration order.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/basekit/dom/IReader.h"
#include "platform/basekit/fs/vectorfile.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/Detail/FieldNameIndex.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "tests/simcore/engine/Rtti/ObjectIoFixtures.h"

namespace rf_idx {

class IdxBase : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(IdxBase)

 public:
  int m_A = -1;
  int m_B = -1;
};

class IdxDerived : public IdxBase {
  QE_RTTI_DECLARE_CLASS(IdxDerived)

 public:
  int m_C = -1;
  int m_Shadow = -1;
};

template <class C>
class IdxIntField final : public CRTTIFieldTyped<int> {
 public:
  explicit IdxIntField(int C::*member) : m_Member(member) {}
  void Get(const CRTTIObject* obj, int& out) const override { out = static_cast<const C*>(obj)->*m_Member; }
  void Set(CRTTIObject* obj, SetArg value) const override { static_cast<C*>(obj)->*m_Member = value; }

 private:
  int C::*m_Member;
};

}  // namespace rf_idx

QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<rf_idx::IdxBase>, rf_idx::IdxBase, CRTTIObject, 0x7E90, EMem::MEM_UNKNOWN)
QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<rf_idx::IdxDerived>, rf_idx::IdxDerived, rf_idx::IdxBase, 0x7E91,
                        EMem::MEM_UNKNOWN)

void rf_idx::IdxBase::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti, new IdxIntField<IdxBase>(&IdxBase::m_A), "A", "", 0);
  rtti::RegisterField(rtti, new IdxIntField<IdxBase>(&IdxBase::m_B), "B", "n:OldB;", 0);
}

// "A" here hides the base's "A" from every lookup through this class.
void rf_idx::IdxDerived::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti, new IdxIntField<IdxDerived>(&IdxDerived::m_C), "C", "", 0);
  rtti::RegisterField(rtti, new IdxIntField<IdxDerived>(&IdxDerived::m_Shadow), "A", "", 0);
}

namespace {

using rf_idx::IdxBase;
using rf_idx::IdxDerived;

struct IdxDeleter {
  void operator()(CRTTIObject* o) const { delete o; }
};
using IdxPtr = std::unique_ptr<IdxDerived, IdxDeleter>;

IdxPtr IdxNew() { return IdxPtr(static_cast<IdxDerived*>(IdxDerived::GetSTTI()->CreateInstance())); }

CRTTIField* IdxAdd(CRTTI& cls, const char* name, const char* info = "") {
  auto* field = new rf_idx::IdxIntField<IdxBase>(&IdxBase::m_A);
  EXPECT_TRUE(rtti::RegisterField(&cls, field, name, info, 0));
  return field;
}

std::vector<std::uint8_t> IdxInt(int v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 24)};
}

TEST(FieldNameIndex, FollowsFieldsAddedAndRemovedAnywhereOnTheWalk) {
  CRTTI base(kvl::string_const<char>("RfIdxRuntimeBase"), nullptr, EMem::MEM_UNKNOWN);
  CRTTI derived(kvl::string_const<char>("RfIdxRuntimeDerived"), &base, EMem::MEM_UNKNOWN);
  EXPECT_EQ(derived.FindField("X"), nullptr);

  // Each step is looked up through the derived class after it was indexed once.
  const CRTTIField* baseX = IdxAdd(base, "X", "n:OldX;");
  EXPECT_EQ(derived.FindField("X"), baseX);
  EXPECT_EQ(derived.FindRenamedField("OldX"), baseX);

  CRTTIField* derivedX = IdxAdd(derived, "X");
  EXPECT_EQ(derived.FindField("X"), derivedX);
  EXPECT_EQ(base.FindField("X"), baseX);

  derived.RemoveField(derivedX);
  delete derivedX;
  EXPECT_EQ(derived.FindField("X"), baseX);

  base.ClearFieldsList();
  EXPECT_EQ(derived.FindField("X"), nullptr);
  EXPECT_EQ(derived.FindRenamedField("OldX"), nullptr);
}

// A script class without base continues at its native class: setting that link later must
// reach the native class's fields without any field table changing.
TEST(FieldNameIndex, FollowsANativeClassSetAfterTheFirstLookup) {
  CRTTI script(kvl::string_const<char>("RfIdxRuntimeScript"), nullptr, EMem::MEM_UNKNOWN);
  ASSERT_FALSE(script.IsEngineClass());
  EXPECT_EQ(script.FindField("C"), nullptr);
  script.SetNativeClass(IdxDerived::GetSTTI());
  EXPECT_EQ(script.FindField("C"), IdxDerived::GetSTTI()->GetFields()[0]);
  script.SetNativeClass(nullptr);
  EXPECT_EQ(script.FindField("C"), nullptr);
}

TEST(FieldNameIndex, CopiedSlotsNeverShareAVersion) {
  rtti::detail::FieldNameIndexSlot a;
  rtti::detail::FieldNameIndexSlot b(a);
  rtti::detail::FieldNameIndexSlot c;
  EXPECT_NE(a.GetVersion(), b.GetVersion());
  const std::uint64_t before = c.GetVersion();
  c = a;
  EXPECT_NE(c.GetVersion(), before);
  EXPECT_NE(c.GetVersion(), a.GetVersion());
}

// Records in another order than declared, an unknown one between them, an old name and a
// name a derived field hides: every one lands where a search along the walk would put it.
TEST(FieldNameIndex, BinaryRecordsOutOfDeclarationOrderLoad) {
  std::vector<std::uint8_t> doc;
  qe::test::IoAppendRecord(doc, RTTI_TYPE_INT, "C", 4, IdxInt(3));
  qe::test::IoAppendRecord(doc, RTTI_TYPE_INT, "Unknown", 4, IdxInt(99));
  qe::test::IoAppendRecord(doc, RTTI_TYPE_INT, "OldB", 4, IdxInt(2));
  qe::test::IoAppendRecord(doc, RTTI_TYPE_INT, "A", 4, IdxInt(1));
  qe::test::IoAppendRecord(doc, RTTI_TYPE_INT, "C", 4, IdxInt(4));
  doc.push_back(0xFF);
  fs::vectorfile in(doc);
  IdxPtr o = IdxNew();
  CPtrResolverDeferred resolver;
  o->LoadFields(in, resolver, false);
  EXPECT_EQ(o->m_C, 4);
  EXPECT_EQ(o->m_B, 2);
  EXPECT_EQ(o->m_Shadow, 1);
  EXPECT_EQ(o->m_A, -1);
  EXPECT_EQ(in.tell(), static_cast<std::int64_t>(doc.size()));
}

// A stored name is looked up up to its first zero byte, wherever that falls in the
// name's bytes; bytes after the name never count.
TEST(FieldNameIndex, StoredNamesEndAtTheirFirstZeroByte) {
  struct Case {
    const char* label;
    std::string stored;
    bool loads;
  };
  const Case cases[] = {
      {"plain", std::string("C"), true},
      {"zero_after", std::string("C\0", 2), true},
      {"zero_then_text", std::string("C\0xyz1234", 9), true},
      {"zero_first", std::string("\0C", 2), false},
      {"long_zero_tail", std::string("OldB\0\0\0\0\0", 9), true},
      {"prefix_only", std::string("Ol"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::uint8_t> doc;
    qe::test::IoAppendRecord(doc, RTTI_TYPE_INT, c.stored, 4, IdxInt(7));
    doc.push_back(0xFF);
    fs::vectorfile in(doc);
    IdxPtr o = IdxNew();
    CPtrResolverDeferred resolver;
    o->LoadFields(in, resolver, false);
    EXPECT_EQ(o->m_C == 7 || o->m_B == 7, c.loads);
    EXPECT_EQ(in.tell(), static_cast<std::int64_t>(doc.size()));
  }
}

TEST(FieldNameIndex, DomMembersOutOfDeclarationOrderLoad) {
  const std::string json = R"({"OldB": [5, 2], "Nope": [5, 5], "A": [5, 1], "C": [5, 3]})";
  dom::ReaderPtr reader = dom::CreateReader(json.data(), json.size());
  ASSERT_TRUE(reader->Parse());
  IdxPtr o = IdxNew();
  CPtrResolverDeferred resolver;
  o->LoadFields(dom::IReader::Object(reader->GetRoot()), resolver, false, nullptr);
  EXPECT_EQ(o->m_C, 3);
  EXPECT_EQ(o->m_B, 2);
  EXPECT_EQ(o->m_Shadow, 1);
  EXPECT_EQ(o->m_A, -1);
}

// More requests of one object than the resolver searches at the tail: a later single id must
// still join the first request of its field, not start another.
TEST(FieldNameIndex, ResolverJoinsTheFirstRequestBehindALongTail) {
  using qe::test::IoTestList;
  std::vector<std::unique_ptr<IoTestList, IdxDeleter>> objects;
  for (int i = 0; i < 3; ++i)
    objects.emplace_back(static_cast<IoTestList*>(IoTestList::GetSTTI()->CreateInstance()));
  const CRTTIField* items = IoTestList::GetSTTI()->FindField("Items");
  const CRTTIField* one = IoTestList::GetSTTI()->FindField("One");
  ASSERT_NE(items, nullptr);
  ASSERT_NE(one, nullptr);
  const auto lookup = [](long long id, void* context) -> CRTTIObject* {
    auto& all = *static_cast<std::vector<std::unique_ptr<IoTestList, IdxDeleter>>*>(context);
    return id >= 1 && id <= static_cast<long long>(all.size()) ? all[id - 1].get() : nullptr;
  };

  CPtrResolverDeferred resolver;
  IoTestList* owner = objects[0].get();
  resolver.ResolvePtr(owner, items, 2);
  IPtrResolver::IdVector three;
  three.push_back(3);
  for (int i = 0; i < 40; ++i) resolver.ResolvePtrs(owner, one, three);
  resolver.ResolvePtr(owner, items, 3);
  EXPECT_EQ(resolver.GetPendingCount(), 41u);
  resolver.ResolvePtrs(0, nullptr, lookup, nullptr, nullptr, &objects);
  ASSERT_EQ(owner->m_Items.size(), 2u);
  EXPECT_EQ(owner->m_Items[0], objects[1].get());
  EXPECT_EQ(owner->m_Items[1], objects[2].get());
  EXPECT_EQ(owner->m_One, objects[2].get());
}

}  // namespace
