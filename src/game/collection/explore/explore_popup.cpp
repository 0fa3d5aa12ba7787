/*
 * Runs the four-tab exploration screen: teams, areas, expedition level and chaos draw. The state
 * lives in the player's data; refresh() and its helpers redraw the tree from it, and a one-second
 * timer counts the waits down locally between answers. Touches come in through ButtonTouch, which
 * either opens another popup or leads to Send, at once or after an effect. HttpRequestCallback
 * then redraws and shows the result. `sent_` and `draw_delay_` together keep the buttons shut
 * while a request or an effect is under way, so a new action has to respect both.
 */
#include "game/collection/explore/explore_popup.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/loading_bar.h"
#include "game/collection/collection_ui.h"
#include "game/collection/explore/chaos_popups.h"
#include "game/collection/explore/explore_common.h"
#include "game/collection/explore/explore_team_popups.h"
#include "game/lobby/unable_popup.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/texts.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr const char* kPanels[ExplorePopup::kTabs] = {"base1", "base2", "base3", "base4"};
constexpr const char* kTabNames[ExplorePopup::kTabs] = {"tab_01", "tab_02", "tab_03", "tab_04"};
constexpr const char* kRows[kExploreTeams] = {"base1/list_01", "base1/list_02", "base1/list_03"};
// The exploration levels that open the second and the third team.
constexpr int kTeamUnlockLevel[kExploreTeams] = {0, 5, 9};
constexpr const char* kRowTimeline = "ani_explore_01";
// Marks the looping row animation so that RefreshTeam can find and stop the earlier one.
constexpr int kRowTimelineTag = 7001;
constexpr float kTimeLabelSeconds = 1.0f;
constexpr int kSoundDraw = 21;
// The finish-now effects, and the chaos draw's.
constexpr int kQuickClearEffects[] = {273, 224, 225};
constexpr int kChaosDrawEffect = 305;
engine::Node* At(engine::Node* tree, const std::string& path) { return tree ? tree->findByPath(path) : nullptr; }

void Show(engine::Node* tree, const std::string& path, bool on) {
  if (engine::Node* node = At(tree, path)) node->setVisible(on);
}

// The percent is clamped here, so callers may pass a raw result below 0 or above 100. A missing
// bar is passed over.
void Gauge(engine::Node* tree, const std::string& path, int percent) {
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(At(tree, path))) bar->setPercent(std::clamp(percent, 0, 100));
}

std::string AreaName(int area) {
  const _stExploreAreaData* record = ExploreArea(area);
  return record ? std::string(record->name) : std::string();
}

// Each area takes this many minutes; the countdown's gauge measures against it.
int AreaSeconds(int area) {
  const _stExploreAreaData* record = ExploreArea(area);
  return record ? record->minutes * 60 : 0;
}

}  // namespace

// Repeats the steps of close(), so that they also happen when the popup is destroyed without
// close() having run.
ExplorePopup::~ExplorePopup() {
  ArtifactMgr& holdings = Holdings();
  Forget(holdings.current_popup_, this);
  holdings.multi_select_ = false;
}

bool ExplorePopup::init() {
  if (!BasePopupLayer::init()) return false;
  Holdings().current_popup_.reset(this);
  addChild(CreateDimBackground(0.5f));
  tree_ = engine::LayoutReader::load(kLayout);
  tree_->setName(kTreeName);
  addChild(tree_.get());
  const auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  engine::Node* tree = tree_.get();
  // Tags run on from the first of each group: tab k gets kTabTeams + k, and teams do the same with
  // kTeam1 and kFinish1. ButtonTouch subtracts the base to get the index back, so the enum values
  // of a group must stay consecutive.
  for (int k = 0; k < kTabs; ++k) AddButtonStudio(tree, kTabNames[k], kTabTeams + k, handler);
  AddButtonStudio(tree, "close", kClose, handler);
  for (int k = 0; k < kExploreTeams; ++k) {
    engine::Node* row = At(tree, kRows[k]);
    AddButtonStudio(row, "bt_01", kTeam1 + k, handler);
    AddButtonStudio(row, "bt_02", kFinish1 + k, handler);
  }
  engine::Node* areas = At(tree, "base2");
  AddButtonStudio(areas, "bt_01", kAreaPrevious, handler);
  AddButtonStudio(areas, "bt_02", kAreaNext, handler);
  AddButtonStudio(areas, "bt_03", kAreaRewards, handler);
  AddButtonStudio(At(tree, "base3/12"), "bt_01", kLevelUp, handler);
  engine::Node* chaos = At(tree, "base4");
  AddButtonStudio(chaos, "bt_01", kChaosDraw, handler);
  AddButtonStudio(chaos, "bt_02", kChaosRewards, handler);

  UserManager& user = Player();
  user.explore_team_idx_ = 0;
  // ChangeTab ignores the tab that is already current, so this sets up the panels only if `tab_`
  // starts with a value other than 0.
  ChangeTab(0);
  draw_delay_ = 0;
  shown_area_ = 1;
  // A step of 0 draws the current area without moving. The team rows are not filled here; that
  // waits for the answer to the request sent once the popup has entered.
  ChangeAreaInfo(0);
  AddTextStudio(tree, "base3/12/lb_07", fmt::format("LV.{}", user.explore_level_).c_str());
  AddTextStudio(chaos, "lb_02", user.chaos_piece_);
  schedule([this](float dt) { UpdateTimeLabel(dt); }, kTimeLabelSeconds, "explore_time");
  schedule([this](float dt) { Tick(dt); }, kTickSeconds, "explore_update");
  return true;
}

void ExplorePopup::onEnterTransitionDidFinish() {
  BasePopupLayer::onEnterTransitionDidFinish();
  UserManager& user = Player();
  int heroes = 0;
  // Each comparison adds 0 or 1, giving the number of heroes owned. The lesson needs at least two
  // of them.
  for (int row = 0; row < kHespinCount; ++row) heroes += user.GetEquipmentState(EQUIP_HESPIN, row) == EQUIP_STATE_OWNED;
  // Without an overlay to point the way the lesson's gates would hold every button shut.
  if (!user.GetEventTutoState(kExploreEventTuto) && heroes > 1 && HasTutorialOverlay()) {
    user.SetTutoState(TUTO_EXPLORE);
    AddTutorialOverlay();
  }
  Send(REQ_SHOW_EXPLORE);
}

void ExplorePopup::close() {
  ArtifactMgr& holdings = Holdings();
  Forget(holdings.current_popup_, this);
  holdings.multi_select_ = false;
  BasePopupLayer::close();
}

void ExplorePopup::ChangeTab(int tab) {
  if (tab == tab_ || tab < 0 || tab >= kTabs) return;
  tab_ = tab;
  engine::Node* tree = tree_.get();
  for (int k = 0; k < kTabs; ++k) {
    Show(tree, kPanels[k], k == tab);
    Show(tree, std::string(kTabNames[k]) + "/select", k == tab);
    Show(tree, std::string(kTabNames[k]) + "/select_lb", k == tab);
    // The chosen caption takes the plain one's place rather than standing over it.
    Show(tree, std::string(kTabNames[k]) + "/lb", k != tab);
  }
}

// With the limits 0, 5 and 9, level 4 has one team, levels 5 to 8 have two, and level 9 has all
// three.
bool ExplorePopup::TeamUnlocked(int team) const { return Player().explore_level_ >= kTeamUnlockLevel[team]; }

// Redraws from the player's data and sends nothing, so it can be called after a change of that
// data, as the timer and the answers do.
void ExplorePopup::refresh() {
  engine::Log("ExplorePopup::refresh()");
  const UserManager& user = Player();
  engine::Node* tree = tree_.get();
  AddTextStudio(tree, "base3/12/lb_07", fmt::format("LV.{}", user.explore_level_).c_str());
  if (auto* level_up = dynamic_cast<engine::Widget*>(At(tree, "base3/12/bt_01"))) {
    level_up->setEnabled(user.explore_level_ < kMaxExploreLevel);
  }
  AddTextStudio(tree, "base4/lb_02", user.chaos_piece_);
  for (int k = 0; k < kExploreTeams; ++k) Show(At(tree, kRows[k]), "lock", !TeamUnlocked(k));
  for (int k = 0; k < kExploreTeams; ++k) RefreshTeam(k);
  RefreshLevelPanel();
}

// The sign of `remain_time` is the team's state: negative means waiting to be sent, 0 means back
// with rewards to claim, positive means seconds still to go. The parts that differ are hidden
// first, and each branch then shows its own.
void ExplorePopup::RefreshTeam(int team) {
  const UserManager& user = Player();
  const _stExploreTeamData& data = user.explore_teams_[team];
  engine::Node* row = At(tree_.get(), kRows[team]);
  if (!row) return;
  for (int area = 1; area <= kExploreAreaCount; ++area) Show(row, fmt::format("04/{}", area), false);
  Show(row, "bt_01", false);
  Show(row, "bt_02", false);
  Show(row, "lb_02", false);
  // The row is refreshed many times during its life. Without this stop, each refresh of a busy
  // team would add one more looping timeline, and a team that has become idle would go on moving.
  row->stopActionByTag(kRowTimelineTag);
  const auto loop_row = [row] {
    engine::Timeline* timeline = engine::LayoutReader::timeline(kLayout);
    timeline->setTag(kRowTimelineTag);
    row->runAction(timeline);
    timeline->play(kRowTimeline, true);
  };
  if (data.remain_time < 0) {
    Show(row, "bt_01", true);
    AddTextStudio(row, "bt_01/lb_01", "편성하기");
    AddTextStudio(row, "lb_02", "");
    AddTextStudio(row, "lb_04", "남은시간 00:00:00");
    Gauge(row, "gage", 0);
    AddTextStudio(row, "lb_05", fmt::format("{}번 원정대가 대기중입니다.", team + 1).c_str());
    for (const char* hidden : {"gage", "lb_04", "05", "base_01", "base_02"}) Show(row, hidden, false);
  } else if (data.remain_time == 0) {
    Show(row, "bt_01", true);
    AddTextStudio(row, "bt_01/lb_01", "보상받기");
    AddTextStudio(row, "lb_02", AreaName(data.area).c_str());
    AddTextStudio(row, "lb_05", "탐사 완료");
    AddTextStudio(row, "lb_04", "남은시간 00:00:00");
    Gauge(row, "gage", 100);
    Show(row, fmt::format("04/{}", data.area), true);
    loop_row();
    Show(row, "base_01", false);
    Show(row, "base_02", true);
    for (const char* shown : {"lb_02", "gage", "lb_04", "05"}) Show(row, shown, true);
  } else {
    Show(row, "bt_02", true);
    Show(row, "lb_02", true);
    AddTextStudio(row, "lb_02", AreaName(data.area).c_str());
    AddTextStudio(row, "lb_05", fmt::format("{}번 원정대가 {}으로 떠났습니다", team + 1, AreaName(data.area)).c_str());
    AddTextStudio(row, "lb_04", fmt::format("남은시간 {}", GetExploreRemainTime(data.remain_time)).c_str());
    // The gauge shows time spent: with 900 seconds left of a 60-minute area it is 100 - 900 * 100
    // / 3600 = 75. For an unknown area AreaSeconds gives 0; the max prevents a division by zero.
    Gauge(row, "gage", 100 - data.remain_time * 100 / std::max(1, AreaSeconds(data.area)));
    for (const char* shown : {"gage", "lb_04", "05", "base_01"}) Show(row, shown, true);
    Show(row, "base_02", false);
    Show(row, fmt::format("04/{}", data.area), true);
    loop_row();
    AddTextStudio(row, "bt_02/lb_02", ExploreFinishPrice(data.remain_time, user.explore_level_));
  }
  for (int slot = 0; slot < 3; ++slot) {
    engine::Node* frame = At(row, fmt::format("{:02d}", slot + 1));
    if (!frame) continue;
    // The old icon goes before the slot is looked at, so that an emptied slot loses its hero and a
    // filled one does not collect icons with each refresh. A negative member marks an empty slot.
    frame->removeChildByTag(kIconTag);
    if (data.member[slot] < 0) continue;
    DragonSelectItem* item = DragonSelectItem::create(data.member[slot]);
    if (!item) continue;
    item->SelectChange(false);
    const engine::Size size = frame->getContentSize();
    item->setPosition(size.width / 2 - item->getContentSize().width / 2,
                      size.height / 2 - item->getContentSize().height / 2);
    frame->addChild(item, 0, kIconTag);
  }
}

void ExplorePopup::RefreshLevelPanel() {
  const UserManager& user = Player();
  engine::Node* panel = At(tree_.get(), "base3/12");
  const int level = user.explore_level_;
  Gauge(panel, "gage", level * 100 / kMaxExploreLevel);
  AddTextStudio(panel, "lb_01", fmt::format("내 원정대 LV.{}/9", level).c_str());
  AddTextStudio(panel, "lb_07", fmt::format("LV.{}", level).c_str());
  AddTextStudio(panel, "lb_09", user.GetExploreLevelDescription(level).c_str());
  // True from level 8 on, because the right-hand side describes the next level: at 7 it shows
  // LV.8, while at 8 and 9 it shows MAX LEVEL with the text of level 9.
  const bool max = level >= kMaxExploreLevel - 1;
  const int next = max ? kMaxExploreLevel : level + 1;
  AddTextStudio(panel, "lb_08", max ? "MAX LEVEL" : fmt::format("LV.{}", next).c_str());
  AddTextStudio(panel, "lb_10", user.GetExploreLevelDescription(next).c_str());
}

// A step beyond the first or last area is ignored, so the arrows stop at the ends and do not wrap
// round. With step 0 it redraws the same area, which is how the answers bring the panel up to
// date.
void ExplorePopup::ChangeAreaInfo(int step) {
  const int area = shown_area_ + step;
  if (area < 1 || area > kExploreAreaCount) return;
  shown_area_ = area;
  FillAreaInfo(At(tree_.get(), "base2"), area, shown_grade_icon_);
}

// One call counts as one second, whatever the real interval was. Teams at 0 or below are skipped,
// so the countdown stops at 0 and never turns a finished team into a waiting one.
void ExplorePopup::UpdateTimeLabel(float /*dt*/) {
  UserManager& user = Player();
  bool finished = false;
  for (int k = 0; k < kExploreTeams; ++k) {
    _stExploreTeamData& team = user.explore_teams_[k];
    if (team.remain_time <= 0) continue;
    --team.remain_time;
    engine::Node* row = At(tree_.get(), kRows[k]);
    AddTextStudio(row, "lb_04", fmt::format("남은시간 {}", GetExploreRemainTime(team.remain_time)).c_str());
    Gauge(row, "gage", 100 - team.remain_time * 100 / std::max(1, AreaSeconds(team.area)));
    for (const char* shown : {"gage", "lb_04", "05"}) Show(row, shown, true);
    // Keeps an earlier team's finish when a later team is still out. One finish is enough for the
    // full refresh, which swaps that row's finish-now button for the claim button; otherwise only
    // the falling prices are rewritten.
    finished = finished || team.remain_time == 0;
  }
  if (finished) {
    refresh();
  } else {
    refreshDia();
  }
  // The chaos draw's wait is counted down here too, in the player's data, and has no label on this
  // screen.
  if (user.remain_chaos_shop_sec_ > 0) --user.remain_chaos_shop_sec_;
}

void ExplorePopup::refreshDia() {
  const UserManager& user = Player();
  for (int k = 0; k < kExploreTeams; ++k) {
    const _stExploreTeamData& team = user.explore_teams_[k];
    if (team.remain_time <= 0) continue;
    AddTextStudio(At(tree_.get(), kRows[k]), "bt_02/lb_02", ExploreFinishPrice(team.remain_time, user.explore_level_));
  }
}

std::string ExplorePopup::GetExploreRemainTime(int seconds) { return ExploreRemainText(seconds); }

// Sends the draw once its effect has had its time. A delay of 0 means that no draw is pending; it
// is put back to exactly 0 before sending, so the next tick does not send again.
void ExplorePopup::Tick(float dt) {
  if (draw_delay_ <= 0) return;
  draw_delay_ -= dt;
  if (draw_delay_ > 0) return;
  draw_delay_ = 0;
  // Marks this as the draw paid with fragments, not diamonds; it has to be set before the request
  // goes out.
  Player().chaos_is_diamond_ = false;
  Send(REQ_RECEIVE_CHAOSPIECE_REWARD);
}

void ExplorePopup::QuickClearEffectEnd(engine::Node* /*sender*/) { Send(REQ_CLEAR_EXPLORE); }

void ExplorePopup::Send(int request) {
  InProgress(true);
  // The callback learns which request was answered only from `sent_`, so it is set before sending.
  // It holds a single value, which is why a second request must not start before the first is
  // answered.
  sent_ = request;
  Network().SendRequest(request, "", WhileAlive(this, &ExplorePopup::HttpRequestCallback));
}

void ExplorePopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const int tag = dynamic_cast<engine::Node*>(sender)->getTag();
  engine::Log("tag={}", tag);
  // The tutorial points at the first team's button, and later at its finish-now button once the team is out.
  if (InExploreTuto()) {
    // The tag is tested first because ExploreTutoAdmits marks the step done when it admits. In the
    // other order, a touch on a wrong button could complete the step. During the lesson all other
    // buttons, close included, are refused.
    const bool admitted = (tag == kTeam1 && ExploreTutoAdmits(kTutoStepFirstTeam)) ||
                          (tag == kFinish1 && ExploreTutoAdmits(kTutoStepFinishNow));
    if (!admitted) return;
  }
  if (sent_ != -1 || draw_delay_ > 0) return;  // a request or its effect is under way
  switch (tag) {
    case kClose: SoundManager::GetInstance()->PlayEffect(kSoundClose); return close();
    case kTabTeams:
    case kTabTeams + 1:
    case kTabTeams + 2:
    case kTabTeams + 3: return ChangeTab(tag - kTabTeams);
    case kTeam1:
    case kTeam1 + 1:
    case kTeam1 + 2: return OpenTeam(tag - kTeam1);
    case kFinish1:
    case kFinish1 + 1:
    case kFinish1 + 2: return FinishNow(tag - kFinish1);
    case kAreaPrevious: return ChangeAreaInfo(-1);
    case kAreaNext: return ChangeAreaInfo(1);
    case kAreaRewards: return ShowOnScene(ExploreRewardList::create(shown_area_), kSoundPopupOpen);
    case kLevelUp: return TryLevelUp();
    case kChaosDraw: return TryChaosDraw();
    case kChaosRewards: return ShowOnScene(ChaosPicesRewardList::create(), kSoundPopupOpen);
    default: return;
  }
}

// One button serves two states: a team that is back has its rewards claimed, and a waiting team
// gets the set-up popup. A team still out is left alone. The team index is stored first, for both
// ways.
void ExplorePopup::OpenTeam(int team) {
  if (!TeamUnlocked(team)) return;
  UserManager& user = Player();
  user.explore_team_idx_ = team;
  if (user.explore_teams_[team].remain_time == 0) {
    user.explore_is_prime_ = false;
    // Kept aside because the completion popup is made later, in the callback, from this value and
    // not from the team's record.
    claimed_area_ = user.explore_teams_[team].area;
    return Send(REQ_CLEAR_EXPLORE);
  }
  if (user.explore_teams_[team].remain_time > 0) return;
  if (auto* popup = ExploreTeamSettingPopup::create()) {
    popup->opener_.reset(this);
    ShowOnScene(popup, kSoundPopupOpen);
  }
}

void ExplorePopup::FinishNow(int team) {
  UserManager& user = Player();
  const _stExploreTeamData& data = user.explore_teams_[team];
  if (data.remain_time <= 0) return;
  user.explore_team_idx_ = team;
  // Marks the clearing as paid with diamonds. It stays set if the price check below refuses, so
  // OpenTeam clears it itself before a plain claim.
  user.explore_is_prime_ = true;
  claimed_area_ = data.area;
  if (user.diamond_ < ExploreFinishPrice(data.remain_time, user.explore_level_)) {
    engine::Log("low diamond");
    return ShowRefusal(text::kNotEnoughDiamonds);
  }
  for (int z = 0; z < static_cast<int>(std::size(kQuickClearEffects)); ++z) {
    AddEffect(GetEffectHolder(), kQuickClearEffects[z], kEffectX, kEffectY, z, false, 1, 0);
  }
  InProgress(true);
  sent_ = REQ_CLEAR_EXPLORE;  // holds the buttons during the effect
  // The request goes out only when the effect has had its time. Send then stores the same request
  // in `sent_` again, so the buttons stay held without a gap until the answer.
  runAction(engine::Sequence::create(engine::DelayTime::create(kQuickClearSeconds),
                                     engine::CallFunc::create([this] { QuickClearEffectEnd(this); })));
}

// Only checks and opens the confirmation; nothing is bought here. The price is that of the next
// level, so at level 4 the row for level 5 is read.
void ExplorePopup::TryLevelUp() {
  const UserManager& user = Player();
  if (user.explore_level_ >= kMaxExploreLevel) return;
  const int price = ExploreLevelPrice(user.explore_level_ + 1);
  if (user.diamond_ < price) {
    const std::string text = FormatText(GetString(text::kYouNeedDiamondsToLevel), price);
    return ShowOnScene(UnablePopup::create(text.c_str(), kMessagePlain), kSoundSmallPopupOpen);
  }
  if (auto* popup = ExploreLevelUpPopup::create()) {
    popup->opener_.reset(this);
    ShowOnScene(popup, kSoundPopupOpen);
  }
}

void ExplorePopup::TryChaosDraw() {
  const UserManager& user = Player();
  if (user.chaos_piece_ < kChaosDrawCost) {
    engine::Log("low chaos_piece");
    return ShowRefusal(text::kNotEnoughFragmentOfChaos);
  }
  InProgress(true);
  SoundManager::GetInstance()->PlayEffect(kSoundDraw);
  // Starts the draw without sending: the running delay shuts the buttons, and Tick sends the
  // request when it is over. With exactly 20 fragments the draw goes ahead.
  draw_delay_ = kDrawSeconds;
  AddEffect(GetEffectHolder(), kChaosDrawEffect, kEffectX, kEffectY, 0, false, 1, 0);
}

void ExplorePopup::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  const int answered = sent_;
  // Cleared before the answer is handled, since the clear branch sends again and a later reset
  // would wipe out the new request's mark.
  sent_ = -1;
  // A refusal or a failed exchange changes nothing: no result is shown and nothing follows.
  const bool ok = AnswerOk(Network().HttpRequestCallback(client, response));
  switch (answered) {
    case REQ_CLEAR_EXPLORE:
      // The effect is removed and the screen redrawn before the result is checked, so a failed
      // exchange does not leave the effect standing.
      GetEffectHolder()->removeAllChildren();
      refresh();
      ChangeAreaInfo(0);
      if (!ok) return;
      if (auto* popup = ExploreCompletePopup::create(claimed_area_)) {
        popup->opener_.reset(this);
        ShowOnScene(popup, kSoundPopupOpen);
      }
      // Asks for the exploration state again after a claim. That answer ends in the default
      // branch, which only redraws, so the chain stops there.
      return Send(REQ_SHOW_EXPLORE);
    case REQ_RECEIVE_CHAOSPIECE_REWARD:
      GetEffectHolder()->removeAllChildren();
      refresh();
      ChangeAreaInfo(0);
      if (!ok) return;
      if (auto* popup = ChaosPieceRewardPopup::create()) {
        popup->opener_.reset(this);
        ShowOnScene(popup, kSoundPopupOpen);
      }
      return;
    default:
      refresh();
      ChangeAreaInfo(0);
      return;
  }
}

}  // namespace game
