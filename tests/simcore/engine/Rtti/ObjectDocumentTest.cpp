#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/basekit/dom/CYamlDeserializer.h"
#include "platform/basekit/fs/vectorfile.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/ERTTIType.h"
#include "tests/simcore/engine/Rtti/ObjectIoFixtures.h"
#include "tests/simcore/engine/Rtti/PointerFieldFixtures.h"
#include "tests/support/ExpectLog.h"

namespace {

using qe::test::IoDeleteOrder;
using qe::test::PtrHost;
using Bytes = std::vector<std::uint8_t>;

void DocAppendLe(Bytes& out, unsigned long long v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void DocAppendName(Bytes& out, const std::string& name) {
  DocAppendLe(out, name.size(), 2);
  out.insert(out.end(), name.begin(), name.end());
}

// Field list of a PtrHost: "Value" and "Raw" (a document id), then the end marker.
Bytes DocHostFields(int value, long long rawId) {
  Bytes out, v, r;
  DocAppendLe(v, static_cast<unsigned>(value), 4);
  DocAppendLe(r, static_cast<unsigned long long>(rawId), 8);
  qe::test::IoAppendRecord(out, RTTI_TYPE_INT, "Value", 4, v);
  qe::test::IoAppendRecord(out, RTTI_TYPE_RAWPTR, "Raw", 8, r);
  out.push_back(0xFF);
  return out;
}

CRTTIObject* DocLoadText(const char* doc) {
  CYamlDeserializer text;
  EXPECT_TRUE(text.LoadFromString(doc));
  return CRTTIObject::LoadObjectHierarchy(text, false, 0);
}

TEST(ObjectDocumentTest, TextDocumentResolvesForwardReferences) {
  CRTTIObject* root = DocLoadText(
      "$Object:\n"
      "  - $Class: PtrHost\n    $Id: 1\n    Value: 10\n    Raw: 2\n"
      "  - $Class: PtrHost\n    $Id: 2\n    Value: 20\n    Raw: 1\n");
  ASSERT_NE(root, nullptr);
  auto* first = static_cast<PtrHost*>(root);
  auto* second = static_cast<PtrHost*>(first->m_Raw);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->m_Value, 10);
  EXPECT_EQ(second->m_Value, 20);
  EXPECT_EQ(second->m_Raw, first);
  delete second;
  delete first;
}

TEST(ObjectDocumentTest, TextIdsRepeatAndLaterObjectsWin) {
  // The second object has no $Id and takes the 7 of the first, which it then wins.
  CRTTIObject* root = DocLoadText(
      "$Object:\n"
      "  - $Class: PtrHost\n    $Id: 7\n    Value: 1\n    Raw: 7\n"
      "  - $Class: PtrHost\n    Value: 2\n    Raw: 8\n"
      "  - $Class: PtrHost\n    $Id: 8\n    Value: 3\n");
  ASSERT_NE(root, nullptr);
  auto* first = static_cast<PtrHost*>(root);
  auto* second = static_cast<PtrHost*>(first->m_Raw);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->m_Value, 2);
  auto* third = static_cast<PtrHost*>(second->m_Raw);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->m_Value, 3);
  delete third;
  delete second;
  delete first;
}

TEST(ObjectDocumentTest, TextFailuresReturnNullAndDeleteEverything) {
  EXPECT_EQ(DocLoadText("Other: 1\n"), nullptr);

  IoDeleteOrder().clear();
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  // Both probes share id 3: the first is no longer in the id map but must be deleted too.
  EXPECT_EQ(DocLoadText("$Object:\n"
                        "  - $Class: IoDeleteProbe\n    $Id: 3\n"
                        "  - $Class: IoDeleteProbe\n    $Id: 3\n"
                        "  - $Class: NoSuchDocClass\n"),
            nullptr);
  EXPECT_EQ(IoDeleteOrder().size(), 2u);
}

TEST(ObjectDocumentTest, BinaryDocumentResolvesForwardReferences) {
  Bytes doc;
  DocAppendLe(doc, 2, 4);
  DocAppendName(doc, "PtrHost");
  DocAppendLe(doc, 100, 8);
  DocAppendName(doc, "PtrHost");
  DocAppendLe(doc, 200, 8);
  for (std::uint8_t b : DocHostFields(1, 200)) doc.push_back(b);
  for (std::uint8_t b : DocHostFields(2, 0)) doc.push_back(b);
  fs::vectorfile in(doc);
  CRTTIObject* root = CRTTIObject::LoadObjectHierarchy(in, false, -1);
  ASSERT_NE(root, nullptr);
  auto* first = static_cast<PtrHost*>(root);
  auto* second = static_cast<PtrHost*>(first->m_Raw);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->m_Value, 1);
  EXPECT_EQ(second->m_Value, 2);
  EXPECT_EQ(second->m_Raw, nullptr);
  delete second;
  delete first;
}

TEST(ObjectDocumentTest, EmptyBinaryDocumentReadsOnlyItsCount) {
  Bytes doc{0, 0, 0, 0, 0xAA};
  fs::vectorfile in(doc);
  EXPECT_EQ(CRTTIObject::LoadObjectHierarchy(in, false, -1), nullptr);
  EXPECT_EQ(in.tell(), 4);
}

struct DocHostileCase {
  const char* name;
  Bytes doc;
  std::size_t deleted;  // probes created before the failure
  int errors;           // the file library reports a cut string too
};

TEST(ObjectDocumentTest, HostileBinaryDocumentsFailCleanly) {
  auto probe = [](Bytes& b, long long id) {
    DocAppendName(b, "IoDeleteProbe");
    DocAppendLe(b, static_cast<unsigned long long>(id), 8);
  };
  Bytes huge;
  DocAppendLe(huge, 0xFFFFFFFFu, 4);
  probe(huge, 1);
  Bytes cutName;
  DocAppendLe(cutName, 2, 4);
  probe(cutName, 1);
  DocAppendLe(cutName, 40, 2);
  cutName.insert(cutName.end(), 20, 'x');
  Bytes cutId;
  DocAppendLe(cutId, 1, 4);
  DocAppendName(cutId, "IoDeleteProbe");
  DocAppendLe(cutId, 7, 3);
  cutId.insert(cutId.end(), 3, 0xFF);
  Bytes unknown;
  DocAppendLe(unknown, 3, 4);
  probe(unknown, 4);
  probe(unknown, 4);
  DocAppendName(unknown, "NoSuchDocClass");
  DocAppendLe(unknown, 5, 8);
  unknown.insert(unknown.end(), 3, 0xFF);

  const DocHostileCase cases[] = {
      {"count_past_end", huge, 0, 1},
      {"short_count", Bytes{0x02, 0x00}, 0, 1},
      {"cut_class_name", cutName, 1, 2},
      {"cut_id", cutId, 1, 1},
      {"unknown_class_after_shared_ids", unknown, 2, 1},
  };
  for (const DocHostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    IoDeleteOrder().clear();
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, c.errors);
    fs::vectorfile in(c.doc);
    EXPECT_EQ(CRTTIObject::LoadObjectHierarchy(in, false, -1), nullptr);
    EXPECT_EQ(IoDeleteOrder().size(), c.deleted);
  }
}

}  // namespace
