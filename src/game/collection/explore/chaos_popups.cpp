/*
 * Runs the chaos piece draw and shows what it gave or could give. The pick popup sends the draw
 * once the wait is over; during the wait it offers a confirmation popup that sends the same
 * request, told apart only by chaos_is_diamond_ in the player model, which is set just before
 * sending. The result popup reads the player's reward list while it is built, so it must be
 * created after the answer has been handled. Two further popups turn reward tables into a
 * horizontal list, one entry per reward kind.
 */
#include "game/collection/explore/chaos_popups.h"

#include <fmt/format.h>

#include <set>

#include "engine/base/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/scroll_view.h"
#include "game/collection/collection_ui.h"
#include "game/collection/explore/explore_common.h"
#include "game/collection/explore/reward_icons.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr float kTimeLabelSeconds = 1.0f;
constexpr float kResultDim = 0.7f;
constexpr int kGradeEffects[] = {0, 289, 290, 291, 291};  // by grade; grade 0 has none
constexpr int kCompleteEffect = 217;
constexpr engine::Vec2 kHeroAt{640, 380};
constexpr float kHeroTimeScale = 0.7f;
// The reward list: a horizontal strip of 200-point cells.
constexpr engine::Size kListView{706, 194};
constexpr float kCellWidth = 200;
constexpr float kCellY = 130;

// The sender has to be a node, as the bound buttons are; its tag carries the button's enum value.
int TagOf(engine::Ref* sender) { return dynamic_cast<engine::Node*>(sender)->getTag(); }

}  // namespace

// --- The pick popup.

bool ExplorePickPopup::init() {
  if (!InitPart("ex_popup_04")) return false;
  Bind(Part(), "bt_01", kClose);
  Bind(Part(), "bt_02", kDraw);
  Bind(Part(), "bt_03", kResetWait);
  // The button's two lines: a label meaning "reset time", and the price in diamonds.
  AddTextStudio(Part(), "bt_03/lb_01", "시간 초기화");
  AddTextStudio(Part(), "bt_03/lb_02", GetTimeResetDiamondPrice());
  // Called once by hand so that the labels and buttons are right before the first tick.
  UpdateChaosTimeLabel(0);
  schedule([this](float dt) { UpdateChaosTimeLabel(dt); }, kTimeLabelSeconds, "chaos_time");
  return true;
}

// The price follows from the remaining wait and is worked out anew at each call, so the label, the
// balance test and the confirmation popup share one rule.
int ExplorePickPopup::GetTimeResetDiamondPrice() { return ChaosResetPrice(Player().remain_chaos_shop_sec_); }

// Only displays the wait; it does not count it down. At 0 or less the label shows zero and the
// draw button is visible; at 90 the reset button takes its place. The two are never shown
// together.
void ExplorePickPopup::UpdateChaosTimeLabel(float /*dt*/) {
  const int wait = Player().remain_chaos_shop_sec_;
  engine::Node* part = Part();
  AddTextStudio(part, "lb_03", fmt::format("대기 시간 [ {} ]", ExploreRemainText(std::max(0, wait))).c_str());
  const bool free = wait < 1;
  if (engine::Node* draw = part->getChildByName("bt_02")) draw->setVisible(free);
  if (engine::Node* reset = part->getChildByName("bt_03")) reset->setVisible(!free);
  // Written again at each tick because the price depends on the wait.
  if (!free) AddTextStudio(part, "bt_03/lb_02", GetTimeResetDiamondPrice());
}

void ExplorePickPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const int tag = TagOf(sender);
  engine::Log("tag={}", tag);
  // While a request is out, every button is ignored, Close included. The callback clears the flag.
  if (sending_) return;
  UserManager& user = Player();
  switch (tag) {
    case kClose: SoundManager::GetInstance()->PlayEffect(kSoundClose); return RefreshOpenerAndLeave();
    case kDraw:
      // Too few pieces are refused before a request goes out. The pieces are not deducted here.
      if (user.chaos_piece_ < kChaosDrawCost) {
        engine::Log("low chaos_piece");
        return ShowRefusal(text::kNotEnoughFragmentOfChaos);
      }
      InProgress(true);
      sending_ = true;
      // Set before sending, since a paid draw may have left it true.
      user.chaos_is_diamond_ = false;
      return Network().SendRequest(REQ_RECEIVE_CHAOSPIECE_REWARD, "",
                                   WhileAlive(this, &ExplorePickPopup::HttpRequestCallback));
    case kResetWait:
      // The balance is compared with the price at the moment of the tap, before the confirmation
      // opens.
      if (user.diamond_ < GetTimeResetDiamondPrice()) {
        engine::Log("low diamond");
        return ShowRefusal(text::kNotEnoughDiamonds);
      }
      if (auto* popup = ExploreTimeResetPopup::create()) {
        // Lets the confirmation refresh this popup after its answer. It is set after create, so
        // that popup's init cannot use it.
        popup->opener_.reset(this);
        ShowOnScene(popup, kSoundPopupOpen);
      }
      return;
    default: return;
  }
}

void ExplorePickPopup::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  // The progress display and the flag are undone before the answer is judged, so the popup can be
  // used again after a failure too.
  InProgress(false);
  sending_ = false;
  // The labels are updated on both paths, and only after the answer has been handled, so that they
  // show the wait it left behind.
  if (!AnswerOk(Network().HttpRequestCallback(client, response))) return UpdateChaosTimeLabel(0);
  UpdateChaosTimeLabel(0);
  if (auto* popup = ChaosPieceRewardPopup::create()) {
    popup->opener_.reset(this);
    ShowOnScene(popup, kSoundPopupOpen);
  }
}

// --- The wait's reset for diamonds.

ExploreTimeResetPopup::~ExploreTimeResetPopup() {
  // Repeats the clean-up of close(), because the buttons and the callback leave through
  // removeFromParent() instead. Forget leaves the handle alone if another popup has taken it
  // since.
  ArtifactMgr& holdings = Holdings();
  holdings.multi_select_ = false;
  Forget(holdings.current_popup_, this);
}

bool ExploreTimeResetPopup::init() {
  if (!BasePopupLayer::init()) return false;
  // Makes this the current artifact popup while it is open; close() and the destructor give the
  // place up again.
  Holdings().current_popup_.reset(this);
  addChild(engine::LayoutReader::load("ui/blank/blank_bt.csb"));
  addChild(CreateDimBackground(0.5f));
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree);
  ChangeLanguageLabel_hespin_popup_02(tree);
  const auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree, "bt_01", kYes, handler);
  AddTextStudio(tree, "bt_01/lb", GetString(text::kOk));
  AddButtonStudio(tree, "bt_02", kNo, handler);
  AddTextStudio(tree, "bt_02/lb", GetString(text::kCancel));
  if (engine::Node* hidden = tree->getChildByName("lb_01")) hidden->setVisible(false);
  for (const char* shown : {"06", "07"}) {
    if (engine::Node* node = tree->getChildByName(shown)) node->setVisible(true);
  }
  AddTextStudio(tree, "lb_02", GetString(text::kDoYouWantToUse));
  // The price is read once, at opening; this popup has no tick that updates it.
  if (tree->getChildByName("lb_03")) {
    AddTextStudio(tree, "lb_03", ExplorePickPopup::GetTimeResetDiamondPrice());
  }
  return true;
}

void ExploreTimeResetPopup::close() {
  ArtifactMgr& holdings = Holdings();
  holdings.multi_select_ = false;
  // Done before the base class closes the popup, so nothing of this object is touched afterwards.
  Forget(holdings.current_popup_, this);
  BasePopupLayer::close();
}

void ExploreTimeResetPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded || sending_) return;
  // Any tag other than kNo counts as consent and sends the request.
  if (TagOf(sender) == kNo) return removeFromParent();
  InProgress(true);
  sending_ = true;
  // Marks the draw as paid with diamonds; the request itself is the one the pick popup sends.
  Player().chaos_is_diamond_ = true;
  Network().SendRequest(REQ_RECEIVE_CHAOSPIECE_REWARD, "",
                        WhileAlive(this, &ExploreTimeResetPopup::HttpRequestCallback));
}

void ExploreTimeResetPopup::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  sending_ = false;
  // The result is not used: AnswerOk shows a pending server refusal itself, and on success or
  // failure alike the opener is refreshed and this popup leaves.
  AnswerOk(Network().HttpRequestCallback(client, response));
  // The opener may have closed in the meantime, so the handle is tested. Removal comes last
  // because it can destroy this object.
  if (BasePopupLayer* opener = opener_.get()) opener->refresh();
  removeFromParent();
}

// --- A draw's result.

bool ChaosPieceRewardPopup::init() {
  if (!BasePopupLayer::init()) return false;
  addChild(CreateDimBackground(kResultDim));
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree);
  ChangeLanguageLabel_hespin_popup_09(tree);
  AddButtonStudio(tree, "bt_01", 0,
                  [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  AddTextStudio(tree, "bt_01/lb", GetString(text::kOk));
  if (engine::Node* second = tree->getChildByName("bt_02")) second->setVisible(false);
  // The badge starts hidden and comes back only for a graded reward. The labels below are emptied
  // too, so no sample text of the layout remains when the list holds nothing from a draw.
  ShowGradeBadge(tree, 0)->setVisible(false);
  AddTextStudio(tree, "lb_03", "");
  AddTextStudio(tree, "lb_01", GetString(text::kGachaComplete));
  if (engine::Node* line = tree->getChildByName("lb_04")) line->setVisible(true);
  AddTextStudio(tree, "lb_04", "");
  AddTextStudio(tree, "lb_05", "");
  for (const _stRewardData& reward : Player().reward_list_) {
    // The player's list can also hold rewards from other sources. If several come from the draw,
    // they write to the same name label and the last one stays.
    if (reward.from != kRewardFromChaos) continue;
    const int grade = RewardGrade(reward.type, reward.id);
    // Heroes, artifacts and materials show a grade; every other kind shows a count instead.
    const bool graded = reward.type == GOODS_HESPIN || reward.type == GOODS_ARTIFACT || reward.type == GOODS_MATERIAL;
    if (graded && grade >= 1) {
      // The grade is capped at 4, the last index of the effect table: grade 2 plays 290, grade 6
      // plays 291, and grade 0 is kept out by the test above.
      AddEffect(GetEffectHolder(), kGradeEffects[std::min(grade, 4)], kEffectX, kEffectY, 0, true, 1, 0);
    }
    if (graded) ShowGradeBadge(tree, grade);
    AddTextStudio(tree, "lb_03", RewardName(reward.type, reward.id).c_str());
    // The id is checked against the hero table before its files are asked for. A valid hero
    // appears as an animated figure, and the continue skips the icon and count below.
    if (reward.type == GOODS_HESPIN && reward.id >= 0 && reward.id < kHespinCount) {
      const UserManager& user = Player();
      if (auto* hero = engine::SkeletonAnimation::create(user.GetHespinCostumeFile(reward.id, false),
                                                         user.GetHespinAtlasFile(reward.id, false))) {
        hero->setPosition(kHeroAt);
        hero->setTimeScale(kHeroTimeScale);
        hero->setAnimation(0, "idle", true);
        tree->addChild(hero, 5);
      }
      if (engine::Node* line = tree->getChildByName("lb_05")) line->setVisible(false);
      continue;
    }
    // The holder is shown only if an icon could be put into it.
    if (engine::Node* holder = tree->getChildByName("icon_a1"))
      holder->setVisible(PutRewardIcon(holder, reward.type, reward.id) != nullptr);
    if (!graded) {
      // The count stands on its plate at the icon's corner.
      engine::Node* count = tree->findByPath("21/lb_06");
      // Layouts place the count label either under the plate "21" or directly in the tree.
      if (!count) count = tree->getChildByName("lb_06");
      if (auto* text = dynamic_cast<engine::Text*>(count)) {
        text->setString(fmt::format("{} ", reward.data));
        text->setVisible(true);
      }
      if (engine::Node* plate = tree->getChildByName("21")) plate->setVisible(true);
    }
  }
  // Played for every result, whatever its grade.
  AddEffect(GetEffectHolder(), kCompleteEffect, kEffectX, kEffectY, 0, false, 1, 0);
  return true;
}

void ChaosPieceRewardPopup::ButtonTouch(engine::Ref* /*sender*/, engine::TouchEventType type) {
  if (type == engine::TouchEventType::kEnded) removeFromParent();
}

// --- Reward lists.

bool RewardListPopup::InitList(const std::string& title, std::vector<Entry> entries) {
  // Shared by both lists below, which differ in title and entries. Without a "scroll" node the
  // popup still opens, with its title and button only.
  if (!InitPart("ex_popup_06")) return false;
  entries_ = std::move(entries);
  engine::Node* part = Part();
  Bind(part, "bt_01", 0);
  AddTextStudio(part, "lb_01", title.c_str());
  engine::Node* holder = part->getChildByName("scroll");
  if (!holder) return true;
  holder->removeChildByName(kScrollName);
  // The content is as tall as the view, so that it starts in place.
  auto* container = engine::Node::create();
  // Five entries make 1000 points, wider than the 706 of the view, so the strip can scroll; two
  // make 400 and are widened to 706.
  container->setContentSize(
      {std::max(kListView.width, kCellWidth * static_cast<float>(entries_.size())), kListView.height});
  auto* scroll = engine::ScrollView::create(kListView, container);
  scroll->setDirection(engine::ScrollView::Direction::kHorizontal);
  scroll->setName(kScrollName);
  holder->addChild(scroll);
  for (size_t k = 0; k < entries_.size(); ++k) {
    const Entry& entry = entries_[k];
    engine::Node* cell = engine::LayoutReader::load(kCellLayout);
    // Cells are placed by their middle: the first at x 100, the third at 500.
    cell->setPosition(kCellWidth * static_cast<float>(k) + kCellWidth / 2, kCellY);
    scroll->addChild(cell);
    PutRewardIcon(cell->getChildByName("item"), entry.kind, entry.item_id);
    AddTextStudio(cell, "lb", RewardName(entry.kind, entry.item_id).c_str());
    AddTextStudio(cell, "lb_n", fmt::format("x{}", entry.count).c_str());
  }
  return true;
}

void RewardListPopup::ButtonTouch(engine::Ref* /*sender*/, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  ArtifactMgr& holdings = Holdings();
  // Frees the current-popup place before the removal, which can destroy this object.
  Forget(holdings.current_popup_, this);
  removeFromParent();
}

bool ExploreRewardList::init(int area) {
  const _stExploreAreaData* record = ExploreArea(area);
  std::vector<Entry> entries;
  std::set<int> kinds;
  for (const _stExploreRewardData& row : g_explore_reward_data) {
    // The first table row of a reward kind stands for the kind: kinds 4, 4, 7 give two entries.
    // The area is tested first, because insert would otherwise let another area's row use up a
    // kind.
    if (row.area != area || !kinds.insert(row.reward_kind).second) continue;
    entries.push_back({row.reward_kind, row.grade, row.item_id, row.count});
  }
  // An unknown area gives an empty title instead of reading a missing record.
  return InitList(record ? std::string(record->name) : std::string(), std::move(entries));
}

// Same rule of one entry per kind, over the whole table, as draws have no area. The title means
// "chaos fragment draw".
bool ChaosPicesRewardList::init() {
  std::vector<Entry> entries;
  std::set<int> kinds;
  for (const _stChaosPieceRewardData& row : g_chaos_piece_reward_data) {
    if (!kinds.insert(row.reward_kind).second) continue;
    entries.push_back({row.reward_kind, row.grade, row.item_id, row.count});
  }
  return InitList("혼돈의 파편 뽑기", std::move(entries));
}

}  // namespace game
