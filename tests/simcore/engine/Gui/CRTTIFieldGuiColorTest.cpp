#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "simcore/engine/Gui/CRTTIFieldGuiColor.h"
#include "simcore/engine/Rtti/CDynamicRTTIField.h"

namespace {

struct GcHolder : CRTTIObject {
  gui::Color color;
  gui::Color* script = nullptr;
};

int GcOffset() {
  const GcHolder h;
  return static_cast<int>(reinterpret_cast<const char*>(&h.color) -
                          reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&h)));
}

// Knows the names "red" and "blue".
bool GcResolve(CRTTIObject*, const char* text, gui::Color& out) {
  if (std::strcmp(text, "red") == 0) {
    out = gui::Color(1.f, 0.f, 0.f, 1.f);
    return true;
  }
  if (std::strcmp(text, "blue") == 0) {
    out = gui::Color(0.f, 0.f, 1.f, 1.f);
    return true;
  }
  return false;
}

TEST(GuiColorFieldTest, HexFormClampsAndTruncatesChannels) {
  struct Case {
    const char* name;
    gui::Color color;
    const char* want;
  };
  const Case cases[] = {
      {"white", gui::Color::WHITE, "FFFFFFFF"},
      {"over_one", gui::Color(2.f, 0.5f, 0.f, 1.f), "FF7F00FF"},
      {"negative", gui::Color(-1.f, 0.f, 0.f, 0.f), "00000000"},
      {"nan", gui::Color(std::nanf(""), 1.f, 1.f, 1.f), "00FFFFFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(gui::CRTTIFieldGuiColor::ConvertToString(c.color).c_str(), c.want);
  }
}

TEST(GuiColorFieldTest, TextGoesThroughTheConverterOnly) {
  GcHolder holder;
  gui::CRTTIFieldGuiColorNative field(GcOffset(), &GcResolve);
  EXPECT_EQ(field.GetType(), RTTI_TYPE_GUI_COLOR);
  field.FromString(&holder, "red");
  EXPECT_STREQ(field.ToString(&holder).c_str(), "FF0000FF");
  EXPECT_TRUE(field.CompareStringA(&holder, "FF0000FF"));
  EXPECT_FALSE(field.CompareStringA(&holder, "red"));
  field.FromString(&holder, "green");  // unknown: kept
  EXPECT_STREQ(field.ToString(&holder).c_str(), "FF0000FF");

  gui::CRTTIFieldGuiColorNative noConverter(GcOffset(), nullptr);
  noConverter.FromString(&holder, "blue");
  EXPECT_STREQ(noConverter.ToString(&holder).c_str(), "FF0000FF");
}

TEST(GuiColorFieldTest, ScriptPartMemberHasNoConverter) {
  GcHolder holder;  // a plain object is its own script part
  gui::CRTTIFieldGuiColorNativeScript field(GcOffset());
  holder.color = gui::Color(0.f, 1.f, 0.f, 1.f);
  EXPECT_STREQ(field.ToString(&holder).c_str(), "00FF00FF");
  field.FromString(&holder, "red");
  EXPECT_TRUE(holder.color == gui::Color(0.f, 1.f, 0.f, 1.f));
}

TEST(GuiColorFieldTest, SetterHookMayVetoTheStore) {
  GcHolder holder;
  gui::CRTTIFieldGuiColorNative field(GcOffset(), &GcResolve, [](CRTTIObject*, const gui::Color&) { return false; });
  field.FromString(&holder, "blue");
  EXPECT_TRUE(holder.color == gui::Color::WHITE);
}

TEST(GuiColorFieldTest, BufferIsFourFloatsAndForgetsTheName) {
  GcHolder holder;
  holder.color = gui::Color(0.25f, 0.5f, 0.75f, 1.f);
  holder.color.m_Handle = 3;
  gui::CRTTIFieldGuiColorNative field(GcOffset(), nullptr);
  char buffer[16] = {};
  EXPECT_EQ(field.ToBuffer(&holder, buffer, 15), 0);
  ASSERT_EQ(field.ToBuffer(&holder, buffer, 16), 16);
  EXPECT_EQ(field.GetBufferDataSize(&holder), 16);
  GcHolder other;
  EXPECT_EQ(field.FromBuffer(&other, buffer), 16);
  EXPECT_FLOAT_EQ(other.color.b, 0.75f);
  EXPECT_EQ(other.color.m_Handle, -1);
}

// A dynamic store holding one colour by name.
struct GcStore : CDynamicRTTIObject {
  std::map<std::string, gui::Color> colors;
  const gui::Color& GetGuiColor(const char* name) const override {
    const auto it = colors.find(name);
    return it != colors.end() ? it->second : gui::Color::WHITE;
  }
  void SetGuiColor(const char* name, const gui::Color& value) override { colors[name] = value; }
};

struct GcDynamicHolder : CRTTIObject {
  GcStore store;
  IDynamicRTTIObject* GetDynamicRTTIObject() override { return &store; }
  const IDynamicRTTIObject* GetDynamicRTTIObject() const override { return &store; }
};

TEST(GuiColorFieldTest, DynamicFieldUsesTheStoreAndHasNoBufferForm) {
  GcDynamicHolder holder;
  CDynamicRTTIFieldGuiColor field(&GcResolve);
  ASSERT_TRUE(field.Initialize("Tint", "", 1));
  EXPECT_EQ(field.GetType(), RTTI_TYPE_GUI_COLOR);
  EXPECT_EQ(field.GetEditFlags(), 1u);
  EXPECT_STREQ(field.ToString(&holder).c_str(), "FFFFFFFF");
  field.FromString(&holder, "blue");
  EXPECT_FLOAT_EQ(holder.store.colors["Tint"].b, 1.f);
  char buffer[16] = {};
  EXPECT_EQ(field.ToBuffer(&holder, buffer, 16), 0);
  EXPECT_EQ(field.FromBuffer(&holder, buffer), 0);
  EXPECT_EQ(field.GetBufferDataSize(&holder), 0);
  CDynamicRTTIObject plain;
  EXPECT_TRUE(plain.GetGuiColor("x") == gui::Color::WHITE);
}

}  // namespace
