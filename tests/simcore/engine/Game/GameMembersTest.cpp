#include "simcore/engine/Game/CGame.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/basekit/sys/FramesCounter.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/GameTools/TextEntityDecoder.h"

namespace {

class G6MembersHost : public IGame {};

TEST(GameMembersTest, ConstructionResetsTheFrameCounterAndRegistersTheEntities) {
  g_FramesCounter = 42;
  auto* host = new G6MembersHost();
  auto game = std::make_unique<CGame>(host);
  EXPECT_EQ(g_FramesCounter.load(), 0u);
  EXPECT_EQ(game->GetFramesCounter(), 0u);

  struct Case {
    const char* name;
    const char16_t* wideName;
    char want;
  };
  constexpr Case kCases[] = {{"amp;", u"amp;", '&'},
                             {"apos;", u"apos;", '\''},
                             {"quot;", u"quot;", '"'},
                             {"lt;", u"lt;", '<'},
                             {"gt;", u"gt;", '>'}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    char narrow = 0;
    wchar16 wide = 0;
    ASSERT_TRUE(FindTextEntity(c.name, narrow));
    ASSERT_TRUE(FindTextEntity(c.wideName, wide));
    EXPECT_EQ(narrow, c.want);
    EXPECT_EQ(wide, static_cast<wchar16>(c.want));
  }
  game.reset();
  delete host;
}

TEST(GameMembersTest, TakerAndTagSystemComeWithTheGame) {
  auto* host = new G6MembersHost();
  auto game = std::make_unique<CGame>(host);
  CScreenshotTaker& taker = game->GetScreenshotTaker();
  EXPECT_EQ(taker.GetFolder(), "out/screenshots/");
  EXPECT_EQ(taker.GetBaseName(), "screenshot");
  EXPECT_EQ(taker.GetExtension(), ".tga");
  EXPECT_FALSE(taker.IsCapturePending());
  const CTag tag("g6_game_tag");
  EXPECT_TRUE(game->GetTagSystem().AddTag(game.get(), tag));
  game.reset();
  delete host;
}

}  // namespace
