#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/basekit/dom/IReader.h"
#include "tests/support/ExpectLog.h"

namespace {

using core::logger::MessageSeverity;
using dom::EFormat;
using dom::IReader;

dom::ReaderPtr ReadText(const std::string& text) { return dom::CreateReader(text.data(), text.size()); }

TEST(DomReader, RecognisesFormatFromText) {
  struct Case {
    const char* name;
    const char* text;
    EFormat::TYPE want;
  };
  const Case kCases[] = {
      {"json_object", "  {\"a\": 1}", EFormat::JSON},
      {"json_array", "\n[1, 2]", EFormat::JSON},
      {"yaml_map", "a: 1\n", EFormat::YAML},
      {"yaml_doc_marker", "---\na: 1\n", EFormat::YAML},
      {"yaml_list", "- 1\n- 2\n", EFormat::YAML},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto reader = ReadText(c.text);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetFormat(), c.want);
    EXPECT_STREQ(reader->GetError(), "");
  }
}

TEST(DomReader, JsonValuesAndMembersInDocumentOrder) {
  auto reader = ReadText(R"({"z": 1, "a": [true, -7, 4294967295, 1.5, "t\u00e9xt", null],
                              "big": 18446744073709551615, "obj": {"k": "v"}})");
  ASSERT_TRUE(reader->Parse());
  IReader::Value root = reader->GetRoot();
  ASSERT_TRUE(root.IsObject());
  std::string order;
  for (auto it = root.MemberBegin(); it != root.MemberEnd(); ++it) order += std::string(it.GetName()) + ",";
  EXPECT_EQ(order, "z,a,big,obj,");

  IReader::Array a = root["a"].GetArray();
  ASSERT_EQ(a.Size(), 6u);
  EXPECT_TRUE(a[0].IsBool() && a[0].GetBool());
  EXPECT_TRUE(a[1].IsInt());
  EXPECT_EQ(a[1].GetInt(), -7);
  EXPECT_FALSE(a[2].IsInt());
  EXPECT_TRUE(a[2].IsUint());
  EXPECT_EQ(a[2].GetUint(), 4294967295u);
  EXPECT_FLOAT_EQ(a[3].GetFloat(), 1.5f);
  EXPECT_STREQ(a[4].GetString(), "t\xc3\xa9xt");
  EXPECT_TRUE(a[5].IsNull());
  EXPECT_FALSE(a[5].IsAbsent());
  EXPECT_TRUE(a[6].IsAbsent());
  EXPECT_EQ(root["big"].GetUint64(), 18446744073709551615ull);
  EXPECT_STREQ(root["obj"]["k"].GetString(), "v");
  EXPECT_EQ(root.FindMember("missing"), root.MemberEnd());
  EXPECT_TRUE(root["missing"].IsNull());
  // Wrong-kind getters give neutral values, not crashes.
  EXPECT_EQ(root["obj"].GetString(), nullptr);
  EXPECT_EQ(root["obj"].GetInt(), 0);
  EXPECT_EQ(root["z"].GetArray().Size(), 0u);
}

TEST(DomReader, YamlScalarsTakeTheirPlainMeaning) {
  auto reader = ReadText(
      "i: -12\nu: 4000000000\nf: 2.5\nb: true\nn: ~\ns: hello world\nq: '42'\npath: anims/loose\n"
      "list:\n  - one\n  - 2\nmap: {x: 1}\n");
  ASSERT_TRUE(reader->Parse()) << reader->GetError();
  IReader::Value root = reader->GetRoot();
  EXPECT_TRUE(root["i"].IsInt());
  EXPECT_EQ(root["i"].GetInt(), -12);
  EXPECT_EQ(root["u"].GetUint(), 4000000000u);
  EXPECT_DOUBLE_EQ(root["f"].GetDouble(), 2.5);
  EXPECT_TRUE(root["b"].IsBool() && root["b"].GetBool());
  EXPECT_TRUE(root["n"].IsNull());
  EXPECT_STREQ(root["s"].GetString(), "hello world");
  // Quoted scalars stay text even when they look like numbers.
  EXPECT_TRUE(root["q"].IsString());
  EXPECT_STREQ(root["q"].GetString(), "42");
  EXPECT_STREQ(root["path"].GetString(), "anims/loose");
  ASSERT_TRUE(root["list"].IsArray());
  EXPECT_STREQ(root["list"][0].GetString(), "one");
  EXPECT_EQ(root["list"][1].GetInt(), 2);
  EXPECT_EQ(root["map"]["x"].GetInt(), 1);
}

TEST(DomReader, ArrayIterationVisitsItemsInOrder) {
  auto reader = ReadText("[3, 1, 2]");
  std::string seen;
  for (IReader::Value v : reader->GetRoot().GetArray()) seen += std::to_string(v.GetInt());
  EXPECT_EQ(seen, "312");
}

TEST(DomReader, MalformedTextFailsWithLoggedError) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case kCases[] = {
      {"truncated_json", "{\"a\": [1, 2"},
      {"json_trailing_comma_garbage", "{\"a\": 1} x"},
      {"json_bad_token", "[1, tru]"},
      {"yaml_unclosed_flow", "a: [1, 2\n"},
      {"yaml_bad_indent", "a:\n  b: 1\n c: 2\n"},
      {"yaml_illegal_map_value", "a: b: c\n"},
      {"empty", "   \n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    qe::test::ExpectLog expect(MessageSeverity::Error, 1);
    auto reader = ReadText(c.text);
    ASSERT_TRUE(reader);
    EXPECT_FALSE(reader->Parse());
    EXPECT_STRNE(reader->GetError(), "");
    EXPECT_TRUE(reader->GetRoot().IsAbsent());
    // Parsing again reports nothing new.
    EXPECT_FALSE(reader->Parse());
  }
}

TEST(DomReader, JsonErrorNamesTheLine) {
  qe::test::ExpectLog expect(MessageSeverity::Error, 1);
  auto reader = ReadText("{\n\"a\": 1,\n\"b\": }\n");
  EXPECT_NE(std::string(reader->GetError()).find("line 3"), std::string::npos) << reader->GetError();
}

TEST(DomReader, ForcedFormatReadsAsThatFormat) {
  // The same text as YAML is a mapping; forced to JSON it is malformed.
  const char* text = "a: 1\n";
  auto yaml = dom::CreateReaderForceFormat(text, std::strlen(text), EFormat::YAML);
  ASSERT_TRUE(yaml);
  EXPECT_EQ(yaml->GetFormat(), EFormat::YAML);
  EXPECT_EQ(yaml->GetRoot()["a"].GetInt(), 1);
  qe::test::ExpectLog expect(MessageSeverity::Error, 1);
  auto json = dom::CreateReaderForceFormat(text, std::strlen(text), EFormat::JSON);
  ASSERT_TRUE(json);
  EXPECT_FALSE(json->Parse());
}

TEST(DomReader, UnreadableFormatOrNullTextGivesNoReader) {
  qe::test::ExpectLog expect(MessageSeverity::Error, 2);
  EXPECT_FALSE(dom::CreateReaderForceFormat("{}", 2, EFormat::BINARY));
  EXPECT_FALSE(dom::CreateReader(nullptr, 4));
}

TEST(DomReader, InSituReaderOutlivesNothingItNeeds) {
  std::string text = "{\"name\": \"box\"}";
  auto reader = dom::CreateReaderInSitu(text.data(), text.size());
  ASSERT_TRUE(reader->Parse());
  text.assign(text.size(), 'x');
  EXPECT_STREQ(reader->GetRoot()["name"].GetString(), "box");
}

TEST(DomReader, DeepNestingFailsCleanly) {
  std::string text(5000, '[');
  text += std::string(5000, ']');
  qe::test::ExpectLog expect(MessageSeverity::Error, 1);
  auto reader = ReadText(text);
  EXPECT_FALSE(reader->Parse());
}

// 512 levels below the root are readable, one more is not, in both formats' reader.
TEST(DomReader, NestingLimitIsExact) {
  struct Case {
    const char* label;
    int depth;
    bool reads;
  };
  constexpr Case kCases[] = {{"at_limit", 512, true}, {"past_limit", 513, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    std::string text(static_cast<std::size_t>(c.depth), '[');
    text += "1";
    text += std::string(static_cast<std::size_t>(c.depth), ']');
    qe::test::ExpectLog expect(MessageSeverity::Error, c.reads ? 0 : 1);
    auto reader = ReadText(text);
    EXPECT_EQ(reader->Parse(), c.reads);
    if (!c.reads) {
      EXPECT_STREQ(reader->GetError(), "nesting deeper than 512 levels");
    }
  }
}

// Values far past one allocation block, texts longer than a block, bytes of zero inside
// texts and empty containers all read back as written.
TEST(DomReader, LargeDocumentsReadBackWhole) {
  const std::string big(300 * 1024, 'x');
  std::string text = "{\"big\": \"" + big + "\", \"zero\": \"a\\u0000b\", \"none\": [], \"empty\": {}, \"list\": [";
  constexpr int kItems = 50000;
  for (int i = 0; i < kItems; ++i) text += (i ? "," : "") + std::string("{\"k\":") + std::to_string(i) + "}";
  text += "]}";
  auto reader = ReadText(text);
  ASSERT_TRUE(reader->Parse()) << reader->GetError();
  const IReader::Value root = reader->GetRoot();
  EXPECT_EQ(root["big"].GetStringLength(), big.size());
  EXPECT_EQ(std::string(root["big"].GetString()), big);
  ASSERT_EQ(root["zero"].GetStringLength(), 3u);
  EXPECT_EQ(std::memcmp(root["zero"].GetString(), "a\0b", 4), 0);
  EXPECT_TRUE(root["none"].IsArray());
  EXPECT_EQ(root["none"].Size(), 0u);
  EXPECT_TRUE(root["empty"].IsObject());
  EXPECT_EQ(root["empty"].MemberBegin(), root["empty"].MemberEnd());
  const IReader::Value list = root["list"];
  ASSERT_EQ(list.Size(), static_cast<std::size_t>(kItems));
  for (int i : {0, 1, kItems / 2, kItems - 1}) EXPECT_EQ(list[i]["k"].GetInt(), i);
  EXPECT_STREQ(list[7].MemberBegin().GetName(), "k");
  EXPECT_EQ(list[7].MemberBegin().GetNameLength(), 1u);
}

TEST(DomReader, LengthBoundsTheText) {
  // Only the first 8 bytes are the document; the rest must not be read.
  const char text[] = "{\"a\": 1}GARBAGE";
  auto reader = dom::CreateReader(text, 8);
  ASSERT_TRUE(reader->Parse()) << reader->GetError();
  EXPECT_EQ(reader->GetRoot()["a"].GetInt(), 1);
}

}  // namespace
