#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/basekit/dom/CYamlDeserializer.h"
#include "platform/basekit/dom/IReader.h"
#include "platform/basekit/dom/IWriter.h"
#include "platform/basekit/fs/vectorfile.h"
#include "platform/basekit/memory/EMem.h"
#include "platform/basekit/text/Utf.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"
#include "simcore/engine/Rtti/CRTTINative.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/RttiClassMacros.h"
#include "simcore/engine/Rtti/RttiFieldRegistration.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "tests/support/ExpectLog.h"

namespace fa_doc {

// A reflected class holding one field of each text family.
class StrDocObject : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(StrDocObject)

 public:
  kvl::string_base<char> m_Label;
  rtti::WString m_Title;
  kvl::pstring m_Key;
  rtti::StringVector m_Names;
  rtti::WStringVector m_Lines;
};

}  // namespace fa_doc

using fa_doc::StrDocObject;

QE_RTTI_IMPLEMENT_CLASS(CRTTINative<StrDocObject>, StrDocObject, CRTTIObject, 0x7A00, EMem::MEM_UNKNOWN)

namespace {

template <class T>
int StrDocOffset(const StrDocObject& probe, const T& member) {
  return static_cast<int>(reinterpret_cast<const char*>(&member) -
                          reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&probe)));
}

}  // namespace

void StrDocObject::RegisterSTTI(CRTTI* rtti) {
  const StrDocObject probe;
  rtti->AddNativeFieldString(StrDocOffset(probe, probe.m_Label), "Label", "f:EDIT;");
  rtti::RegisterField(rtti, new CRTTIFieldWStringNative(StrDocOffset(probe, probe.m_Title)), "Title", "f:EDIT;", 1);
  rtti::RegisterField(rtti, new CRTTIFieldPStringNative(StrDocOffset(probe, probe.m_Key)), "Key", "f:EDIT;", 1);
  RegisterNativeStringVectorField(rtti, StrDocOffset(probe, probe.m_Names), "Names", "f:EDIT;");
  rtti::RegisterField(rtti, new CRTTIFieldWStringVectorNativeScript(StrDocOffset(probe, probe.m_Lines)), "Lines",
                      "f:EDIT;", 1);
}

namespace {

std::string StrDocText(const kvl::string_base<char>& s) { return std::string(s.c_str(), s.length()); }

void StrDocFill(StrDocObject& o) {
  o.m_Label = "a label; with separators\tand tabs";
  o.m_Title = UTF8toWString("caf\xC3\xA9");
  o.m_Key = kvl::pstring("pooled key");
  o.m_Names.push_back(kvl::string_base<char>("one"));
  o.m_Names.push_back(kvl::string_base<char>(""));
  o.m_Names.push_back(kvl::string_base<char>("three"));
  o.m_Lines.push_back(UTF8toWString("\xC3\xA9t\xC3\xA9"));
  o.m_Lines.push_back(UTF8toWString("hiver"));
}

void StrDocExpectSame(const StrDocObject& a, const StrDocObject& b) {
  EXPECT_EQ(StrDocText(a.m_Label), StrDocText(b.m_Label));
  EXPECT_EQ(StrDocText(WStringtoUTF8(a.m_Title.c_str())), StrDocText(WStringtoUTF8(b.m_Title.c_str())));
  EXPECT_EQ(a.m_Key, b.m_Key);
  ASSERT_EQ(a.m_Names.size(), b.m_Names.size());
  for (unsigned i = 0; i < a.m_Names.size(); ++i) EXPECT_EQ(StrDocText(a.m_Names[i]), StrDocText(b.m_Names[i]));
  ASSERT_EQ(a.m_Lines.size(), b.m_Lines.size());
  for (unsigned i = 0; i < a.m_Lines.size(); ++i)
    EXPECT_EQ(StrDocText(WStringtoUTF8(a.m_Lines[i].c_str())), StrDocText(WStringtoUTF8(b.m_Lines[i].c_str())));
}

TEST(StringDocumentTest, DomRoundTripOfEveryTextFamily) {
  StrDocObject source;
  StrDocFill(source);
  dom::WriterPtr writer = dom::CreateWriter(dom::EFormat::JSON);
  writer->BeginObject();
  source.SaveFields(*writer, ERTTIFlags(0), false);
  writer->EndObject();
  const std::string json(writer->GetText(), writer->GetTextLength());
  dom::ReaderPtr reader = dom::CreateReader(json.data(), json.size());
  ASSERT_TRUE(reader->Parse()) << json;
  StrDocObject back;
  CPtrResolverDeferred resolver;
  back.LoadFields(dom::IReader::Object(reader->GetRoot()), resolver, false, &CRTTIObject::DefaultMissingFieldCallback);
  StrDocExpectSame(back, source);
}

TEST(StringDocumentTest, TextDocumentLoadsSingleTextsAndStrLists) {
  CYamlDeserializer doc;
  ASSERT_TRUE(doc.LoadFromString("Label: 'plain text'\n"
                                 "Title: \"caf\xC3\xA9\"\n"
                                 "Key: pooled key\n"
                                 "Names:\n  Str:\n    - one\n    - ''\n    - three\n"
                                 "Lines:\n  Str:\n    - \"\xC3\xA9t\xC3\xA9\"\n    - hiver\n"));
  StrDocObject loaded;
  CPtrResolverDeferred resolver;
  loaded.LoadFields(doc, resolver, false);
  StrDocObject want;
  StrDocFill(want);
  want.m_Label = "plain text";
  StrDocExpectSame(loaded, want);
}

// The binary field list: per record u8 kind, u16-length name, i32 size, payload; 0xFF ends.
struct StrDocFileWriter {
  std::vector<std::uint8_t> bytes;
  void U16(std::uint32_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void Narrow(const std::string& s) {
    U16(static_cast<std::uint32_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  void Wide(const std::u16string& s) {
    U16(static_cast<std::uint32_t>(s.size()));
    for (char16_t c : s) U16(c);
  }
  void Record(ERTTIType kind, const std::string& name, const std::vector<std::uint8_t>& payload) {
    bytes.push_back(static_cast<std::uint8_t>(kind));
    Narrow(name);
    U32(static_cast<std::uint32_t>(payload.size()));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
  }
};

std::vector<std::uint8_t> StrDocPayload(void (*fill)(StrDocFileWriter&)) {
  StrDocFileWriter w;
  fill(w);
  return w.bytes;
}

TEST(StringDocumentTest, BinaryFieldListLoadsAndSurvivesAHostileCount) {
  StrDocFileWriter file;
  file.Record(RTTI_TYPE_STRING, "Label", StrDocPayload([](StrDocFileWriter& w) { w.Narrow("from file"); }));
  file.Record(RTTI_TYPE_WSTRING, "Title", StrDocPayload([](StrDocFileWriter& w) { w.Wide(u"caf\u00e9"); }));
  file.Record(RTTI_TYPE_STRING_VECTOR, "Names", StrDocPayload([](StrDocFileWriter& w) {
                w.U32(0x40000000u);  // far more texts than the record holds
                w.Narrow("x");
              }));
  file.Record(RTTI_TYPE_WSTRING_VECTOR, "Lines", StrDocPayload([](StrDocFileWriter& w) {
                w.U32(2);
                w.Wide(u"\u00e9t\u00e9");
                w.Wide(u"hiver");
              }));
  file.bytes.push_back(0xFF);

  StrDocObject loaded;
  loaded.m_Names.push_back(kvl::string_base<char>("kept"));
  fs::vectorfile in(file.bytes);
  CPtrResolverDeferred resolver;
  {
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
    loaded.LoadFields(in, resolver, false);
  }
  EXPECT_EQ(StrDocText(loaded.m_Label), "from file");
  EXPECT_EQ(StrDocText(WStringtoUTF8(loaded.m_Title.c_str())), "caf\xC3\xA9");
  ASSERT_EQ(loaded.m_Names.size(), 1u);
  EXPECT_EQ(StrDocText(loaded.m_Names[0]), "kept");
  ASSERT_EQ(loaded.m_Lines.size(), 2u);
  EXPECT_EQ(StrDocText(WStringtoUTF8(loaded.m_Lines[1].c_str())), "hiver");
}

}  // namespace
