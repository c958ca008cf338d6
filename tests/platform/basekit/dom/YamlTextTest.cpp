#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/basekit/dom/CYamlDeserializer.h"
#include "platform/basekit/dom/CYamlObject.h"
#include "tests/support/ExpectLog.h"

namespace {

using core::logger::MessageSeverity;

TEST(YamlObject, MultipleDocumentsRoundTripKeepingOrderAndText) {
  const std::string text =
      "---\n"
      "Interface:\n"
      "  VirtualFields:\n"
      "    - Name: cbs::IEnable::m_State\n"
      "      DestinationFields:\n"
      "        - Uuid: 12\n"
      "          Name: m_EnableState\n"
      "  Zeta: '007'\n"
      "  Alpha: [1, 2]\n"
      "---\n"
      "other: ~\n";
  std::vector<CYamlObject> docs;
  ASSERT_TRUE(CYamlObject::ParseMultipleDocuments(text, docs));
  ASSERT_EQ(docs.size(), 2u);
  const CYamlObject* iface = docs[0].Find("Interface");
  ASSERT_TRUE(iface && iface->IsMap());
  EXPECT_EQ(iface->KeyAt(1).GetString(), "Zeta");
  EXPECT_EQ(iface->KeyAt(2).GetString(), "Alpha");
  EXPECT_TRUE(iface->Find("Zeta")->IsQuoted());
  EXPECT_TRUE(iface->Find("Zeta")->IsString());
  EXPECT_FALSE(iface->Find("VirtualFields")->At(0).Find("DestinationFields")->At(0).Find("Uuid")->IsString());

  std::string written = CYamlObject::CreateMultipleDocumentsStr(docs);
  std::vector<CYamlObject> again;
  ASSERT_TRUE(CYamlObject::ParseMultipleDocuments(written, again)) << written;
  // Writing the re-read documents gives the same text: nothing drifts.
  EXPECT_EQ(CYamlObject::CreateMultipleDocumentsStr(again), written);
  EXPECT_EQ(again[0].Find("Interface")->Find("Zeta")->GetString(), "007");
  EXPECT_TRUE(again[0].Find("Interface")->Find("Zeta")->IsString());
  EXPECT_TRUE(again[1].Find("other")->IsNull());
}

TEST(YamlObject, EditsAppearInWrittenText) {
  CYamlObject doc;
  ASSERT_TRUE(CYamlObject::Parse("list:\n  - a\n  - b\n  - c\n", doc));
  CYamlObject* list = doc.Find("list");
  list->Erase(1);
  list->Append(CYamlObject::MakeScalar("d: e"));
  doc.Insert("count", CYamlObject::MakeScalar("3"));
  EXPECT_EQ(doc.ToString(), "list:\n  - a\n  - c\n  - \"d: e\"\ncount: 3\n");
}

TEST(YamlObject, MalformedTextFailsWithLoggedError) {
  qe::test::ExpectLog expect(MessageSeverity::Error, 2);
  std::vector<CYamlObject> docs;
  std::string error;
  EXPECT_FALSE(CYamlObject::ParseMultipleDocuments("---\na: 1\n---\nb: [1, 2\n", docs, &error));
  EXPECT_TRUE(docs.empty());
  EXPECT_FALSE(error.empty());
  CYamlObject one;
  EXPECT_FALSE(CYamlObject::Parse("a: {b: 1\n", one));
  EXPECT_TRUE(one.IsNull());
}

TEST(YamlDeserializer, WalksNamedNodesLikeAnObjectDocument) {
  CYamlDeserializer reader;
  ASSERT_TRUE(reader.LoadFromString(
      "$Object:\n"
      "  - $Class: CDoor\n"
      "    $Id: 1\n"
      "    m_Health: 40\n"
      "    m_List:\n"
      "      Val: [1, 2, 3]\n"
      "  - $Class: CLock\n"
      "    $Id: 2\n"));
  EXPECT_EQ(reader.CountChildren("$Object"), 2);
  ASSERT_TRUE(reader.EnterChild("$Object"));
  ASSERT_TRUE(reader.EnterChild("$Class"));
  EXPECT_STREQ(reader.GetNodeValue(), "CDoor");
  reader.LeaveNode();

  // Every child in document order, whatever its name.
  std::string names;
  for (const char* name = reader.EnterFirstChild(); name; name = reader.EnterNextChild()) {
    names += std::string(name) + ",";
    reader.LeaveNode();
  }
  EXPECT_EQ(names, "$Class,$Id,m_Health,m_List,");

  ASSERT_TRUE(reader.EnterChild("m_List"));
  EXPECT_EQ(reader.GetNodeValue(), nullptr);
  EXPECT_EQ(reader.CountChildren("Val"), 3);
  std::string values;
  for (bool in = reader.EnterChild("Val"); in; in = reader.EnterNextSibling("Val")) {
    values += reader.GetNodeValue();
    reader.LeaveNode();
  }
  EXPECT_EQ(values, "123");
  reader.LeaveNode();  // m_List
  reader.LeaveNode();  // first $Object

  ASSERT_TRUE(reader.EnterNextSibling("$Object"));
  ASSERT_TRUE(reader.EnterChild("$Class"));
  EXPECT_STREQ(reader.GetNodeValue(), "CLock");
  reader.LeaveNode();
  reader.LeaveNode();
  EXPECT_FALSE(reader.EnterNextSibling("$Object"));
  EXPECT_FALSE(reader.EnterChild("missing"));
  reader.LeaveNode();  // on the root: nothing happens
  EXPECT_EQ(reader.CountChildren("$Object"), 2);
}

TEST(YamlDeserializer, MalformedTextLoadsNothing) {
  qe::test::ExpectLog expect(MessageSeverity::Error, 1);
  CYamlDeserializer reader;
  EXPECT_FALSE(reader.LoadFromString("a: [1,\n b"));
  EXPECT_EQ(reader.EnterFirstChild(), nullptr);
  EXPECT_EQ(reader.GetNodeValue(), nullptr);
}

}  // namespace
