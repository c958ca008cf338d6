#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/basekit/dom/CYamlDeserializer.h"
#include "platform/basekit/dom/IReader.h"
#include "platform/basekit/dom/IWriter.h"
#include "platform/basekit/fs/vectorfile.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/ValueBuffer.h"
#include "tests/support/ExpectLog.h"

namespace {

struct ValueHolder : CRTTIObject {
  char c = 0;
  unsigned char uc = 0;
  short s = 0;
  unsigned short us = 0;
  int i = 0;
  unsigned int u = 0;
  long long ll = 0;
  unsigned long long ull = 0;
  float f = 0.f;
  double d = 0.0;
  bool b = false;
  vec2 v2;
  vec3 v3;
  vec4 v4;
  quat q;
  mtx34 m34;
  mtx44 m44;
  aabb box;
  uint4 ud;
};

template <class T>
int OffsetOf(T ValueHolder::*member) {
  ValueHolder h;
  return static_cast<int>(reinterpret_cast<const char*>(&(h.*member)) -
                          reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&h)));
}

template <class T>
using Native = CRTTIFieldTypedNative<T, CRTTIFieldTyped<T>>;

template <class T>
Native<T> MakeField(T ValueHolder::*member, const char* meta = "") {
  Native<T> field(OffsetOf(member));
  EXPECT_TRUE(field.Initialize("value", meta, 1));
  return field;
}

// A field without storage: Get writes nothing, so every form shows the start value.
template <class T>
class SilentField final : public CRTTIFieldTyped<T> {
 public:
  void Get(const CRTTIObject*, T&) const override {}
  void Set(CRTTIObject*, typename CRTTIFieldTyped<T>::SetArg) const override {}
};

std::string Str(const kvl::string_base<char>& s) { return std::string(s.c_str(), s.length()); }

// The document entry {"value": [kind, value]} as the object saver writes it.
template <class Field>
std::string SaveEntry(const Field& field, const CRTTIObject* obj) {
  dom::WriterPtr w = dom::CreateWriter(dom::EFormat::JSON);
  w->BeginObject();
  w->Key("value");
  w->BeginArray();
  w->SetOneLine(true);
  w->Int(static_cast<int>(field.GetType()));
  field.WriteToDom(*w, obj);
  w->EndArray();
  w->SetOneLine(false);
  w->EndObject();
  return std::string(w->GetText(), w->GetTextLength());
}

// --- Kinds and start values

TEST(ValueFieldTest, KindsAndEditorDefaultsPerValueType) {
  struct Case {
    const char* name;
    ERTTIType type;
    ERTTIEditFlags edit;
    ERTTIType wantType;
    ERTTIEditFlags wantEdit;
  };
#define QE_CASE(T, kind, flags) {#T, SilentField<T>().GetType(), SilentField<T>().GetEditFlags(), kind, flags}
  const Case cases[] = {
      QE_CASE(char, RTTI_TYPE_CHAR, 1),        QE_CASE(unsigned char, RTTI_TYPE_UCHAR, 1),
      QE_CASE(short, RTTI_TYPE_SHORT, 1),      QE_CASE(unsigned short, RTTI_TYPE_USHORT, 1),
      QE_CASE(int, RTTI_TYPE_INT, 1),          QE_CASE(unsigned int, RTTI_TYPE_UINT, 1),
      QE_CASE(long long, RTTI_TYPE_INT64, 1),  QE_CASE(unsigned long long, RTTI_TYPE_UINT64, 1),
      QE_CASE(float, RTTI_TYPE_FLOAT, 1),      QE_CASE(double, RTTI_TYPE_DOUBLE, 1),
      QE_CASE(bool, RTTI_TYPE_BOOL, 8),        QE_CASE(vec2, RTTI_TYPE_VEC2, 0x2001),
      QE_CASE(vec3, RTTI_TYPE_VEC3, 0x2001),   QE_CASE(vec4, RTTI_TYPE_VEC4, 0x2001),
      QE_CASE(quat, RTTI_TYPE_QUAT, 0x2001),   QE_CASE(mtx34, RTTI_TYPE_MTX34, 0x2001),
      QE_CASE(mtx44, RTTI_TYPE_MTX44, 0x2001), QE_CASE(aabb, RTTI_TYPE_AABB, 0x2001),
      QE_CASE(uint4, RTTI_TYPE_USERDATA, 1),
  };
#undef QE_CASE
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.type, c.wantType);
    EXPECT_EQ(c.edit, c.wantEdit);
  }
  EXPECT_EQ(Native<__int64>(0).GetType(), RTTI_TYPE_INT64);
}

TEST(ValueFieldTest, GetThatWritesNothingShowsTheStartValue) {
  ValueHolder h;
  EXPECT_EQ(Str(SilentField<quat>().ToString(&h)), "0.000000 0.000000 0.000000 1.000000");
  SilentField<mtx34> m;
  char buf[64] = {};
  ASSERT_EQ(m.ToBuffer(&h, buf, sizeof(buf)), 48);
  mtx34 got;
  std::memcpy(&got, buf, 48);
  EXPECT_EQ(got, mtx34::IDENTITY);
  SilentField<quat> q;
  ASSERT_EQ(q.ToBuffer(&h, buf, sizeof(buf)), 16);
  const float want[4] = {0.f, 0.f, 0.f, 1.f};
  EXPECT_EQ(std::memcmp(buf, want, 16), 0);
}

// --- Compare, copy, precision, clamping

TEST(ValueFieldTest, CompareStringParsesLikeFromString) {
  ValueHolder h;
  auto b = MakeField(&ValueHolder::b);
  h.b = true;
  for (const char* text : {"1", "7", "-1"}) EXPECT_TRUE(b.CompareStringA(&h, text)) << text;
  h.b = false;
  for (const char* text : {"0", "", "true"}) EXPECT_TRUE(b.CompareStringA(&h, text)) << text;
  EXPECT_TRUE(b.CompareStringA(&h, nullptr));

  auto q = MakeField(&ValueHolder::q);
  EXPECT_FALSE(q.CompareStringA(&h, "0 0 0"));
  EXPECT_TRUE(q.CompareStringA(&h, "0 0 0 1"));

  auto box = MakeField(&ValueHolder::box);
  h.box = aabb::EMPTY;
  EXPECT_TRUE(box.CompareStringA(&h, "EMPTY"));
  h.box = aabb(vec3(0.f, 0.f, 0.f), vec3(-2.f, 1.f, 1.f));  // empty, other components
  EXPECT_FALSE(box.CompareStringA(&h, "EMPTY"));

  auto c = MakeField(&ValueHolder::c);
  h.c = -1;
  EXPECT_TRUE(c.CompareStringA(&h, "255"));

  auto f = MakeField(&ValueHolder::f);
  h.f = 0.1f;
  EXPECT_TRUE(f.CompareStringA(&h, "0.1"));
}

TEST(ValueFieldTest, CopyPassesThroughTheTextForm) {
  ValueHolder from, to;
  auto f = MakeField(&ValueHolder::f);
  from.f = 0.1234567f;
  ASSERT_TRUE(f.Copy(&to, &from));
  EXPECT_EQ(to.f, 0.123457f);
  EXPECT_FALSE(f.Copy(nullptr, &from));
  EXPECT_FALSE(f.Copy(&to, nullptr));

  auto r0 = MakeField(&ValueHolder::f, "r:0;");
  EXPECT_EQ(r0.GetPrecision(), 0);
  EXPECT_NE(r0.GetEditFlags() & rtti::editflags::kPrecision, 0u);
  from.f = 3.25f;
  EXPECT_EQ(Str(r0.ToString(&from)), "3");
  ASSERT_TRUE(r0.Copy(&to, &from));
  EXPECT_EQ(to.f, 3.f);

  auto i = MakeField(&ValueHolder::i);
  from.i = 1;
  to.i = 2;
  ASSERT_TRUE(i.Exchange(&from, &to));
  EXPECT_EQ(from.i, 2);
  EXPECT_EQ(to.i, 1);
}

TEST(ValueFieldTest, RangesNeverClampStoredValues) {
  ValueHolder h;
  auto i = MakeField(&ValueHolder::i, "x:10;m:0;");
  i.FromStringClamped(&h, "20");
  EXPECT_EQ(h.i, 20);
  EXPECT_EQ(Str(i.ClampString("20abc")), "20");
  auto v = MakeField(&ValueHolder::v3, "R:1;");
  EXPECT_EQ(Str(v.ClampString("1 x")), "1.0 0.0 0.0");
}

TEST(ValueFieldTest, HugeValuesWriteInFullAtAnyPrecision) {
  ValueHolder h;
  auto d = MakeField(&ValueHolder::d, "r:20;");
  h.d = 1e300;
  const std::string text = Str(d.ToString(&h));
  EXPECT_GT(text.size(), 300u);
  ValueHolder back;
  d.FromString(&back, text.c_str());
  EXPECT_EQ(back.d, 1e300);
  auto m = MakeField(&ValueHolder::m44, "r:127;");
  h.m44.m[2][3] = -3e38f;
  EXPECT_GT(m.ToString(&h).length(), 16u * 127u);
}

// --- Buffers

TEST(ValueFieldTest, ToBufferReportsAShortBufferWithZero) {
  ValueHolder h;
  h.i = 0x01020304;
  auto i = MakeField(&ValueHolder::i);
  char buf[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(i.ToBuffer(&h, buf, 3), 0);
  EXPECT_EQ(buf[0], 9);
  EXPECT_EQ(i.ToBuffer(&h, buf, 4), 4);
  EXPECT_EQ(buf[0], 4);  // little-endian
  EXPECT_EQ(MakeField(&ValueHolder::b).ToBuffer(&h, buf, 0), 0);
}

TEST(ValueFieldTest, FromBufferConsumesTheValueSize) {
  const float xyz[3] = {1.f, 2.f, 3.f};
  const float abc[3] = {4.f, 5.f, 6.f};
  char buf[25];
  std::memcpy(buf, xyz, 12);
  std::memcpy(buf + 12, abc, 12);
  buf[24] = 1;
  ValueHolder a, b;
  auto v = MakeField(&ValueHolder::v3);
  auto flag = MakeField(&ValueHolder::b);
  int at = v.FromBuffer(&a, buf);
  EXPECT_EQ(at, 12);
  at += v.FromBuffer(&b, buf + at);
  EXPECT_EQ(at, 24);
  at += flag.FromBuffer(&a, buf + at);
  EXPECT_EQ(at, 25);
  EXPECT_EQ(a.v3, vec3(1.f, 2.f, 3.f));
  EXPECT_EQ(b.v3, vec3(4.f, 5.f, 6.f));
  EXPECT_TRUE(a.b);
}

TEST(ValueFieldTest, EmptyBoxKeepsItsBytesInBuffers) {
  ValueHolder h, back;
  h.box = aabb(vec3(1.f, 2.f, 3.f), vec3(4.f, -5.f, 6.f));
  auto box = MakeField(&ValueHolder::box);
  char buf[24];
  ASSERT_EQ(box.ToBuffer(&h, buf, 24), 24);
  EXPECT_EQ(box.FromBuffer(&back, buf), 24);
  EXPECT_EQ(back.box, h.box);

  dom::WriterPtr w = dom::CreateWriter(dom::EFormat::JSON);
  EXPECT_EQ(box.FromBufferToDom(*w, buf), 24);
  const std::string text(w->GetText(), w->GetTextLength());
  dom::ReaderPtr r = dom::CreateReader(text.data(), text.size());
  const dom::IReader::Value root = r->GetRoot();
  ASSERT_EQ(root.Size(), 6u);
  const float want[6] = {0, 0, 0, -1, -1, -1};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(root[k].GetFloat(), want[k]) << k;
}

TEST(ValueFieldTest, FromBufferToDomUsesTheSignOfTheType) {
  const char byte = static_cast<char>(0xFF);
  auto written = [&](const CRTTIField& field) {
    dom::WriterPtr w = dom::CreateWriter(dom::EFormat::JSON);
    w->BeginArray();
    EXPECT_EQ(field.FromBufferToDom(*w, &byte), 1);
    w->EndArray();
    return std::string(w->GetText(), w->GetTextLength());
  };
  const std::string signedText = written(MakeField(&ValueHolder::c));
  dom::ReaderPtr s = dom::CreateReader(signedText.data(), signedText.size());
  EXPECT_TRUE(s->GetRoot()[0].IsInt());
  EXPECT_EQ(s->GetRoot()[0].GetInt(), -1);
  const std::string unsignedText = written(MakeField(&ValueHolder::uc));
  dom::ReaderPtr u = dom::CreateReader(unsignedText.data(), unsignedText.size());
  EXPECT_EQ(u->GetRoot()[0].GetInt64(), 255);
}

TEST(ValueFieldTest, CheckedBufferReadRefusesShortData) {
  const float xyz[3] = {1.f, 2.f, 3.f};
  vec3 v(9.f, 9.f, 9.f);
  EXPECT_EQ(rtti::ValueFromBufferChecked(reinterpret_cast<const char*>(xyz), 11, v), 0);
  EXPECT_EQ(v, vec3(9.f, 9.f, 9.f));
  EXPECT_EQ(rtti::ValueFromBufferChecked(nullptr, 12, v), 0);
  EXPECT_EQ(rtti::ValueFromBufferChecked(reinterpret_cast<const char*>(xyz), 12, v), 12);
  EXPECT_EQ(v, vec3(1.f, 2.f, 3.f));
  bool b = false;
  const char two = 2;
  EXPECT_EQ(rtti::ValueFromBufferChecked(&two, 1, b), 1);
  EXPECT_TRUE(b);
}

// --- Binary files

TEST(ValueFieldTest, FileLoadReadsTheStorageBytes) {
  std::vector<std::uint8_t> bytes;
  auto put = [&](const void* p, std::size_t n) {
    bytes.insert(bytes.end(), static_cast<const std::uint8_t*>(p), static_cast<const std::uint8_t*>(p) + n);
  };
  const int i = -7;
  const mtx34 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
  put(&i, 4);
  put(&m, 48);
  bytes.push_back(1);  // bool
  fs::vectorfile file(bytes);
  CPtrResolverDeferred resolver;
  ValueHolder h;
  MakeField(&ValueHolder::i).Load(&h, file, resolver, false);
  MakeField(&ValueHolder::m34).Load(&h, file, resolver, false);
  MakeField(&ValueHolder::b).Load(&h, file, resolver, false);
  EXPECT_EQ(h.i, -7);
  EXPECT_EQ(h.m34, m);
  EXPECT_TRUE(h.b);
  EXPECT_EQ(file.tell(), 53);
}

TEST(ValueFieldTest, TruncatedFileLogsAndKeepsTheValue) {
  const std::uint8_t bytes[5] = {1, 2, 3, 4, 5};
  fs::vectorfile file(bytes, sizeof(bytes));
  CPtrResolverDeferred resolver;
  ValueHolder h;
  h.v4 = vec4(9.f, 9.f, 9.f, 9.f);
  h.b = true;
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    MakeField(&ValueHolder::v4).Load(&h, file, resolver, false);
  }
  EXPECT_EQ(h.v4, vec4(9.f, 9.f, 9.f, 9.f));
  fs::vectorfile empty(bytes, 0);
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    MakeField(&ValueHolder::b).Load(&h, empty, resolver, false);
  }
  EXPECT_TRUE(h.b);
}

// --- Documents

TEST(ValueFieldTest, SavesEntriesAsKindAndValue) {
  ValueHolder h;
  h.i = -7;
  h.c = -1;
  h.us = 65535;
  h.v3 = vec3(1.f, 2.f, 3.f);
  h.b = true;
  h.box = aabb(vec3(1.f, 2.f, 3.f), vec3(4.f, -5.f, 6.f));
  struct Case {
    const char* name;
    std::string got;
    const char* want;
  };
  const Case cases[] = {
      {"int", SaveEntry(MakeField(&ValueHolder::i), &h), "[5,-7]"},
      {"char", SaveEntry(MakeField(&ValueHolder::c), &h), "[1,-1]"},
      {"ushort", SaveEntry(MakeField(&ValueHolder::us), &h), "[4,65535]"},
      {"vec3", SaveEntry(MakeField(&ValueHolder::v3), &h), "[14,[1.0,2.0,3.0]]"},
      {"bool", SaveEntry(MakeField(&ValueHolder::b), &h), "[11,true]"},
      {"empty_box", SaveEntry(MakeField(&ValueHolder::box), &h), "[69,[0.0,0.0,0.0,-1.0,-1.0,-1.0]]"},
      {"identity", SaveEntry(MakeField(&ValueHolder::m34), &h),
       "[32,[1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0]]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Compare the entry without layout whitespace.
    std::string compact;
    for (char ch : c.got)
      if (ch != ' ' && ch != '\n') compact += ch;
    EXPECT_NE(compact.find(std::string("\"value\":") + c.want), std::string::npos) << compact;
  }
}

TEST(ValueFieldTest, ReadsEntriesBackIntoTheField) {
  struct Case {
    const char* json;
    aabb want;
  };
  const Case cases[] = {
      {"[69,[1,2,3,4,5,6]]", aabb(vec3(1.f, 2.f, 3.f), vec3(4.f, 5.f, 6.f))},
      {"[69,[1,2,3,4,-5,6]]", aabb::EMPTY},
  };
  auto box = MakeField(&ValueHolder::box);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    dom::ReaderPtr r = dom::CreateReader(c.json, std::strlen(c.json));
    ValueHolder h;
    box.ReadFromDom(r->GetRoot().GetArray(), &h);
    EXPECT_EQ(h.box, c.want);
  }
  const char* charEntry = "[1,-1]";
  dom::ReaderPtr r = dom::CreateReader(charEntry, std::strlen(charEntry));
  ValueHolder h;
  MakeField(&ValueHolder::uc).ReadFromDom(r->GetRoot().GetArray(), &h);
  EXPECT_EQ(h.uc, 255);
}

// --- Every family through every form

template <class T>
struct Sample;
template <> struct Sample<char> { static char Get() { return -100; } static constexpr char ValueHolder::*kMember = &ValueHolder::c; };
template <> struct Sample<unsigned char> { static unsigned char Get() { return 200; } static constexpr unsigned char ValueHolder::*kMember = &ValueHolder::uc; };
template <> struct Sample<short> { static short Get() { return -30000; } static constexpr short ValueHolder::*kMember = &ValueHolder::s; };
template <> struct Sample<unsigned short> { static unsigned short Get() { return 60000; } static constexpr unsigned short ValueHolder::*kMember = &ValueHolder::us; };
template <> struct Sample<int> { static int Get() { return -2000000000; } static constexpr int ValueHolder::*kMember = &ValueHolder::i; };
template <> struct Sample<unsigned int> { static unsigned int Get() { return 4000000000u; } static constexpr unsigned int ValueHolder::*kMember = &ValueHolder::u; };
template <> struct Sample<long long> { static long long Get() { return -9000000000000000000LL; } static constexpr long long ValueHolder::*kMember = &ValueHolder::ll; };
template <> struct Sample<unsigned long long> { static unsigned long long Get() { return 18000000000000000000ULL; } static constexpr unsigned long long ValueHolder::*kMember = &ValueHolder::ull; };
template <> struct Sample<float> { static float Get() { return -1.25f; } static constexpr float ValueHolder::*kMember = &ValueHolder::f; };
template <> struct Sample<double> { static double Get() { return 2.5e10; } static constexpr double ValueHolder::*kMember = &ValueHolder::d; };
template <> struct Sample<bool> { static bool Get() { return true; } static constexpr bool ValueHolder::*kMember = &ValueHolder::b; };
template <> struct Sample<vec2> { static vec2 Get() { return {0.5f, -8.f}; } static constexpr vec2 ValueHolder::*kMember = &ValueHolder::v2; };
template <> struct Sample<vec3> { static vec3 Get() { return {1.f, 2.f, 3.f}; } static constexpr vec3 ValueHolder::*kMember = &ValueHolder::v3; };
template <> struct Sample<vec4> { static vec4 Get() { return {1.f, -2.f, 3.5f, 4.f}; } static constexpr vec4 ValueHolder::*kMember = &ValueHolder::v4; };
template <> struct Sample<quat> { static quat Get() { return {0.5f, 0.5f, -0.5f, 0.5f}; } static constexpr quat ValueHolder::*kMember = &ValueHolder::q; };
template <> struct Sample<mtx34> { static mtx34 Get() { return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}; } static constexpr mtx34 ValueHolder::*kMember = &ValueHolder::m34; };
template <> struct Sample<mtx44> { static mtx44 Get() { mtx44 m; m.m[3][0] = 5.f; m.m[0][3] = -0.25f; return m; } static constexpr mtx44 ValueHolder::*kMember = &ValueHolder::m44; };
template <> struct Sample<aabb> { static aabb Get() { return aabb(vec3(1.f, 2.f, 3.f), vec3(0.5f, 0.25f, 8.f)); } static constexpr aabb ValueHolder::*kMember = &ValueHolder::box; };
template <> struct Sample<uint4> { static uint4 Get() { return uint4(1, 0xFFFFFFFFu, 3, 0x80000000u); } static constexpr uint4 ValueHolder::*kMember = &ValueHolder::ud; };

template <class T>
class ValueFieldRoundTripTest : public ::testing::Test {};
using ValueTypes = ::testing::Types<char, unsigned char, short, unsigned short, int, unsigned int, long long,
                                    unsigned long long, float, double, bool, vec2, vec3, vec4, quat, mtx34, mtx44,
                                    aabb, uint4>;
TYPED_TEST_SUITE(ValueFieldRoundTripTest, ValueTypes);

TYPED_TEST(ValueFieldRoundTripTest, TextBufferFileAndDocumentAgree) {
  using T = TypeParam;
  auto field = MakeField(Sample<T>::kMember);
  ValueHolder src;
  src.*Sample<T>::kMember = Sample<T>::Get();

  {
    ValueHolder dst;
    field.FromString(&dst, field.ToString(&src).c_str());
    EXPECT_TRUE(dst.*Sample<T>::kMember == Sample<T>::Get()) << "text";
    EXPECT_TRUE(field.CompareStringA(&src, field.ToString(&src).c_str()));
  }
  std::vector<char> buf(static_cast<std::size_t>(field.GetBufferDataSize(&src)));
  {
    ASSERT_EQ(field.ToBuffer(&src, buf.data(), static_cast<int>(buf.size())), static_cast<int>(buf.size()));
    ValueHolder dst;
    EXPECT_EQ(field.FromBuffer(&dst, buf.data()), static_cast<int>(buf.size()));
    EXPECT_TRUE(dst.*Sample<T>::kMember == Sample<T>::Get()) << "buffer";
    EXPECT_EQ(field.ToBuffer(&src, buf.data(), static_cast<int>(buf.size()) - 1), 0);
  }
  {
    fs::vectorfile file(buf.data(), buf.size());
    CPtrResolverDeferred resolver;
    ValueHolder dst;
    field.Load(&dst, file, resolver, false);
    EXPECT_TRUE(dst.*Sample<T>::kMember == Sample<T>::Get()) << "file";
  }
  {
    const std::string doc = SaveEntry(field, &src);
    dom::ReaderPtr r = dom::CreateReader(doc.data(), doc.size());
    const dom::IReader::Array entry = r->GetRoot()["value"].GetArray();
    ASSERT_EQ(entry.Size(), 2u);
    EXPECT_EQ(entry[0].GetUint(), static_cast<unsigned>(field.GetType()));
    ValueHolder dst;
    field.ReadFromDom(entry, &dst);
    EXPECT_TRUE(dst.*Sample<T>::kMember == Sample<T>::Get()) << "document " << doc;
  }
  {
    // The buffered value written as a document value matches the field's own.
    dom::WriterPtr w = dom::CreateWriter(dom::EFormat::JSON);
    w->BeginArray();
    w->Int(static_cast<int>(field.GetType()));
    EXPECT_EQ(field.FromBufferToDom(*w, buf.data()), static_cast<int>(buf.size()));
    w->EndArray();
    const std::string text(w->GetText(), w->GetTextLength());
    dom::ReaderPtr r = dom::CreateReader(text.data(), text.size());
    ValueHolder dst;
    field.ReadFromDom(r->GetRoot().GetArray(), &dst);
    EXPECT_TRUE(dst.*Sample<T>::kMember == Sample<T>::Get()) << "buffer to document " << text;
  }
}

// --- Native accessors

struct AccessorHolder : CRTTIObject {
  int value = 0;
  int setterCalls = 0;
  kvl::string_base<char> seen;
};

TEST(NativeFieldTest, SetterDecidesWhetherTheMemberIsWritten) {
  AccessorHolder h;
  const int offset = static_cast<int>(reinterpret_cast<const char*>(&h.value) -
                                      reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&h)));
  auto refuse = [](CRTTIObject* holder, const int&) {
    ++static_cast<AccessorHolder*>(holder)->setterCalls;
    return false;
  };
  auto accept = [](CRTTIObject* holder, const int&) {
    ++static_cast<AccessorHolder*>(holder)->setterCalls;
    return true;
  };
  h.value = 5;
  Native<int> refusing(offset, nullptr, refuse);
  refusing.FromString(&h, "9");
  EXPECT_EQ(h.value, 5);
  EXPECT_EQ(h.setterCalls, 1);
  int out = 0;
  refusing.Get(&h, out);
  EXPECT_EQ(out, 5);

  Native<int> accepting(offset, nullptr, accept);
  accepting.FromString(&h, "9");
  EXPECT_EQ(h.value, 9);
  EXPECT_EQ(h.setterCalls, 2);

  auto getter = [](const CRTTIObject*, int& v) { v = 42; };
  Native<int> reported(offset, getter, nullptr);
  EXPECT_EQ(Str(reported.ToString(&h)), "42");
  reported.FromString(&h, "3");
  EXPECT_EQ(h.value, 3);
}

TEST(NativeFieldTest, DataRangeAndProperty) {
  Native<vec3> field(24);
  unsigned offset = 0, size = 0;
  EXPECT_TRUE(field.GetDataRange(nullptr, nullptr));
  EXPECT_TRUE(field.GetDataRange(&offset, &size));
  EXPECT_EQ(offset, 24u);
  EXPECT_EQ(size, 12u);
  ValueHolder h;
  EXPECT_EQ(field.GetProperty(&h), nullptr);
  EXPECT_EQ(field.GetProperty(nullptr), nullptr);
}

}  // namespace

namespace {

// An object whose script part is a separate object, as script-backed classes have.
struct ScriptPart : CRTTIObject {
  int value = 0;
};
struct SplitObject : CRTTIObject {
  int value = 0;
  ScriptPart script;
  CRTTIObject* GetScriptRTTIObject() override { return &script; }
  const CRTTIObject* GetScriptRTTIObject() const override { return &script; }
};

const CRTTIObject* g_LastHolder = nullptr;

TEST(NativeFieldTest, ScriptFlagSelectsTheScriptPart) {
  SplitObject obj;
  const int engineOffset = static_cast<int>(reinterpret_cast<const char*>(&obj.value) -
                                            reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&obj)));
  const int scriptOffset = static_cast<int>(reinterpret_cast<const char*>(&obj.script.value) -
                                            reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&obj.script)));
  auto recordHolder = [](CRTTIObject* holder, const int&) {
    g_LastHolder = holder;
    return true;
  };
  Native<int> scriptField(scriptOffset, nullptr, recordHolder);
  scriptField.SetGamescript(true);
  scriptField.FromString(&obj, "11");
  EXPECT_EQ(obj.script.value, 11);
  EXPECT_EQ(obj.value, 0);
  EXPECT_EQ(g_LastHolder, &obj.script);

  Native<int> engineField(engineOffset, nullptr, recordHolder);
  engineField.FromString(&obj, "12");
  EXPECT_EQ(obj.value, 12);
  EXPECT_EQ(obj.script.value, 11);
  EXPECT_EQ(g_LastHolder, &obj);
  EXPECT_EQ(Str(scriptField.ToString(&obj)), "11");
}

TEST(NativeFieldTest, ValueInternalWritesOneValue) {
  ValueHolder h;
  h.q = quat(1.f, 2.f, 3.f, 4.f);
  auto field = MakeField(&ValueHolder::q);
  unsigned char out[20];
  std::memset(out, 0xAB, sizeof(out));
  ASSERT_TRUE(field.GetValueInternal(h, out));
  quat got;
  std::memcpy(&got, out, sizeof(got));
  EXPECT_EQ(got, h.q);
  EXPECT_EQ(out[16], 0xAB);
}

TEST(NativeFieldTest, PropertyFieldAnswersThePropertyAroundTheMember) {
  ValueHolder h;
  const int offset = OffsetOf(&ValueHolder::v3);
  Native<vec3> field(offset);
  ASSERT_TRUE(field.Initialize("v", "", 0x02));  // registered as a component property
  ASSERT_TRUE(field.IsProperty());
  EXPECT_EQ(reinterpret_cast<const char*>(field.GetProperty(&h)),
            reinterpret_cast<const char*>(&h.v3) - sizeof(void*));
}

}  // namespace
