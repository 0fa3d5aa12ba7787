// The run's screens over a real play scene: the result's two ways through its chain, replays and exits, the revive
// offer's failures, the advertisement popups' answers, and the display's danger and count-down rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/director.h"
#include "engine/net/http_request.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "game/model/game_manager.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/play/game_layer.h"
#include "game/play/game_scene.h"
#include "game/play/play_screens.h"
#include "game/play_ui/game_ad_popups.h"
#include "game/play_ui/game_hud.h"
#include "game/play_ui/game_pause_layer.h"
#include "game/play_ui/game_result_layer.h"
#include "game/play_ui/revive_popups.h"
#include "game/play_ui/reward_popups.h"
#include "game/play_ui/run_screens.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/ui_fixture.h"

namespace game {
namespace {

// Drives the run's interface over a real play scene, with a recording link in place of the server,
// so a test decides when each request is answered. StartRun builds the scene and has to come
// first, since hud() and result() dereference the display without a check. ClearRun then ends the
// run and delivers the end answer, which brings up the result or the reward popup. Tests hand
// touches and answers straight to the handlers, advance frames with Steps or Seconds, and read the
// outcome from the shared state in run() and user().
class RunScreensTest : public UiTest {
 protected:
  // Steps for a result to show its stars and free its buttons: up to three stars and a lock of one second more.
  static constexpr int kResultSettles = 5 * 60;

  RunScreensTest() {
    InstallRunScreens();
    run().SetStageData(0);
    // Zeroed after the stage is chosen, so that the hero's stamina does not run down in tests that
    // step through hundreds of frames.
    run().cur_stage_.stamina_drain = 0;
    // With the lessons finished, none joins the result unless a test sets another state itself.
    user().tuto_state_ = TUTO_DONE;
  }
  // Undoes what outlives a test. The screen factories are global, and a test that stops half-way
  // can leave the director paused. The step after end() gives the director a frame to act on it
  // before the interface factory is cleared.
  ~RunScreensTest() override {
    GetRunScreens() = RunScreens{};
    director().resume();
    director().end();
    Steps(1);
    SetInterfaceFactory(nullptr);
  }

  void StartRun() {
    run().game_mode_ = GAME_MODE_STAGE;
    run().InitGame();
    director().replaceScene(GameScene::create());
    // The server link takes the model's requests when it starts; the run's own go to the recording link here.
    SetModelLink(&link_);
    // The new scene needs frames to be entered and to put its display into g_interface, which the
    // check below relies on.
    Steps(2);
    AnswerAll();
    // gtest's ASSERT macros return from the function they stand in, so this helper has to stay
    // void.
    ASSERT_NE(dynamic_cast<GameHud*>(g_interface), nullptr);
  }
  // Answers every request sent so far (the recording link answers in send order).
  void AnswerAll() {
    // The size is read again on each pass, so a request sent by an answer's handler is answered in
    // the same call. In the failed-stage test the list starts with the end request alone; its
    // answer sends a stage start, and the second pass answers that one too.
    for (size_t i = 0; i < link_.sent.size(); ++i) link_.Answer();
  }
  GameHud& hud() { return *dynamic_cast<GameHud*>(g_interface); }
  GameResultLayer& result() { return *hud().result_layer(); }

  // Ends the run as cleared and answers the end request.
  void ClearRun() {
    // SetResult sends the end request. Its answer is delivered before the step, so that callers
    // find the result or the reward popup up one frame later.
    g_gamelayer->SetResult(true);
    AnswerAll();
    Steps(1);
  }

  // A delivered response has status 200 even when its body holds an errcode, because the game's
  // own errors travel in the body. An undelivered one has status 0.
  static engine::RefPtr<engine::HttpResponse> Answer(std::string body, bool delivered = true) {
    engine::RefPtr<engine::HttpResponse> response(
        new engine::HttpResponse(nullptr, {delivered, delivered ? 200 : 0, std::move(body), ""}));
    // The new object starts with a reference of its own and the RefPtr has added another. Giving
    // up the first leaves the returned pointer as the owner.
    response->release();
    return response;
  }
  // A stand-in for a button of `tag`, as handlers see their sender.
  static engine::RefPtr<engine::Node> Sender(int tag) {
    // No parent owns this node, so the RefPtr is what keeps it alive during the handler's call.
    engine::RefPtr<engine::Node> node(engine::Node::create());
    node->setTag(tag);
    return node;
  }
  // Walks the whole running scene, so boxes from any source are counted. A caller who wants the
  // effect of one action compares with a count taken before it.
  int MessageBoxes() {
    int count = 0;
    engine::Director::getInstance()->getRunningScene()->walkInDrawOrder(
        [&](engine::Node* node) { count += dynamic_cast<MessageBoxPopup*>(node) != nullptr; });
    return count;
  }
};

TEST_F(RunScreensTest, AClearWithoutRewardsFinishesTheStarsAndClaimsTheThreeStarReward) {
  StartRun();
  std::vector<int> sent;
  Network().body_watcher_ = [&](int id, const std::string&) { sent.push_back(id); };
  // An empty list sends the chain past the reward popup, so the reward step is done as soon as the
  // end is answered.
  user().reward_list_.clear();
  run().star_effect_pending_ = true;
  ClearRun();
  EXPECT_TRUE(result().isVisible());
  EXPECT_TRUE(user().reward_step_done_);
  EXPECT_FALSE(run().star_effect_pending_);
  // Once the stars have shown and the buttons' lock has run out, the update claims the reward.
  Steps(kResultSettles);
  EXPECT_FALSE(user().star_reward_pending_);
  EXPECT_NE(std::find(sent.begin(), sent.end(), REQ_STAGE_STAR_REWARDS), sent.end()) << "the reward is asked for";
  EXPECT_FALSE(result().StarsPending());
  EXPECT_FLOAT_EQ(user().shop_touch_lock_, 0);
  EXPECT_EQ(hud().getChildByName(GameHud::kRewardPopupName), nullptr);
  // The watcher refers to the local vector, so it has to go before the vector does.
  Network().body_watcher_ = nullptr;
}

// The checks of missions cleared before stand on their rows, by day and by night alike.
TEST_F(RunScreensTest, ChecksOfMissionsClearedBeforeStandOnTheirRows) {
  for (const bool night : {false, true}) {
    SCOPED_TRACE(night ? "night" : "day");
    user().master_mode_ = night;
    // The mode chooses the table: night reads stage_mission_master_, day reads stage_mission_. The
    // marks are made before StartRun, so the run finds these missions cleared already.
    auto& cleared = night ? user().stage_mission_master_[0][0] : user().stage_mission_[0][0];
    cleared[0] = cleared[2] = true;
    StartRun();
    ClearRun();
    Steps(kResultSettles);
    for (const int k : {0, 2}) {
      // Missions are indexed from zero, but animations and rows are numbered from one: k = 2 looks
      // for check_3_idle and lb_mission_03.
      const std::string animation = "check_" + std::to_string(k + 1) + "_idle";
      engine::SkeletonAnimation* check = nullptr;
      result().walkInDrawOrder([&](engine::Node* node) {
        auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(node);
        // A skeleton with nothing playing on track 0 has no current entry, so that is tested
        // before the name is read.
        if (skeleton && skeleton->getCurrent(0) && skeleton->getCurrent(0)->getAnimationName() == animation)
          check = skeleton;
      });
      ASSERT_NE(check, nullptr) << animation;
      auto* row = result().root()->getChildByName("lb_mission_0" + std::to_string(k + 1));
      ASSERT_NE(row, nullptr);
      // A bounding box is given in the parent's coordinates. The check and the row may have
      // different parents, so both centres are taken to world space before their heights are
      // compared.
      const auto centre_y = [](engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()}).y;
      };
      EXPECT_NEAR(centre_y(check), centre_y(row), 4) << animation;
    }
  }
}

TEST_F(RunScreensTest, BackOnTheLevelUpEndsTheRewardStepAsItsOkDoes) {
  StartRun();
  ClearRun();
  // Reset by hand, so that a true value below can only come from the back key.
  user().reward_step_done_ = false;
  // A plain node under the popup's name is enough here, because the back key finds the popup by
  // that name. The RefPtr keeps the node readable after the display drops it.
  engine::RefPtr<engine::Node> level_up(engine::Node::create());
  hud().addChild(level_up, 20, GameHud::kLevelUpPopupName);
  hud().OnBackKey();
  EXPECT_EQ(level_up->getParent(), nullptr);
  EXPECT_TRUE(user().reward_step_done_) << "the new achievement waits for this step";
}

TEST_F(RunScreensTest, AClearWithRewardsWaitsForTheRewardPopupAndFinishesAfterIt) {
  StartRun();
  // Queued before the run is cleared, because the chain chooses between popup and stars when the
  // end is answered.
  user().PushRewardData(GOODS_GOLD, 100, 0, 3);
  run().star_effect_pending_ = true;
  ClearRun();
  engine::RefPtr<engine::Node> popup(hud().getChildByName(GameHud::kRewardPopupName));
  ASSERT_TRUE(popup);
  EXPECT_FALSE(user().reward_step_done_);
  Steps(30);
  EXPECT_TRUE(run().star_effect_pending_) << "the three-star reward waits for the popup";

  // Its Ok lets the chain go on to the end.
  std::vector<int> sent;
  // Watching starts only now, so a star request found below was sent after Ok and not while the
  // popup stood.
  Network().body_watcher_ = [&](int id, const std::string&) { sent.push_back(id); };
  // Ok is called directly instead of through a touch. The cast to a reference throws if the node
  // under that name is of another type, which fails the test.
  dynamic_cast<RewardViewPopup&>(*popup).MenuOk();
  EXPECT_TRUE(user().reward_step_done_);
  Steps(kResultSettles);
  EXPECT_FALSE(result().StarsPending());
  EXPECT_FLOAT_EQ(user().shop_touch_lock_, 0);
  EXPECT_NE(std::find(sent.begin(), sent.end(), REQ_STAGE_STAR_REWARDS), sent.end());
  Network().body_watcher_ = nullptr;
}

TEST_F(RunScreensTest, AFailedStageStartsAgainInPlaceAndKeepsTheRunsCounters) {
  StartRun();
  auto& r = run();
  // All the values differ from zero, so the checks below can tell a counter that was reset from
  // one that was kept.
  r.death_cnt_ = 1;
  r.perfect_cnt_ = 7;
  r.hit_cnt_ = 2;
  r.run_score_ = 500;
  r.run_coin_ = 40;
  r.run_distance_ = 120;
  // Emptied so that the end request stands alone in the next check, and so that the stage start
  // found later is the restart's and not the one from StartRun.
  link_.sent.clear();
  g_gamelayer->SetResult(false);
  ASSERT_EQ(link_.sent, std::vector<int>{kRequestStageFailed});
  AnswerAll();
  EXPECT_FALSE(result().isVisible()) << "a failed stage shows no result";
  EXPECT_NE(std::find(link_.sent.begin(), link_.sent.end(), kRequestStageStart), link_.sent.end());
  // What the restart shows starts from zero; the other counters go on into the next attempt.
  EXPECT_EQ(r.run_score_, 0);
  EXPECT_EQ(r.run_coin_, 0);
  EXPECT_FLOAT_EQ(r.run_distance_, 0);
  EXPECT_EQ(r.perfect_cnt_, 7);
  EXPECT_EQ(r.hit_cnt_, 2);
  EXPECT_EQ(r.death_cnt_, 1);
}

TEST_F(RunScreensTest, AResultLessonsGuideStandsInFrontOfTheRewardPopupAndLeavesWithAReplay) {
  // A bare named node takes the place of the tutorial layer. The fixture's destructor empties the
  // factories again.
  GetRunScreens().tutorial_layer = [] {
    engine::Node* guide = engine::Node::create();
    guide->setName("guide");
    return guide;
  };
  StartRun();
  // Clearing stage 1-11 in the dragon gift's state brings its lesson to the result.
  user().tuto_state_ = TUTO_DRAGON_GIFT;
  run().cur_stage_.chapter = 1;
  run().cur_stage_.stage = 11;
  user().PushRewardData(GOODS_GOLD, 100, 0, 3);
  ClearRun();
  engine::RefPtr<engine::Node> popup(hud().getChildByName(GameHud::kRewardPopupName));
  engine::RefPtr<engine::Node> guide(hud().getChildByName("guide"));
  ASSERT_TRUE(popup);
  ASSERT_TRUE(guide) << "the guide stands on the display, beside the popups";
  // The guide belongs between two neighbours: above the reward popup, and below z 100, where the
  // revive tests add their popup.
  EXPECT_GT(guide->getLocalZOrder(), popup->getLocalZOrder());
  EXPECT_LT(guide->getLocalZOrder(), 100) << "below the revive offer";

  // At step 0 the replay is open; it takes the result's guide away with the result.
  Steps(60);
  dynamic_cast<RewardViewPopup*>(popup.get())->MenuOk();
  Steps(kResultSettles);
  user().tuto_state_ = TUTO_DONE;
  // No frame is stepped between this touch and the checks, so the handler itself has to hide the
  // result and remove the guide.
  result().ButtonTouch(Sender(GameResultLayer::kAgain).get(), engine::TouchEventType::kEnded);
  EXPECT_FALSE(result().isVisible());
  EXPECT_EQ(guide->getParent(), nullptr);
}

TEST_F(RunScreensTest, TheCrashCountIsCaptionedAsDamage) {
  StartRun();
  auto* caption = engine::LayoutChild<engine::Text>(result().root(), "base_02/lb_09");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->getString(), GetString(text::kDamagedCount));
}

TEST_F(RunScreensTest, AReplayIsInPlayAndAnExitIsNot) {
  StartRun();
  ClearRun();
  EXPECT_FALSE(run().in_run_);
  // The buttons are locked until the stars have shown, so an earlier touch would not start the
  // replay.
  Steps(kResultSettles);
  result().ButtonTouch(Sender(GameResultLayer::kAgain), engine::TouchEventType::kEnded);
  EXPECT_TRUE(run().in_run_);
  EXPECT_FALSE(result().isVisible());

  hud().GamePause(true);
  ASSERT_TRUE(hud().pause_layer()->isVisible());
  // Tag 2 is the exit to the stage menu, as m_NextMenu shows below.
  hud().pause_layer()->ButtonTouch(Sender(2), engine::TouchEventType::kEnded);
  EXPECT_FALSE(run().in_run_);
  EXPECT_EQ(run().m_NextMenu, NEXT_MENU_STAGE);
  // The pause stops the director for the whole game, so an exit that left it stopped would hold up
  // the next screen as well.
  EXPECT_FALSE(director().isPaused());
}

TEST_F(RunScreensTest, AFailedRevivePurchaseStandsAgainOverAPausedRun) {
  StartRun();
  // The three ways to fail are an error of 7000, another error with a message, and a request that
  // was not delivered. Each has to leave the popup ready for another try.
  struct Case {
    const char* body;
    bool delivered;
  };
  for (const Case& c :
       {Case{R"({"errcode": 7000})", true}, Case{R"({"errcode": 999, "errmsg": "no"})", true}, Case{"", false}}) {
    SCOPED_TRACE(c.body);
    engine::RefPtr<RevivePopup> popup(RevivePopup::create());
    hud().addChild(popup, 100, GameHud::kRevivePopupName);
    popup->ButtonTouch(Sender(RevivePopup::kBuy), engine::TouchEventType::kEnded);
    EXPECT_TRUE(popup->buy_busy());
    EXPECT_FALSE(director().isPaused()) << "play runs while the purchase is answered";
    popup->onMenuClose();
    EXPECT_EQ(popup->getParent(), &hud()) << "closing is ignored while a purchase is under way";
    // The callback is called directly, so the answer comes at a moment the test chooses.
    popup->HttpRequestCallback(nullptr, Answer(c.body, c.delivered));
    EXPECT_FALSE(popup->buy_busy());
    EXPECT_TRUE(director().isPaused());
    // A failed purchase leaves the popup up and the director paused. Both are undone here so that
    // the next case starts from running play.
    popup->removeFromParent();
    director().resume();
  }
}

TEST_F(RunScreensTest, ARevivePurchaseWithGoodsRevivesOnce) {
  StartRun();
  engine::RefPtr<RevivePopup> popup(RevivePopup::create());
  hud().addChild(popup, 100, GameHud::kRevivePopupName);
  popup->ButtonTouch(Sender(RevivePopup::kBuy), engine::TouchEventType::kEnded);
  // Each entry pairs a kind with an amount: [2, 500] becomes 500 gold and [1, 3] becomes 3
  // diamonds.
  popup->HttpRequestCallback(nullptr, Answer(R"({"goods": [[2, 500], [1, 3]]})"));
  EXPECT_EQ(run().revive_cnt_, 2);
  EXPECT_TRUE(run().revive_allowed_);
  EXPECT_EQ(popup->getParent(), nullptr);
  EXPECT_EQ(user().gold_, 500);
  EXPECT_EQ(user().diamond_, 3);
}

TEST_F(RunScreensTest, TheInterstitialOfferCanBeLeftAfterItsClaimFails) {
  StartRun();
  engine::RefPtr<GameAdPopup2> offer(GameAdPopup2::create());
  AddPopupOnScene(offer, kSoundSilent);
  offer->HttpRequestCallback(nullptr, Answer(R"({"errcode": 5})"));
  EXPECT_FALSE(offer->offer_ready());
  EXPECT_FALSE(offer->HasSpinner());
  // Leaving has to work although the offer never became ready, or the player would be held in
  // front of the run.
  offer->ButtonTouch(Sender(0), engine::TouchEventType::kEnded);
  EXPECT_EQ(offer->getParent(), nullptr);
}

TEST_F(RunScreensTest, FreeRefillIsToldOnlyAfterAnAnswerWithoutError) {
  StartRun();
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    engine::RefPtr<GameAdPopup> popup(GameAdPopup::create());
    AddPopupOnScene(popup, kSoundSilent);
    const int before = MessageBoxes();
    popup->HttpRequestCallback(nullptr, Answer(ok ? R"({"goods": [[100, 5, 0, 600, 5]]})" : R"({"errcode": 3})"));
    Steps(1);
    EXPECT_EQ(MessageBoxes() - before, ok ? 1 : 0);
    // One check serves both cases: the popup leaves after a good answer and stays after an error.
    EXPECT_EQ(popup->getParent() == nullptr, ok);
    popup->removeFromParent();
    // Cleared so that an error noted in the first pass does not carry over into the second.
    Network().error_flag_ = false;
  }
}

TEST_F(RunScreensTest, EveryAdvertisementAnswerResumesAndClearsTheSpinner) {
  StartRun();
  // The last answer, a lone brace, is not valid JSON. Even an answer that cannot be parsed has to
  // let the run go on.
  for (const char* answer : {R"({"EVENT": "ADVIDEO", "VALUE": "SHOWFAIL"})", R"({"EVENT": "ADCLOSED"})",
                             R"({"EVENT": "REWARDAD", "RESULT": 1, "VALUE": {"name": "kAdwatch_KeyStage"}})", "{"}) {
    SCOPED_TRACE(answer);
    engine::RefPtr<GameAdPopup> popup(GameAdPopup::create());
    AddPopupOnScene(popup, kSoundSilent);
    popup->InProgress(true);
    PauseRun();
    popup->onNativeResult(answer);
    EXPECT_FALSE(popup->HasSpinner());
    // A pause is held in two places, the director and the run's own flag, and the answer has to
    // lift both.
    EXPECT_FALSE(director().isPaused());
    EXPECT_FALSE(run().get_pause());
    popup->removeFromParent();
  }
}

TEST_F(RunScreensTest, TheRestartPopupAndTheOfferDriveOnlyARunThatGoesOn) {
  StartRun();
  run().bClear = false;
  // Counts over everything recorded so far. The first check therefore compares with a count taken
  // before the touch, while the later ones empty the list and expect zero.
  const auto restarts = [&] { return std::count(link_.sent.begin(), link_.sent.end(), kRequestStageStart); };
  // Closed over a live run, the restart popup starts the run again in place.
  engine::RefPtr<GameReStart> restart(GameReStart::create());
  AddPopupOnScene(restart, kSoundSilent);
  Steps(1);
  const auto before = restarts();
  restart->ButtonTouch(Sender(0), engine::TouchEventType::kEnded);
  EXPECT_EQ(restarts(), before + 1);
  AnswerAll();

  // Over a result on screen it restarts nothing: that run has ended.
  result().setVisible(true);
  // Only the result's visibility was changed, so that alone has to keep the popup from restarting.
  engine::RefPtr<GameReStart> over_result(GameReStart::create());
  AddPopupOnScene(over_result, kSoundSilent);
  Steps(1);
  link_.sent.clear();
  over_result->ButtonTouch(Sender(0), engine::TouchEventType::kEnded);
  EXPECT_EQ(restarts(), 0);
  // Hidden again, so that the popups below are not held back by a result on screen.
  result().setVisible(false);

  // Still up when the play scene goes, the restart popup and the interstitial offer end nothing.
  engine::RefPtr<GameReStart> restart_left(GameReStart::create());
  AddPopupOnScene(restart_left, kSoundSilent);
  engine::RefPtr<GameAdPopup2> offer_left(GameAdPopup2::create());
  AddPopupOnScene(offer_left, kSoundSilent);
  Steps(1);
  link_.sent.clear();
  // Replacing the scene lets go of its layers. This reference keeps the hero readable afterwards.
  engine::RefPtr<GameLayer> layer(g_gamelayer);
  const int state = layer->hero_.player_state_;
  director().replaceScene(engine::Scene::create());
  Steps(3);
  EXPECT_EQ(restarts(), 0);
  EXPECT_EQ(layer->hero_.player_state_, state) << "no game over for a run that is being left";
}

TEST_F(RunScreensTest, DangerShowsFromThirtyPercentOfStamina) {
  StartRun();
  auto& hero = g_gamelayer->hero_;
  // Thirty percent of 200 is 60. So 61 is just above the limit, 60 lies on it and already counts
  // as danger, and 100 shows that the warning goes away again.
  hero.max_stamina_ = 200;
  for (const auto& [stamina, shown] : {std::pair{61.0f, false}, {60.0f, true}, {100.0f, false}}) {
    hero.stamina_ = stamina;
    // A time of zero refreshes the display without letting any play time pass that could change
    // the stamina.
    hud().Update(0);
    EXPECT_EQ(hud().danger_shown(), shown) << stamina;
  }
}

TEST_F(RunScreensTest, TheDisplaysFogKeepsTimeWithTheRunsFogAndHidesWhenItLifts) {
  StartRun();
  engine::SkeletonAnimation* fog = hud().front_fog();
  ASSERT_NE(fog, nullptr);
  g_gamelayer->hero_.fog_time_ = 3;
  hud().SetFrontFog(true);
  EXPECT_TRUE(fog->isVisible());
  auto now = [&] { return fog->getCurrent(0)->getAnimationName(); };
  EXPECT_EQ(now(), "front_start");
  // The checks fall about 0.55, 2.65 and 2.85 s after the fog comes on, which pins the change to
  // the end animation between the last two.
  Seconds(0.55f);
  EXPECT_EQ(now(), "front_idle");
  Seconds(2.1f);
  EXPECT_EQ(now(), "front_idle");
  Seconds(0.2f);
  EXPECT_EQ(now(), "front_end") << "0.8 s before the fog lifts";
  // Switching the fog off hides it at once, without waiting for the end animation.
  hud().SetFrontFog(false);
  EXPECT_FALSE(fog->isVisible());
}

TEST(GiftBoxCountdown, ShowsMinutesAndSecondsAndStopsAtZero) {
  // Hours are dropped: 3725 s is one hour, two minutes and five seconds, shown as 02:05. Time
  // already past is held at zero, so -5 gives 00:00.
  const struct {
    long left;
    const char* text;
  } cases[] = {{61, "01:01"}, {60, "01:00"}, {59, "00:59"}, {0, "00:00"}, {-5, "00:00"}, {3725, "02:05"}};
  for (const auto& c : cases) EXPECT_EQ(GameAd_GiftBoxPopup::CoolTimeText(c.left), c.text) << c.left;
}

}  // namespace
}  // namespace game
