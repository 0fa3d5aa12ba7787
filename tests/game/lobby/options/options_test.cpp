// The options popup: the switches and where their choice is kept, restoring an account through the device's local
// accounts, and the account buttons that an SDK answer must leave hidden.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/transition.h"
#include "engine/storage/key_value_store.h"
#include "game/lobby/menu_ids.h"
#include "game/lobby/options/hello_world.h"
#include "game/lobby/options/option_popup.h"
#include "game/lobby/unable_popup.h"
#include "game/model/tables/text_keys.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"
#include "options_fixture.h"

namespace game {
namespace {

using VellixSDK2::ACCOUNT_GOOGLE;
using VellixSDK2::ACCOUNT_GUEST;

// The popup is opened on the running scene, its buttons are pressed by tag, and the results are
// read from the player, the sounds, the SDK wrapper or the disk. The server runs from the
// constructor on, so that it is up before a test logs in or opens the popup.
class OptionPopupTest : public OptionsTest {
 protected:
  OptionPopupTest() { StartServer(); }
  OptionPopup* Open() {
    // The member keeps the popup alive after it leaves the scene, so a test can still query it. A
    // second Open replaces the member but does not take the earlier popup off the scene; a test
    // that opens twice removes the first itself.
    popup_ = OptionPopup::create();
    scene()->addChild(popup_.get(), kPopupOnSceneZ);
    Steps(2);
    return popup_.get();
  }
  // Whether a notice on the scene reads `text`; the notices are closed.
  bool NoticeShows(const std::string& text) {
    bool shown = false;
    // Notices are collected first and removed afterwards, because removing a child while walking
    // getChildren() would change the list under the loop. Holding each one keeps it alive until
    // its turn comes.
    std::vector<engine::RefPtr<engine::Node>> notices;
    for (const auto& child : scene()->getChildren()) {
      if (!dynamic_cast<UnablePopup*>(child.get())) continue;
      shown = shown || Shows(child.get(), text);
      notices.emplace_back(child.get());
    }
    for (auto& notice : notices) notice->removeFromParent();
    return shown;
  }

  engine::RefPtr<OptionPopup> popup_;
};

TEST_F(OptionPopupTest, MusicComesBackAsTheMenuWantsIt) {
  // Track 7 needs all three conditions: the stage mode menu, the stage game mode and night. Each
  // later row breaks at least one of them and expects track 1; the third, for instance, differs
  // from the first only in the endless mode.
  const struct {
    int menu;
    int mode;
    bool night;
    unsigned music;
  } cases[] = {
      {MENU_STAGE_MODE, GAME_MODE_STAGE, true, 7},
      {MENU_READY, GAME_MODE_STAGE, false, 1},
      {MENU_STAGE_MODE, GAME_MODE_ENDLESS, true, 1},
      {MENU_MAIN, GAME_MODE_STAGE, true, 1},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    user().menu_index_ = c.menu;
    run().game_mode_ = c.mode;
    user().master_mode_ = c.night;
    // The first press switches music off and the second on again, so each case ends with the
    // option on, as the next one needs it.
    Press(popup_.get(), OptionPopup::kMusic);
    EXPECT_FALSE(user().GetOptionMusic());
    EXPECT_EQ(sounds().CurrentMusic(), SoundManager::kNothingPlayed);
    Press(popup_.get(), OptionPopup::kMusic);
    EXPECT_TRUE(user().GetOptionMusic());
    EXPECT_EQ(sounds().CurrentMusic(), c.music);
  }
}

// The switches are kept on disk: a fresh store, as after a restart, reads them back.
TEST_F(OptionPopupTest, SwitchedOffStaysOffAfterARestart) {
  Open();
  Press(popup_.get(), OptionPopup::kSound);
  Press(popup_.get(), OptionPopup::kMusic);
  Press(popup_.get(), OptionPopup::kPush);
  // The choices must reach the disk before the store is destroyed, since the next getInstance()
  // has only the file to read from.
  ASSERT_TRUE(engine::KeyValueStore::getInstance()->flush());
  engine::KeyValueStore::destroyInstance();
  // Drops the player as well, so the options checked below come from LoadSoundOption and not from
  // memory.
  DestroySingletons();
  user().LoadSoundOption();
  EXPECT_FALSE(user().GetOptionMusic());
  EXPECT_FALSE(user().GetOptionSound());
  // The default passed is true, so a key that had not been saved would fail here; only a stored
  // false passes.
  EXPECT_FALSE(engine::KeyValueStore::getInstance()->getBoolForKey("option_push", true));
}

TEST_F(OptionPopupTest, AGuestSeesItsRestoreCodeAndOthersDoNot) {
  for (int type : {ACCOUNT_GUEST, ACCOUNT_GOOGLE}) {
    SCOPED_TRACE(type);
    Login(type);
    const std::string code = VellixSDK2::VellixSDKWrapper::getInstance()->getCurrLoginInfo()->restore_code;
    Open();
    // One comparison covers both directions: the guest's code must be shown, and the Google
    // account's must not.
    EXPECT_EQ(Shows(popup_.get(), "restore_code : " + code), type == ACCOUNT_GUEST);
    popup_->removeFromParent();
  }
}

TEST_F(OptionPopupTest, RestoringAnAccountAsksForItsCodeFirst) {
  Login(ACCOUNT_GUEST);
  // The guest's code is noted before the Google login replaces the current account. Ending on a
  // guest account then shows that the restore itself switched accounts.
  const std::string guest_code = VellixSDK2::VellixSDKWrapper::getInstance()->getCurrLoginInfo()->restore_code;
  Login(ACCOUNT_GOOGLE);
  Open();
  Press(popup_.get(), OptionPopup::kRestoreAccount);
  ASSERT_TRUE(popup_->account_panel()->isVisible());

  // No code: told to enter one, and the SDK is not asked.
  Press(popup_.get(), OptionPopup::kRestore);
  EXPECT_TRUE(NoticeShows(GetString(text::kEnterAccountRecoveryCode)));
  EXPECT_FALSE(popup_->restore_confirm()->isVisible());
  EXPECT_EQ(VellixSDK2::VellixSDKWrapper::getInstance()->pendingListener(), nullptr);

  const struct {
    std::string code;
    std::string shown;
  } cases[] = {
      {"nosuchcode", std::string(GetString(text::kIDYouveEnteredForRecovery)) + ":unknown restore code"},
      {guest_code, GetString(text::kAccountRecoverySuccessfulReturningTo)},
  };
  // The unknown code goes first and the guest's code last, because the check after the loop reads
  // the account that the last case leaves current.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Type(popup_->restore_edit(), c.code);
    Press(popup_.get(), OptionPopup::kRestore);
    ASSERT_TRUE(popup_->restore_confirm()->isVisible());
    Press(popup_.get(), OptionPopup::kRestoreYes);
    Steps(3);
    auto* box = dynamic_cast<MessageBoxPopup*>(popup_->getChildByTag(kMessageBoxTag));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(Shows(box, c.shown));
    // Whatever the SDK answered, only logout shows of the account buttons.
    EXPECT_TRUE(popup_->logout_button()->isVisible());
    for (engine::Widget* hidden :
         {popup_->guest_change_button(), popup_->facebook_on_button(), popup_->facebook_off_button()}) {
      EXPECT_FALSE(hidden->isVisible());
    }
    // The next case looks its box up by the same tag, so this one has to go or its old text would
    // be read again.
    box->removeFromParent();
    Press(popup_.get(), OptionPopup::kRestoreNo);
  }
  EXPECT_EQ(VellixSDK2::VellixSDKWrapper::getInstance()->getCurrLoginInfo()->m_nAccountType, ACCOUNT_GUEST);
}

TEST_F(OptionPopupTest, LogoutForgetsTheLoginAndStartsAgainFromLoading) {
  Login(ACCOUNT_GOOGLE);
  Open();
  Press(popup_.get(), OptionPopup::kLogout);
  EXPECT_TRUE(user().logout_pending_);
  Json::Value accounts;
  // The accounts are read from the file, so the test sees what a later start would find: a current
  // account of 0, meaning no login.
  std::ifstream(accounts_.file()) >> accounts;
  EXPECT_EQ(accounts["current"].asInt(), 0);
  Steps(1);
  // The loading scene comes in through a transition, so after one step the running scene is the
  // transition and not yet the loading scene.
  EXPECT_NE(dynamic_cast<engine::TransitionScene*>(director().getRunningScene()), nullptr);
}

TEST_F(OptionPopupTest, TheNetworkTestSceneSendsADevelopmentLogin) {
  // The server's address is kept and only the token is replaced, so the request still arrives
  // where Sent() can see it.
  Network().Configure({Network().settings().url, "", "test-token"});
  engine::RefPtr<engine::Scene> hello(HelloWorld::createScene());
  auto* layer = dynamic_cast<HelloWorld*>(hello->getChildren().front().get());
  ASSERT_NE(layer, nullptr);
  // The scene is held here but not run, so no touch would reach its button; the callback is called
  // directly with the node a tap would pass.
  layer->MenuCallback(layer->getChildByName("send"));
  Deliver();
  const Json::Value sent = Sent().back();
  EXPECT_EQ(sent["cmd"].asString(), "login");
  EXPECT_EQ(sent["echo"].asInt(), 0);
  EXPECT_EQ(sent["login-token"].asString(), "test-token");
  EXPECT_EQ(sent["device-info"].asInt(), 0);
}

}  // namespace
}  // namespace game
