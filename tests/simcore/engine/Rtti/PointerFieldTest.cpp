#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/basekit/dom/CYamlDeserializer.h"
#include "platform/basekit/fs/vectorfile.h"
#include "simcore/engine/Rtti/CEntityPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"
#include "tests/simcore/engine/Rtti/PointerFieldFixtures.h"
#include "tests/support/ExpectLog.h"

namespace {

using qe::test::PtrGameObject;
using qe::test::PtrHost;
using qe::test::PtrHostField;
using qe::test::PtrWorldObjects;
using Bytes = std::vector<std::uint8_t>;

// Three script objects the hosts can find (ids 5, 7 and 12), plus id 0.
class PointerFieldTest : public ::testing::Test {
 protected:
  PointerFieldTest() {
    for (PtrGameObject* o : {&m_Zero, &m_Five, &m_Seven, &m_Twelve}) PtrWorldObjects()[o->engine.GetID()] = &o->script;
  }
  ~PointerFieldTest() override { PtrWorldObjects().clear(); }

  static CRTTIField* Field(const char* name) { return const_cast<CRTTIField*>(PtrHostField(name)); }

  PtrGameObject m_Zero{0}, m_Five{5}, m_Seven{7}, m_Twelve{12};
  PtrHost m_Host;
};

IGSObject* PtrTestScriptLookup(int id, void*) {
  const auto it = PtrWorldObjects().find(id);
  return it == PtrWorldObjects().end() ? nullptr : it->second;
}

CRTTIObject* PtrTestRawLookup(long long id, void* context) {
  const auto& ids = *static_cast<std::map<long long, CRTTIObject*>*>(context);
  const auto it = ids.find(id);
  return it == ids.end() ? nullptr : it->second;
}

CRTTIObject* PtrTestCreatedLookup(long long id, void* context) {
  const auto& ids = *static_cast<const IPtrResolver::CreatedObjects*>(context);
  const auto it = ids.find(id);
  return it == ids.end() ? nullptr : it->second;
}

void PtrTestAppendLe(Bytes& out, unsigned long long v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

TEST_F(PointerFieldTest, ScriptPointerText) {
  CRTTIField* field = Field("Script");
  EXPECT_STREQ(field->ToString(&m_Host).c_str(), "-1");
  m_Host.m_Script = &m_Twelve.script;
  EXPECT_STREQ(field->ToString(&m_Host).c_str(), "12");
  EXPECT_TRUE(field->CompareStringA(&m_Host, "12"));
  EXPECT_FALSE(field->CompareStringA(&m_Host, "-1"));

  struct Case {
    const char* text;
    IGSObject* want;
  };
  const Case cases[] = {{"-1", nullptr}, {"", nullptr}, {"7", &m_Seven.script}, {"  5", &m_Five.script},
                        {"99", nullptr}, {"abc", &m_Zero.script}};  // no number reads as id 0
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    m_Host.m_Script = &m_Twelve.script;
    field->FromString(&m_Host, c.text);
    EXPECT_EQ(m_Host.m_Script, c.want);
  }
  m_Host.m_Script = nullptr;
  EXPECT_TRUE(field->CompareStringA(&m_Host, "-1"));
}

TEST_F(PointerFieldTest, ScriptPointerLoadSetsNullAtOnceAndDefersIds) {
  const CRTTIField* field = Field("Script");
  CPtrResolverDeferred resolver;
  CYamlDeserializer none, seven;
  ASSERT_TRUE(none.LoadFromString("-1"));
  ASSERT_TRUE(seven.LoadFromString("7"));
  m_Host.m_Script = &m_Twelve.script;
  field->Load(&m_Host, none, resolver, false);
  EXPECT_EQ(m_Host.m_Script, nullptr);
  EXPECT_EQ(resolver.GetPendingCount(), 0u);

  field->Load(&m_Host, seven, resolver, false);
  EXPECT_EQ(m_Host.m_Script, nullptr);  // not looked up while reading
  Bytes doc;
  PtrTestAppendLe(doc, 5, 4);
  fs::vectorfile in(doc);
  PtrHost other;
  field->Load(&other, in, resolver, false);
  resolver.ResolvePtrs(0, &PtrTestScriptLookup, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(m_Host.m_Script, &m_Seven.script);
  EXPECT_EQ(other.m_Script, &m_Five.script);
}

TEST_F(PointerFieldTest, ListTokens) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"null", nullptr, {}},       {"empty", "", {}},           {"trailing", "1;2;", {"1", "2"}},
      {"double", "1;;2", {"1", "", "2"}}, {"leading", ";1", {"", "1"}}, {"blank", "0 5", {"0", "5"}},
      {"lone", ";", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> got;
    rtti::detail::ForEachPtrListToken(c.text, [&](const char* t, std::size_t n) { got.emplace_back(t, n); });
    EXPECT_EQ(got, c.want);
  }
}

TEST_F(PointerFieldTest, ScriptPointerListText) {
  CRTTIField* field = Field("Scripts");
  EXPECT_STREQ(field->ToString(&m_Host).c_str(), "");
  m_Host.m_Scripts.push_back(&m_Twelve.script);
  m_Host.m_Scripts.push_back(nullptr);
  m_Host.m_Scripts.push_back(&m_Seven.script);
  EXPECT_STREQ(field->ToString(&m_Host).c_str(), "12;-1;7;");
  EXPECT_TRUE(field->CompareStringA(&m_Host, "12;-1;7;"));
  EXPECT_FALSE(field->CompareStringA(&m_Host, "12;-1;7"));

  field->FromString(&m_Host, "12;-1;");
  ASSERT_EQ(m_Host.m_Scripts.size(), 2u);
  EXPECT_EQ(m_Host.m_Scripts[0], &m_Twelve.script);
  EXPECT_EQ(m_Host.m_Scripts[1], nullptr);

  field->FromString(&m_Host, "0 5");
  ASSERT_EQ(m_Host.m_Scripts.size(), 2u);
  EXPECT_EQ(m_Host.m_Scripts[0], nullptr);  // 0 is no object, even though one has id 0
  EXPECT_EQ(m_Host.m_Scripts[1], &m_Five.script);

  field->FromString(&m_Host, "");
  EXPECT_EQ(m_Host.m_Scripts.size(), 0u);
}

TEST_F(PointerFieldTest, ScriptPointerListResolveKeepsNullPlaces) {
  const CRTTIField* field = Field("Scripts");
  CYamlDeserializer text;
  ASSERT_TRUE(text.LoadFromString("Ptr:\n  - 5\n  - -1\n  - 9\n"));
  CPtrResolverDeferred resolver;
  field->Load(&m_Host, text, resolver, false);
  resolver.ResolvePtrs(0, &PtrTestScriptLookup, nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(m_Host.m_Scripts.size(), 3u);
  EXPECT_EQ(m_Host.m_Scripts[0], &m_Five.script);
  EXPECT_EQ(m_Host.m_Scripts[1], nullptr);
  EXPECT_EQ(m_Host.m_Scripts[2], nullptr);
}

TEST_F(PointerFieldTest, RawPointerListText) {
  CRTTIField* field = Field("Raws");
  PtrHost a, b;
  m_Host.m_Raws.push_back(&a);
  m_Host.m_Raws.push_back(&b);
  const kvl::string_base<char> text = field->ToString(&m_Host);
  EXPECT_TRUE(field->CompareStringA(&m_Host, text.c_str()));
  PtrHost copy;
  field->FromString(&copy, text.c_str());
  ASSERT_EQ(copy.m_Raws.size(), 2u);
  EXPECT_EQ(copy.m_Raws[0], &a);
  EXPECT_EQ(copy.m_Raws[1], &b);

  struct Case {
    const char* text;
    unsigned nulls;
  };
  for (const Case& c : {Case{"x;;", 2}, Case{"x;", 1}, Case{"", 0}}) {
    SCOPED_TRACE(c.text);
    field->FromString(&copy, c.text);
    ASSERT_EQ(copy.m_Raws.size(), c.nulls);
    for (CRTTIObject* o : copy.m_Raws) EXPECT_EQ(o, nullptr);
  }
}

TEST_F(PointerFieldTest, RawPointerListLeavesOutMissingIds) {
  const CRTTIField* field = Field("Raws");
  Bytes doc;
  PtrTestAppendLe(doc, 3, 4);
  for (long long id : {3, 0, 4}) PtrTestAppendLe(doc, static_cast<unsigned long long>(id), 8);
  fs::vectorfile in(doc);
  CPtrResolverDeferred resolver;
  field->Load(&m_Host, in, resolver, false);
  PtrHost three;
  std::map<long long, CRTTIObject*> ids{{3, &three}};
  resolver.ResolvePtrs(0, nullptr, &PtrTestRawLookup, nullptr, nullptr, &ids);
  ASSERT_EQ(m_Host.m_Raws.size(), 1u);
  EXPECT_EQ(m_Host.m_Raws[0], &three);
}

struct PtrInlineCase {
  const char* name;
  const char* doc;
  std::vector<int> values;  // Value of each listed object after the resolve pass
};

TEST_F(PointerFieldTest, RawPointerListInlineObjects) {
  const PtrInlineCase cases[] = {
      {"ids_from_ptr_entries",
       "Ptr:\n  - 7\n  - 8\n$Object:\n  - $Class: PtrHost\n    Value: 1\n  - $Class: PtrHost\n    Value: 2\n",
       {1, 2}},
      {"own_id_appends",
       "Ptr:\n  - 7\n  - 8\n$Object:\n  - $Class: PtrHost\n    Value: 1\n  - $Class: PtrHost\n    Value: 2\n"
       "  - $Class: PtrHost\n    Ptr: 9\n    Value: 3\n",
       {1, 2, 3}},
      {"unknown_class_skipped",
       "Ptr:\n  - 7\n$Object:\n  - $Class: NoSuchPtrClass\n    Value: 1\n", {}},
  };
  for (const PtrInlineCase& c : cases) {
    SCOPED_TRACE(c.name);
    CYamlDeserializer text;
    ASSERT_TRUE(text.LoadFromString(c.doc));
    CPtrResolverDeferred resolver;
    PtrHost host;
    Field("Raws")->Load(&host, text, resolver, false);
    resolver.ResolvePtrs(0, nullptr, &PtrTestCreatedLookup, nullptr, nullptr,
                         const_cast<IPtrResolver::CreatedObjects*>(resolver.GetCreatedObjects()));
    ASSERT_EQ(host.m_Raws.size(), c.values.size());
    for (std::size_t i = 0; i < c.values.size(); ++i)
      EXPECT_EQ(static_cast<PtrHost*>(host.m_Raws[static_cast<unsigned>(i)])->m_Value, c.values[i]);
    resolver.DeleteCreatedObjects();
  }
}

struct PtrBinaryListCase {
  const char* name;
  Bytes doc;
  int errors;
  bool recorded;
};

TEST_F(PointerFieldTest, BinaryListCountsAreBoundedByTheData) {
  auto doc = [](long long count, int ids) {
    Bytes b;
    PtrTestAppendLe(b, static_cast<unsigned long long>(count), 4);
    for (int i = 0; i < ids; ++i) PtrTestAppendLe(b, static_cast<unsigned long long>(i + 1), 4);
    return b;
  };
  const PtrBinaryListCase cases[] = {
      {"zero", doc(0, 0), 0, false},
      {"negative", doc(-3, 1), 0, false},
      {"two", doc(2, 2), 0, true},
      {"count_past_end", doc(0x7FFFFFFF, 2), 1, false},
      {"one_short", doc(3, 2), 1, false},
      {"no_count", Bytes{0x01, 0x00}, 1, false},
  };
  for (const PtrBinaryListCase& c : cases) {
    SCOPED_TRACE(c.name);
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, c.errors);
    fs::vectorfile in(c.doc);
    CPtrResolverDeferred resolver;
    Field("Scripts")->Load(&m_Host, in, resolver, false);
    EXPECT_EQ(resolver.GetPendingCount(), c.recorded ? 1u : 0u);
  }
}

TEST_F(PointerFieldTest, RawPointerNativeAndSelector) {
  CRTTIFieldRawPtrSelectorNative<CRTTIObject> pick(CRTTIObject::GetSTTI(),
                                                   0);
  ASSERT_TRUE(pick.Initialize(kvl::string_const<char>("Pick"), kvl::string_const<char>("M:Options$a,b;"), 0));
  EXPECT_EQ(pick.GetType(), RTTI_TYPE_RAWPTR_SELECTOR);
  EXPECT_STREQ(pick.GetMethodName(), "Options");
  EXPECT_STREQ(pick.GetMethodArgs(), "a,b");

  CRTTIFieldRawPtrSelectorNative<CRTTIObject> argsOnly(CRTTIObject::GetSTTI(), 0);
  ASSERT_TRUE(argsOnly.Initialize(kvl::string_const<char>("P"), kvl::string_const<char>("m:only;"), 0));
  EXPECT_STREQ(argsOnly.GetMethodName(), "");
  EXPECT_STREQ(argsOnly.GetMethodArgs(), "only");

  const auto* raw = static_cast<const CRTTIFieldRawPtr*>(PtrHostField("Raw"));
  PtrHost target;
  raw->Set(&m_Host, &target);
  EXPECT_EQ(m_Host.m_Raw, &target);
  CRTTIObject* got = nullptr;
  raw->Get(&m_Host, got);
  EXPECT_EQ(got, &target);
}

TEST_F(PointerFieldTest, PrivateObjectsNeedAGameObjectClass) {
  CRTTIFieldRawPtrNative<CRTTIObject> none(nullptr, 0);
  EXPECT_FALSE(none.IsPrivateObject());
  CRTTIFieldRawPtrNative<CRTTIObject> marked(PtrHost::GetSTTI(), 0);
  ASSERT_TRUE(marked.Initialize(kvl::string_const<char>("M"), kvl::string_const<char>("f:MARK_AS_PRIVATE;"), 0));
  EXPECT_TRUE(marked.IsMarkedPrivate());
  EXPECT_FALSE(marked.IsPrivateObject());  // no game-object class on the chain

  CRTTIFieldRawPtrNative<CRTTIObject> gameObject(CGSObject::GetSTTI(), 0);
  EXPECT_FALSE(gameObject.IsPrivateObject());  // not abstract under "GameObject", not marked
  ASSERT_TRUE(gameObject.Initialize(kvl::string_const<char>("G"), kvl::string_const<char>("f:MARK_AS_PRIVATE;"), 0));
  EXPECT_TRUE(gameObject.IsPrivateObject());
}

// Entity pointer texts are parsed only when the hierarchy is complete; the field's text
// form (here an int field) decides what they mean.
TEST_F(PointerFieldTest, EntityResolverParsesTextsWhenAsked) {
  CEntityPtrResolverDeferred resolver;
  resolver.ResolveEntityPtrs();  // empty: nothing happens
  char text[] = "4";
  PtrHost a, b;
  resolver.ResolvePtr(&a, PtrHostField("Value"), text);
  resolver.ResolvePtr(&b, PtrHostField("Value"), "9");
  std::strcpy(text, "6");  // borrowed: the text at resolve time counts
  EXPECT_EQ(a.m_Value, 0);
  resolver.ResolveEntityPtrs();
  EXPECT_EQ(a.m_Value, 6);
  EXPECT_EQ(b.m_Value, 9);
  EXPECT_EQ(resolver.GetPendingCount(), 0u);
  a.m_Value = 1;
  resolver.ResolveEntityPtrs();
  EXPECT_EQ(a.m_Value, 1);

  CPtrResolverDeferred objects;
  EXPECT_EQ(objects.GetEntityPtrResolver(), nullptr);
  objects.SetEntityPtrResolver(&resolver);
  EXPECT_EQ(objects.GetEntityPtrResolver(), &resolver);
}

TEST_F(PointerFieldTest, PendingRecordsCopyAndMoveTheirIds) {
  SFieldPtrInfo record(&m_Host, PtrHostField("Scripts"));
  record.m_Ids.push_back(5);
  record.m_Ids.push_back(9);
  SFieldPtrInfo copy(record);
  ASSERT_EQ(copy.m_Ids.size(), 2u);
  EXPECT_EQ(copy.m_Ids[1], 9);
  EXPECT_EQ(record.m_Ids.size(), 2u);
  SFieldPtrInfo moved(std::move(record));
  EXPECT_EQ(moved.m_Ids.size(), 2u);
  EXPECT_EQ(record.m_Ids.size(), 0u);
  EXPECT_EQ(moved.m_Owner, &m_Host);
  SFieldPtrInfo assigned;
  assigned = std::move(moved);
  EXPECT_EQ(assigned.m_Ids.size(), 2u);
  EXPECT_EQ(moved.m_Ids.size(), 0u);
}

}  // namespace
