// The result of a finished exploration, and the exploration level-up with its result.
#include <fmt/format.h>

#include <vector>

#include "engine/base/log.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/loading_bar.h"
#include "game/collection/collection_ui.h"
#include "game/collection/explore/explore_common.h"
#include "game/collection/explore/explore_popup.h"
#include "game/collection/explore/explore_team_popups.h"
#include "game/collection/explore/reward_icons.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr int kResultItems = 4;
constexpr int kSoundLevelUp = 21;
constexpr int kLevelUpEffect = 226;
constexpr int kCompleteEffect = 217;

// Clamps the percentage to 0..100, so a level past the maximum still draws a full bar. A path that
// leads to no loading bar is skipped without a word.
void Gauge(engine::Node* tree, const char* path, int percent) {
  if (auto* bar = dynamic_cast<engine::LoadingBar*>(tree->findByPath(path)))
    bar->setPercent(std::clamp(percent, 0, 100));
}

// Only the places that hold a reward are shown, in a row centred where the four places stand.
void CentreShownItems(engine::Node* part, int places) {
  // With places at x = 100, 200, 300 and 400 the step is 100. Two shown items start at 100 + 100 *
  // (4 - 2) / 2 = 200 and stand at 200 and 300; three stand at 150, 250 and 350.
  std::vector<engine::Node*> all, shown;
  for (int k = 1; k <= places; ++k) {
    engine::Node* item = part->getChildByName(fmt::format("item_{:02d}", k));
    // One missing place leaves the whole row where the layout put it, since the step is measured
    // from the first place to the last.
    if (!item) return;
    all.push_back(item);
    if (item->isVisible()) shown.push_back(item);
  }
  // Fewer than two places would make the step's divisor zero.
  if (shown.empty() || all.size() < 2) return;
  const float step = (all.back()->getPositionX() - all.front()->getPositionX()) / static_cast<float>(all.size() - 1);
  const float first = all.front()->getPositionX() + step * static_cast<float>(all.size() - shown.size()) / 2;
  for (size_t n = 0; n < shown.size(); ++n) shown[n]->setPositionX(first + step * static_cast<float>(n));
}

}  // namespace

// Fills the popup once from the player's reward list, so that list must already hold the finished
// exploration's rewards when the popup is created. An unknown area only leaves the name blank.
bool ExploreCompletePopup::init(int area) {
  if (!InitPart("ex_result")) return false;
  engine::Node* part = Part();
  Bind(part, "bt_01", 0);
  const _stExploreAreaData* record = ExploreArea(area);
  AddTextStudio(part, "lb_02", record ? std::string(record->name).c_str() : "");
  for (int k = 1; k <= kResultItems; ++k) {
    engine::Node* item = part->getChildByName(fmt::format("item_{:02d}", k));
    if (!item) continue;
    // Each place starts hidden and empty; the loop over the rewards shows just the ones it fills,
    // and the centring relies on that visibility.
    item->setVisible(false);
    AddTextStudio(item, "lb", "");
    AddTextStudio(item, "lb_n", "");
  }
  const std::vector<_stRewardData>& rewards = Player().reward_list_;
  engine::Log("reward_cnt ={}", rewards.size());
  int next = 2;  // fragments always take the first item
  for (const _stRewardData& reward : rewards) {
    // The list can carry rewards from other sources, which are passed over.
    if (reward.from != kRewardFromExplore) continue;
    const bool fragments = reward.type == GOODS_CHAOS_SHARD;
    // Places 2 to 4 take the other rewards in list order. With four of them the fourth finds next
    // at 5 and is dropped, while fragments still get through because their place is fixed.
    if (!fragments && next > kResultItems) continue;
    // The counter moves on only for rewards that are not fragments, so fragments arriving in
    // mid-list leave no gap.
    engine::Node* item = part->getChildByName(fmt::format("item_{:02d}", fragments ? 1 : next++));
    if (!item) continue;
    // Fragments keep the icon that the layout already has in the first place.
    if (!fragments) PutRewardIcon(item->getChildByName("icon"), reward.type, reward.id);
    AddTextStudio(item, "lb", RewardName(reward.type, reward.id).c_str());
    AddTextStudio(item, "lb_n", fmt::format("x{}", reward.data).c_str());
    item->setVisible(true);
  }
  // Has to follow the loop. Without fragments the first place stays hidden, and the remaining
  // items close up around the middle.
  CentreShownItems(part, kResultItems);
  return true;
}

void ExploreCompletePopup::ButtonTouch(engine::Ref* /*sender*/, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  SoundManager::GetInstance()->PlayEffect(kSoundClose);
  removeFromParent();
}

bool ExploreLevelUpPopup::init() {
  if (!InitPart("ex_popup_05")) return false;
  Bind(Part(), "bt_01", kClose);
  Bind(Part(), "bt_02", kLevelUp);
  UpdateInfo();
  // This tick drives the delay between the tap and the request; without it a level-up would play
  // its effect and never be sent.
  schedule([this](float dt) { update(dt); }, kTickSeconds, "levelup_update");
  return true;
}

// Shows the present level beside the next one. It is run again after an answer, so texts, gauges,
// price and buttons follow the player's data.
void ExploreLevelUpPopup::UpdateInfo() {
  const UserManager& user = Player();
  engine::Node* part = Part();
  const int level = user.explore_level_;
  AddTextStudio(part, "lb_07", fmt::format("LV.{}", level).c_str());
  AddTextStudio(part, "lb_09", user.GetExploreLevelDescription(level).c_str());
  Gauge(part, "gage_01", level * 100 / kMaxExploreLevel);
  // True from one level below the top. There and at the top itself the right side shows the
  // maximum level, so no description or price is asked for beyond it.
  const bool max = level >= kMaxExploreLevel - 1;
  const int next = max ? kMaxExploreLevel : level + 1;
  AddTextStudio(part, "lb_08", max ? "MAX LEVEL" : fmt::format("LV.{}", next).c_str());
  AddTextStudio(part, "lb_10", user.GetExploreLevelDescription(next).c_str());
  Gauge(part, "gage_02", next * 100 / kMaxExploreLevel);
  AddTextStudio(part, "bt_02/lb_02", ExploreLevelPrice(next));
  // Only at the top is there nothing left to buy: the level-up button goes dead and the other
  // button reads as close instead of cancel.
  const bool top = level >= kMaxExploreLevel;
  AddTextStudio(part, "bt_01/lb", top ? "닫기" : GetString(text::kCancel));
  if (auto* button = dynamic_cast<engine::Widget*>(part->getChildByName("bt_02"))) button->setEnabled(!top);
}

void ExploreLevelUpPopup::update(float dt) {
  // Zero means that no level-up is pending. The delay is put back to zero before sending, so one
  // tap sends one request.
  if (levelup_delay_ <= 0) return;
  levelup_delay_ -= dt;
  if (levelup_delay_ > 0) return;
  levelup_delay_ = 0;
  Send(REQ_EXPLORE_LEVELUP);
}

void ExploreLevelUpPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const int tag = dynamic_cast<engine::Node*>(sender)->getTag();
  engine::Log("tag={}", tag);
  // While the effect runs or an answer is awaited every tap is ignored, the close button's
  // included, so the popup cannot be left halfway through a level-up.
  if (sent_ != -1 || levelup_delay_ > 0) return;
  if (tag == kClose) {
    SoundManager::GetInstance()->PlayEffect(kSoundClose);
    return RefreshOpenerAndLeave();
  }
  const UserManager& user = Player();
  if (tag != kLevelUp || user.explore_level_ >= kMaxExploreLevel) return;
  // The price is that of the level being bought, the same one the button shows. A refusal here
  // starts neither effect nor request.
  if (user.diamond_ < ExploreLevelPrice(user.explore_level_ + 1)) {
    engine::Log("low diamond");
    return ShowRefusal(text::kNotEnoughDiamonds);
  }
  InProgress(true);
  SoundManager::GetInstance()->PlayEffect(kSoundLevelUp);
  // Nothing is sent yet: update() counts this delay down and then sends the request.
  levelup_delay_ = kLevelUpSeconds;
  AddEffect(GetEffectHolder(), kLevelUpEffect, kEffectX, kEffectY, 0, false, 1, 0);
}

void ExploreLevelUpPopup::Send(int request) {
  InProgress(true);
  sent_ = request;
  Network().SendRequest(request, "", WhileAlive(this, &ExploreLevelUpPopup::HttpRequestCallback));
}

// Serves two answers in turn. A successful level-up asks for the exploration state, and only the
// answer to that redraws the screens and opens the result.
void ExploreLevelUpPopup::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  const int answered = sent_;
  // Cleared before anything else is sent, because Send() sets it anew for the follow-up request.
  sent_ = -1;
  const bool ok = AnswerOk(Network().HttpRequestCallback(client, response));
  GetEffectHolder()->removeAllChildren();
  // A failure of either request ends the chain here: the popup stays open with its buttons usable
  // again and no result is shown.
  if (!ok) return UpdateInfo();
  if (answered == REQ_EXPLORE_LEVELUP) return Send(REQ_SHOW_EXPLORE);
  UpdateInfo();
  if (BasePopupLayer* opener = opener_.get()) {
    opener->refresh();
    // A step of 0 keeps the area that is being viewed and only redraws it with the new level.
    if (auto* screen = dynamic_cast<ExplorePopup*>(opener)) screen->ChangeAreaInfo(0);
  }
  ShowOnScene(ExploreLevelUpComplete::create(), kSoundPopupOpen);
}

bool ExploreLevelUpComplete::init() {
  if (!BasePopupLayer::init()) return false;
  addChild(CreateDimBackground(0.5f));
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree);
  ChangeLanguageLabel_hespin_popup_01(tree);
  // The level is read from the player's data, so this popup belongs after the refreshed
  // exploration state has arrived.
  if (engine::Text* text = AddTextStudio(
          tree, "lb_02", fmt::format("원정대가 LV.{}이(가) 되었습니다.", Player().explore_level_).c_str())) {
    text->setVisible(true);
    // The news is all this popup says: it stands in the middle, where the body's line would.
    if (const engine::Node* body = tree->getChildByName("lb_01")) text->setPosition(body->getPosition());
  }
  if (engine::Node* hidden = tree->getChildByName("lb_03")) hidden->setVisible(false);
  AddButtonStudio(tree, "bt_01", 0, [this](engine::Ref*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::kEnded) return;
    SoundManager::GetInstance()->PlayEffect(kSoundClose);
    removeFromParent();
  });
  AddTextStudio(tree, "bt_01/lb", GetString(text::kOk));
  AddEffect(GetEffectHolder(), kCompleteEffect, kEffectX, kEffectY, 0, false, 1, 0);
  return true;
}

}  // namespace game
