// The title, the top bar, the lobby's message popups, the level-up popup and the tutorial's gift prompts drawn for
// real: no text cut, nothing missing.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <ctime>

#include "engine/sprite/texture_cache.h"
#include "game/lobby/level_up_popup.h"
#include "game/lobby/loading_layer.h"
#include "game/lobby/menu_main.h"
#include "game/lobby/menu_top_bar.h"
#include "game/lobby/pictures_fixture.h"
#include "game/lobby/quit_popup.h"
#include "game/lobby/unable_popup.h"
#include "game/model/tables/meta.h"
#include "game/model/tables/text_keys.h"
#include "game/model/user_manager.h"
#include "game/ui/get_string.h"

namespace game {
namespace {

// Puts a full player into the shared user model, so the title, top bar and popups are drawn with
// real values instead of empty ones.
class LobbyScreenPicturesTest : public LobbyPicturesTest {
 protected:
  LobbyScreenPicturesTest() {
    UserManager& user = *UserManager::GetInstance();
    user.nickname_ = "Mira";
    user.level_ = 7;
    // Experience is a running total over all levels and the table is indexed by level less one.
    // Entry 5 therefore gives the total at which level 7 begins, and a third of entry 6's span
    // puts the bar about a third of the way through the level.
    user.exp_ = g_user_level_data[5].exp_total + g_user_level_data[6].exp_next / 3;
    user.gold_ = 1234567;
    user.diamond_ = 890;
  }
};

TEST_F(LobbyScreenPicturesTest, TitleAndTopBar) {
  Look("title", LoadingLayer::create());
  Look("top_bar", MenuTopBar::create());
}

// The title's loading decodes the treasure icon sheets with the other icon sheets, before any screen shows one.
TEST_F(LobbyScreenPicturesTest, TheTitlesLoadingDecodesTheTreasureIcons) {
  auto* loading = LoadingLayer::create();
  scene()->addChild(loading);
  // No login runs in this test, so the wait is cleared by hand before the loading is put into its
  // image state.
  UserManager::GetInstance()->login_wait_ = false;
  loading->SetState(STATE_IMAGE);
  // Proves that the sheet is not cached yet; otherwise a texture left by something earlier would
  // satisfy the checks below.
  ASSERT_EQ(engine::TextureCache::getInstance()->getTextureForKey("artifact_icon_plist_01.png"), nullptr);
  // A single direct call with no time elapsed: the decoding and the move past the image state must
  // both happen inside it.
  loading->update(0);
  EXPECT_GT(loading->GetState(), STATE_IMAGE);
  for (const char* sheet : {"artifact_icon_plist_01.png", "artifact_icon_plist_02.png", "artifact_icon_plist_03.png"})
    EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(sheet), nullptr) << sheet;
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(LobbyScreenPicturesTest, MessagePopups) {
  const char* refusal = GetString(text::kNotEnoughStarsToEnter);
  for (int variant : {kMessagePlain, kMessageCondition, kMessageBracketed, kMessageLevel}) {
    Look(fmt::format("unable_{}", variant), UnablePopup::create(refusal, variant));
  }
  auto* counting = UnablePopup::create(GetString(text::kFreeRefillIsNotAvailable), kMessagePlain);
  // The free refill is placed 754 seconds ahead of now, which is 12 minutes 34 seconds, so the
  // picture has a running countdown with two digits on both sides.
  counting->setAddRewardCheckInfo(false, true, static_cast<unsigned>(std::time(nullptr)) + 754);
  Look("unable_cool_time", counting);
  Look("client_close", ClientClosePopup::create("The server is being looked after. Please come back soon.", 0));
  Look("quit", QuitPopup::create());
  for (int kind = 0; kind < 4; ++kind) Look(fmt::format("coming_soon_{}", kind), TempReadyPopup::create(kind));
}

TEST_F(LobbyScreenPicturesTest, LevelUpAndTheTutorialGifts) {
  Look("level_up", LevelUpPopup::create(6, 7), 1.2f);
  for (int kind : {TUTO_FAIRY_GIFT, TUTO_ARMOR_GIFT, TUTO_DRAGON_GIFT}) {
    Look(fmt::format("tutorial_gift_{}", kind), TutoPlayingPopup::create(kind));
  }
}

}  // namespace
}  // namespace game
