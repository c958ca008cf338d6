#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTypedNative.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/ReplRecord.h"
#include "simcore/engine/Rtti/RttiSerializer.h"
#include "simcore/engine/Rtti/RttiUtils.h"
#include "simcore/engine/Rtti/SRttiNetPointer.h"
#include "tests/support/ExpectLog.h"

namespace {

using core::logger::MessageSeverity;
using qe::test::ExpectLog;

// A reflected object whose class is a detached descriptor built by the test.
struct BufObject : CRTTIObject {
  explicit BufObject(CRTTI* cls) : m_Class(cls) {}
  CRTTI* GetRTTI() const override { return m_Class; }

  CRTTI* m_Class;
  int a = 0;
  short b = 0;
  mtx44 m;
  rtti::VectorFieldValue<int> list;
  int c = 0;
};

template <class T>
int BufOffset(T BufObject::*member) {
  BufObject o(nullptr);
  return static_cast<int>(reinterpret_cast<const char*>(&(o.*member)) -
                          reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&o)));
}

// A 6-byte field (three shorts' worth), to show word padding.
class SixByteField final : public CRTTIFieldTyped<int> {
 public:
  void Get(const CRTTIObject*, int&) const override {}
  void Set(CRTTIObject*, int) const override {}
  int GetBufferDataSize(const CRTTIObject*) const override { return 6; }
  int ToBuffer(const CRTTIObject*, char* out, int capacity) const override {
    if (capacity < 6) return 0;
    std::memcpy(out, "abcdef", 6);
    return 6;
  }
  int FromBuffer(CRTTIObject*, const char*) const override { return 6; }
};

struct BufferSerialization : testing::Test {
  std::unique_ptr<CRTTI> cls = std::make_unique<CRTTI>("BufTestClass", nullptr, EMem::MEM_UNKNOWN);

  template <class Field>
  Field* Add(Field* f, const char* name, const char* info) {
    EXPECT_TRUE(f->Initialize(name, info, 0));
    cls->AddField(f);
    return f;
  }
  void AddStandardFields() {
    Add(new CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>>(BufOffset(&BufObject::a)), "m_A", "f:REPLICATE;");
    Add(new CRTTIFieldTypedNative<mtx44, CRTTIFieldTyped<mtx44>>(BufOffset(&BufObject::m)), "m_M", "f:REPLICATE;");
    Add(new rtti::VectorFieldNative<int>(BufOffset(&BufObject::list)), "m_List", "f:REPLICATE;");
    Add(new CRTTIFieldTypedNative<short, CRTTIFieldTyped<short>>(BufOffset(&BufObject::b)), "m_B", "");
  }
  void TearDown() override { cls->Shutdown(); }
};

TEST(ReplicableTypesTest, TableOfTypes) {
  struct Case {
    ERTTIType type;
    bool want;
  };
  const Case cases[] = {{RTTI_TYPE_STRING, false},       {RTTI_TYPE_PTRLIST, false},   {RTTI_TYPE_PTRVECTOR, true},
                        {RTTI_TYPE_MTX44_VECTOR, true},  {RTTI_TYPE_FLAGS64, true},    {RTTI_TYPE_VOID, false},
                        {RTTI_TYPE_STRING_VECTOR, false}, {static_cast<ERTTIType>(94), false}};
  for (const Case& c : cases) EXPECT_EQ(RTTITypeIsReplicable(c.type), c.want) << static_cast<int>(c.type);
}

TEST(NetPointerTest, ValidWhenAnyIdByteDiffers) {
  EXPECT_FALSE(SRttiNetPointer().is_valid());
  EXPECT_EQ(SRttiNetPointer().m_Idx, SRttiNetPointer::INVALID_IDX);
  SRttiNetPointer::Id id = SRttiNetPointer::INVALID_ID;
  id[11] = 0x7F;
  EXPECT_TRUE(SRttiNetPointer(id).is_valid());
  EXPECT_TRUE(SRttiNetPointer(id, 3).is_valid());
  EXPECT_FALSE(SRttiNetPointer(SRttiNetPointer::INVALID_ID, 0).is_valid());
}

TEST_F(BufferSerialization, WordBufferPadsEachFieldToWholeWords) {
  Add(new SixByteField, "m_Six", "f:REPLICATE;");
  BufObject obj(cls.get());
  RttiUtils::WordBuffer words;
  RttiUtils::SerializeToBuffer(cls.get(), &obj, words, RTTI_FLAG_REPLICATE);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(std::memcmp(words.data(), "abcdef\0\0", 8), 0);
  RttiUtils::SerializeToBuffer(nullptr, &obj, words, RTTI_FLAG_REPLICATE);
  EXPECT_EQ(words.size(), 2u);
}

TEST_F(BufferSerialization, WordBufferRoundTripAndTruncation) {
  AddStandardFields();
  BufObject src(cls.get());
  src.a = 5;
  src.m.m[3][3] = 9.f;
  src.list.push_back(7);
  src.list.push_back(8);
  src.b = 3;
  RttiUtils::WordBuffer words;
  RttiUtils::SerializeToBuffer(cls.get(), &src, words, RTTI_FLAG_REPLICATE);
  ASSERT_EQ(words.size(), 1u + 16u + 3u);

  BufObject dst(cls.get());
  std::span<const std::uint32_t> in(words.data(), words.size());
  RttiUtils::DeserializeFromBuffer(cls.get(), &dst, in, RTTI_FLAG_REPLICATE);
  EXPECT_TRUE(in.empty());
  EXPECT_EQ(dst.a, 5);
  EXPECT_TRUE(dst.m == src.m);
  ASSERT_EQ(dst.list.size(), 2u);
  EXPECT_EQ(dst.list[1], 8);
  EXPECT_EQ(dst.b, 0);

  // Cut inside the matrix: the matrix is refused whole and the read stops.
  BufObject cut(cls.get());
  std::span<const std::uint32_t> shortIn(words.data(), 10);
  ExpectLog expect(MessageSeverity::Error, 1);
  RttiUtils::DeserializeFromBuffer(cls.get(), &cut, shortIn, RTTI_FLAG_REPLICATE);
  EXPECT_EQ(cut.a, 5);
  EXPECT_TRUE(cut.m == mtx44::IDENTITY);
  EXPECT_TRUE(cut.list.empty());
}

TEST_F(BufferSerialization, SkipMaskUsesTheFieldIndexModulo32) {
  std::vector<std::unique_ptr<CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>>>> owned;
  std::vector<const CRTTIField*> fields;
  for (int i = 0; i < 33; ++i) {
    owned.push_back(std::make_unique<CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>>>(BufOffset(&BufObject::a)));
    fields.push_back(owned.back().get());
  }
  BufObject obj(cls.get());
  EXPECT_EQ(RttiUtils::CalcSerializationBufferSize(&obj, fields, 1u), 31u * 4u);
  EXPECT_EQ(RttiUtils::CalcSerializationBufferSize(&obj, fields, 0u), 33u * 4u);
}

TEST_F(BufferSerialization, ByteBufferWritesWithinItsSizeAndReadsWithinTheSpan) {
  auto a = std::make_unique<CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>>>(BufOffset(&BufObject::a));
  auto list = std::make_unique<rtti::VectorFieldNative<int>>(BufOffset(&BufObject::list));
  auto c = std::make_unique<CRTTIFieldTypedNative<int, CRTTIFieldTyped<int>>>(BufOffset(&BufObject::c));
  const CRTTIField* fields[] = {a.get(), list.get(), c.get()};
  BufObject src(cls.get());
  src.a = 1;
  src.list.push_back(2);
  src.c = 3;
  ASSERT_EQ(RttiUtils::CalcSerializationBufferSize(&src, fields, 0), 16u);

  RttiUtils::ByteBuffer bytes;
  bytes.resize(2 + 16, 0);
  EXPECT_EQ(RttiUtils::SerializeToBuffer(&src, bytes, 2, fields, 0), 16u);
  BufObject dst(cls.get());
  EXPECT_EQ(RttiUtils::DeserializeFromBuffer(&dst, std::span<const unsigned char>(bytes.data() + 2, 16), fields, 0),
            16u);
  EXPECT_EQ(dst.a, 1);
  EXPECT_EQ(dst.list.size(), 1u);
  EXPECT_EQ(dst.c, 3);

  // Too small a buffer: the fields that do not fit write nothing.
  RttiUtils::ByteBuffer small;
  small.resize(6, 0);
  EXPECT_EQ(RttiUtils::SerializeToBuffer(&src, small, 0, fields, 0), 4u);

  // A hostile vector length stops the read at that field.
  RttiUtils::ByteBuffer hostile;
  hostile.resize(16, 0);
  const std::int32_t huge = 0x7FFFFFF0;
  std::memcpy(hostile.data() + 4, &huge, 4);
  BufObject victim(cls.get());
  ExpectLog expect(MessageSeverity::Error, 1);
  EXPECT_EQ(RttiUtils::DeserializeFromBuffer(&victim, std::span<const unsigned char>(hostile.data(), 16), fields, 0),
            4u);
  EXPECT_EQ(RttiUtils::DeserializeFromBuffer(&victim, {}, fields, 0), 0u);
}

TEST_F(BufferSerialization, ReplicatedStreamWritesMatricesWhole) {
  AddStandardFields();
  BufObject src(cls.get());
  src.a = 11;
  src.m.m[0][1] = 2.5f;
  src.m.m[3][2] = -4.f;
  src.list.push_back(1);
  const int size = RttiUtils::GetBufferReplicatedDataSize(&src);
  ASSERT_EQ(size, 4 + 64 + 8);
  EXPECT_EQ(RttiUtils::CalcReplicatedFieldsSerializationBufferSize(cls.get(), &src), static_cast<std::uint32_t>(size));
  std::vector<char> buf(static_cast<std::size_t>(size) + 8, 'x');
  ASSERT_EQ(RttiUtils::ToBufferReplicated(&src, buf.data(), static_cast<int>(buf.size())), size);

  BufObject dst(cls.get());
  EXPECT_EQ(RttiUtils::FromBufferReplicated(&dst, buf.data(), size), size);
  EXPECT_EQ(dst.a, 11);
  EXPECT_TRUE(dst.m == src.m);
  ASSERT_EQ(dst.list.size(), 1u);

  // A source shorter than the fields need: read up to the fault, never past the end.
  BufObject cut(cls.get());
  ExpectLog expect(MessageSeverity::Error, 1);
  EXPECT_EQ(RttiUtils::FromBufferReplicated(&cut, buf.data(), 40), 4);
  EXPECT_EQ(cut.a, 11);
  EXPECT_TRUE(cut.m == mtx44::IDENTITY);
}

TEST_F(BufferSerialization, ReplicatedStreamRespectsCapacityAndEmptyClasses) {
  BufObject none(cls.get());
  char untouched[8] = {'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u'};
  EXPECT_EQ(RttiUtils::ToBufferReplicated(&none, untouched, 8), 0);
  EXPECT_EQ(std::memcmp(untouched, "uuuuuuuu", 8), 0);

  AddStandardFields();
  BufObject src(cls.get());
  std::vector<char> buf(40, 0);
  ExpectLog expect(MessageSeverity::Error, 1);
  EXPECT_EQ(RttiUtils::ToBufferReplicated(&src, buf.data(), 40), 4);
}

TEST_F(BufferSerialization, ReplicatedFieldsByteBufferRoundTrip) {
  AddStandardFields();
  BufObject src(cls.get());
  src.a = -3;
  src.list.push_back(4);
  src.list.push_back(5);
  RttiUtils::ByteBuffer bytes;
  const std::uint32_t need = RttiUtils::CalcReplicatedFieldsSerializationBufferSize(cls.get(), &src);
  bytes.resize(need, 0);
  EXPECT_EQ(RttiUtils::SerializeReplicatedFieldsToBuffer(cls.get(), &src, bytes, 0), need);
  BufObject dst(cls.get());
  EXPECT_EQ(RttiUtils::DeserializeReplicatedFieldsFromBuffer(cls.get(), &dst,
                                                             std::span<const unsigned char>(bytes.data(), need)),
            need);
  EXPECT_EQ(dst.a, -3);
  EXPECT_EQ(dst.list.size(), 2u);
  EXPECT_EQ(RttiUtils::CalcReplicatedFieldsSerializationBufferSize(nullptr, &src), 0u);
}

// --- Replication record

struct ReplRecordTest : BufferSerialization {
  Net::Repl::Rtti::Serializer node{nullptr};
  CRTTIField* a = nullptr;
  CRTTIField* m = nullptr;
  CRTTIField* list = nullptr;

  void SetUp() override {
    AddStandardFields();
    const CRTTI::FieldVector& f = cls->GetFields();
    a = const_cast<CRTTIField*>(f[0]);
    m = const_cast<CRTTIField*>(f[1]);
    list = const_cast<CRTTIField*>(f[2]);
    node.m_Ranges.push_back({static_cast<std::uint32_t>(BufOffset(&BufObject::a)), 4, a, a});
    node.m_StaticFields.push_back(m);
    node.m_StaticSize = 4 + 64;
    node.m_IndividualFields.push_back(list);
  }
};

TEST_F(ReplRecordTest, RoundTripAndSizes) {
  BufObject src(cls.get());
  src.a = 77;
  src.m.m[1][1] = 3.f;
  src.list.push_back(9);
  const int size = Net::Repl::Rtti::RecordBufferSize(&node, &src);
  ASSERT_EQ(size, 4 + 68 + 8);
  std::vector<char> buf(static_cast<std::size_t>(size));
  ASSERT_EQ(Net::Repl::Rtti::RecordToBuffer(&node, &src, buf.data(), size), size);
  std::uint32_t staticSize = 0;
  std::memcpy(&staticSize, buf.data(), 4);
  EXPECT_EQ(staticSize, 68u);

  BufObject dst(cls.get());
  EXPECT_EQ(Net::Repl::Rtti::RecordFromBuffer(&node, &dst, buf.data(), size), size);
  EXPECT_EQ(dst.a, 77);
  EXPECT_TRUE(dst.m == src.m);
  ASSERT_EQ(dst.list.size(), 1u);

  {
    ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_EQ(Net::Repl::Rtti::RecordToBuffer(&node, &src, buf.data(), size - 1), 0);
  }
  // No ranges and no static fields: no static size word.
  Net::Repl::Rtti::Serializer bare{nullptr};
  bare.m_IndividualFields.push_back(list);
  EXPECT_EQ(Net::Repl::Rtti::RecordBufferSize(&bare, &src), 8);
  EXPECT_EQ(Net::Repl::Rtti::RecordBufferSize(nullptr, &src), 0);
}

TEST_F(ReplRecordTest, HostileRecordsFailCleanly) {
  BufObject src(cls.get());
  src.list.push_back(1);
  const int size = Net::Repl::Rtti::RecordBufferSize(&node, &src);
  std::vector<char> good(static_cast<std::size_t>(size));
  ASSERT_EQ(Net::Repl::Rtti::RecordToBuffer(&node, &src, good.data(), size), size);

  struct Case {
    const char* name;
    int cut;
    int patchAt;
    std::int32_t patch;
  };
  const Case cases[] = {
      {"empty", 0, -1, 0},          {"inside_static", 40, -1, 0},       {"inside_vector", size - 2, -1, 0},
      {"wrong_static_size", size, 0, 9999}, {"huge_vector_length", size, 72, 0x7FFFFFFF},
      {"negative_vector_length", size, 72, -8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<char> bytes(good.begin(), good.begin() + c.cut);
    if (c.patchAt >= 0) std::memcpy(bytes.data() + c.patchAt, &c.patch, 4);
    BufObject dst(cls.get());
    ExpectLog expect(MessageSeverity::Error, 1);
    EXPECT_EQ(Net::Repl::Rtti::RecordFromBuffer(&node, &dst, bytes.data(), static_cast<int>(bytes.size())), -1);
  }
}

}  // namespace
