// The exploration screens against a local server that answers each command with the JSON a test gives it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/net/http_client.h"
#include "engine/platform/message_box.h"
#include "engine/render/screenshot.h"
#include "engine/render/sdl_renderer.h"
#include "game/collection/collection_fixture.h"
#include "game/collection/collection_ui.h"
#include "game/collection/explore/chaos_popups.h"
#include "game/collection/explore/explore_common.h"
#include "game/collection/explore/explore_popup.h"
#include "game/collection/explore/explore_team_popups.h"
#include "game/lobby/menu_scene.h"
#include "game/model/artifact_mgr.h"
#include "game/net/network_manager.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/ui_fixture.h"

namespace game {
namespace {

// The pure pricing and formatting rules, checked without a scene or a server. The same hour costs
// less at higher levels (31 at level 1, 27 at level 3, 24 at level 7), and finishing with 0
// seconds left still costs 1.
TEST(ExploreRules, PricesStepsAndCountdowns) {
  struct Finish {
    int seconds, level, price;
  };
  for (const Finish& c :
       {Finish{59, 1, 1}, Finish{3600, 1, 31}, Finish{3600, 7, 24}, Finish{3600, 3, 27}, Finish{0, 1, 1}}) {
    EXPECT_EQ(ExploreFinishPrice(c.seconds, c.level), c.price) << c.seconds << " s at level " << c.level;
  }
  // The counts sit on the edges of the bands: 1 and 4 both give step 2, 5 and 9 both give step 3,
  // and 10 opens step 4. 99 stays at step 6 like 20, so a large count does not climb further.
  for (auto [count, step] : std::map<int, int>{{0, 1}, {1, 2}, {4, 2}, {5, 3}, {9, 3}, {10, 4}, {20, 6}, {99, 6}}) {
    EXPECT_EQ(GetExploreLevel(count), step) << count;
  }
  EXPECT_EQ(ExploreRemainText(3600), "01:00:00");
  EXPECT_EQ(ExploreRemainText(60), "00:01:00");
  // 45296 = 12 * 3600 + 34 * 60 + 56, so each field differs and swapped fields would show.
  EXPECT_EQ(ExploreRemainText(45296), "12:34:56");
  EXPECT_EQ(ChaosResetPrice(59), 1);
  EXPECT_EQ(ChaosResetPrice(3600), 25);
  EXPECT_STREQ(GradeLetters(2), "A");
  EXPECT_STREQ(GradeLetters(6), "SSSS");
}

// Runs the exploration screens against an HTTP server on a thread of its own. A test sets canned
// replies with Answer, opens the screen with Open, acts through Press and then calls Deliver,
// which waits for the replies and steps the game so that they take effect. The server thread and
// the test thread share answers_ and commands_, so both are touched only under mutex_.
class ExploreTest : public UiTest {
 protected:
  ExploreTest() {
    // Swallows platform message boxes, which would otherwise need someone to dismiss them; the
    // destructor takes the handler out again.
    engine::SetMessageBoxHandler([](std::string_view, std::string_view) {});
    DrawForShots("TORVIKAN_EXPLORE_SHOTS");
    // Hero icons are loaded only when pictures are drawn. The goods' icons below are loaded in
    // every run, because a test checks that a reward has its icon.
    if (DrawsForShots()) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("icon_dragon_plist.plist");
    // Rewards show the goods' own icons.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("item_icon_plist.plist");
    // Runs on the server's side, hence the lock. It records the command first, then answers with
    // what the test set for it; a command without an answer gets status 200 and `errcode` 0, so a
    // test need only set the replies it cares about.
    server_.Post("/hespin/game", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      Json::Value body;
      Json::Reader().parse(request.body, body);
      const std::string cmd = body.get("cmd", "").asString();
      commands_.push_back(cmd);
      const auto found = answers_.find(cmd);
      response.status = found != answers_.end() ? found->second.second : 200;
      response.set_content(found != answers_.end() ? found->second.first : R"({"errcode":0})", "application/json");
    });
    // One request per connection: an idle kept-alive connection would hold a server worker and
    // delay the shutdown after each test.
    server_.set_keep_alive_max_count(1);
    // The port is picked and bound before the thread starts, so it is known for Configure and
    // cannot clash with another server on the machine.
    const int port = server_.bind_to_any_port("127.0.0.1");
    // The loop that follows holds the constructor until the server is running, so no test can send
    // a request, or stop the server, before the thread serves.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Network().Configure({"http://127.0.0.1:" + std::to_string(port) + "/", "", "dev-token"});
    // A player with three heroes, one of them equipped, who has seen the exploration tutorial.
    for (int row : {0, 3, 9}) {
      user().hespin_slots_[row].state = EQUIP_STATE_OWNED;
      user().hespin_slots_[row].sid = row + 100;  // answers name heroes by these
    }
    // The equipped hero is row 0, which the hero chooser counts as busy.
    user().equip_hespin_ = 0;
    user().explore_level_ = 1;
    user().star_ = 100;
    user().diamond_ = 500;
    user().tuto_state_ = TUTO_DONE;
    // The flags of the event lessons are stored from kFirstEventTuto on, hence the subtraction.
    user().event_tuto_done_[kExploreEventTuto - kFirstEventTuto] = true;
  }
  // The order matters: the screens go first, while the server and client they use still exist.
  // stop() then makes listen_after_bind return, without which join() would wait forever, and the
  // join must come before thread_ is destroyed, since destroying a joinable thread ends the
  // program.
  ~ExploreTest() override {
    scene()->removeAllChildren();
    Steps(1);
    server_.stop();
    thread_.join();
    engine::HttpClient::destroyInstance();
    engine::SetMessageBoxHandler(nullptr);
  }

  // Replaces any earlier answer to `cmd` and serves every later request for it until replaced
  // again. A status other than 200 stands for a failed exchange.
  void Answer(const std::string& cmd, std::string body, int status = 200) {
    std::lock_guard lock(mutex_);
    answers_[cmd] = {std::move(body), status};
  }
  // An answer takes effect in the steps after it arrives and may send a follow-up, as an accepted
  // `clear-explore` sends `show-explore`. Each round waits for what is in flight and lets the game
  // handle it, so four rounds cover a chain of follow-ups.
  void Deliver() {
    for (int round = 0; round < 4; ++round) {
      EXPECT_TRUE(engine::HttpClient::getInstance()->waitForAnswers(std::chrono::seconds(10)));
      Steps(2);
    }
  }
  // Returns a copy made under the lock, so the caller can walk it while the server thread goes on
  // appending.
  std::vector<std::string> Commands() {
    std::lock_guard lock(mutex_);
    return commands_;
  }
  // The commands sent since the first `before` of them.
  std::vector<std::string> CommandsSince(size_t before) {
    const std::vector<std::string> all = Commands();
    return {all.begin() + static_cast<long>(std::min(before, all.size())), all.end()};
  }
  // Finds direct children of the scene only; a message box attached to a popup is not among them.
  // The results hold references, so a caller may remove the nodes from the scene while walking the
  // list.
  template <class T>
  std::vector<engine::RefPtr<T>> OnScene() {
    std::vector<engine::RefPtr<T>> found;
    for (const auto& child : scene()->getChildren()) {
      if (auto* typed = dynamic_cast<T*>(child.get())) found.emplace_back(typed);
    }
    return found;
  }
  // The screen, answered.
  engine::RefPtr<ExplorePopup> Open() {
    engine::RefPtr<ExplorePopup> screen = ExplorePopup::create();
    MenuScene::AddPopupLayer(screen.get(), 0);
    Steps(1);
    Deliver();
    return screen;
  }
  // Taps the middle of the button in world coordinates, so the touch takes the same way as a
  // player's instead of calling the handler. A missing button ends only this helper with a fatal
  // failure; the calling test carries on.
  void Press(engine::Node* tree, const std::string& path) {
    auto* button = dynamic_cast<engine::Widget*>(tree->findByPath(path));
    ASSERT_NE(button, nullptr) << path;
    const engine::Size size = button->getContentSize();
    Tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, std::pair<std::string, int>> answers_;
  std::vector<std::string> commands_;
};

// Whether a text of the tree starts with `text`.
bool HoldsText(const engine::Node* node, const std::string& text) {
  // rfind with position 0 looks at the start of the string alone, so this is a prefix test.
  if (auto* label = dynamic_cast<const engine::Text*>(node); label && label->getString().rfind(text, 0) == 0)
    return true;
  for (const auto& child : node->getChildren()) {
    if (HoldsText(child.get(), text)) return true;
  }
  return false;
}

// A team's first three numbers are its heroes' sids, with -1 for an empty place: 103 is the hero
// of row 3. The last number is the seconds left, here 59, and -1 for a team that is not out.
constexpr const char* kTeamOut =
    R"({"errcode":0,"explore_level":1,"explore_teams":[[103,-1,-1,1,59],[-1,-1,-1,0,-1],[-1,-1,-1,0,-1]]})";
// The same hero with 0 seconds left: the team is back and its reward can be claimed.
constexpr const char* kTeamDone =
    R"({"errcode":0,"explore_level":1,"explore_teams":[[103,-1,-1,2,0],[-1,-1,-1,0,-1],[-1,-1,-1,0,-1]]})";

TEST_F(ExploreTest, ClaimingShowsTheResultOnlyAfterAnAnswerWithoutError) {
  struct Case {
    const char* what;
    std::string answer;
    int status;
    bool result_shown;
  };
  const Case cases[] = {
      {"accepted", R"({"errcode":0,"rewards":[[7,5,0,6],[2,300,0,6]]})", 200, true},
      {"refused", R"({"errcode":310,"errmsg":"no"})", 200, false},
      {"failed exchange", "", 500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the result popup of the case before, which would otherwise be counted in this one.
    scene()->removeAllChildren();
    Answer("show-explore", kTeamDone);
    engine::RefPtr<ExplorePopup> screen = Open();
    ASSERT_EQ(user().explore_teams_[0].remain_time, 0);
    Answer("clear-explore", c.answer, c.status);
    // Taken after Open, so its own `show-explore` is not counted among the commands the press
    // causes.
    const size_t before = Commands().size();
    Press(screen->Tree(), "base1/list_01/bt_01");
    Deliver();
    const std::vector<std::string> sent = CommandsSince(before);
    // An accepted claim reloads the teams; a refusal or a failed exchange must send nothing
    // further.
    std::vector<std::string> expected{"clear-explore"};
    if (c.result_shown) expected.push_back("show-explore");
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(OnScene<ExploreCompletePopup>().size(), c.result_shown ? 1u : 0u);
    if (c.result_shown) Shot("explore_result");
  }
}

TEST_F(ExploreTest, DrawAndLevelUpFollowUpOnlyOnSuccess) {
  user().chaos_piece_ = 40;
  Answer("show-explore", kTeamOut);
  engine::RefPtr<ExplorePopup> screen = Open();
  Answer("receive-chaospiece-reward", R"({"errcode":1,"errmsg":"empty"})");
  screen->ChangeTab(3);
  Press(screen->Tree(), "base4/bt_01");
  EXPECT_FLOAT_EQ(screen->DrawDelay(), ExplorePopup::kDrawSeconds);
  // 150 frames are 2.5 seconds at 60 a second. The draw's request waits for its effect, so
  // delivering at once would find nothing to wait for.
  Steps(150);
  Deliver();
  EXPECT_TRUE(OnScene<ChaosPieceRewardPopup>().empty());
  // The draw's effect is gone after a refusal too, not only after a success.
  EXPECT_EQ(screen->GetEffectHolder()->getChildrenCount(), 0u);

  Answer("receive-chaospiece-reward", R"({"errcode":0,"rewards":[[2,500,0,7]]})");
  // The refusal leaves a popup over the screen, which has to go for the next press to reach the
  // button. The screen is a BaseLayer itself and must be spared.
  for (const auto& refusal : OnScene<BaseLayer>()) {
    if (refusal.get() != screen.get()) refusal->removeFromParent();
  }
  Press(screen->Tree(), "base4/bt_01");
  Steps(150);
  Deliver();
  ASSERT_EQ(OnScene<ChaosPieceRewardPopup>().size(), 1u);
  {
    // The draw shows what it gave: its icon and its count beside its name.
    engine::Node* result = OnScene<ChaosPieceRewardPopup>().front().get();
    // The popup's layout is found by content: it is the child that holds `icon_a1`.
    engine::Node* tree = nullptr;
    for (const auto& child : result->getChildren()) {
      if (child->getChildByName("icon_a1")) tree = child.get();
    }
    ASSERT_NE(tree, nullptr);
    const engine::Node* icon = tree->getChildByName("icon_a1");
    EXPECT_TRUE(icon->isVisible());
    EXPECT_NE(icon->getChildByTag(kIconTag), nullptr);
    const auto* count = dynamic_cast<engine::Text*>(tree->getChildByName("lb_06"));
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->isVisible());
    // 500 is the second number of the reward in the answer; the label ends in a space.
    EXPECT_EQ(count->getString(), "500 ");
  }
  Shot("chaos_result");

  engine::RefPtr<ExploreLevelUpPopup> level_up = ExploreLevelUpPopup::create();
  // The popup is made by hand here rather than opened from the screen, so its opener has to be
  // set.
  level_up->opener_.reset(screen.get());
  MenuScene::AddPopupLayer(level_up.get(), 0);
  Answer("explore-levelup", "", 502);
  const size_t before = Commands().size();
  Press(level_up->Part(), "bt_02");
  Steps(150);
  Deliver();
  // The failed exchange brings no `show-explore` after it.
  EXPECT_EQ(CommandsSince(before), std::vector<std::string>{"explore-levelup"});
  EXPECT_TRUE(OnScene<ExploreLevelUpComplete>().empty());
}

TEST_F(ExploreTest, ScreenDrawsEachTeamState) {
  Answer("show-explore", kTeamOut);
  engine::RefPtr<ExplorePopup> screen = Open();
  engine::Node* row = screen->Tree()->findByPath("base1/list_01");
  // A team still out hides the claim button and shows the finish-now button, whose label is the
  // price: 59 seconds at level 1 cost 1.
  EXPECT_FALSE(row->getChildByName("bt_01")->isVisible());
  EXPECT_TRUE(row->getChildByName("bt_02")->isVisible());
  EXPECT_EQ(dynamic_cast<engine::Text*>(row->findByPath("bt_02/lb_02"))->getString(), "1");
  EXPECT_TRUE(screen->Tree()->findByPath("base1/list_02/lock")->isVisible());
  Shot("explore_teams");
  // The count reaches 0: the row offers its reward.
  Steps(60 * 60 + 5);
  // 60 * 60 + 5 frames are just over 60 seconds, enough for the 59 to run out.
  EXPECT_EQ(user().explore_teams_[0].remain_time, 0);
  EXPECT_TRUE(row->getChildByName("bt_01")->isVisible());
  screen->ChangeTab(1);
  // Six steps are more than the areas 1 to 5 allow, so the browsing must stop at each end;
  // wrapping round would show another area.
  for (int k = 0; k < 6; ++k) screen->ChangeAreaInfo(1);
  EXPECT_EQ(screen->ShownArea(), 5);
  for (int k = 0; k < 6; ++k) screen->ChangeAreaInfo(-1);
  EXPECT_EQ(screen->ShownArea(), 1);
  Shot("explore_areas");
  screen->ChangeTab(2);
  Shot("explore_level");
  screen->ChangeTab(3);
  Shot("explore_chaos");
}

TEST_F(ExploreTest, HeroChoiceKeepsTheLeaderLastAndPacksTheTeam) {
  Answer("show-explore", kTeamOut);
  engine::RefPtr<ExplorePopup> screen = Open();
  user().explore_team_idx_ = 1;
  // A reference into the user's data: the chooser edits this same team in place, so the checks
  // below read its results directly.
  _stExploreTeamData& team = user().explore_teams_[1];
  team = _stExploreTeamData{};
  team.area = 1;
  engine::RefPtr<ExploreSelectDragonPopup> chooser = ExploreSelectDragonPopup::create();
  MenuScene::AddPopupLayer(chooser.get(), 0);
  Steps(1);
  // Hero 3 is out with team 1 and hero 0 is equipped: only hero 9 is free.
  EXPECT_TRUE(chooser->ItemOf(3)->Busy());
  EXPECT_TRUE(chooser->ItemOf(0)->Busy());
  // The first hero picked takes place 0, the leader's. Members are stored as rows (9), not as the
  // sids (109) that the server uses.
  chooser->ItemOf(9)->onTouchEndedItem({});
  EXPECT_EQ(team.member[0], 9);
  Shot("explore_heroes");
  team.member[2] = 3;  // as a later pick would leave it
  // Touching a chosen hero again would take it out, but the leader must stay while another member
  // remains.
  chooser->ItemOf(9)->onTouchEndedItem({});
  EXPECT_EQ(team.member[0], 9) << "the leader goes last";
  // Leaves a gap, {9, -1, 3}, which confirming must close to {9, 3, -1}.
  team.member[2] = -1;
  team.member[1] = -1;
  team.member[2] = 3;
  chooser->ButtonTouch(chooser->Part()->getChildByName("bt_01"), engine::TouchEventType::kEnded);
  EXPECT_EQ(team.member[1], 3);
  EXPECT_EQ(team.member[2], -1);
}

TEST_F(ExploreTest, SendRefusesALeaderBelowTheAreaGrade) {
  Answer("show-explore", kTeamOut);
  engine::RefPtr<ExplorePopup> screen = Open();
  user().explore_team_idx_ = 1;
  _stExploreTeamData& team = user().explore_teams_[1];
  team = _stExploreTeamData{};
  team.area = 3;
  int low = -1;
  // Takes the first hero of rarity 1, one below the A that GradeLetters gives for 2; the loop
  // stops as soon as `low` is set.
  for (int row = 0; row < kHespinCount && low < 0; ++row) low = g_hespin_data[row].rarity == 1 ? row : -1;
  ASSERT_GE(low, 0);
  team.member[0] = low;
  engine::RefPtr<ExploreTeamSettingPopup> setting = ExploreTeamSettingPopup::create();
  MenuScene::AddPopupLayer(setting.get(), 0);
  const size_t before = Commands().size();
  Press(setting->Part(), "bt_03");
  Deliver();
  // The refusal is decided in the game, before any request goes out.
  EXPECT_EQ(Commands().size(), before);
  // The box hangs on the set-up popup, not on the scene, so OnScene would not find it.
  auto* box = dynamic_cast<MessageBoxPopup*>(setting->getChildByTag(kMessageBoxTag));
  ASSERT_NE(box, nullptr);
  // Areas count from 1 and table rows from 0, so area 3 is row 2.
  const std::string wanted = "You need A Grade or higher leader to explore " + std::string(g_explore_area_data[2].name);
  EXPECT_TRUE(HoldsText(box, wanted)) << wanted;
  Shot("explore_setting_refusal");
}

// A player who has not had the lesson yet, in a game with no overlay to guide it, is not locked into it: the
// lesson does not start and the team's button opens its set-up.
TEST_F(ExploreTest, NoLessonStartsWithoutItsOverlay) {
  // The test means something only without an overlay, so it stops here if one is registered.
  ASSERT_FALSE(HasTutorialOverlay());
  user().event_tuto_done_[kExploreEventTuto - kFirstEventTuto] = false;
  Answer("show-explore",
         R"({"errcode":0,"explore_level":1,"explore_teams":[[-1,-1,-1,0,-1],[-1,-1,-1,0,-1],[-1,-1,-1,0,-1]]})");
  engine::RefPtr<ExplorePopup> screen = Open();
  EXPECT_NE(user().tuto_state_, TUTO_EXPLORE);
  Press(screen->Tree(), "base1/list_01/bt_01");
  EXPECT_EQ(OnScene<ExploreTeamSettingPopup>().size(), 1u);
}

TEST_F(ExploreTest, TutorialAdmitsWhatItsPointersShow) {
  Answer("show-explore",
         R"({"errcode":0,"explore_level":1,"explore_teams":[[-1,-1,-1,0,-1],[-1,-1,-1,0,-1],[-1,-1,-1,0,-1]]})");
  engine::RefPtr<ExplorePopup> screen = Open();
  // The lesson is put in place by hand, after Open, since it does not start by itself without an
  // overlay.
  user().tuto_state_ = TUTO_EXPLORE;
  user().tuto_step_ = 2;
  user().tuto_step_delay_ = 0;
  Press(screen->Tree(), "tab_02");
  EXPECT_EQ(screen->Tab(), 0) << "a tab is not what step 2 points at";
  Press(screen->Tree(), "base1/list_01/bt_01");
  EXPECT_TRUE(user().tuto_step_done_);
  EXPECT_EQ(OnScene<ExploreTeamSettingPopup>().size(), 1u);
  Shot("explore_setting");
  // Step 11 points at the first team's finish-now button once the team is out.
  user().tuto_step_done_ = false;
  user().tuto_step_ = kTutoStepFinishNow;
  // The set-up popup opened by the earlier step would lie over the button pressed next.
  OnScene<ExploreTeamSettingPopup>().front()->removeFromParent();
  user().explore_teams_[0] = {{3, -1, -1}, 1, 600};
  screen->refresh();
  Answer("clear-explore", R"({"errcode":0})");
  Press(screen->Tree(), "base1/list_01/bt_02");
  EXPECT_TRUE(user().tuto_step_done_);
  Steps(70);
  Deliver();
  EXPECT_EQ(OnScene<ExploreCompletePopup>().size(), 1u);
}

// Each pointer of the exploration lesson lands on the button that its step admits, on the screen or popup of that
// step.
TEST_F(ExploreTest, TheLessonPointsAtTheButtonsItWaitsFor) {
  Answer("show-explore", kTeamOut);
  engine::RefPtr<ExplorePopup> screen = Open();
  // The answer has the first team out, so the popups work on the second.
  user().explore_team_idx_ = 1;
  user().explore_teams_[1] = _stExploreTeamData{};
  engine::RefPtr<ExploreTeamSettingPopup> setting = ExploreTeamSettingPopup::create();
  MenuScene::AddPopupLayer(setting.get(), 0);
  engine::RefPtr<ExploreSelectAreaPopup> areas = ExploreSelectAreaPopup::create();
  MenuScene::AddPopupLayer(areas.get(), 0);
  engine::RefPtr<ExploreSelectDragonPopup> heroes = ExploreSelectDragonPopup::create();
  MenuScene::AddPopupLayer(heroes.get(), 0);
  Steps(40);  // the popups have grown in
  ExpectLessonPointsAt(TUTO_EXPLORE, {
                                         {kTutoStepFirstTeam, screen->Tree()->findByPath("base1/list_01/bt_01")},
                                         {kTutoStepAreaButton, setting->Part()->getChildByName("bt_01")},
                                         {kTutoStepChooseArea, areas->Part()->getChildByName("bt_01")},
                                         {kTutoStepHeroesButton, setting->Part()->getChildByName("bt_02")},
                                         {kTutoStepConfirmHeroes, heroes->Part()->getChildByName("bt_01")},
                                         {kTutoStepSend, setting->Part()->getChildByName("bt_03")},
                                         {kTutoStepFinishNow, screen->Tree()->findByPath("base1/list_01/bt_02")},
                                     });
}

TEST_F(ExploreTest, RewardListsShowEachKindOnce) {
  engine::RefPtr<ChaosPicesRewardList> chaos = ChaosPicesRewardList::create();
  std::set<int> kinds;
  for (const auto& row : g_chaos_piece_reward_data) kinds.insert(row.reward_kind);
  // Makes sure the table repeats some kind; otherwise the next check could not tell a merged list
  // from a plain copy of the rows.
  ASSERT_LT(kinds.size(), std::size(g_chaos_piece_reward_data));
  EXPECT_EQ(chaos->Entries().size(), kinds.size());
  engine::RefPtr<ExploreRewardList> area = ExploreRewardList::create(2);
  for (const auto& entry : area->Entries()) {
    EXPECT_EQ(std::count_if(area->Entries().begin(), area->Entries().end(),
                            [&](const auto& other) { return other.kind == entry.kind; }),
              1);
  }
  MenuScene::AddPopupLayer(area.get(), 0);
  Steps(1);
  Shot("explore_area_rewards");
}

}  // namespace
}  // namespace game
