#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/basekit/dom/IReader.h"
#include "platform/basekit/dom/IWriter.h"
#include "platform/basekit/fs/vectorfile.h"
#include "simcore/engine/Gui/CPackage.h"
#include "simcore/engine/Gui/CRTTIFieldGuiAnimation.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "tests/support/ExpectLog.h"

namespace {

constexpr const char* kGaIdA = "{00010203-0405-0607-0809-0a0b0c0d0e0f}";
constexpr const char* kGaIdB = "{ff000000-0000-0000-0000-000000000001}";
constexpr const char* kGaNull = "{00000000-0000-0000-0000-000000000000}";

struct GaHolder : CRTTIObject {
  gui::CAnimClipProxy clip;
};

// An engine object whose script part is a separate holder.
struct GaEngine : CRTTIObject {
  GaHolder script;
  CRTTIObject* GetScriptRTTIObject() override { return &script; }
  const CRTTIObject* GetScriptRTTIObject() const override { return &script; }
};

int GaOffset() {
  const GaHolder h;
  return static_cast<int>(reinterpret_cast<const char*>(&h.clip) -
                          reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&h)));
}

gui::CPackage* g_GaPackage = nullptr;

// Reads clip identifiers in the test package; the null identifier names nothing.
bool GaResolve(CRTTIObject*, const char* text, gui::CAnimClipProxy& out) {
  gui::CAnimClipProxy value(text, g_GaPackage);
  if (value.IsEmpty()) return false;
  out = value;
  return true;
}

class GuiAnimationFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    package.AddAnimClip(&clipA);
    package.AddAnimClip(&clipB);
    g_GaPackage = &package;
  }
  void TearDown() override { g_GaPackage = nullptr; }

  gui::IAnimClip clipA{gui::CUUID(kGaIdA)};
  gui::IAnimClip clipB{gui::CUUID(kGaIdB)};
  gui::CPackage package;
};

TEST(GuiUuidTest, TextFormCaseAndOrder) {
  std::uint8_t bytes[16];
  for (int i = 0; i < 16; ++i) bytes[i] = static_cast<std::uint8_t>(i);
  const gui::CUUID id(bytes);
  EXPECT_STREQ(id.ToString().c_str(), kGaIdA);
  EXPECT_TRUE(gui::CUUID("{00010203-0405-0607-0809-0A0B0C0D0E0F}") == id);
  EXPECT_STREQ(gui::CUUID().ToString().c_str(), kGaNull);

  std::uint8_t low[16] = {0x7F, 0xFF, 0xFF};
  std::uint8_t high[16] = {0x80};
  EXPECT_TRUE(gui::CUUID(low) < gui::CUUID(high));
  EXPECT_FALSE(gui::CUUID(high) < gui::CUUID(low));

  const char* bad[] = {"", "{00010203-0405-0607-0809-0a0b0c0d0e0}", "{00010203-0405-0607-0809-0a0b0c0d0e0g}",
                       "00010203-0405-0607-0809-0a0b0c0d0e0f0f", "{00010203-0405-0607-0809-0a0b0c0d0e0f}x"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    gui::CUUID parsed(bytes);
    EXPECT_FALSE(parsed.FromString(text));
    EXPECT_TRUE(parsed.IsNull());
  }
}

TEST_F(GuiAnimationFieldTest, ProxyFindsItsClipAgainAfterTheClipDies) {
  gui::CAnimClipProxy proxy(kGaIdA, &package);
  EXPECT_EQ(proxy.GetClip(), &clipA);
  EXPECT_TRUE(proxy == gui::CAnimClipProxy(&clipA, &package));
  EXPECT_TRUE(proxy != gui::CAnimClipProxy(&clipB, nullptr));
  EXPECT_TRUE(gui::CAnimClipProxy::EMPTY == gui::CAnimClipProxy("{junk}", &package));

  // A clip outside the package carrying B's identifier: once it dies the proxies look the
  // identifier up in the package and find B.
  auto stray = std::make_unique<gui::IAnimClip>(gui::CUUID(kGaIdB));
  gui::CAnimClipProxy tracked(stray.get(), &package);
  const gui::CAnimClipProxy copy = tracked;
  EXPECT_EQ(copy.GetClip(), stray.get());
  stray.reset();
  EXPECT_STREQ(copy.ToString().c_str(), kGaIdB);
  EXPECT_EQ(tracked.GetClip(), &clipB);
  EXPECT_EQ(copy.GetClip(), &clipB);

  gui::CAnimClipProxy orphan(kGaIdB, nullptr);
  EXPECT_FALSE(orphan.IsEmpty());
  EXPECT_EQ(orphan.GetClip(), nullptr);
  orphan.Clear();
  EXPECT_TRUE(orphan.IsEmpty());
}

// The document entry [kind, value] as the object saver writes it.
std::string GaSaveEntry(const CRTTIField& field, const CRTTIObject* obj) {
  dom::WriterPtr w = dom::CreateWriter(dom::EFormat::JSON);
  w->BeginArray();
  w->SetOneLine(true);
  w->Int(static_cast<int>(field.GetType()));
  field.WriteToDom(*w, obj);
  w->EndArray();
  return std::string(w->GetText(), w->GetTextLength());
}

TEST_F(GuiAnimationFieldTest, TextGoesThroughTheConverterOnly) {
  GaHolder holder;
  gui::CRTTIFieldGuiAnimationNative field(GaOffset(), &GaResolve);
  EXPECT_EQ(field.GetType(), RTTI_TYPE_GUI_ANIMATION);
  EXPECT_STREQ(field.ToString(&holder).c_str(), kGaNull);
  field.FromString(&holder, kGaIdA);
  EXPECT_EQ(holder.clip.GetClip(), &clipA);
  EXPECT_STREQ(field.ToString(&holder).c_str(), kGaIdA);
  EXPECT_TRUE(field.CompareStringA(&holder, kGaIdA));
  EXPECT_FALSE(field.CompareStringA(&holder, "{00010203-0405-0607-0809-0A0B0C0D0E0F}"));
  field.FromString(&holder, "walk");  // names no clip: kept
  EXPECT_EQ(holder.clip.GetClip(), &clipA);

  gui::CRTTIFieldGuiAnimationNative noConverter(GaOffset(), nullptr);
  noConverter.FromString(&holder, kGaIdB);
  EXPECT_EQ(holder.clip.GetClip(), &clipA);
  gui::CAnimClipProxy out(&clipB, &package);
  EXPECT_FALSE(noConverter.ConvertFromString(kGaIdA, &package, out));
  EXPECT_EQ(out.GetClip(), &clipB);
  EXPECT_TRUE(field.ConvertFromString(kGaIdA, &package, out));
  EXPECT_EQ(out.GetClip(), &clipA);
}

TEST_F(GuiAnimationFieldTest, ScriptFieldAddressesTheScriptPart) {
  GaEngine engine;
  engine.script.clip = gui::CAnimClipProxy(&clipB, &package);
  gui::CRTTIFieldGuiAnimationNativeScript field(GaOffset());
  EXPECT_EQ(field.GetType(), RTTI_TYPE_GUI_ANIMATION);
  EXPECT_STREQ(field.ToString(&engine).c_str(), kGaIdB);
  field.FromString(&engine, kGaIdA);  // no converter
  EXPECT_EQ(engine.script.clip.GetClip(), &clipB);
  field.Set(&engine, gui::CAnimClipProxy(&clipA, &package));
  EXPECT_EQ(engine.script.clip.GetClip(), &clipA);
  unsigned offset = 0, size = 0;
  ASSERT_TRUE(field.GetDataRange(&offset, &size));
  EXPECT_EQ(offset, static_cast<unsigned>(GaOffset()));
  EXPECT_EQ(size, sizeof(gui::CAnimClipProxy));
}

TEST_F(GuiAnimationFieldTest, SetterHookMayVetoTheStore) {
  GaHolder holder;
  gui::CRTTIFieldGuiAnimationNative field(GaOffset(), &GaResolve,
                                          [](CRTTIObject*, const gui::CAnimClipProxy&) { return false; });
  field.FromString(&holder, kGaIdA);
  EXPECT_TRUE(holder.clip.IsEmpty());
}

TEST_F(GuiAnimationFieldTest, HasNoBufferForm) {
  GaHolder holder;
  holder.clip = gui::CAnimClipProxy(&clipA, &package);
  gui::CRTTIFieldGuiAnimationNative field(GaOffset(), &GaResolve);
  char buffer[64];
  std::memset(buffer, 0x5A, sizeof(buffer));
  EXPECT_EQ(field.ToBuffer(&holder, buffer, sizeof(buffer)), 0);
  EXPECT_EQ(buffer[0], 0x5A);
  EXPECT_EQ(field.FromBuffer(&holder, buffer), 0);
  EXPECT_EQ(field.GetBufferDataSize(&holder), 0);
  EXPECT_EQ(holder.clip.GetClip(), &clipA);
}

TEST_F(GuiAnimationFieldTest, DocumentEntryRoundTrips) {
  GaHolder src;
  src.clip = gui::CAnimClipProxy(&clipB, &package);
  gui::CRTTIFieldGuiAnimationNative field(GaOffset(), &GaResolve);
  const std::string doc = GaSaveEntry(field, &src);
  std::string compact;
  for (char c : doc) {
    if (c != ' ' && c != '\n') compact += c;
  }
  EXPECT_EQ(compact, std::string("[49,\"") + kGaIdB + "\"]");
  dom::ReaderPtr r = dom::CreateReader(doc.data(), doc.size());
  GaHolder dst;
  field.ReadFromDom(r->GetRoot().GetArray(), &dst);
  EXPECT_EQ(dst.clip.GetClip(), &clipB);
}

TEST_F(GuiAnimationFieldTest, BinaryLoadReadsOneStringAndRefusesACutOne) {
  const std::string text = kGaIdA;
  std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(text.size()), 0};
  bytes.insert(bytes.end(), text.begin(), text.end());
  gui::CRTTIFieldGuiAnimationNative field(GaOffset(), &GaResolve);
  CPtrResolverDeferred resolver;
  {
    fs::vectorfile file(bytes);
    GaHolder holder;
    field.Load(&holder, file, resolver, false);
    EXPECT_EQ(holder.clip.GetClip(), &clipA);
    EXPECT_EQ(file.tell(), static_cast<std::int64_t>(bytes.size()));
  }
  {
    bytes.resize(bytes.size() - 1);
    fs::vectorfile file(bytes);
    GaHolder holder;
    holder.clip = gui::CAnimClipProxy(&clipB, &package);
    // The file reports the short string, the field that it kept the value.
    qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 2);
    field.Load(&holder, file, resolver, false);
    EXPECT_EQ(holder.clip.GetClip(), &clipB);
  }
}

}  // namespace
