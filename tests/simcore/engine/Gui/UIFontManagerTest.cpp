#include <gtest/gtest.h>

#include "simcore/engine/Gui/CManager.h"
#include "simcore/engine/Gui/CPackageManager.h"
#include "simcore/engine/Gui/CUIFontManager.h"

namespace {

using S = CUIFontManager::ETextureState;

S UiFontLoadsEverything(const char*) { return S::Loaded; }
S UiFontGetsPlaceholder(const char*) { return S::Placeholder; }

class UIFontManagerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    m_Fonts.RemoveAllFonts();
    m_Fonts.SetTextureLoader(nullptr);
  }
  CUIFontManager& m_Fonts = CUIFontManager::Instance();
};

TEST_F(UIFontManagerTest, RebindTouchesOnlyFontsWithoutTheirTexture) {
  struct Case {
    const char* name;
    S state;
    bool rebound;
  };
  constexpr Case kCases[] = {{"missing", S::Missing, true},
                             {"placeholder", S::Placeholder, true},
                             {"unknown", S::Unknown, true},
                             {"loaded", S::Loaded, false}};
  for (const Case& c : kCases) m_Fonts.AddFont(c.name, "tex", c.state, false);
  m_Fonts.SetTextureLoader(&UiFontLoadsEverything);
  EXPECT_EQ(m_Fonts.TryRebindFonts(), 3u);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m_Fonts.GetTextureState(c.name), S::Loaded);
  }
  EXPECT_EQ(m_Fonts.TryRebindFonts(), 0u);  // nothing left to rebind
}

TEST_F(UIFontManagerTest, WithoutTextureManagerARebindLeavesTheTextureMissing) {
  m_Fonts.AddFont("title", "tex", S::Placeholder, false);
  EXPECT_EQ(m_Fonts.TryRebindFonts(), 1u);
  EXPECT_EQ(m_Fonts.GetTextureState("title"), S::Missing);
  m_Fonts.SetTextureLoader(&UiFontGetsPlaceholder);
  EXPECT_EQ(m_Fonts.TryRebindFonts(), 1u);
  EXPECT_EQ(m_Fonts.GetTextureState("title"), S::Placeholder);
}

TEST_F(UIFontManagerTest, ReleaseDropsOnlyPackTextures) {
  m_Fonts.AddFont("from_pack", "a", S::Loaded, true);
  m_Fonts.AddFont("loose", "b", S::Loaded, false);
  m_Fonts.AddFont("pack_missing", "c", S::Missing, true);
  EXPECT_EQ(m_Fonts.ReleasePackFontTextures(), 1u);
  EXPECT_EQ(m_Fonts.GetTextureState("from_pack"), S::Missing);
  EXPECT_EQ(m_Fonts.GetTextureState("loose"), S::Loaded);
}

TEST_F(UIFontManagerTest, NamesAreKeysAndBadNamesRefused) {
  EXPECT_FALSE(m_Fonts.AddFont(nullptr, "a", S::Loaded, false));
  EXPECT_FALSE(m_Fonts.AddFont("", "a", S::Loaded, false));
  EXPECT_TRUE(m_Fonts.AddFont("f", "a", S::Loaded, false));
  EXPECT_TRUE(m_Fonts.AddFont("f", "b", S::Missing, false));
  EXPECT_EQ(m_Fonts.GetFontCount(), 1u);
  EXPECT_EQ(m_Fonts.GetTextureState("f"), S::Missing);
  EXPECT_EQ(m_Fonts.GetTextureState("unknown"), S::Missing);
}

TEST(GuiManager, CreatedOnceAndDestroyedWithItsPackage) {
  gui::CManager* first = gui::CManager::Create(nullptr, nullptr);
  EXPECT_EQ(gui::CManager::Create(nullptr, nullptr), first);
  first->Frame(false);
  first->Frame(true);
  first->PreRender(nullptr, 0);  // no frame record: nothing to add to
  EXPECT_EQ(first->GetFrames(), 2u);
  EXPECT_EQ(first->GetBackgroundFrames(), 1u);
  EXPECT_EQ(first->GetPreRenders(), 0u);
  gui::CManager::Destroy();
  EXPECT_EQ(gui::CManager::Get(), nullptr);
  gui::CManager::Destroy();  // twice is harmless

  gui::CPackage* package = gui::CPackageManager::CreateDefaultPackage();
  EXPECT_EQ(gui::CPackageManager::CreateDefaultPackage(), package);
  gui::CPackageManager::DestroyDefaultPackage();
  EXPECT_EQ(gui::CPackageManager::GetDefaultPackage(), nullptr);
}

}  // namespace
