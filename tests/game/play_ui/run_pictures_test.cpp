// The run's screens drawn for real over a play scene: the display, the pause, the result and the popups. Every text
// that shows must fit its own box and stay on the screen. Set TORVIKAN_TEST_PICTURES to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/app/director.h"
#include "engine/files/file_utils.h"
#include "engine/net/http_request.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "game/model/game_manager.h"
#include "game/model/model_fixture.h"
#include "game/model/user_manager.h"
#include "game/play/game_layer.h"
#include "game/play/game_scene.h"
#include "game/play_ui/game_ad_popups.h"
#include "game/play_ui/game_hud.h"
#include "game/play_ui/game_pause_layer.h"
#include "game/play_ui/game_result_layer.h"
#include "game/play_ui/revive_popups.h"
#include "game/play_ui/reward_popups.h"
#include "game/play_ui/run_screens.h"
#include "game/ui/message_box_popup.h"
#include "support/render_fixture.h"

namespace game {
namespace {

class RunPicturesTest : public test::RenderTest {
 protected:
  // The package folder is put at the front of the search path, then cached layouts are dropped and
  // the theme loaded, so that everything drawn comes from the real package. The screens are
  // installed before the scene is made because the scene needs them for its display.
  RunPicturesTest() {
    engine::FileUtils::getInstance()->addSearchPath(TORVIKAN_PACKAGE_DIR, true);
    engine::LayoutReader::purgeCache();
    engine::LayoutReader::loadTheme();
    InstallRunScreens();
    auto& run = *GameManager::GetInstance();
    run.SetStageData(0);
    run.game_mode_ = GAME_MODE_STAGE;
    run.InitGame();
    UserManager::GetInstance()->tuto_state_ = TUTO_DONE;
    director().replaceScene(GameScene::create());
    SetModelLink(&link_);
    Steps(3);
  }
  // The director is resumed first because a test that stops early may leave it paused, and one
  // more frame has to run after end(). The model link points at link_, a member that dies once
  // this body is done, so it must be unset here.
  ~RunPicturesTest() override {
    director().resume();
    director().end();
    Steps(1);
    SetInterfaceFactory(nullptr);
    DestroySingletons();
    SetModelLink(nullptr);
    engine::LayoutReader::purgeCache();
  }
  GameHud& hud() { return *dynamic_cast<GameHud*>(g_interface); }

  // Every visible text under `tree` lies on the screen and its laid-out text fits the box it was given.
  void ExpectTextsFit(engine::Node* tree) {
    const engine::Rect screen{{0, 0}, engine::kDesignSize};
    tree->walkInDrawOrder([&](engine::Node* node) {
      auto* text = dynamic_cast<engine::Text*>(node);
      if (!text || text->getString().empty() || !text->isVisibleOnScreen()) return;
      // The text's own box, carried into screen coordinates with all scales and offsets of its
      // parents, so a text inside a scaled popup is judged where it is really drawn.
      const engine::Rect box =
          engine::AffineTransform(node->getNodeToWorldTransform()).Apply(engine::Rect{{0, 0}, text->getContentSize()});
      EXPECT_TRUE(screen.containsPoint(box.origin) && screen.containsPoint({box.getMaxX(), box.getMaxY()}))
          << text->getName() << " \"" << text->getString() << "\"";
      const engine::Size laid = text->getVirtualRenderer()->getTextSize();
      // A text without a set area has a width of 0 and no box to overflow, so only its place on
      // the screen is checked. The extra 1 below allows for rounding in the layout.
      if (text->getTextAreaSize().width > 0) {
        EXPECT_LE(laid.height, text->getTextAreaSize().height + 1) << text->getName() << " is cut";
        EXPECT_LE(laid.width, text->getTextAreaSize().width + 1) << text->getName() << " is cut";
      }
    });
  }

  RecordingLink link_;
};

TEST_F(RunPicturesTest, TheDisplayPauseAndPopupsFitTheirTexts) {
  auto& run = *GameManager::GetInstance();
  run.run_score_ = 123456;
  run.run_coin_ = 4321;
  Steps(12);
  Frame("run_hud");
  ExpectTextsFit(&hud());

  hud().GamePause(true);
  Steps(1);
  Frame("run_pause");
  ExpectTextsFit(hud().pause_layer());
  // GamePause stops the director; it is set going again by hand, as no button of the pause layer
  // is pressed, and the layer is hidden so it does not cover the next pictures.
  director().resume();
  hud().pause_layer()->setVisible(false);

  // The reference keeps the popup alive after removeFromParent, until the variable goes out of
  // scope.
  engine::RefPtr<RevivePopup> revive(RevivePopup::create());
  hud().addChild(revive, 100, GameHud::kRevivePopupName);
  Steps(1);
  Frame("run_revive");
  ExpectTextsFit(revive);
  revive->removeFromParent();

  const std::function<BasePopupLayer*()> makers[] = {
      [] { return GameAdPopup::create(); }, [] { return GameAd_GiftBoxPopup::create(); },
      [] { return GameReStart::create(); }, [] { return Reward3StarPopup::create(); }};
  int n = 0;
  // Each popup is made only when its turn comes and removed before the next, so a picture never
  // shows two of them.
  for (const auto& make : makers) {
    engine::RefPtr<BasePopupLayer> popup(make());
    AddPopupOnScene(popup, kSoundSilent);
    Steps(1);
    Frame("run_popup_" + std::to_string(++n));
    ExpectTextsFit(popup);
    popup->removeFromParent();
  }

  // The interstitial offer once its reward has come.
  engine::RefPtr<GameAdPopup2> offer(GameAdPopup2::create());
  AddPopupOnScene(offer, kSoundSilent);
  engine::RefPtr<engine::HttpResponse> answer(
      new engine::HttpResponse(nullptr, {true, 200, R"({"rewards": [[2, 300, 0, 5]]})", ""}));
  // The new object starts with one reference and the RefPtr adds its own; giving up the first
  // leaves the RefPtr as the holder, so the response is freed with it.
  answer->release();
  // The answer is handed straight to the callback, so the offer shows its reward without any
  // network.
  offer->HttpRequestCallback(nullptr, answer);
  Steps(1);
  Frame("run_popup_offer");
  ExpectTextsFit(offer);
  offer->removeFromParent();
}

TEST_F(RunPicturesTest, TheResultFitsItsTexts) {
  auto& run = *GameManager::GetInstance();
  run.run_score_ = 98765;
  run.run_coin_ = 1200;
  run.run_distance_ = 1534;
  run.run_time_ = 83;
  run.best_combo_ = 17;
  run.perfect_cnt_ = 12;
  run.nice_cnt_ = 20;
  run.hit_cnt_ = 2;
  // The reward is queued before the result begins, so that the result has something to show in its
  // reward popup.
  UserManager::GetInstance()->PushRewardData(GOODS_GOLD, 300, 0, 3);
  g_gamelayer->SetResult(true);
  // The size is read again at each pass, so requests sent in reply to an answer are answered as
  // well.
  for (size_t i = 0; i < link_.sent.size() + 1; ++i) link_.Answer();
  Steps(5 * 60);
  // The popup may not be there, which leaves a null reference; both uses below check for that.
  engine::RefPtr<engine::Node> reward(hud().getChildByName(GameHud::kRewardPopupName));
  Frame("run_result_reward");
  if (reward) ExpectTextsFit(reward);
  if (auto* popup = dynamic_cast<RewardViewPopup*>(reward.get())) popup->MenuOk();
  Steps(5 * 60);
  // No server answers here: the network notices are not the result's.
  std::vector<engine::RefPtr<engine::Node>> boxes;
  // The boxes are gathered first and removed after the walk, because removing a node during it
  // would change the tree being walked. The references keep them valid in between.
  engine::Director::getInstance()->getRunningScene()->walkInDrawOrder([&](engine::Node* node) {
    if (dynamic_cast<MessageBoxPopup*>(node)) boxes.emplace_back(node);
  });
  for (auto& box : boxes) box->removeFromParent();
  Steps(1);
  Frame("run_result");
  ExpectTextsFit(hud().result_layer());
}

}  // namespace
}  // namespace game
