#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/basekit/classio/ClassReader.h"
#include "platform/basekit/classio/ClassReaderResolve.h"
#include "platform/basekit/classio/IClassWriter.h"
#include "tests/support/ExpectLog.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr unsigned kRecordId = 0xB0000061u;

struct Written {
  Bytes data;
  Bytes table;
};

// Two roots: a record of (7, -3, "abc", 2.5f), and a vector block holding two records.
Written WriteSample() {
  std::unique_ptr<IClassWriter> w(CreateClassWriter(0));
  ClassWriter::SSaveArgs args(*w);
  IClassWriter& out = args.GetWriter();
  out.BeginObject();
  out.BeginClass(kRecordId, nullptr);
  out.WriteU32(7);
  out.WriteI64(-3);
  out.WriteString("abc", 3);
  out.WriteFloat(2.5f);
  out.EndClass();
  out.EndObject();
  out.BeginObject();
  out.BeginClass(ClassReader::kVectorClassId, nullptr);
  out.BeginArray(2);
  for (std::uint32_t i = 0; i < 2; ++i) {
    out.BeginClass(kRecordId, nullptr);
    out.WriteU32(100 + i);
    out.WriteI64(i);
    out.WriteString("", 0);
    out.WriteFloat(0.f);
    out.EndClass();
  }
  out.EndArray();
  out.EndClass();
  out.EndObject();
  EXPECT_TRUE(out.Finish());
  return {out.GetStream(0), out.GetStream(1)};
}

struct Seen {
  std::vector<std::uint32_t> firsts;
  std::string text;
};
Seen* g_ClassIoSeen = nullptr;

bool ConstructRecord(void* objects, unsigned classId, unsigned count, void* resolve) {
  if (classId != kRecordId) return ClassReader::DefaultConstruct(objects, classId, count, resolve);
  auto& r = *static_cast<ClassReaderResolve*>(resolve);
  std::uint32_t a = 0;
  std::int64_t b = 0;
  std::string s;
  float f = 0;
  if (!r.ReadU32(a) || !r.ReadI64(b) || !r.ReadString(s) || !r.ReadFloat(f)) return false;
  g_ClassIoSeen->firsts.push_back(a);
  g_ClassIoSeen->text += s;
  return true;
}

TEST(ClassIoTest, ReaderReadsWhatTheWriterWrote) {
  const Written w = WriteSample();
  ClassReader reader;
  ASSERT_TRUE(reader.Initialize(w.data.data(), w.data.size(), w.table.data(), w.table.size()));
  ASSERT_EQ(reader.GetObjectCount(), 2u);
  EXPECT_EQ(reader.GetObjectClass(0), kRecordId);
  EXPECT_EQ(reader.GetObjectClass(1), ClassReader::kVectorClassId);
  EXPECT_EQ(reader.GetObjectA(2), nullptr);
  Seen seen;
  g_ClassIoSeen = &seen;
  EXPECT_TRUE(reader.Resolve(&ConstructRecord));
  g_ClassIoSeen = nullptr;
  EXPECT_EQ(seen.firsts, (std::vector<std::uint32_t>{7, 100, 101}));
  EXPECT_EQ(seen.text, "abc");
}

TEST(ClassIoTest, ValuesAreLittleEndian) {
  std::unique_ptr<IClassWriter> w(CreateClassWriter(1));
  w->BeginObject();
  w->WriteU32(0x11223344u);
  w->EndObject();
  ASSERT_TRUE(w->Finish());
  const Bytes want = {'O', 'V', 4, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 'o'};
  EXPECT_EQ(w->GetStream(0), want);
}

TEST(ClassIoTest, UnbalancedSaveIsRefused) {
  std::unique_ptr<IClassWriter> w(CreateClassWriter(0));
  w->BeginObject();
  w->BeginClass(1, nullptr);
  w->EndObject();
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  EXPECT_FALSE(w->Finish());
  EXPECT_TRUE(w->GetStream(0).empty());
}

TEST(ClassIoTest, UnknownPlatformGivesNoWriter) {
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  EXPECT_EQ(CreateClassWriter(7), nullptr);
}

TEST(ClassIoTest, DefaultConstructRefusesUnknownClasses) {
  const Written w = WriteSample();
  ClassReader reader;
  ASSERT_TRUE(reader.Initialize(w.data.data(), w.data.size(), w.table.data(), w.table.size()));
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 3);
  EXPECT_FALSE(reader.Resolve(nullptr));
}

TEST(ClassIoTest, MalformedStreamsAreRejected) {
  const Written good = WriteSample();
  struct Case {
    const char* name;
    Bytes data;
    Bytes table;
  };
  Bytes truncated(good.data.begin(), good.data.end() - 3);
  Bytes hugeValue = good.data;
  hugeValue[7] = 0xFF;  // length byte of the first value ('O','C',id x4,'V',len...)
  hugeValue[8] = 0xFF;
  Bytes badTag = good.data;
  badTag[0] = 'Z';
  Bytes wrongRoot = good.table;
  wrongRoot[4] = 1;
  Bytes countTooBig = good.table;
  countTooBig[0] = 0xFF;
  const Case cases[] = {
      {"truncated", truncated, good.table},
      {"value_past_end", hugeValue, good.table},
      {"unknown_tag", badTag, good.table},
      {"root_offset_wrong", good.data, wrongRoot},
      {"root_count_too_big", good.data, countTooBig},
      {"empty_table", good.data, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    ClassReader reader;
    EXPECT_FALSE(reader.Initialize(c.data.data(), c.data.size(), c.table.data(), c.table.size()));
    EXPECT_EQ(reader.GetObjectCount(), 0u);
  }
}

}  // namespace
