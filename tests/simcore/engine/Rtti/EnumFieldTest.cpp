#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/basekit/dom/CYamlDeserializer.h"
#include "platform/basekit/dom/IReader.h"
#include "platform/basekit/dom/IWriter.h"
#include "platform/basekit/fs/vectorfile.h"
#include "simcore/engine/Rtti/CEnumInfo.h"
#include "simcore/engine/Rtti/CExternalRTTIFieldEnum.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTIFieldEnum.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/EnumRegistry.h"
#include "tests/support/ExpectLog.h"

namespace {

enum class EColour : unsigned char { Red = 1, Green = 2 };

struct EnumHolder : CRTTIObject {
  signed char e8 = 0;
  short e16 = 0;
  int e32 = 0;
  long long e64 = 0;
  EColour colour = EColour::Red;
  int seenBySetter = 0;
};

template <class M>
int EnumMemberOffset(M EnumHolder::*member) {
  EnumHolder h;
  return static_cast<int>(reinterpret_cast<const char*>(&(h.*member)) -
                          reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&h)));
}

// Enum field over a plain member of T (the member's own type).
template <class T>
struct MemberEnum final : CRTTIFieldEnumT<T> {
  explicit MemberEnum(T EnumHolder::*m) : member(m) {}
  void Get(const CRTTIObject* obj, T& out) const override { out = static_cast<const EnumHolder*>(obj)->*member; }
  void Set(CRTTIObject* obj, T value) const override { static_cast<EnumHolder*>(obj)->*member = value; }
  T EnumHolder::*member;
};

template <class T>
struct MemberFlags final : CRTTIFieldFlagsT<T> {
  explicit MemberFlags(T EnumHolder::*m) : member(m) {}
  void Get(const CRTTIObject* obj, T& out) const override { out = static_cast<const EnumHolder*>(obj)->*member; }
  void Set(CRTTIObject* obj, T value) const override { static_cast<EnumHolder*>(obj)->*member = value; }
  T EnumHolder::*member;
};

std::string EnumStr(const kvl::string_base<char>& s) { return std::string(s.c_str(), s.length()); }

const char* kEnumLevels = "fe.EnumFieldTest.Levels";

// --- Enumeration descriptors

TEST(EnumInfoTest, QualifiedNamesAreStoredShortAndLookupsAreExact) {
  CEnumInfoT<int> info;
  info.Add(1, "EMode::Walk", "walking");
  info.Add(2, "Run", "Run");
  struct Case { const char* name; const char* query; bool found; };
  const Case cases[] = {
      {"short", "Walk", true}, {"qualified", "EMode::Walk", false}, {"case", "walk", false},
      {"plain", "Run", true},  {"unknown", "Fly", false},           {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(info.FindByName(c.query) != nullptr, c.found);
  }
  EXPECT_STREQ(CEnumInfoT<int>::ProcessString("A::B::C"), "C");
  EXPECT_STREQ(CEnumInfoT<int>::ProcessString("A::"), "");
  EXPECT_STREQ(CEnumInfoT<int>::ProcessString(nullptr), "");
}

TEST(EnumInfoTest, DuplicatesAnswerTheFirstAdded) {
  CEnumInfoT<short> info;
  info.Add(5, "First", "");
  info.Add(5, "Second", "");
  info.Add(7, "First", "");
  EXPECT_STREQ(info.FindByValue(5)->Name.c_str(), "First");
  EXPECT_EQ(info.FindByName("First")->Value, 5u);
  EXPECT_EQ(info.FindByName("Second")->Value, 5u);
  EXPECT_EQ(info.FindByIndex(2)->Value, 7u);
  EXPECT_EQ(info.FindByIndex(3), nullptr);
}

TEST(EnumInfoTest, OwnEntriesHideTheRegisteredEnumerationUntilCleared) {
  static const rtti::EnumTypeEntry kEntries[] = {{10, "Ten", ""}, {20, "Twenty", ""}};
  static rtti::EnumType type;
  type.m_TypeName = kEnumLevels;
  type.m_Entries = kEntries;
  type.m_EntryCount = 2;
  rtti::RegisterEnum(&type);

  CEnumInfoT<int> info;
  info.SetEnumName(kvl::pstring(kEnumLevels));
  info.Add(1, "One", "");
  EXPECT_EQ(info.GetEnumType(), &type);
  EXPECT_EQ(info.FindByValue(20), nullptr);
  EXPECT_EQ(info.FindByName("Twenty"), nullptr);
  EXPECT_EQ(info.GetCount(), 1u);
  info.Clear();
  EXPECT_EQ(info.GetCount(), 2u);
  ASSERT_NE(info.FindByValue(20), nullptr);
  EXPECT_STREQ(info.FindByValue(20)->Name.c_str(), "Twenty");
  EXPECT_EQ(info.FindByName("Ten")->Value, 10u);
  EXPECT_EQ(info.FindByIndex(1)->Value, 20u);
  rtti::UnregisterEnum(&type);
  EXPECT_EQ(info.GetEnumType(), nullptr);
  EXPECT_EQ(info.FindByValue(20), nullptr);
}

TEST(EnumInfoTest, EmptyNameLeavesEverythingUnanswered) {
  CEnumInfoT<int> info;
  info.SetEnumName(kvl::pstring(""));
  EXPECT_EQ(info.GetEnumType(), nullptr);
  EXPECT_EQ(info.FindByValue(0), nullptr);
  EXPECT_EQ(info.FindByName("x"), nullptr);
  EXPECT_EQ(info.FindByIndex(0), nullptr);
  EXPECT_EQ(info.GetCount(), 0u);
  int calls = 0;
  EXPECT_FALSE(info.Enumerate([&](unsigned, const rtti::EnumTypeEntry&) { return ++calls, true; }));
  EXPECT_EQ(calls, 0);
}

TEST(EnumInfoTest, EnumerateStopsAtTheFirstTrue) {
  CEnumInfoT<int> info;
  for (int i = 0; i < 4; ++i) info.Add(i, "E", "");
  std::vector<unsigned> seen;
  EXPECT_TRUE(info.Enumerate([&](unsigned i, const rtti::EnumTypeEntry&) {
    seen.push_back(i);
    return i == 1;
  }));
  EXPECT_EQ(seen, (std::vector<unsigned>{0, 1}));
}

TEST(EnumInfoTest, CreationDoneTrimsAndFreesStorage) {
  CEnumInfoT<int> info;
  info.CreationDone();
  EXPECT_EQ(info.GetEntries().capacity(), 0u);
  info.Add(1, "A", "");
  info.Add(2, "B", "");
  info.Add(3, "C", "");
  info.CreationDone();
  EXPECT_EQ(info.GetEntries().capacity(), 3u);
  info.Clear();
  info.CreationDone();
  EXPECT_EQ(info.GetEntries().capacity(), 0u);
  info.Add(4, "D", "");
  EXPECT_EQ(info.FindByValue(4)->Value, 4u);
}

TEST(EnumInfoTest, EightBitValuesAreSignExtended) {
  CEnumInfoT<signed char> info;
  info.Add(-1, "All", "");
  EXPECT_EQ(info.FindByIndex(0)->Value, ~std::uint64_t{0});
  EXPECT_NE(info.FindByValue(-1), nullptr);
}

TEST(EnumInfoTest, ComparisonReportsMembersThenTheElement) {
  CEnumInfoT<int> a;
  CEnumInfoT<int> b;
  for (CEnumInfoT<int>* info : {&a, &b}) {
    info->Add(1, "One", "first");
    info->SetEnumName(kvl::pstring("fe.Compare"));
  }
  EXPECT_EQ(EnumStr(a.ClassWriterCompare(nullptr, nullptr, b)), "");
  a.Add(2, "Two", "second");
  b.Add(2, "Two", "other");
  EXPECT_EQ(EnumStr(a.ClassWriterCompare(nullptr, nullptr, b)), "Mismatch in Description\nMismatch in m_Info element 1\n");
  b.Add(3, "Three", "");
  b.SetEnumName(kvl::pstring("fe.Other"));
  EXPECT_EQ(EnumStr(a.ClassWriterCompare(nullptr, nullptr, b)),
            "Vector size mismatch in m_Info\nMismatch in Description\nMismatch in m_Info element 1\n"
            "Mismatch in m_EnumName\n");
}

// --- Enum and flags fields

TEST(EnumFieldTest, TextFormWritesShortNamesAndIgnoresUnknownNames) {
  MemberEnum<int> field(&EnumHolder::e32);
  field.Add(0, "EMode::Idle", "");
  field.Add(3, "EMode::Walk", "");
  EnumHolder h;
  h.e32 = 3;
  EXPECT_EQ(EnumStr(field.ToString(&h)), "Walk");
  h.e32 = 9;
  EXPECT_EQ(EnumStr(field.ToString(&h)), "undefined");
  struct Case { const char* text; int want; };
  const Case cases[] = {{"undefined", 9}, {"EMode::Walk", 9}, {"walk", 9}, {"", 9}, {"Walk", 3}, {"Idle", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    field.FromString(&h, c.text);
    EXPECT_EQ(h.e32, c.want);
  }
  EXPECT_TRUE(field.CompareStringA(&h, "Idle"));
  EXPECT_FALSE(field.CompareStringA(&h, "Walk"));
}

TEST(EnumFieldTest, CopyOfAValueWithoutEntryLeavesTheTarget) {
  MemberEnum<int> field(&EnumHolder::e32);
  field.Add(1, "One", "");
  EnumHolder src, dst;
  src.e32 = 5;
  dst.e32 = 1;
  field.Copy(&dst, &src);
  EXPECT_EQ(dst.e32, 1);
  MemberFlags<int> flags(&EnumHolder::e32);
  src.e32 = 0x7FFF0001;
  flags.Copy(&dst, &src);
  EXPECT_EQ(dst.e32, 0x7FFF0001);
}

TEST(EnumFieldTest, FlagsTextIsTheSignedDecimalOfTheWholeValue) {
  MemberFlags<signed char> f8(&EnumHolder::e8);
  MemberFlags<int> f32(&EnumHolder::e32);
  MemberFlags<long long> f64(&EnumHolder::e64);
  EnumHolder h;
  h.e8 = -1;
  EXPECT_EQ(EnumStr(f8.ToString(&h)), "-1");
  for (const char* text : {"-1", "255"}) {
    SCOPED_TRACE(text);
    h.e8 = 0;
    f8.FromString(&h, text);
    EXPECT_EQ(h.e8, -1);
  }
  h.e32 = static_cast<int>(0x80000000u);
  EXPECT_EQ(EnumStr(f32.ToString(&h)), "-2147483648");
  h.e32 = 0;
  f32.FromString(&h, "-2147483648");
  EXPECT_EQ(static_cast<unsigned>(h.e32), 0x80000000u);
  h.e32 = 77;
  f32.FromString(&h, "none");
  EXPECT_EQ(h.e32, 0);
  h.e64 = -2;
  EXPECT_EQ(EnumStr(f64.ToString(&h)), "-2");
}

TEST(EnumFieldTest, BufferFormUsesTheWidth) {
  MemberEnum<long long> e64(&EnumHolder::e64);
  EnumHolder h;
  h.e64 = 0x0102030405060708LL;
  char buf[8] = {};
  EXPECT_EQ(e64.ToBuffer(&h, buf, 7), 0);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(e64.ToBuffer(&h, buf, 8), 8);
  EnumHolder other;
  EXPECT_EQ(e64.FromBuffer(&other, buf), 8);
  EXPECT_EQ(other.e64, h.e64);
  MemberFlags<short> f16(&EnumHolder::e16);
  EXPECT_EQ(f16.GetBufferDataSize(&h), 2);
}

std::string EnumDomOf(const std::function<void(dom::IWriter&)>& write) {
  dom::WriterPtr w = dom::CreateWriter(dom::EFormat::JSON);
  w->BeginArray();
  w->Int(93);
  write(*w);
  w->EndArray();
  return std::string(w->GetText(), w->GetTextLength());
}

TEST(EnumFieldTest, DocumentFormOf64BitFlagsKeepsAllBits) {
  MemberFlags<long long> f64(&EnumHolder::e64);
  EnumHolder h;
  h.e64 = static_cast<long long>(0xF00000000000000FULL);
  char buf[8];
  ASSERT_EQ(f64.ToBuffer(&h, buf, 8), 8);
  const std::string direct = EnumDomOf([&](dom::IWriter& w) { f64.WriteToDom(w, &h); });
  const std::string viaBuffer = EnumDomOf([&](dom::IWriter& w) { EXPECT_EQ(f64.FromBufferToDom(w, buf), 8); });
  EXPECT_EQ(direct, viaBuffer);
  dom::ReaderPtr r = dom::CreateReader(direct.data(), direct.size());
  EnumHolder back;
  f64.ReadFromDom(r->GetRoot().GetArray(), &back);
  EXPECT_EQ(back.e64, h.e64);
}

TEST(EnumFieldTest, BadDocumentAndTruncatedFileKeepTheValue) {
  MemberEnum<int> field(&EnumHolder::e32);
  EnumHolder h;
  h.e32 = 42;
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 2);
    for (const char* doc : {"[20]", "[20,\"x\"]"}) {
      dom::ReaderPtr r = dom::CreateReader(doc, std::strlen(doc));
      field.ReadFromDom(r->GetRoot().GetArray(), &h);
    }
  }
  EXPECT_EQ(h.e32, 42);
  const std::uint8_t bytes[3] = {1, 2, 3};
  fs::vectorfile file(bytes, sizeof(bytes));
  CPtrResolverDeferred resolver;
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    field.Load(&h, file, resolver, false);
  }
  EXPECT_EQ(h.e32, 42);
  const std::int32_t whole = 7;
  fs::vectorfile good(&whole, sizeof(whole));
  field.Load(&h, good, resolver, false);
  EXPECT_EQ(h.e32, 7);
}

TEST(EnumFieldTest, TextDocumentLoadGoesThroughTheNames) {
  MemberEnum<int> field(&EnumHolder::e32);
  field.Add(4, "Four", "");
  EnumHolder h;
  const char* yaml = "value: Four\n";
  CYamlDeserializer in;
  ASSERT_TRUE(in.LoadFromString(yaml));
  ASSERT_TRUE(in.EnterChild("value"));
  CPtrResolverDeferred resolver;
  field.Load(&h, in, resolver, false);
  EXPECT_EQ(h.e32, 4);
}

TEST(EnumFieldTest, KindsAndEditorFlagsFollowTheWidth) {
  EXPECT_EQ(MemberEnum<signed char>(&EnumHolder::e8).GetType(), RTTI_TYPE_ENUM8);
  EXPECT_EQ(MemberEnum<long long>(&EnumHolder::e64).GetType(), RTTI_TYPE_ENUM64);
  EXPECT_EQ(MemberFlags<short>(&EnumHolder::e16).GetType(), RTTI_TYPE_FLAGS16);
  EXPECT_EQ(MemberFlags<int>(&EnumHolder::e32).GetType(), RTTI_TYPE_FLAGS);
  EXPECT_EQ(MemberEnum<int>(&EnumHolder::e32).GetEditFlags(), rtti::editflags::kCombo);
  EXPECT_EQ(MemberFlags<int>(&EnumHolder::e32).GetEditFlags(), 0x2001u);
  EXPECT_EQ(MemberFlags<signed char>(&EnumHolder::e8).GetMask(), -1);
}

TEST(EnumFieldTest, ComparingEnumWithFlagsReportsTheMismatch) {
  MemberEnum<int> a(&EnumHolder::e32);
  MemberFlags<int> b(&EnumHolder::e32);
  const std::string report = EnumStr(a.ClassWriterCompare(nullptr, nullptr, b));
  EXPECT_NE(report.find("Mismatch in m_Type\n"), std::string::npos);
  EXPECT_NE(report.find("Mismatch in type! LHS: "), std::string::npos);
  const std::string tail = "RHS is not an instance of CRTTIFieldEnumT<T> class\n";
  ASSERT_GE(report.size(), tail.size());
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
  MemberEnum<int> c(&EnumHolder::e32);
  c.Add(1, "One", "");
  MemberEnum<int> d(&EnumHolder::e32);
  d.Add(1, "Uno", "");
  EXPECT_EQ(EnumStr(c.ClassWriterCompare(nullptr, nullptr, d)), "Mismatch in Name\nMismatch in m_Info element 0\n");
}

TEST(EnumFieldTest, VirtualFieldCopiesEntriesNameAndMask) {
  MemberFlags<int> flags(&EnumHolder::e32);
  flags.Add(1, "Low", "");
  flags.SetEnumName(kvl::pstring("fe.EnumFieldTest.Virtual"));
  flags.SetMask(0x0F);
  std::unique_ptr<CRTTIField> made(flags.CreateVirtualField());
  auto* copy = dynamic_cast<CRTTIFieldFlagsT<int>*>(made.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetType(), RTTI_TYPE_FLAGS);
  EXPECT_EQ(copy->GetMask(), 0x0F);
  EXPECT_EQ(copy->FindByName("Low")->Value, 1u);
  EXPECT_STREQ(copy->GetSubtype().c_str(), "fe.EnumFieldTest.Virtual");
  EXPECT_EQ(copy->GetEnumType(), nullptr);
  MemberEnum<short> e16(&EnumHolder::e16);
  std::unique_ptr<CRTTIField> made16(e16.CreateVirtualField());
  ASSERT_NE(dynamic_cast<CRTTIFieldEnumT<short>*>(made16.get()), nullptr);
  EXPECT_EQ(made16->GetType(), RTTI_TYPE_ENUM16);
}

// --- Native enum fields

bool g_SetterAnswer = false;
bool RecordingSetter(CRTTIObject* holder, const int& value) {
  static_cast<EnumHolder*>(holder)->seenBySetter = value;
  return g_SetterAnswer;
}

TEST(EnumNativeFieldTest, NarrowMembersWidenByTheirOwnSign) {
  CRTTIFieldEnumNative<EColour, int> field(EnumMemberOffset(&EnumHolder::colour), nullptr, nullptr, "EColour");
  EnumHolder h;
  h.colour = static_cast<EColour>(200);
  int out = 0;
  field.Get(&h, out);
  EXPECT_EQ(out, 200);
  field.Set(&h, 300);
  EXPECT_EQ(static_cast<int>(h.colour), 44);
  unsigned offset = 0, size = 0;
  EXPECT_TRUE(field.GetDataRange(&offset, &size));
  EXPECT_EQ(size, 1u);
  EXPECT_STREQ(field.CRTTIField::GetSubtype().c_str(), "EColour");
  EXPECT_EQ(field.GetProperty(&h), nullptr);
}

TEST(EnumNativeFieldTest, SetterDecidesWhetherTheMemberIsWritten) {
  CRTTIFieldEnumNative<int, int> field(EnumMemberOffset(&EnumHolder::e32), nullptr, &RecordingSetter, "");
  EnumHolder h;
  g_SetterAnswer = false;
  field.Set(&h, 5);
  EXPECT_EQ(h.seenBySetter, 5);
  EXPECT_EQ(h.e32, 0);
  g_SetterAnswer = true;
  field.Set(&h, 6);
  EXPECT_EQ(h.seenBySetter, 6);
  EXPECT_EQ(h.e32, 6);
}

// --- External enum fields

struct ExternalPart : CRTTIObject {
  long long value = 0;
};
struct ExternalOwner : CRTTIObject {
  ExternalPart* part = nullptr;
  CRTTIObject* GetSubObject(unsigned index) override { return index == 2 ? part : nullptr; }
  const CRTTIObject* GetSubObject(unsigned index) const override { return index == 2 ? part : nullptr; }
};

TEST(ExternalEnumFieldTest, BufferGoesIntoTheSubObject) {
  ExternalPart probe;
  const int offset = static_cast<int>(reinterpret_cast<const char*>(&probe.value) -
                                      reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&probe)));
  CExternalRTTIFieldEnumT<long long> field(offset, 2);
  const long long stored = 0x1122334455667788LL;
  char buf[8];
  std::memcpy(buf, &stored, 8);
  ExternalOwner owner;
  EXPECT_EQ(field.FromBuffer(&owner, buf), 8);
  ExternalPart part;
  owner.part = &part;
  EXPECT_EQ(field.FromBuffer(&owner, buf), 8);
  EXPECT_EQ(part.value, stored);
  char out[8] = {};
  EXPECT_EQ(field.ToBuffer(&owner, out, 8), 8);
  EXPECT_EQ(std::memcmp(out, buf, 8), 0);
}

}  // namespace
