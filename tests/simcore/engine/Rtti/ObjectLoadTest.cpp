#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/basekit/dom/CYamlDeserializer.h"
#include "platform/basekit/dom/IReader.h"
#include "platform/basekit/dom/IWriter.h"
#include "platform/basekit/fs/vectorfile.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/ERTTIType.h"
#include "tests/simcore/engine/Rtti/ObjectIoFixtures.h"
#include "tests/support/ExpectLog.h"

namespace {

using qe::test::IoMode;
using qe::test::IoTestObject;
using Bytes = std::vector<std::uint8_t>;
using IdMap = std::map<long long, CRTTIObject*>;

CRTTIObject* LoadTestLookup(long long id, void* context) {
  const auto& ids = *static_cast<IdMap*>(context);
  const auto it = ids.find(id);
  return it == ids.end() ? nullptr : it->second;
}

struct LoadTestDeleter {
  void operator()(CRTTIObject* o) const { delete o; }
};
using LoadTestObjectPtr = std::unique_ptr<IoTestObject, LoadTestDeleter>;

LoadTestObjectPtr LoadTestNewObject() {
  return LoadTestObjectPtr(static_cast<IoTestObject*>(IoTestObject::GetSTTI()->CreateInstance()));
}

// Two objects, the first pointing at the second, with every field away from its default.
struct LoadTestGraph {
  LoadTestObjectPtr first = LoadTestNewObject();
  LoadTestObjectPtr second = LoadTestNewObject();
  LoadTestGraph() {
    first->m_BaseValue = -4;
    first->m_Count = 42;
    first->m_Scale = 2.25f;
    first->m_Position = vec3(1.5f, -2.f, 3.f);
    first->m_Label = "door";
    first->m_Mode = IoMode::Auto;
    first->m_Target = second.get();
    second->m_Count = 7;
    second->m_Label = "frame";
    second->m_Mode = IoMode::On;
  }
  long long IdOf(const CRTTIObject* o) const {
    return o == first.get() ? 1 : o == second.get() ? 2 : 0;
  }
};

void LoadTestExpectSame(const IoTestObject& got, const IoTestObject& want) {
  EXPECT_EQ(got.m_BaseValue, want.m_BaseValue);
  EXPECT_EQ(got.m_Count, want.m_Count);
  EXPECT_FLOAT_EQ(got.m_Scale, want.m_Scale);
  EXPECT_FLOAT_EQ(got.m_Position.x, want.m_Position.x);
  EXPECT_FLOAT_EQ(got.m_Position.y, want.m_Position.y);
  EXPECT_FLOAT_EQ(got.m_Position.z, want.m_Position.z);
  EXPECT_STREQ(got.m_Label.c_str(), want.m_Label.c_str());
  EXPECT_EQ(got.m_Mode, want.m_Mode);
}

TEST(ObjectLoadTest, BinaryRoundTripResolvesPointersInOneStep) {
  LoadTestGraph g;
  const auto idOf = [&](const CRTTIObject* o) { return g.IdOf(o); };
  fs::vectorfile in1(qe::test::IoWriteBinaryFields(*g.first, idOf));
  fs::vectorfile in2(qe::test::IoWriteBinaryFields(*g.second, idOf));
  LoadTestObjectPtr a = LoadTestNewObject(), b = LoadTestNewObject();
  CPtrResolverDeferred resolver;
  a->LoadFields(in1, resolver, false);
  b->LoadFields(in2, resolver, false);
  EXPECT_EQ(in1.tell(), in1.length());
  EXPECT_EQ(a->m_Target, nullptr);  // set only by the resolve step
  IdMap ids{{1, a.get()}, {2, b.get()}};
  resolver.ResolvePtrs(0, nullptr, &LoadTestLookup, nullptr, nullptr, &ids);
  LoadTestExpectSame(*a, *g.first);
  LoadTestExpectSame(*b, *g.second);
  EXPECT_EQ(a->m_Target, b.get());
  EXPECT_EQ(b->m_Target, nullptr);
  EXPECT_EQ(resolver.GetPendingCount(), 0u);
}

TEST(ObjectLoadTest, TextRoundTrip) {
  LoadTestGraph g;
  const auto idOf = [&](const CRTTIObject* o) { return g.IdOf(o); };
  CYamlDeserializer text1, text2;
  ASSERT_TRUE(text1.LoadFromString(qe::test::IoWriteTextFields(*g.first, idOf)));
  ASSERT_TRUE(text2.LoadFromString(qe::test::IoWriteTextFields(*g.second, idOf)));
  LoadTestObjectPtr a = LoadTestNewObject(), b = LoadTestNewObject();
  CPtrResolverDeferred resolver;
  a->LoadFields(text1, resolver, true);
  b->LoadFields(text2, resolver, false);
  IdMap ids{{1, a.get()}, {2, b.get()}};
  resolver.ResolvePtrs(0, nullptr, &LoadTestLookup, nullptr, nullptr, &ids);
  LoadTestExpectSame(*a, *g.first);
  LoadTestExpectSame(*b, *g.second);
  EXPECT_EQ(a->m_Target, b.get());
  EXPECT_EQ(a->m_Changed, 7);  // one notification per loaded field
  EXPECT_EQ(b->m_Changed, 0);
}

TEST(ObjectLoadTest, DomRoundTripKeepsPointersWithinTheProcess) {
  LoadTestGraph g;
  dom::WriterPtr writer = dom::CreateWriter(dom::EFormat::JSON);
  writer->BeginObject();
  g.first->SaveFields(*writer, ERTTIFlags(0), false);
  writer->EndObject();
  const std::string json(writer->GetText(), writer->GetTextLength());
  dom::ReaderPtr reader = dom::CreateReader(json.data(), json.size());
  ASSERT_TRUE(reader->Parse()) << json;
  LoadTestObjectPtr a = LoadTestNewObject();
  CPtrResolverDeferred resolver;
  a->LoadFields(dom::IReader::Object(reader->GetRoot()), resolver, false,
                &CRTTIObject::DefaultMissingFieldCallback);
  LoadTestExpectSame(*a, *g.first);
  EXPECT_EQ(a->m_Target, g.second.get());  // the DOM form holds addresses
}

TEST(ObjectLoadTest, SaveFieldsWritesMostDerivedClassFirstAsKindAndValue) {
  LoadTestGraph g;
  dom::WriterPtr writer = dom::CreateWriter(dom::EFormat::JSON);
  writer->BeginObject();
  g.second->SaveFields(*writer, ERTTIFlags(0), false);
  writer->EndObject();
  const std::string json(writer->GetText(), writer->GetTextLength());
  dom::ReaderPtr reader = dom::CreateReader(json.data(), json.size());
  ASSERT_TRUE(reader->Parse());
  std::vector<std::string> names;
  const dom::IReader::Object root(reader->GetRoot());
  for (auto it = root.MemberBegin(); it != root.MemberEnd(); ++it) names.push_back(it.GetName());
  const std::vector<std::string> want = {"Count", "Scale",  "Position", "Label",
                                         "Mode",  "Target", "BaseValue"};
  EXPECT_EQ(names, want);
  EXPECT_EQ(root["Count"][0].GetUint(), unsigned{RTTI_TYPE_INT});
  EXPECT_EQ(root["Count"][1].GetInt(), 7);
  EXPECT_EQ(root["Position"][0].GetUint(), unsigned{RTTI_TYPE_VEC3});
}

TEST(ObjectLoadTest, SaveFieldsMaskSelectsFieldsHavingEveryBit) {
  LoadTestGraph g;
  dom::WriterPtr writer = dom::CreateWriter(dom::EFormat::JSON);
  writer->BeginObject();
  g.second->SaveFields(*writer, ERTTIFlags(0x80000000u), false);  // no test field has it
  writer->EndObject();
  const std::string json(writer->GetText(), writer->GetTextLength());
  dom::ReaderPtr reader = dom::CreateReader(json.data(), json.size());
  ASSERT_TRUE(reader->Parse());
  EXPECT_EQ(dom::IReader::Object(reader->GetRoot()).Size(), 0u);
}

TEST(ObjectLoadTest, RenamedFieldLoadsByItsOldNameInAllForms) {
  CPtrResolverDeferred resolver;
  {
    Bytes doc;
    qe::test::IoAppendRecord(doc, RTTI_TYPE_INT, "OldCount", 4, {9, 0, 0, 0});
    doc.push_back(0xFF);
    fs::vectorfile in(doc);
    LoadTestObjectPtr o = LoadTestNewObject();
    o->LoadFields(in, resolver, false);
    EXPECT_EQ(o->m_Count, 9);
  }
  {
    CYamlDeserializer text;
    ASSERT_TRUE(text.LoadFromString("OldCount: 8\n"));
    LoadTestObjectPtr o = LoadTestNewObject();
    o->LoadFields(text, resolver, false);
    EXPECT_EQ(o->m_Count, 8);
  }
  {
    const std::string json = "{\"OldCount\": [5, 6]}";
    dom::ReaderPtr reader = dom::CreateReader(json.data(), json.size());
    LoadTestObjectPtr o = LoadTestNewObject();
    o->LoadFields(dom::IReader::Object(reader->GetRoot()), resolver, false, nullptr);
    EXPECT_EQ(o->m_Count, 6);
  }
}

TEST(ObjectLoadTest, ListStartingWithEndMarkerConsumesOneByte) {
  fs::vectorfile in(Bytes{0xFF, 0x01, 0x02});
  LoadTestObjectPtr o = LoadTestNewObject();
  CPtrResolverDeferred resolver;
  o->LoadFields(in, resolver, false);
  EXPECT_EQ(in.tell(), 1);
  EXPECT_EQ(o->m_Count, 1);
}

TEST(ObjectLoadTest, UnknownAndIncompatibleRecordsAreSkippedBySize) {
  Bytes doc;
  qe::test::IoAppendRecord(doc, RTTI_TYPE_VEC3, "Gone", 12, Bytes(12, 0xAB));
  qe::test::IoAppendRecord(doc, RTTI_TYPE_TAG, "Label", 3, {2, 0, 'x'});  // string refuses a tag
  qe::test::IoAppendRecord(doc, RTTI_TYPE_INT, "Count", 4, {3, 0, 0, 0});
  doc.push_back(0xFF);
  fs::vectorfile in(doc);
  LoadTestObjectPtr o = LoadTestNewObject();
  CPtrResolverDeferred resolver;
  o->LoadFields(in, resolver, false);
  EXPECT_EQ(o->m_Count, 3);
  EXPECT_STREQ(o->m_Label.c_str(), "");
  EXPECT_EQ(in.tell(), in.length());
}

TEST(ObjectLoadTest, RawPointerAcceptsSelectorRecordInBinaryButNotInDom) {
  LoadTestObjectPtr target = LoadTestNewObject();
  {
    Bytes doc;
    qe::test::IoAppendRecord(doc, RTTI_TYPE_RAWPTR_SELECTOR, "Target", 8, {5, 0, 0, 0, 0, 0, 0, 0});
    doc.push_back(0xFF);
    fs::vectorfile in(doc);
    LoadTestObjectPtr o = LoadTestNewObject();
    CPtrResolverDeferred resolver;
    o->LoadFields(in, resolver, false);
    IdMap ids{{5, target.get()}};
    resolver.ResolvePtrs(0, nullptr, &LoadTestLookup, nullptr, nullptr, &ids);
    EXPECT_EQ(o->m_Target, target.get());
  }
  {
    static std::vector<std::string> s_Missing;
    s_Missing.clear();
    const std::string json = "{\"Target\": [35, \"0x10\"], \"Count\": [5, 2], \"Nope\": [5, 1]}";
    dom::ReaderPtr reader = dom::CreateReader(json.data(), json.size());
    LoadTestObjectPtr o = LoadTestNewObject();
    CPtrResolverDeferred resolver;
    o->LoadFields(dom::IReader::Object(reader->GetRoot()), resolver, false,
                  [](const char* name, CRTTIObject*) {
                    s_Missing.push_back(name ? name : "(null)");
                    return true;
                  });
    EXPECT_EQ(o->m_Target, nullptr);
    EXPECT_EQ(o->m_Count, 2);
    EXPECT_EQ(s_Missing, (std::vector<std::string>{"Target", "Nope"}));
  }
}

TEST(ObjectLoadTest, UnknownTextNodesGoToTheHookAndLoadingGoesOn) {
  CYamlDeserializer text;
  ASSERT_TRUE(text.LoadFromString("Bogus: 1\nCount: 3\nAlsoBogus: x\n"));
  LoadTestObjectPtr o = LoadTestNewObject();
  CPtrResolverDeferred resolver;
  o->LoadFields(text, resolver, false);
  EXPECT_EQ(o->m_Count, 3);
  EXPECT_EQ(o->m_UnknownText, (std::vector<std::string>{"Bogus", "AlsoBogus"}));
}

TEST(ObjectLoadTest, HandlerThatTakesARecordCannotDesynchroniseTheList) {
  Bytes doc;
  qe::test::IoAppendRecord(doc, RTTI_TYPE_INT, "Custom", 6, {1, 2, 3, 4, 5, 6});
  qe::test::IoAppendRecord(doc, RTTI_TYPE_INT, "Count", 4, {12, 0, 0, 0});
  doc.push_back(0xFF);
  fs::vectorfile in(doc);
  LoadTestObjectPtr o = LoadTestNewObject();
  CPtrResolverDeferred resolver;
  o->LoadFields(in, resolver, false);
  EXPECT_EQ(o->m_FailedBinary, (std::vector<std::string>{"Custom"}));
  EXPECT_EQ(o->m_Count, 12);
  EXPECT_EQ(in.tell(), in.length());
}

TEST(ObjectLoadTest, FieldReadingLessThanItsRecordIsRepositioned) {
  Bytes doc;
  qe::test::IoAppendRecord(doc, RTTI_TYPE_INT, "Count", 8, {4, 0, 0, 0, 0xEE, 0xEE, 0xEE, 0xEE});
  qe::test::IoAppendRecord(doc, RTTI_TYPE_INT, "BaseValue", 4, {6, 0, 0, 0});
  doc.push_back(0xFF);
  fs::vectorfile in(doc);
  LoadTestObjectPtr o = LoadTestNewObject();
  CPtrResolverDeferred resolver;
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Warning, 1);
  o->LoadFields(in, resolver, false);
  EXPECT_EQ(o->m_Count, 4);
  EXPECT_EQ(o->m_BaseValue, 6);
  EXPECT_EQ(in.tell(), in.length());
}

// Hostile field lists: each must stop with one error, without hanging or reading past the
// data, and without loading anything after the fault.
TEST(ObjectLoadTest, MalformedBinaryFieldListsFailCleanly) {
  struct Case {
    const char* name;
    Bytes doc;
    int errors = 1;  // the file layer reports a string running past the end itself
  };
  std::vector<Case> cases;
  {
    Bytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "Count", -9, {});
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "BaseValue", 4, {6, 0, 0, 0});
    d.push_back(0xFF);
    cases.push_back({"negative_size", d});
  }
  {
    Bytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "Count", 0x7FFFFFF0, {6, 0, 0, 0});
    d.push_back(0xFF);
    cases.push_back({"size_past_end", d});
  }
  {
    Bytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, std::string(300, 'n'), 4, {6, 0, 0, 0});
    d.push_back(0xFF);
    cases.push_back({"name_longer_than_slot", d});
  }
  {
    Bytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "Count", 4, {6, 0});
    cases.push_back({"payload_truncated", d});
  }
  {
    Bytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "Count", 4, {6, 0, 0, 0});
    d.resize(d.size() - 6);  // cut inside the size word
    cases.push_back({"size_truncated", d});
  }
  {
    Bytes d = {RTTI_TYPE_INT, 40, 0, 'C'};
    cases.push_back({"name_truncated", d, 2});
  }
  {
    Bytes d;
    qe::test::IoAppendRecord(d, RTTI_TYPE_INT, "BaseValue", 4, {6, 0, 0, 0});
    cases.push_back({"no_end_marker", d});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::vectorfile in(c.doc);
    LoadTestObjectPtr o = LoadTestNewObject();
    CPtrResolverDeferred resolver;
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, c.errors);
    o->LoadFields(in, resolver, false);
    EXPECT_EQ(o->m_Count, 1);
    EXPECT_LE(in.tell(), in.length());
    if (std::string(c.name) != "no_end_marker") {
      EXPECT_EQ(o->m_BaseValue, 11);
    }
  }
}

}  // namespace
