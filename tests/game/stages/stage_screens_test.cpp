// The stage road's screens over the built package, against a canned server: the map's queue of effects after a run,
// the treasure box popup that holds it, the run preparation's start and auto clear, and the shortage popup's way to
// the shop from outside the lobby.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/app/director.h"
#include "engine/sprite/sprite_frame.h"
#include "engine/sprite/texture_cache.h"
#include "game/lobby/base_menu_layer.h"
#include "game/lobby/menu_ids.h"
#include "game/lobby/menu_scene.h"
#include "game/model/game_manager.h"
#include "game/model/heart_manager.h"
#include "game/stages/bonus_box_popup.h"
#include "game/stages/menu_ready.h"
#include "game/stages/menu_stage_mode.h"
#include "game/stages/ready_not_enough_popup.h"
#include "game/stages/stage_popup.h"
#include "game/stages/stage_rules.h"
#include "game/stages/sweep_result_popup.h"
#include "shop_fixture.h"

namespace game {
namespace {

constexpr int kReadyStart = 2;
constexpr int kReadySweep = 3;
constexpr int kMenuMusic = 1;  // the sound table's first row is the lobby's music

// A menu that only stands in the menu map.
class StandInMenu final : public BaseMenuLayer {
 public:
  static StandInMenu* create() { return engine::Create<StandInMenu>(""); }
  using BaseMenuLayer::init;
};

class StageScreens : public ShopTest {
 protected:
  StageScreens() {
    DrawForShots("TORVIKAN_STAGE_SHOTS");
    // The icon sheets that the loading screen loads for every menu.
    for (const char* sheet : {"item_icon_plist.plist", "icon_profile_plist.plist", "icon_fairy_plist.plist"})
      engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    user().user_id_ = 1;
    user().tuto_state_ = TUTO_DONE;
    user().tuto_step_ = 0;
    for (int id : {MENU_MAIN, MENU_SHOP_MAIN}) user().menu_map_[id] = StandInMenu::create();
  }
  ~StageScreens() override {
    if (lobby_) lobby_->removeAllChildren();
    director().replaceScene(first_scene_.get());
    Steps(2);
    user().menu_map_.clear();
  }

  // Puts a menu made for the menu map there; the map then holds its one reference.
  void Own(int id, BaseMenuLayer* menu) {
    user().menu_map_[id] = menu;
    menu->release();
  }
  // A lobby scene that shows the menu `id` on top of the main one.
  void EnterLobby(int id) {
    lobby_ = MenuScene::create();
    director().replaceScene(lobby_.get());
    Steps(2);
    lobby_->PushMenu(id, 0, 0);
    Steps(2);
  }
  // The running scene's newest child of class T, or null.
  template <class T>
  T* OnLobby() {
    T* found = nullptr;
    for (const auto& child : director().getRunningScene()->getChildren())
      if (auto* typed = dynamic_cast<T*>(child.get())) found = typed;
    return found;
  }
  // Chooses stage (chapter, stage), both from 1, by day, as the map does.
  void Choose(int chapter, int stage) {
    run().game_mode_ = GAME_MODE_STAGE;
    run().SetStageData(GlobalStageIndex(run().chapter_stage_cnt_, chapter - 1, stage - 1));
    user().master_mode_ = false;
    user().last_sel_chapter_ = chapter - 1;
  }
  void OpenUpTo(int chapter0, int stages) {
    for (int g = 0; g < stages; ++g) user().stage_open_[chapter0][g] = 1;
  }

  engine::RefPtr<engine::Scene> first_scene_{scene()};
  engine::RefPtr<MenuScene> lobby_;
};

// --- The stage map's queue.

class StageMapQueue : public StageScreens {
 protected:
  StageMapQueue() {
    map_ = MenuStageMode::createForMenuMap();
    Own(MENU_STAGE_MODE, map_);
  }
  // Comes back from a run that cleared (chapter, stage) by day and opened the next stage.
  void ReturnFromClear(int chapter, int stage) {
    Choose(chapter, stage);
    OpenUpTo(chapter - 1, stage + 1);
    user().stage_open_[chapter - 1][stage - 1] = 2;
    user().stage_mission_[chapter - 1][stage - 1][0] = true;
    user().last_sel_btn_ = kDayStageTagBase + GlobalStageIndex(run().chapter_stage_cnt_, chapter - 1, stage - 1);
    user().SaveLastStage();
    run().bClear = true;
    run().m_StageOpenTarget[0] = stage;  // the index of the stage after it
    run().m_StageOpenTarget[1] = -1;
    EnterLobby(MENU_STAGE_MODE);
  }
  std::vector<int> Queue() const { return {map_->EffectQueue().begin(), map_->EffectQueue().end()}; }

  MenuStageMode* map_ = nullptr;
};

TEST_F(StageMapQueue, ABoxStageOpensItsBoxThenWalksOnToTheNextStageOnceTheBoxPopupCloses) {
  // Stage 1-6 holds a box of one diamond.
  ReturnFromClear(1, 6);
  EXPECT_EQ(Queue(), (std::vector<int>{STAGE_EFFECT_BONUS_BOX, STAGE_EFFECT_STAGE_CLEAR}));
  Seconds(1.3f);
  BonusBoxPopup* box = OnLobby<BonusBoxPopup>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(TextOfChild(box, "Base/lb_06"), "1");
  Shot("bonus_box");
  // The box holds the queue, and the map takes no taps meanwhile.
  EXPECT_EQ(Queue().size(), 2u);
  map_->ButtonTouch(map_->DayButton(0, 2), engine::TouchEventType::kEnded);
  EXPECT_EQ(OnLobby<StagePopup>(), nullptr);

  Press(box, 0);
  Steps(2);
  // Closing moved the queue on exactly once; the stage-clear effect still knew the stage the run opened.
  EXPECT_TRUE(Queue().empty());
  Seconds(2.5f);
  StagePopup* next = OnLobby<StagePopup>();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(run().cur_stage_.chapter, 1);
  EXPECT_EQ(run().cur_stage_.stage, 7);
  EXPECT_EQ(user().last_sel_btn_, kDayStageTagBase + 6);
}

TEST_F(StageMapQueue, ANightClearQueuesNothingAndALessonReturnPlaysNothing) {
  // Stage 1-16 holds a box; by night it stays shut and the marker stays.
  Choose(1, 16);
  user().master_mode_ = true;
  user().SaveLastStage();
  run().bClear = true;
  run().m_StageOpenTarget[0] = 16;
  run().m_StageOpenTarget[1] = -1;
  EnterLobby(MENU_STAGE_MODE);
  EXPECT_TRUE(Queue().empty());

  lobby_->PushMenu(MENU_MAIN, 0, 0);
  user().tuto_state_ = TUTO_STAGE_3;
  user().master_mode_ = false;
  user().SaveLastStage();
  run().bClear = true;
  run().m_StageOpenTarget[0] = 3;
  lobby_->PushMenu(MENU_STAGE_MODE, 0, 0);
  Steps(2);
  EXPECT_TRUE(Queue().empty());
  EXPECT_LT(run().m_StageOpenTarget[0], 0);
}

TEST_F(StageMapQueue, ANewChapterAfterTheLastPageShowsItsBannerAndEndsTheEffect) {
  for (int c = 0; c < MenuStageMode::kChapterPages; ++c) OpenUpTo(c, 1);
  Choose(6, 20);
  user().SaveLastStage();
  user().chapter_open_pending_ = true;
  run().bClear = true;
  EnterLobby(MENU_STAGE_MODE);
  Seconds(0.2f);
  // There is no page after the sixth: the map stays on it, and the banner alone tells of the chapter.
  EXPECT_TRUE(Queue().empty());
  EXPECT_EQ(user().last_sel_chapter_, 5);
  bool banner = false;
  std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
    if (!node->isVisible()) return;
    if (auto* text = dynamic_cast<engine::Text*>(node); text && text->getString() == "New Chapter is unlocked.")
      banner = true;
    for (engine::Node* child : node->getChildren()) walk(child);
  };
  walk(map_);
  EXPECT_TRUE(banner);
}

TEST_F(StageMapQueue, StagesWithoutANightButtonKeepTheMarkerOnTheirDayButton) {
  // The hidden stages 21 and 22 of the later chapters have no night button.
  OpenUpTo(1, 22);
  const int hidden_day = kDayStageTagBase + GlobalStageIndex(run().chapter_stage_cnt_, 1, 20);
  ASSERT_EQ(map_->NightButton(1, 20), nullptr);
  user().last_sel_chapter_ = 1;
  user().last_sel_btn_ = hidden_day;
  user().master_mode_ = true;
  user().stage_mission_[0][6][0] = true;  // night mode is open
  user().SaveLastStage();
  EnterLobby(MENU_STAGE_MODE);
  Seconds(0.5f);
  const engine::Vec2 day = map_->MarkerPosition(1, 20, false);
  EXPECT_FLOAT_EQ(map_->Marker()->getPositionX(), day.x);
  EXPECT_FLOAT_EQ(map_->Marker()->getPositionY(), day.y);
  // A night tag that no button carries moves nothing.
  map_->MoveHespinHead(kNightStageTagBase + GlobalStageIndex(run().chapter_stage_cnt_, 1, 20), true);
  Seconds(1.5f);
  EXPECT_EQ(user().last_sel_btn_, hidden_day);
  EXPECT_EQ(OnLobby<StagePopup>(), nullptr);
}

TEST_F(StageMapQueue, AnUnreadableActivityAnswerOnlyEndsTheWait) {
  EnterLobby(MENU_STAGE_MODE);
  director().pause();
  run().set_pause(true);
  map_->onNativeResult(R"({"EVENT":"REWARDAD","RESULT":1})");
  EXPECT_TRUE(director().isPaused());  // an answer it can read changes nothing
  map_->onNativeResult("{not json");
  EXPECT_FALSE(director().isPaused());
  EXPECT_FALSE(run().get_pause());
}

// The landscape's tiles hold memory only near the view and only in the look shown; the rest are let go for real,
// texture and all.
TEST_F(StageMapQueue, TheLandscapeKeepsOnlyTheTilesNearTheViewOfTheLookShown) {
  auto cached = [](const char* tile) {
    return engine::TextureCache::getInstance()->getTextureForKey(fmt::format("maps/stage/{}.png", tile)) != nullptr;
  };
  OpenUpTo(0, 18);
  Choose(1, 1);
  user().SaveLastStage();
  EXPECT_EQ(map_->Backdrop().LoadedCount(), 0) << "nothing is decoded before the map is shown";
  EnterLobby(MENU_STAGE_MODE);
  // The strip at its start: its first three tiles and the next page's first, which a slide brings in.
  EXPECT_EQ(map_->Backdrop().LoadedCount(), 4);
  for (const char* tile : {"ch1_00", "ch1_02", "ch2_00"}) EXPECT_TRUE(cached(tile)) << tile;
  for (const char* tile : {"ch1_03", "ch1_07", "ch2_01", "ch3_00", "ch1_00_n"}) EXPECT_FALSE(cached(tile)) << tile;

  // Scrolled at once to the middle, the start goes and the middle comes: the two tiles on the screen in that frame
  // and the two beside them one a frame, so that no frame decodes many (the next page's first stays).
  engine::Node* inner = map_->Strip(0)->getInnerContainer();
  inner->setPositionX(-2 * MenuStageMode::kPageWidth);
  Steps(1);
  for (const char* tile : {"ch1_00", "ch1_02", "ch1_07"}) EXPECT_FALSE(cached(tile)) << tile;
  for (const char* tile : {"ch1_04", "ch1_05", "ch2_00"}) EXPECT_TRUE(cached(tile)) << tile;
  EXPECT_EQ(map_->Backdrop().LoadedCount(), 4);
  Steps(1);
  EXPECT_EQ(map_->Backdrop().LoadedCount(), 5);
  EXPECT_TRUE(cached("ch1_03") && cached("ch1_06"));

  // By night only the night's tiles are held.
  inner->setPositionX(0);
  user().stage_mission_[0][6][0] = true;
  user().master_mode_ = true;
  user().SaveLastStage();
  EnterLobby(MENU_STAGE_MODE);
  EXPECT_TRUE(cached("ch1_00_n"));
  EXPECT_FALSE(cached("ch1_00"));

  // Off the screen, nothing.
  lobby_->removeAllChildren();
  EXPECT_EQ(map_->Backdrop().LoadedCount(), 0);
  for (const char* tile : {"ch1_00", "ch1_00_n", "ch1_07", "ch2_00"}) EXPECT_FALSE(cached(tile)) << tile;
}

// --- The run preparation.

class ReadyScreen : public StageScreens {
 protected:
  ReadyScreen() {
    ready_ = MenuReady::createForMenuMap(MenuReady::GameReadyMode{0});
    Own(MENU_READY, ready_);
    Choose(1, 1);
    for (bool& mission : user().stage_mission_[0][0]) mission = true;
    user().ticket_sweep = 3;
    user().gold_ = 1000;  // the goggles that a new player finds chosen cost coins
    HeartMananger::GetInstance()->heart_cnt_ = 5;
    EnterLobby(MENU_READY);
    Deliver();
  }
  int Count(const std::string& cmd) {
    int n = 0;
    for (const std::string& sent : Commands()) n += sent == cmd;
    return n;
  }
  void Touch(int tag) {
    engine::Widget* button = ButtonTagged(ready_, tag);
    ASSERT_NE(button, nullptr) << "no button tagged " << tag;
    ready_->ButtonTouch(button, engine::TouchEventType::kEnded);
  }
  int Hearts() const { return HeartMananger::GetInstance()->heart_cnt_; }

  MenuReady* ready_ = nullptr;
};

TEST_F(ReadyScreen, AStartAsksOnceHoweverOftenItIsTappedUntilItsAnswerComes) {
  Answer("is-adwatch-limit", R"({"errcode":901})");
  Touch(kReadyStart);
  Touch(kReadyStart);
  Deliver();
  EXPECT_EQ(Count("is-adwatch-limit"), 1);
  // A refusal lets the player try again.
  EXPECT_FALSE(ready_->StartPending());
  Touch(kReadyStart);
  Deliver();
  EXPECT_EQ(Count("is-adwatch-limit"), 2);
}

TEST_F(ReadyScreen, AnAutoClearReportsOnlyAnAnsweredClearAndGivesBackTheTicketsOfAFailedOne) {
  const int cost = run().cur_stage_.entry_cost;
  Answer("use-sweep-ticket", R"({"errcode":5,"errmsg":"Try again later."})");
  Touch(kReadySweep);
  EXPECT_EQ(Hearts(), 5 - cost);
  Touch(kReadySweep);  // the second tap within the wait does nothing
  Seconds(1.2f);
  Deliver();
  Seconds(1.2f);
  EXPECT_EQ(Count("use-sweep-ticket"), 1);
  EXPECT_EQ(OnLobby<SweepResultPop>(), nullptr);
  EXPECT_EQ(Hearts(), 5);
  EXPECT_FALSE(ready_->HoldsInput());

  // An answer that cannot be read reports nothing either.
  for (engine::Node* box = OnLobby<BasePopupLayer>(); box; box = OnLobby<BasePopupLayer>()) box->removeFromParent();
  Answer("use-sweep-ticket", "<html>busy</html>");
  Touch(kReadySweep);
  Seconds(1.2f);
  Deliver();
  Seconds(1.2f);
  EXPECT_EQ(OnLobby<SweepResultPop>(), nullptr);
  EXPECT_EQ(Hearts(), 5);
}

TEST_F(ReadyScreen, AnAutoClearShowsItsResultAfterTheEffectAndTheBackKeyWaitsForIt) {
  // The clear lifts the player two levels at once.
  user().level_ = 1;
  user().exp_ = 0;
  Answer("use-sweep-ticket", R"({"errcode":0,"level":3,"exp":400})");
  Touch(kReadySweep);
  Seconds(1.2f);
  // The popup comes silently: the lobby's music is no effect to play.
  EXPECT_FALSE(Plays(kMenuMusic, [&] { Deliver(); }));
  SweepResultPop* popup = OnLobby<SweepResultPop>();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->isVisible());
  lobby_->OnBackKey();
  Steps(1);
  EXPECT_EQ(OnLobby<SweepResultPop>(), popup);
  EXPECT_EQ(lobby_->GetCurrentMenu(), ready_);
  Seconds(1.2f);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_FALSE(ready_->HoldsInput());
  // The gauge counts through both levels and ends on the level reached.
  Seconds(8);
  EXPECT_EQ(TextOfChild(popup, "Base_hespin_result_2/top_base_05/lb_01"), "3");
  EXPECT_EQ(user().level_before_, 3);
}

TEST_F(ReadyScreen, TheTuningPanelStandsHiddenAndStepsTheValuesOfTheRunAboutToBePlayed) {
  engine::Node* panel = ready_->TuningPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(ButtonTagged(ready_, 10000), nullptr);  // no control shows its opener
  // Each tag and what it steps.
  auto tap = [&](int tag) {
    engine::RefPtr<engine::Node> item(engine::Node::create());
    item->setTag(tag);
    ready_->MenuCallback(item.get());
  };
  _stStageData& stage = run().cur_stage_;
  stage.map_speed = 15;
  tap(10001);
  EXPECT_EQ(stage.map_speed, 25);
  tap(10002);
  tap(10002);
  tap(10002);
  EXPECT_EQ(stage.map_speed, 0);  // a decrease stops at 0
  const int drain = stage.stamina_drain;
  tap(10011);
  EXPECT_EQ(stage.stamina_drain, drain + 50);
  tap(10016);
  tap(10009);
  EXPECT_EQ(run().cur_creature_.boss_value_b % 100, 0);
  tap(10013);
  EXPECT_TRUE(run().skill_always_);
  tap(10013);
  EXPECT_FALSE(run().skill_always_);
  Seconds(0.2f);
  bool shows_speed = false;
  for (const auto& child : panel->getChildren())
    if (auto* label = dynamic_cast<engine::Label*>(child.get()); label && label->getString() == "obj spd : 0")
      shows_speed = label->isVisible();
  EXPECT_TRUE(shows_speed);
  // In endless mode the cursor picks the course whose stamina drain steps.
  run().game_mode_ = GAME_MODE_ENDLESS;
  const int course3 = run().course_stamina_[2];
  tap(10014);
  tap(10014);
  tap(10011);
  EXPECT_EQ(run().course_stamina_[2], course3 + 50);
  tap(10000);
  EXPECT_TRUE(panel->isVisible());
  Seconds(0.2f);
  Shot("tuning_panel");
}

// --- The shortage popup outside the lobby.

TEST_F(StageScreens, AShortageOkOnARunsScreenLeavesForTheShopTabOfItsKind) {
  struct Case {
    int kind, next_menu;
  };
  const Case cases[] = {{kNotEnoughCoins, NEXT_MENU_SHOP_TAB_1},
                        {kNotEnoughEndlessTickets, NEXT_MENU_SHOP_TAB_0},
                        {5, NEXT_MENU_SHOP_TAB_2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The result screen stands in a plain scene, with the director paused behind its popups.
    engine::RefPtr<engine::Scene> result(engine::Scene::create());
    director().replaceScene(result.get());
    Steps(2);
    director().pause();
    run().set_pause(true);
    engine::RefPtr<ReadyNotEnoughPopup> popup(ReadyNotEnoughPopup::create(c.kind));
    result->addChild(popup.get());
    Steps(1);
    Shot(fmt::format("shortage_{}", c.kind));
    popup->ButtonTouch(ButtonTagged(popup.get(), 1), engine::TouchEventType::kEnded);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(ReadyNotEnoughPopup::NextMenuOf(c.kind), c.next_menu);
    EXPECT_EQ(run().shop_scroll_preset_[2], c.kind == kNotEnoughEndlessTickets);
    EXPECT_FALSE(director().isPaused());
    Seconds(0.6f);
    auto* lobby = dynamic_cast<MenuScene*>(director().getRunningScene());
    ASSERT_NE(lobby, nullptr);
    // The new lobby took the code and opened the shop.
    EXPECT_EQ(run().m_NextMenu, NEXT_MENU_NONE);
    run().shop_scroll_preset_[2] = false;
    EXPECT_EQ(lobby->GetCurrentMenu(), user().menu_map_[MENU_SHOP_MAIN].get());
    lobby->removeAllChildren();
  }
}

}  // namespace
}  // namespace game
