#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/basekit/dom/IReader.h"
#include "platform/basekit/dom/IWriter.h"
#include "tests/support/ExpectLog.h"

namespace {

using dom::EFormat;
using dom::IReader;
using dom::IWriter;

void WriteSample(IWriter& w) {
  w.BeginObject();
  w.Key("name");
  w.String("crate \"big\"\n: # [x]");
  w.Key("int");
  w.Int(-7);
  w.Key("uint");
  w.Uint(4294967295u);
  w.Key("i64");
  w.Int64(std::numeric_limits<std::int64_t>::min());
  w.Key("u64");
  w.Uint64(std::numeric_limits<std::uint64_t>::max());
  w.Key("float");
  w.Float(0.1f);
  w.Key("double");
  w.Double(1.0 / 3.0);
  w.Key("whole");
  w.Double(2.0);
  w.Key("flag");
  w.Bool(false);
  w.Key("nothing");
  w.Null();
  w.Key("looks_like_number");
  w.String("123");
  w.Key("looks_like_bool");
  w.String("true");
  w.Key("empty_text");
  w.String("");
  w.Key("field");
  w.BeginArray();
  w.SetOneLine(true);
  w.Int(14);
  w.BeginArray();
  w.Float(1.f);
  w.Float(2.f);
  w.Float(3.f);
  w.EndArray();
  w.EndArray();
  w.SetOneLine(false);
  w.Key("list");
  w.BeginArray();
  w.BeginObject();
  w.Key("k");
  w.String("v");
  w.EndObject();
  w.BeginArray();
  w.EndArray();
  w.BeginObject();
  w.EndObject();
  w.EndArray();
  w.EndObject();
}

void CheckSample(IReader::Value root) {
  ASSERT_TRUE(root.IsObject());
  EXPECT_STREQ(root["name"].GetString(), "crate \"big\"\n: # [x]");
  EXPECT_EQ(root["int"].GetInt(), -7);
  EXPECT_EQ(root["uint"].GetUint(), 4294967295u);
  EXPECT_EQ(root["i64"].GetInt64(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(root["u64"].GetUint64(), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(root["float"].GetFloat(), 0.1f);
  EXPECT_EQ(root["double"].GetDouble(), 1.0 / 3.0);
  EXPECT_TRUE(root["whole"].IsDouble());
  EXPECT_TRUE(root["flag"].IsBool());
  EXPECT_FALSE(root["flag"].GetBool());
  EXPECT_TRUE(root["nothing"].IsNull());
  EXPECT_FALSE(root["nothing"].IsAbsent());
  EXPECT_TRUE(root["looks_like_number"].IsString());
  EXPECT_TRUE(root["looks_like_bool"].IsString());
  EXPECT_TRUE(root["empty_text"].IsString());
  IReader::Value field = root["field"];
  ASSERT_EQ(field.Size(), 2u);
  EXPECT_EQ(field[0].GetUint(), 14u);
  EXPECT_EQ(field[1][2].GetFloat(), 3.f);
  IReader::Value list = root["list"];
  ASSERT_EQ(list.Size(), 3u);
  EXPECT_STREQ(list[0]["k"].GetString(), "v");
  EXPECT_TRUE(list[1].IsArray());
  EXPECT_TRUE(list[2].IsObject());
  // Members keep the order they were written in.
  std::string order;
  for (auto it = root.MemberBegin(); it != root.MemberEnd(); ++it) order += std::string(it.GetName()) + ",";
  EXPECT_EQ(order,
            "name,int,uint,i64,u64,float,double,whole,flag,nothing,looks_like_number,looks_like_bool,"
            "empty_text,field,list,");
}

class DomRoundTrip : public ::testing::TestWithParam<EFormat::TYPE> {};

TEST_P(DomRoundTrip, WrittenValuesReadBack) {
  auto writer = dom::CreateWriter(GetParam());
  ASSERT_TRUE(writer);
  WriteSample(*writer);
  std::string text = writer->GetText();
  ASSERT_EQ(text.size(), writer->GetTextLength());
  auto reader = dom::CreateReader(text.data(), text.size());
  ASSERT_TRUE(reader->Parse()) << reader->GetError() << "\n" << text;
  EXPECT_EQ(reader->GetFormat(), GetParam());
  CheckSample(reader->GetRoot());
}

TEST_P(DomRoundTrip, NonFiniteNumbersReadBack) {
  auto writer = dom::CreateWriter(GetParam());
  writer->BeginArray();
  writer->Double(std::numeric_limits<double>::infinity());
  writer->Float(-std::numeric_limits<float>::infinity());
  writer->Double(std::numeric_limits<double>::quiet_NaN());
  writer->EndArray();
  std::string text = writer->GetText();
  auto reader = dom::CreateReaderForceFormat(text.data(), text.size(), GetParam());
  ASSERT_TRUE(reader->Parse()) << reader->GetError() << "\n" << text;
  IReader::Value root = reader->GetRoot();
  EXPECT_EQ(root[0].GetDouble(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(root[1].GetFloat(), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(root[2].GetDouble()));
}

TEST_P(DomRoundTrip, NumberSettingsLimitDecimals) {
  auto writer = dom::CreateWriter(GetParam());
  writer->SetFloatPrecision(6);
  writer->SetDoublePrecision(10);
  writer->BeginArray();
  writer->Float(0.1234567f);
  writer->Double(1.0 / 3.0);
  writer->Float(5.f);
  writer->EndArray();
  std::string text = writer->GetText();
  EXPECT_NE(text.find("0.123457"), std::string::npos) << text;
  EXPECT_NE(text.find("0.3333333333"), std::string::npos) << text;
  EXPECT_EQ(text.find("0.33333333333"), std::string::npos) << text;
  EXPECT_NE(text.find("5.0"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Formats, DomRoundTrip, ::testing::Values(EFormat::JSON, EFormat::YAML),
                         [](const auto& info) { return info.param == EFormat::JSON ? "Json" : "Yaml"; });

TEST(DomWriter, OneLineModeKeepsFieldEntryOnOneLine) {
  auto writer = dom::CreateWriter(EFormat::JSON);
  writer->BeginObject();
  writer->Key("m_Health");
  writer->BeginArray();
  writer->SetOneLine(true);
  writer->Int(5);
  writer->Int(-7);
  writer->EndArray();
  writer->SetOneLine(false);
  writer->Key("m_Pos");
  writer->BeginArray();
  writer->SetOneLine(true);
  writer->Int(14);
  writer->BeginArray();
  writer->Float(1.f);
  writer->Float(2.f);
  writer->Float(3.f);
  writer->EndArray();
  writer->EndArray();
  writer->SetOneLine(false);
  writer->EndObject();
  EXPECT_STREQ(writer->GetText(), "{\n    \"m_Health\": [5, -7],\n    \"m_Pos\": [14, [1.0, 2.0, 3.0]]\n}\n");

  auto yaml = dom::CreateWriter(EFormat::YAML);
  yaml->BeginObject();
  yaml->Key("m_Health");
  yaml->BeginArray();
  yaml->SetOneLine(true);
  yaml->Int(5);
  yaml->Int(-7);
  yaml->EndArray();
  yaml->SetOneLine(false);
  yaml->Key("tags");
  yaml->BeginArray();
  yaml->String("a");
  yaml->String("b, c");
  yaml->EndArray();
  yaml->EndObject();
  EXPECT_STREQ(yaml->GetText(), "m_Health: [5, -7]\ntags:\n  - a\n  - \"b, c\"\n");
}

TEST(DomWriter, PointersAreTextOrNull) {
  auto writer = dom::CreateWriter(EFormat::JSON);
  int target = 0;
  writer->BeginArray();
  writer->Pointer(&target);
  writer->Pointer(nullptr);
  writer->EndArray();
  std::string text = writer->GetText();
  auto reader = dom::CreateReader(text.data(), text.size());
  IReader::Value root = reader->GetRoot();
  ASSERT_TRUE(root[0].IsString());
  EXPECT_EQ(std::string(root[0].GetString()).rfind("0x", 0), 0u);
  EXPECT_TRUE(root[1].IsNull());
}

TEST(DomWriter, OwnBinaryFormatIsRefused) {
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  EXPECT_FALSE(dom::CreateWriter(EFormat::BINARY));
}

TEST(DomWriter, MisuseAsserts) {
  qe::test::FatalThrows fatal;
  auto writer = dom::CreateWriter(EFormat::JSON);
  writer->BeginObject();
  EXPECT_THROW(writer->Int(1), qe::test::FatalError);  // a member value needs a key
}

}  // namespace
