// The options, account, profile and code screens drawn for real with the packaged theme and pictures, with no text
// cut and no picture missing. Set TORVIKAN_TEST_PICTURES to a folder to keep the pictures.
#include <gtest/gtest.h>

#include "game/lobby/options/code_entry_popups.h"
#include "game/lobby/options/country_popups.h"
#include "game/lobby/options/google_login_popups.h"
#include "game/lobby/options/hello_world.h"
#include "game/lobby/options/option_popup.h"
#include "game/lobby/options/profile_popup.h"
#include "game/lobby/pictures_fixture.h"
#include "game/model/user_manager.h"
#include "game/ui/get_string.h"

namespace game {
namespace {

using OptionsPicturesTest = LobbyPicturesTest;

TEST_F(OptionsPicturesTest, Screens) {
  UserManager& user = *UserManager::GetInstance();
  user.nickname_ = "Mira";
  user.event_code_ = "TV3F9A0C21D4";
  Look("options", OptionPopup::create());
  auto* restore = OptionPopup::create();
  restore->account_panel()->setVisible(true);
  Look("options_restore", restore);
  auto* confirm = OptionPopup::create();
  confirm->restore_confirm()->setVisible(true);
  Look("options_restore_confirm", confirm);
  auto* cheats = OptionPopup::create();
  cheats->cheat_panel()->setVisible(true);
  Look("options_development", cheats);
  Look("google_leaderboard_login", GoogleLeaderBoard_LoginPopup::create());
  Look("google_switch_login", OptionGoolgeLoginPopup::create());
  Look("profile", ProfilePopup::create());
  Look("code_hub", MenuOccult::create());
  Look("code_card", MenuOccult_DragonCordPopup::create());
  Look("code_coupon", MenuOccult_PreOrderPopup::create());
  Look("network_test", HelloWorld::create());
  Look("country", CountryPopup::create());
  Look("country_question", ContrySelectPopup::create(CountryPopup::kQuestion));
}

}  // namespace
}  // namespace game
