/*
 * Checks how the application is wired together: the lobby's slots are filled, launching sets up
 * the view and runs the intro scene, and going to the background stops the frames until the
 * return. The launch tests replace the platform's window with an opener callback or a ready-made
 * view, then look at the view and director that the application leaves behind.
 */
#include "game/app/game_app.h"

#include <gtest/gtest.h>

#include "engine/app/director.h"
#include "engine/app/view.h"
#include "game/lobby/intro_layer.h"
#include "game/lobby/lobby_screens.h"
#include "game/lobby/menu_ids.h"
#include "support/engine_fixture.h"

namespace game {
// Has to match the definition's signature, or the test will not link.
void RegisterLobbyScreens(LobbyScreens& screens);
}  // namespace game

namespace {

using engine::View;

// Every screen that the lobby opens from another folder is there once the application has filled the slots: an
// empty slot makes its button do nothing.
TEST(ScreenRegistry, FillsEveryLobbySlot) {
  game::LobbyScreens screens;
  game::RegisterLobbyScreens(screens);
  for (int menu : {game::MENU_MAIN, game::MENU_STAGE_MODE, game::MENU_ENDLESS_MODE, game::MENU_READY,
                   game::MENU_EVENT_DUNGEON, game::MENU_SHOP_DRAGON, game::MENU_SHOP_PET, game::MENU_SHOP_WEAPON,
                   game::MENU_SHOP_MAIN, game::MENU_SALE_SHOP}) {
    // `count` comes first because indexing a missing menu would insert an empty entry; the second
    // half catches an entry that exists but holds nothing.
    EXPECT_TRUE(screens.menus.count(menu) && screens.menus[menu]) << "menu " << menu;
  }
  // Each slot is reduced to a flag here, so one loop can check them all and name the one that is
  // empty.
  const struct {
    const char* name;
    bool filled;
  } slots[] = {{"achievement", bool(screens.achievement)},
               {"artifact_slot", bool(screens.artifact_slot)},
               {"mail", bool(screens.mail)},
               {"options", bool(screens.options)},
               {"profile", bool(screens.profile)},
               {"google_login", bool(screens.google_login)},
               {"attendance", bool(screens.attendance)},
               {"gift_box", bool(screens.gift_box)},
               {"level_up", bool(screens.level_up)},
               {"opening", bool(screens.opening)},
               {"tutorial_overlay", bool(screens.tutorial_overlay)},
               {"refresh_achievements", bool(screens.refresh_achievements)}};
  for (const auto& slot : slots) EXPECT_TRUE(slot.filled) << slot.name;
}

class GameAppTest : public test::EngineTest {
 protected:
  // Built after the engine fixture's base part and destroyed before it.
  game::GameApp app_;
};

TEST_F(GameAppTest, LaunchOpensTheStretchedCanvasAndRunsTheIntro) {
  int opened = 0;
  // Returning true is what makes the view count as open.
  View::SetOpener([&](View& view) {
    ++opened;
    // The surface is asked for with the attributes chosen before it.
    EXPECT_EQ(View::getContextAttributes(), (engine::ContextAttributes{8, 8, 8, 8, 24, 8}));
    EXPECT_EQ(view.getTitle(), "Torvikan");
    EXPECT_EQ(view.getFrameSize(), engine::Size(1280, 720));
    return true;
  });
  // Cleared first, so the values seen by the opener can only come from setupContextAttributes.
  View::setContextAttributes({});
  app_.setupContextAttributes();
  ASSERT_TRUE(app_.onLaunched());
  // The opener is shared by all views and refers to the local `opened`, so it must not stay
  // installed after this test.
  View::SetOpener(nullptr);

  ASSERT_NE(app_.getView(), nullptr);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(app_.getView()->isOpen());
  EXPECT_EQ(app_.getView()->getDesignResolutionSize(), engine::Size(1280, 720));
  EXPECT_EQ(app_.getView()->getResolutionPolicy(), engine::ResolutionPolicy::kExactFit);
  // The float nearest to 1/60, hence the exact comparison.
  EXPECT_EQ(app_.getAnimationInterval(), 0.016666668f);
  // The first frame puts the new scene in place.
  Steps(1);
  auto* scene = director().getRunningScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->getChildrenCount(), 1u);
  EXPECT_NE(dynamic_cast<game::IntroLayer*>(scene->getChildren().front().get()), nullptr);
}

TEST_F(GameAppTest, AViewThatExistsIsKept) {
  app_.setView(View::create("given", {0, 0, 800, 600}, 1));
  const View* given = app_.getView();
  app_.onLaunched();
  EXPECT_EQ(app_.getView(), given);
  // The 800x600 view is kept, but launching still gives it the game's design size.
  EXPECT_EQ(given->getDesignResolutionSize(), engine::Size(1280, 720));
}

TEST_F(GameAppTest, TheBackgroundStopsTheFramesUntilTheGameReturns) {
  app_.onLaunched();
  app_.onEnterBackground();
  EXPECT_FALSE(director().isAnimating());
  const auto frames = director().frames();
  // A full second would be worth about 60 frames if the director were still animating.
  director().Advance(1.0);
  EXPECT_EQ(director().frames(), frames);
  // Nothing is paused: the menus and the intro carry on when the game returns.
  EXPECT_FALSE(director().isPaused());
  app_.onEnterForeground();
  EXPECT_TRUE(director().isAnimating());
  EXPECT_GT(director().Advance(1.0 / 60), 0);
}

}  // namespace
