// The endless menu, its ranking rows and reward popups, the two result panels and the event dungeon's menu, against
// a canned server: what each entry asks, what each answer shows, and what a refusal leaves alone.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/app/director.h"
#include "engine/base/clock.h"
#include "engine/platform/message_box.h"
#include "game/collection/collection_fixture.h"
#include "game/endless/endless_interim_popups.h"
#include "game/endless/endless_rank_view_item.h"
#include "game/endless/endless_reward_popups.h"
#include "game/endless/menu_endless_mode.h"
#include "game/endless/menu_event_dungeon.h"
#include "game/lobby/lobby_screens.h"
#include "game/lobby/menu_ids.h"
#include "game/lobby/menu_main.h"
#include "game/lobby/menu_scene.h"
#include "game/play/game_loading_layer.h"
#include "game/ui/message_box_popup.h"

namespace game {

void RegisterLobbyScreens(LobbyScreens& screens);

namespace {

constexpr int kFarFuture = 2000000000;  // 2033: mails that have not expired

// A ranking answer of `rows` players, best first.
std::string RankingAnswer(int rows) {
  std::string list;
  for (int r = 1; r <= rows; ++r) {
    list += fmt::format(R"({}[{}, {}, "player{}", 3, 2, {}, 1])", r > 1 ? "," : "", r, 100000 - r, r, 1000 - r);
  }
  return fmt::format(R"({{"errcode": 0, "endless-ranks": [{}]}})", list);
}

std::string MailAnswer(int id) {
  return fmt::format(
      R"({{"errcode": 0, "mails": [[{}, "Endless Mode", "", "{{\"rank\": 3, \"total\": 40}}", 2, {}, [4, 450, 0]]]}})",
      id, kFarFuture);
}

class EndlessScreens : public CollectionTest {
 protected:
  EndlessScreens() {
    DrawForShots("TORVIKAN_ENDLESS_SHOTS");
    engine::SetMessageBoxHandler([this](std::string_view text, std::string_view) { boxes.emplace_back(text); });
    user().user_id_ = 1;
    Answer("endless-record",
           R"({"errcode": 0, "endless-record": [1500, 120, 3], "best-endless-record": [2500, 300, 3, 7],
                                 "rank": 3, "endless-endtime": 2000000000, "endless-break-hours": 2,
                                 "endless-total-rankers": 40})");
    Answer("endless-rank", RankingAnswer(3));
  }
  ~EndlessScreens() override {
    // The fixture's own scene runs again before the fixture takes it down.
    if (lobby_) lobby_->removeAllChildren();
    director().replaceScene(first_scene_.get());
    Steps(2);
    user().menu_map_.clear();
    engine::SetMessageBoxHandler(nullptr);
  }

  // A lobby scene on the real endless menu, showing it with its entry's requests answered.
  MenuEndlessMode* EnterMenu() {
    GetLobbyScreens().menus.clear();
    RegisterLobbyScreens(GetLobbyScreens());
    user().menu_map_[MENU_MAIN] = engine::Create<BaseMenuLayer>("");
    MenuEndlessMode* menu = MenuEndlessMode::createForMenuMap();
    user().menu_map_[MENU_ENDLESS_MODE] = menu;
    menu->release();
    lobby_ = MenuScene::create();
    director().replaceScene(lobby_.get());
    Steps(2);
    lobby_->PushMenu(MENU_ENDLESS_MODE, 0, 0);
    Steps(2);
    Deliver();
    return menu;
  }
  std::vector<std::string> EndlessCommands() {
    std::vector<std::string> out;
    for (const std::string& cmd : SentCommands()) {
      if (cmd.rfind("endless", 0) == 0 || cmd.rfind("mail", 0) == 0) out.push_back(cmd);
    }
    return out;
  }
  template <class T>
  T* OnLobby() {
    T* found = nullptr;
    for (const auto& child : lobby_->getChildren()) {
      if (auto* typed = dynamic_cast<T*>(child.get())) found = typed;
    }
    return found;
  }
  static std::string TextAt(engine::Node* tree, const char* path) {
    auto* text = engine::LayoutChild<engine::Text>(tree, path);
    return text ? text->getString() : std::string("<none>");
  }

  engine::RefPtr<engine::Scene> first_scene_{scene()};
  engine::RefPtr<MenuScene> lobby_;
  std::vector<std::string> boxes;
};

TEST_F(EndlessScreens, EnteringLoadsTheRecordsThenTheRankingThenTheRewardMails) {
  MenuEndlessMode* menu = EnterMenu();
  EXPECT_EQ(EndlessCommands(), (std::vector<std::string>{"endless-record", "endless-rank", "mails"}));
  EXPECT_EQ(Sent().back()["mail-type"].asInt(), 2);
  EXPECT_EQ(run().game_mode_, GAME_MODE_ENDLESS);
  EXPECT_EQ(TextAt(menu->tree(), "base2/lb_06"), "2,500");
  EXPECT_EQ(TextAt(menu->tree(), "base2/lb_09"), "120m");
  EXPECT_EQ(TextAt(menu->tree(), "base2/lb_14"), "3th(7.5%)");
  EXPECT_EQ(TextAt(menu->tree(), "base2/lb_15"), "7");
  // The player's own row wears the medal of 3 and "Me"; the rows past the ranking are hidden.
  EndlessRankViewItem* third = menu->Row(2);
  EXPECT_TRUE(third->list()->isVisible());
  EXPECT_TRUE(third->list()->getChildByName("rank_03")->isVisible());
  EXPECT_TRUE(third->list()->getChildByName("rank_me")->isVisible());
  EXPECT_FALSE(third->list()->getChildByName("rank_lb")->isVisible());
  EXPECT_FALSE(menu->Row(3)->list()->isVisible());
  EXPECT_EQ(TextAt(menu->Row(0)->list(), "lb_01"), "player1");
  // With no reward mails the claim is dim.
  EXPECT_FALSE(menu->tree()->findByPath("base2/bt_03/lb_01")->isVisible());

  // Showing the menu again asks again, and the mails only while none are held.
  Answer("mails", MailAnswer(77));
  lobby_->PushMenu(MENU_MAIN, 0, 0);
  lobby_->PushMenu(MENU_ENDLESS_MODE, 0, 0);
  Steps(2);
  Deliver();
  lobby_->PushMenu(MENU_MAIN, 0, 0);
  lobby_->PushMenu(MENU_ENDLESS_MODE, 0, 0);
  Steps(2);
  Deliver();
  EXPECT_EQ(EndlessCommands(), (std::vector<std::string>{"endless-record", "endless-rank", "mails", "endless-record",
                                                         "endless-rank", "mails", "endless-record", "endless-rank"}));
}

TEST_F(EndlessScreens, TheListStopsAtAHundredRowsAndARefilledRowAsksForItsNewRank) {
  Answer("endless-rank", RankingAnswer(120));
  MenuEndlessMode* menu = EnterMenu();
  EXPECT_TRUE(menu->Row(99)->list()->isVisible());
  EXPECT_EQ(TextAt(menu->Row(99)->list(), "rank_lb"), "100");
  EXPECT_EQ(TextAt(menu->Row(4)->list(), "lb_03"), "995m");

  // The next ranking is shorter and starts at another rank: row 0 now stands for rank 2.
  Answer("endless-rank", R"({"errcode": 0, "endless-ranks": [[2, 900, "second", 1, 1, 20, 1]]})");
  menu->ChangeTab(ENDLESS_TAB_ALL, true);
  Deliver();
  EndlessRankViewItem* row = menu->Row(0);
  EXPECT_EQ(row->rank(), 2);
  EXPECT_TRUE(row->list()->getChildByName("rank_02")->isVisible());
  Answer("endless-rank-user", R"({"errcode": 0, "endless-rank-user": {"rank": 2, "level": 9, "pet_id": 0,
                                  "weapon_id": 0, "artifact_id": [0, 0, 0]}})");
  row->ButtonTouch(row->button(), engine::TouchEventType::kEnded);
  Deliver();
  EXPECT_EQ(Sent().back()["rank-user-nickname"].asString(), "second");
  EndlessRankPlayerInfo* info = OnLobby<EndlessRankPlayerInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(TextAt(info->tree(), "lb_01"), "Lv.9 second");
  EXPECT_EQ(TextAt(info->tree(), "lb_03"), "900");
}

TEST_F(EndlessScreens, PlayerDetailsOpenOnAnyAnswerButNeverForARankNoLongerHeld) {
  EnterMenu();
  // A refused details request still opens the details of the row as the list holds it.
  Answer("endless-rank-user", R"({"errcode": 111, "errmsg": "No such player."})");
  user().endless_ranks_[1].artifact_ids[1] = g_artifact_data[0].id;
  EndlessRankViewItem* first = dynamic_cast<MenuEndlessMode*>(user().menu_map_[MENU_ENDLESS_MODE].get())->Row(0);
  first->ButtonTouch(first->button(), engine::TouchEventType::kEnded);
  Deliver();
  EndlessRankPlayerInfo* info = OnLobby<EndlessRankPlayerInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->tree()->getChildByName("14")->getChildrenCount(), 0u);
  EXPECT_EQ(info->tree()->getChildByName("15")->getChildrenCount(), 1u);
  EXPECT_EQ(info->tree()->getChildByName("16")->getChildrenCount(), 0u);
  // Server ids outside the tables show nothing rather than reading past them.
  user().endless_ranks_[2].hespin = 999;
  user().endless_ranks_[2].pet = 999;
  user().endless_ranks_[2].weapon = -4;
  EXPECT_NE(engine::RefPtr<EndlessRankPlayerInfo>(EndlessRankPlayerInfo::create(2)), nullptr);
  EXPECT_EQ(EndlessRankPlayerInfo::create(50), nullptr);
}

TEST_F(EndlessScreens, AClaimTakesTheFirstMailAndOnlyASuccessEmptiesTheMailbox) {
  Answer("mails", MailAnswer(77));
  MenuEndlessMode* menu = EnterMenu();
  engine::Node* claim = menu->tree()->findByPath("base2/bt_03");
  ASSERT_TRUE(menu->tree()->findByPath("base2/bt_03/lb_01")->isVisible());

  Answer("mail-open", R"({"errcode": 111, "errmsg": "That mail has expired."})");
  menu->ButtonTouch(claim, engine::TouchEventType::kEnded);
  Deliver();
  EXPECT_EQ(Sent().back()["mail-ids"][0].asInt(), 77);
  EXPECT_EQ(OnLobby<RankRewardReceivePopup>(), nullptr);
  EXPECT_TRUE(menu->tree()->findByPath("base2/bt_03/lb_01")->isVisible());

  Answer("mail-open", R"({"errcode": 0, "open-mail-ids": [77]})");
  menu->ButtonTouch(claim, engine::TouchEventType::kEnded);
  Deliver();
  RankRewardReceivePopup* popup = OnLobby<RankRewardReceivePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(TextAt(popup->tree(), "lb_02"), "3위 (7.5%)");
  EXPECT_EQ(TextAt(popup->tree(), "icon_a1/lb_n"), "450");
  EXPECT_FALSE(menu->tree()->findByPath("base2/bt_03/lb_01")->isVisible());
  EXPECT_TRUE(menu->tree()->findByPath("base2/bt_03/lb_02")->isVisible());
}

TEST_F(EndlessScreens, StartLeadsToThePreparationOnlyWhileTheSeasonIsOpen) {
  MenuEndlessMode* menu = EnterMenu();
  engine::Node* start = menu->tree()->findByPath("base2/bt_01");
  menu->ButtonTouch(start, engine::TouchEventType::kBegan);
  EXPECT_EQ(user().menu_index_, MENU_ENDLESS_MODE);
  // Closed for its break: the season ended a moment ago.
  user().endless_end_time_ = static_cast<int>(engine::WallClockSeconds()) - 10;
  user().endless_break_hours_ = 1;
  menu->ButtonTouch(start, engine::TouchEventType::kEnded);
  Steps(1);
  EXPECT_EQ(user().menu_index_, MENU_ENDLESS_MODE);
  MessageBoxPopup* refusal = OnLobby<MessageBoxPopup>();
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(TextAt(refusal->getChildren().front().get(), "lb_01"), "You cannot enter now.");
  // The reward table opens from its button and lists every row.
  menu->ButtonTouch(menu->tree()->findByPath("base2/bt_02"), engine::TouchEventType::kEnded);
  EndlessRewardPopup* rewards = OnLobby<EndlessRewardPopup>();
  ASSERT_NE(rewards, nullptr);
  EXPECT_EQ(TextAt(rewards->Row(5), "list_01/lb_01"), "0%~5%");
  EXPECT_EQ(TextAt(rewards->Row(15), "list_01/lb_02"), "20");
}

// The final panel: the count-up, the box of the score's fifth of the gauge, and one claim however it closes.
TEST_F(EndlessScreens, TheFinalPanelShowsItsBoxAndClaimsItOnce) {
  struct Case {
    int score;
    int box;
  };
  for (const Case c : {Case{0, 0}, Case{21999, 0}, Case{22000, 1}, Case{110000, 5}, Case{7, 0}}) {
    SCOPED_TRACE(c.score);
    run().run_score_ = c.score;
    run().endless_total_ = 500;
    engine::RefPtr<EndlessInterimFindingsEndPopup> panel(EndlessInterimFindingsEndPopup::create());
    scene()->addChild(panel.get());
    Run(1.2f);
    EXPECT_EQ(panel->shown_score(), c.score);
    EXPECT_EQ(panel->ShownBox(), c.box);
    EXPECT_EQ(panel->panel()->getChildByName("lb_21")->isVisible(), c.box > 0);
    EXPECT_FALSE(panel->claim_sent());
    Run(1.5f);
    EXPECT_TRUE(panel->claim_sent());
    Deliver();
    EXPECT_EQ(panel->getParent(), nullptr);
    panel.reset();
    EXPECT_EQ(run().endless_total_, 0);  // the next run starts its sections afresh
  }
  std::vector<Json::Value> claims;
  for (const Json::Value& body : Sent()) {
    if (body["cmd"].asString() == "endless-end-reward") claims.push_back(body);
  }
  ASSERT_EQ(claims.size(), 5u);
  EXPECT_EQ(claims[3]["score"].asInt(), 110000);
}

TEST_F(EndlessScreens, AFinalPanelTakenAwayBeforeItsClaimStillClaimsTheBox) {
  run().run_score_ = 50000;
  Answer("endless-end-reward", R"({"errcode": 0, "rewards": [[4, 30, 0, 3], [2, 500, 0, 3]]})");
  engine::RefPtr<EndlessInterimFindingsEndPopup> panel(EndlessInterimFindingsEndPopup::create());
  scene()->addChild(panel.get());
  Run(0.3f);
  // The result is left at once: the panel goes with it, mid count-up.
  panel->removeFromParent();
  panel.reset();
  Deliver();
  ASSERT_FALSE(SentCommands().empty());
  EXPECT_EQ(SentCommands().back(), "endless-end-reward");
  EXPECT_EQ(Sent().back()["score"].asInt(), 50000);
  EXPECT_FALSE(Network().in_progress_);
}

// The lobby keeps the event dungeon's button hidden; pressed all the same, it builds the menu once and shows it, and
// the menu's start goes straight to the loading of an event run.
TEST_F(EndlessScreens, TheHiddenEventDungeonOpensOnceAndStartsAnEventRun) {
  user().tuto_state_ = TUTO_DONE;  // a player past the lessons, whose lobby holds no lesson over the menu
  GetLobbyScreens().menus.clear();
  RegisterLobbyScreens(GetLobbyScreens());
  MenuMain* main = MenuMain::CreateForMenuMap();
  ASSERT_NE(main, nullptr);
  user().menu_map_[MENU_MAIN] = main;
  main->release();
  lobby_ = MenuScene::create();
  director().replaceScene(lobby_.get());
  Steps(2);
  engine::Node* button = nullptr;
  for (const auto& child : main->getChildren()) {
    if ((button = child->getChildByName("black_event"))) break;
  }
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isVisible());
  EXPECT_EQ(user().menu_map_.count(MENU_EVENT_DUNGEON), 0u);
  main->ButtonTouch(button, engine::TouchEventType::kEnded);
  ASSERT_EQ(user().menu_index_, MENU_EVENT_DUNGEON);
  engine::Ref* built = user().menu_map_[MENU_EVENT_DUNGEON].get();
  lobby_->PushMenu(MENU_MAIN, 0, 0);
  main->ButtonTouch(button, engine::TouchEventType::kEnded);
  EXPECT_EQ(user().menu_map_[MENU_EVENT_DUNGEON].get(), built);

  auto* menu = dynamic_cast<MenuEventDungeon*>(user().menu_map_[MENU_EVENT_DUNGEON].get());
  ASSERT_NE(menu, nullptr);
  Steps(30);
  Shot("event_dungeon_menu");
  engine::Node* start = menu->getChildByName("Base")->getChildByName("bt_02");
  menu->ButtonTouch(start, engine::TouchEventType::kMoved);
  EXPECT_EQ(user().menu_index_, MENU_EVENT_DUNGEON);
  menu->ButtonTouch(start, engine::TouchEventType::kEnded);
  EXPECT_EQ(run().game_mode_, GAME_MODE_EVENT_DUNGEON);
  EXPECT_EQ(run().cur_stage_.id, g_event_stage_data[0].id);
  Run(2.0f);
  Deliver();
  ASSERT_FALSE(SentCommands().empty());
  EXPECT_NE(dynamic_cast<GameLoadingLayer*>(director().getRunningScene()->getChildren().front().get()), nullptr);
  EXPECT_EQ(SentCommands().back(), "endless-start");
}

}  // namespace
}  // namespace game
