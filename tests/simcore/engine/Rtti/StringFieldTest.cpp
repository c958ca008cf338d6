#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/basekit/dom/CYamlDeserializer.h"
#include "platform/basekit/dom/IReader.h"
#include "platform/basekit/dom/IWriter.h"
#include "platform/basekit/fs/vectorfile.h"
#include "platform/basekit/text/Utf.h"
#include "simcore/engine/Rtti/BoundedBufferField.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/CStringVariant.h"
#include "tests/support/ExpectLog.h"

namespace {

struct StrHolder : CRTTIObject {
  kvl::string_base<char> s;
  kvl::pstring p;
  rtti::WString w;
  rtti::StringVector sv;
  rtti::WStringVector wv;
  rtti::PStringVector pv;
  CStringVariant var;
};

template <class T>
int StrOffset(T StrHolder::*member) {
  StrHolder h;
  return static_cast<int>(reinterpret_cast<const char*>(&(h.*member)) -
                          reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&h)));
}

std::string Std(const kvl::string_base<char>& s) { return std::string(s.c_str(), s.length()); }
std::string Std(const kvl::pstring& s) { return std::string(s.c_str(), s.length()); }
std::u16string Std(const rtti::WString& s) { return std::u16string(s.c_str(), s.length()); }

template <class Vec>
auto StdList(const Vec& v) {
  std::vector<decltype(Std(v[0]))> out;
  for (unsigned i = 0; i < v.size(); ++i) out.push_back(Std(v[i]));
  return out;
}

std::vector<std::u16string> Widen(const std::vector<std::string>& list) {
  std::vector<std::u16string> out;
  for (const std::string& s : list) out.emplace_back(s.begin(), s.end());
  return out;
}

// --- Single texts

TEST(StringFieldTest, NarrowTextIsStoredVerbatim) {
  StrHolder h;
  CRTTIFieldStringNative field(StrOffset(&StrHolder::s));
  field.FromString(&h, "one\ttwo\nthree");
  EXPECT_EQ(Std(h.s), "one\ttwo\nthree");
  EXPECT_EQ(Std(field.ToString(&h)), "one\ttwo\nthree");
  field.FromString(&h, nullptr);
  EXPECT_EQ(Std(h.s), "");
  EXPECT_EQ(Std(field.ToString(&h)), "");
}

TEST(StringFieldTest, SettingAStringToItsOwnTextKeepsIt) {
  StrHolder h;
  h.s = "a text long enough to live on the heap";
  CRTTIFieldStringNative native(StrOffset(&StrHolder::s));
  native.FromString(&h, h.s.c_str());
  EXPECT_EQ(Std(h.s), "a text long enough to live on the heap");
  CRTTIFieldStringNativeScript script(StrOffset(&StrHolder::s));
  script.FromString(&h, h.s.c_str() + 2);
  EXPECT_EQ(Std(h.s), "text long enough to live on the heap");
}

TEST(StringFieldTest, CompareIsExactAndCaseSensitive) {
  StrHolder h;
  h.s = "Abc";
  CRTTIFieldStringNative field(StrOffset(&StrHolder::s));
  EXPECT_TRUE(field.CompareStringA(&h, "Abc"));
  EXPECT_FALSE(field.CompareStringA(&h, "abc"));
  EXPECT_FALSE(field.CompareStringA(&h, "Abcd"));
  EXPECT_FALSE(field.CompareStringA(&h, "Ab"));
}

TEST(StringFieldTest, PooledTextInternsAndEmptyIsTheEmptyHandle) {
  StrHolder h;
  CRTTIFieldPStringNative field(StrOffset(&StrHolder::p));
  field.FromString(&h, "pooled");
  EXPECT_EQ(h.p, kvl::pstring("pooled"));
  EXPECT_EQ(Std(field.ToString(&h)), "pooled");
  field.FromString(&h, "");
  EXPECT_EQ(h.p, kvl::pstring());
  EXPECT_EQ(field.GetType(), RTTI_TYPE_PSTRING);
  EXPECT_EQ(field.GetSizeType(), CRTTIField::SIZE_STATIC);
}

TEST(StringFieldTest, WideTextIsUtf8AndSixteenBitBuffers) {
  StrHolder h;
  CRTTIFieldWStringNative field(StrOffset(&StrHolder::w));
  field.FromString(&h, "\xC3\xA9");
  ASSERT_EQ(h.w.length(), 1u);
  EXPECT_EQ(h.w[0], u'\u00E9');
  EXPECT_EQ(Std(field.ToString(&h)), "\xC3\xA9");

  EXPECT_EQ(field.GetBufferDataSize(&h), 4);
  EXPECT_EQ(field.GetBufferDataSize(nullptr), 2);
  char buf[4];
  EXPECT_EQ(field.ToBuffer(&h, buf, 3), 0);
  ASSERT_EQ(field.ToBuffer(&h, buf, 4), 4);
  const unsigned char want[4] = {0xE9, 0x00, 0x00, 0x00};
  EXPECT_EQ(std::memcmp(buf, want, 4), 0);

  StrHolder back;
  EXPECT_EQ(field.FromBuffer(&back, buf), 4);
  EXPECT_EQ(Std(back.w), Std(h.w));
}

TEST(StringFieldTest, NarrowBufferNeedsRoomForTheTerminator) {
  StrHolder h;
  h.s = "seven!!";
  CRTTIFieldStringNative field(StrOffset(&StrHolder::s));
  EXPECT_EQ(field.GetSizeType(), CRTTIField::SIZE_INDIVIDUAL);
  EXPECT_EQ(field.GetBufferDataSize(&h), 8);
  EXPECT_EQ(field.GetBufferDataSize(nullptr), 1);
  char buf[8];
  std::memset(buf, 'x', sizeof(buf));
  EXPECT_EQ(field.ToBuffer(&h, buf, 7), 0);
  EXPECT_EQ(buf[0], 'x');
  ASSERT_EQ(field.ToBuffer(&h, buf, 8), 8);
  EXPECT_EQ(buf[7], '\0');
  StrHolder back;
  EXPECT_EQ(field.FromBuffer(&back, buf), 8);
  EXPECT_EQ(Std(back.s), "seven!!");
}

TEST(StringFieldTest, BufferToDomWritesOneString) {
  CRTTIFieldStringNative field(0);
  dom::WriterPtr w = dom::CreateWriter(dom::EFormat::JSON);
  w->BeginArray();
  EXPECT_EQ(field.FromBufferToDom(*w, "hello"), 6);
  w->EndArray();
  const std::string text(w->GetText(), w->GetTextLength());
  dom::ReaderPtr r = dom::CreateReader(text.data(), text.size());
  ASSERT_EQ(r->GetRoot().Size(), 1u);
  EXPECT_STREQ(r->GetRoot()[0].GetString(), "hello");
}

// --- Lists

struct SplitCase {
  const char* name;
  const char* text;
  std::vector<std::string> want;
};

const SplitCase kSplitCases[] = {
    {"empty_piece_kept", "a;;b", {"a", "", "b"}},
    {"tail_kept", "a;b", {"a", "b"}},
    {"trailing_separator", "a;b;", {"a", "b"}},
    {"empty_text", "", {}},
    {"lone_separator", ";", {""}},
    {"all_separators", "one\ttwo\nthree", {"one", "two", "three"}},
    {"carriage_return", "x\ry", {"x", "y"}},
    {"joined_form", "a;;b;", {"a", "", "b"}},
};

TEST(StringFieldTest, ListSplitIsTheSameForNarrowPooledAndWide) {
  CRTTIFieldStringVectorNative narrow(StrOffset(&StrHolder::sv));
  CRTTIFieldPStringVectorNative pooled(StrOffset(&StrHolder::pv));
  CRTTIFieldWStringVectorNativeScript wide(StrOffset(&StrHolder::wv));
  for (const SplitCase& c : kSplitCases) {
    SCOPED_TRACE(c.name);
    StrHolder h;
    narrow.FromString(&h, c.text);
    pooled.FromString(&h, c.text);
    wide.FromString(&h, c.text);
    EXPECT_EQ(StdList(h.sv), c.want);
    EXPECT_EQ(StdList(h.pv), c.want);
    EXPECT_EQ(StdList(h.wv), Widen(c.want));
  }
}

TEST(StringFieldTest, WideListKeepsItsLastItem) {
  StrHolder h;
  CRTTIFieldWStringVectorNativeScript wide(StrOffset(&StrHolder::wv));
  wide.FromString(&h, "x;y");
  EXPECT_EQ(StdList(h.wv), Widen({"x", "y"}));
  wide.FromString(&h, "abc");
  EXPECT_EQ(StdList(h.wv), Widen({"abc"}));
}

TEST(StringFieldTest, ListJoinEndsEveryElementWithASeparator) {
  StrHolder h;
  CRTTIFieldStringVectorNative narrow(StrOffset(&StrHolder::sv));
  CRTTIFieldWStringVectorNativeScript wide(StrOffset(&StrHolder::wv));
  narrow.FromString(&h, "a;;b");
  EXPECT_EQ(Std(narrow.ToString(&h)), "a;;b;");
  EXPECT_TRUE(narrow.CompareStringA(&h, "a;;b;"));
  EXPECT_FALSE(narrow.CompareStringA(&h, "a;;b"));
  wide.FromString(&h, "\xC3\xA9;z;");
  EXPECT_EQ(Std(wide.ToString(&h)), "\xC3\xA9;z;");
  narrow.FromString(&h, "");
  EXPECT_EQ(Std(narrow.ToString(&h)), "");
  narrow.FromString(&h, ";");
  EXPECT_EQ(Std(narrow.ToString(&h)), ";");
}

TEST(StringFieldTest, NativeListBufferIsACountedList) {
  StrHolder h;
  h.sv.push_back(kvl::string_base<char>("ab"));
  CRTTIFieldStringVectorNative field(StrOffset(&StrHolder::sv));
  ASSERT_EQ(field.GetBufferDataSize(&h), 10);
  char buf[10];
  EXPECT_EQ(field.ToBuffer(&h, buf, 9), 0);
  ASSERT_EQ(field.ToBuffer(&h, buf, 10), 10);
  const unsigned char want[10] = {1, 0, 0, 0, 2, 0, 0, 0, 'a', 'b'};
  EXPECT_EQ(std::memcmp(buf, want, 10), 0);
  StrHolder back;
  back.sv.push_back(kvl::string_base<char>("old"));
  back.sv.push_back(kvl::string_base<char>("older"));
  EXPECT_EQ(field.FromBuffer(&back, buf), 10);
  EXPECT_EQ(StdList(back.sv), std::vector<std::string>{"ab"});
}

TEST(StringFieldTest, PooledListBufferKeepsEmptyElements) {
  const unsigned char bytes[] = {3, 0, 0, 0, 1, 0, 0, 0, 'x', 0, 0, 0, 0, 2, 0, 0, 0, 'y', 'z'};
  StrHolder h;
  CRTTIFieldPStringVectorNative field(StrOffset(&StrHolder::pv));
  EXPECT_EQ(field.FromBuffer(&h, reinterpret_cast<const char*>(bytes)), static_cast<int>(sizeof(bytes)));
  EXPECT_EQ(StdList(h.pv), (std::vector<std::string>{"x", "", "yz"}));
  EXPECT_EQ(h.pv[1], kvl::pstring());
  char out[sizeof(bytes)];
  ASSERT_EQ(field.ToBuffer(&h, out, sizeof(out)), static_cast<int>(sizeof(bytes)));
  EXPECT_EQ(std::memcmp(out, bytes, sizeof(bytes)), 0);
}

TEST(StringFieldTest, ScriptListsHaveNoBufferForm) {
  StrHolder h;
  h.sv.push_back(kvl::string_base<char>("a"));
  CRTTIFieldStringVectorNativeScript field(StrOffset(&StrHolder::sv));
  char buf[16];
  EXPECT_EQ(field.GetSizeType(), CRTTIField::SIZE_STATIC);
  EXPECT_EQ(field.GetBufferDataSize(&h), 0);
  EXPECT_EQ(field.ToBuffer(&h, buf, 16), 0);
}

// --- Documents and files

TEST(StringFieldTest, TextDocumentListReadsStrChildren) {
  CYamlDeserializer doc;
  ASSERT_TRUE(doc.LoadFromString("Str:\n  - a\n  - \"\"\n  - b\n"));
  CPtrResolverDeferred resolver;
  StrHolder h;
  CRTTIFieldStringVectorNative narrow(StrOffset(&StrHolder::sv));
  narrow.Load(&h, doc, resolver, false);
  EXPECT_EQ(StdList(h.sv), (std::vector<std::string>{"a", "", "b"}));
  CRTTIFieldWStringVectorNativeScript wide(StrOffset(&StrHolder::wv));
  wide.Load(&h, doc, resolver, false);
  EXPECT_EQ(StdList(h.wv), Widen({"a", "", "b"}));
}

std::vector<std::uint8_t> StrFileBytes(const std::vector<std::string>& list) {
  std::vector<std::uint8_t> bytes;
  const std::uint32_t n = static_cast<std::uint32_t>(list.size());
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  for (const std::string& s : list) {
    bytes.push_back(static_cast<std::uint8_t>(s.size()));
    bytes.push_back(static_cast<std::uint8_t>(s.size() >> 8));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  return bytes;
}

TEST(StringFieldTest, BinaryFileListsRoundTrip) {
  CPtrResolverDeferred resolver;
  StrHolder h;
  fs::vectorfile narrowFile(StrFileBytes({"one", "", "three"}));
  CRTTIFieldStringVectorNative narrow(StrOffset(&StrHolder::sv));
  narrow.Load(&h, narrowFile, resolver, false);
  EXPECT_EQ(StdList(h.sv), (std::vector<std::string>{"one", "", "three"}));
  fs::vectorfile pooledFile(StrFileBytes({"p", "q"}));
  CRTTIFieldPStringVectorNative pooled(StrOffset(&StrHolder::pv));
  pooled.Load(&h, pooledFile, resolver, false);
  EXPECT_EQ(StdList(h.pv), (std::vector<std::string>{"p", "q"}));
}

TEST(StringFieldTest, HostileListCountsAreRefused) {
  CPtrResolverDeferred resolver;
  StrHolder h;
  h.sv.push_back(kvl::string_base<char>("kept"));
  CRTTIFieldStringVectorNative field(StrOffset(&StrHolder::sv));
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int errors;  // the file's own report of a cut string, then ours
  };
  std::vector<std::uint8_t> huge = {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 'a'};
  std::vector<std::uint8_t> truncated = StrFileBytes({"abc", "def"});
  truncated.resize(truncated.size() - 2);
  const Case cases[] = {{"count_past_end", huge, 1}, {"string_cut_short", truncated, 2}, {"no_count", {1, 0}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::vectorfile file(c.bytes);
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, c.errors);
    field.Load(&h, file, resolver, false);
    EXPECT_EQ(StdList(h.sv), std::vector<std::string>{"kept"});
  }
}

TEST(StringFieldTest, TruncatedSingleTextKeepsTheValue) {
  CPtrResolverDeferred resolver;
  StrHolder h;
  h.s = "kept";
  h.w = UTF8toWString("kept");
  const std::uint8_t bytes[] = {9, 0, 'a', 'b'};
  CRTTIFieldStringNative narrow(StrOffset(&StrHolder::s));
  CRTTIFieldWStringNative wide(StrOffset(&StrHolder::w));
  {
    fs::vectorfile file(bytes, sizeof(bytes));
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 2);
    narrow.Load(&h, file, resolver, false);
  }
  {
    fs::vectorfile file(bytes, sizeof(bytes));
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 2);
    wide.Load(&h, file, resolver, false);
  }
  EXPECT_EQ(Std(h.s), "kept");
  EXPECT_EQ(Std(h.w), u"kept");
}

// --- Accessors

bool StrRefuseEmpty(CRTTIObject*, const kvl::string_base<char>& value) { return value.length() != 0; }

TEST(StringFieldTest, ScriptSetterMayRefuse) {
  StrHolder h;
  h.s = "before";
  CRTTIFieldStringNativeScript field(StrOffset(&StrHolder::s), nullptr, &StrRefuseEmpty);
  field.FromString(&h, "");
  EXPECT_EQ(Std(h.s), "before");
  field.FromString(&h, "after");
  EXPECT_EQ(Std(h.s), "after");
}

TEST(StringFieldTest, VirtualFieldsKeepTheKind) {
  struct Case {
    const char* name;
    std::unique_ptr<CRTTIField> field;
    ERTTIType type;
    ERTTIEditFlags edit;
  };
  Case cases[] = {
      {"string", std::make_unique<CRTTIFieldStringNative>(0), RTTI_TYPE_STRING, 0x1},
      {"pstring", std::make_unique<CRTTIFieldPStringNative>(0), RTTI_TYPE_PSTRING, 0x1},
      {"wstring", std::make_unique<CRTTIFieldWStringNative>(0), RTTI_TYPE_WSTRING, 0x1},
      {"string_vector", std::make_unique<CRTTIFieldStringVectorNative>(0), RTTI_TYPE_STRING_VECTOR, 0x2001},
      {"wstring_vector", std::make_unique<CRTTIFieldWStringVectorNativeScript>(0), RTTI_TYPE_WSTRING_VECTOR, 0x2001},
      {"pstring_vector", std::make_unique<CRTTIFieldPStringVectorNative>(0), RTTI_TYPE_PSTRING_VECTOR, 0x2001},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.field->GetType(), c.type);
    EXPECT_EQ(c.field->GetEditFlags(), c.edit);
    std::unique_ptr<CRTTIField> v(c.field->CreateVirtualField());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetType(), c.type);
    EXPECT_EQ(v->GetEditFlags(), c.edit);
  }
}

TEST(StringFieldTest, VariantFieldWritesThroughTheVariant) {
  StrHolder h;
  CRTTIFieldStringVariantNativeScript field(StrOffset(&StrHolder::var));
  EXPECT_EQ(field.GetType(), RTTI_TYPE_STRING_VARIANT);
  h.var.Setup(RTTI_TYPE_INT);
  field.FromString(&h, "7");
  EXPECT_EQ(Std(h.var.GetValue()), "7");
  EXPECT_EQ(Std(field.ToString(&h)), "7");
  EXPECT_EQ(field.GetBufferDataSize(&h), 2);
  char buf[2];
  ASSERT_EQ(field.ToBuffer(&h, buf, 2), 2);
  StrHolder back;
  EXPECT_EQ(field.FromBuffer(&back, buf), 2);
  EXPECT_EQ(Std(back.var.GetValue()), "7");
}

}  // namespace

namespace {

TEST(StringFieldTest, BoundedBufferReadsRefuseRecordsPastTheEnd) {
  CRTTIFieldStringNative narrow(StrOffset(&StrHolder::s));
  CRTTIFieldWStringNative wide(StrOffset(&StrHolder::w));
  CRTTIFieldStringVectorNative list(StrOffset(&StrHolder::sv));
  const char noNul[3] = {'a', 'b', 'c'};
  const char wideOdd[3] = {'a', 0, 0};
  const unsigned char hugeCount[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  const unsigned char longElement[9] = {1, 0, 0, 0, 0xF0, 0, 0, 0, 'x'};
  struct Case {
    const char* name;
    const CRTTIField* field;
    const char* bytes;
    int available;
  };
  const Case cases[] = {
      {"narrow_without_nul", &narrow, noNul, 3},
      {"wide_half_unit", &wide, wideOdd, 3},
      {"list_count_too_big", &list, reinterpret_cast<const char*>(hugeCount), 8},
      {"list_element_too_long", &list, reinterpret_cast<const char*>(longElement), 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrHolder h;
    h.s = "kept";
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    EXPECT_EQ(rtti::FieldFromBufferBounded(*c.field, &h, c.bytes, c.available), -1);
    EXPECT_EQ(Std(h.s), "kept");
    EXPECT_EQ(h.sv.size(), 0u);
  }
  StrHolder h;
  const char ok[4] = {'a', 'b', 0, 'z'};
  EXPECT_EQ(rtti::FieldFromBufferBounded(narrow, &h, ok, 4), 3);
  EXPECT_EQ(Std(h.s), "ab");
}

}  // namespace
