/*
 * Shows achievements as scrolling rows, pays out finished ones through the server, and builds the
 * related popups. The main popup makes its rows once from the user manager's list; a refresh then
 * sorts that list and writes entry i into row i. A row's button tag leads to the achievement id,
 * which is left in the user manager while the request runs and read back when the answer comes.
 * The answer ends in another refresh, so the rows follow the new state. The smaller popups are
 * built from current data when opened and are not refilled.
 */
#include "game/lobby/social/achievement_popup.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/menu_scene.h"
#include "game/lobby/social/social_widgets.h"
#include "game/lobby/unable_popup.h"
#include "game/model/tables/meta.h"
#include "game/model/tables/text_keys.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr const char* kScrollKey = "achievement_scroll";
constexpr float kScrollInterval = 0.1f;
constexpr const char* kReceiveLiteral = "받기";
constexpr engine::Size kListSize{1182, 430};
constexpr engine::Vec2 kListAt{2, 8};
constexpr float kContentWidth = 1120;
constexpr engine::Size kDoneListSize{1182, 460};
constexpr engine::Vec2 kDoneListAt{2, -65};
constexpr float kDoneContentWidth = 800;
// The open rows' content stands 1182 - 1120 = 62 to the right in its view, so a row at -42 starts
// 20 inside the view's left edge.
constexpr float kRowX = -42, kDoneRowX = -361;
constexpr float kRowMiddle = 46, kDoneRowMiddle = 66, kDoneContentShort = 20;
constexpr engine::Vec2 kPictureAt{65, 65};

UserManager& User() { return *UserManager::GetInstance(); }
void PlaySound(int id) { SoundManager::GetInstance()->PlayEffect(id); }

// Larger progress first; then, stably, finished steps that wait for their reward before the others.
bool _AhieveSort_cnt(const _AchievementData& a, const _AchievementData& b) { return a.progress > b.progress; }
bool _AhieveSort_state(const _AchievementData& a, const _AchievementData& b) { return a.state > b.state; }

// A vertical list scrolled to its top. `keep_left` keeps the rows at the container's left edge; otherwise a content
// narrower than the view stands that much to the right, as the achievement rows are laid out for.
engine::ScrollView* MakeList(engine::Size view, engine::Vec2 at, engine::Size content, bool keep_left = false) {
  auto* list = engine::ScrollView::create(view);
  list->setAnchorPoint({0, 0});
  list->setPosition(at);
  list->setInnerContainerSize(content);
  list->setDirection(engine::ScrollView::Direction::kVertical);
  // The minimum offset brings the top of the content to the top of the view. Ten rows of 98 make
  // 980 of content in a view of 430, which gives 430 - 980 = -550.
  const engine::Vec2 top = list->minContainerOffset();
  list->setContentOffset({keep_left ? 0 : top.x, top.y});
  return list;
}

// The medal of the achievement's type, from its record's picture name.
void SetAchievementIcon(engine::Node* holder, int achievement_id) {
  const _stAchieveData* record = FindAchieve(achievement_id);
  auto* icon = dynamic_cast<engine::ImageView*>(holder);
  // With no record, no image view or no picture name, the holder keeps the image it already has.
  if (!record || !icon || record->icon.empty()) return;
  icon->loadTexture(fmt::format("ui/achieve/{}.png", record->icon));
}

void PutRewardPicture(engine::Node* holder, int type) {
  if (!holder) return;
  // Rows are refilled by every refresh, so the old picture goes first; otherwise pictures would
  // pile up in the holder.
  holder->removeAllChildren();
  if (engine::Node* picture = GoodsPicture(type)) {
    picture->setPosition(kPictureAt);
    holder->addChild(picture);
  }
}

// An id without a record gives an empty title, so callers can use the result without a check.
std::string TitleOf(int achievement_id) {
  const _stAchieveData* record = FindAchieve(achievement_id);
  return record ? std::string(TextOf(record->name_text)) : std::string();
}

// Works for any popup class with a ButtonTouch method. The listener holds a plain pointer, so the
// popup must live as long as the button that carries it; here the buttons belong to the popup's
// own tree.
engine::Widget::TouchListener Handler(auto* popup) {
  return [popup](engine::Ref* sender, engine::TouchEventType type) { popup->ButtonTouch(sender, type); };
}

int TagOf(engine::Ref* sender) {
  const auto* node = dynamic_cast<engine::Node*>(sender);
  // The fallback is -1 because 0 is a real tag, that of the close button.
  return node ? node->getTag() : -1;
}

}  // namespace

bool AchievementPopup::init() {
  if (!BasePopupLayer::init()) return false;
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  if (!tree) return false;
  addChild(tree, 0, kLayoutName);
  tree_.reset(tree);
  AddButtonStudio(tree, "close", kClose, Handler(this));
  AddButtonStudio(tree, "bt_01", kCompleted, Handler(this));
  AddButtonStudio(tree, "bt_02", kReceiveAll, Handler(this));
  list_parent_.reset(engine::LayoutChild(tree, "04"));
  scroll_thumb_.reset(engine::LayoutChild(tree, "scroll_02"));
  // CreateList hangs the list under list_parent_, so that node has to be looked up before this
  // call.
  CreateList();
  return true;
}

// The titles are written whenever the popup has come on screen, not once in init, because the same
// popup object is shown again and again.
void AchievementPopup::onEnterTransitionDidFinish() {
  BasePopupLayer::onEnterTransitionDidFinish();
  if (engine::Node* tree = tree_.get()) ChangeLanguageLabel_hespin_mission(tree);
}

void AchievementPopup::close() {
  PlaySound(kSoundClose);
  // Removal without clean-up leaves timers in place, so the thumb's timer is stopped by hand.
  // RefreshList starts it again, which is why a refresh belongs before each showing.
  unschedule(kScrollKey);
  if (getParent()) removeFromParentAndCleanup(false);
}

void AchievementPopup::ChangeLanguageLabel_hespin_mission(engine::Node* tree) {
  AddTextStudio(tree, "title_lb", GetString(text::kAchievement));
  AddTextStudio(tree, "bt_01/lb_01", GetString(text::kCompleted));
  AddTextStudio(tree, "bt_01/lb_02", GetString(text::kCompleted));
  AddTextStudio(tree, "bt_02/lb_01", GetString(text::kReceiveAll));
  AddTextStudio(tree, "bt_02/lb_02", GetString(text::kReceiveAll));
}

// The list's length at this moment fixes both the number of rows and the height of the content.
// RefreshList can hide rows that are no longer needed, but it adds none.
void AchievementPopup::CreateList() {
  engine::Node* parent = list_parent_.get();
  if (!parent) return;
  const auto& views = User().achieve_view_list_;
  const int n = static_cast<int>(views.size());
  auto* list = MakeList(kListSize, kListAt, {kContentWidth, kRowHeight * static_cast<float>(n)});
  parent->addChild(list);
  list_view_.reset(list);
  row_nodes_.clear();
  rows_.clear();
  for (int i = 0; i < n; ++i) {
    engine::Node* tree = engine::LayoutReader::load(kRowLayout);
    if (!tree) break;
    AddTextStudio(tree, "list_01/bt_01/lb_01", "");
    AddTextStudio(tree, "list_01/bt_01/lb_02", "");
    list->addChild(tree);
    // The row layout holds two forms, list_01 for an open step and list_02 for a received one.
    // This list uses the first, the completed popup the second.
    if (engine::Node* done = engine::LayoutChild(tree, "list_02")) done->setVisible(false);
    engine::Node* root = engine::LayoutChild(tree, "list_01");
    if (!root) continue;
    root->setAnchorPoint({0, 0.5f});
    // Positions count up from the bottom, so the first entry gets the highest one. With three rows
    // the content is 294 high and the middles stand at 248, 150 and 52.
    root->setPosition(kRowX, kRowHeight * static_cast<float>(n - i) - kRowMiddle);
    Row row;
    row.root.reset(root);
    for (int k = 0; k < 4; ++k) {
      row.labels[k].reset(engine::LayoutChild<engine::Text>(root, fmt::format("lb_{:02d}", k + 1)));
    }
    row.gauge.reset(engine::LayoutChild<engine::LoadingBar>(root, "gage"));
    row.reward_holder.reset(engine::LayoutChild(root, "04"));
    row.icon.reset(engine::LayoutChild(root, "icon"));
    // The tag carries the row index: row 3 gets 103. Starting at 100 keeps rows apart from the
    // fixed tags 0 to 2.
    engine::Widget* button = AddButtonStudio(root, "bt_01", kRowButtons + i, Handler(this));
    row.button.reset(button);
    row.button_labels[0].reset(AddTextStudio(root, "bt_01/lb_01", kReceiveLiteral));
    row.button_labels[1].reset(AddTextStudio(root, "bt_01/lb_02", kReceiveLiteral));
    rows_.push_back(std::move(row));
    row_nodes_[i].reset(root);
  }
  // The content height does not change after this, so the offset stays the right one for the top
  // and later refreshes can go back to it.
  start_offset_ = list->getContentOffset().y;
}

void AchievementPopup::RefreshList() {
  UserManager& user = User();
  user.achieve_badge_flag_ = false;
  user.UpdatAchievementViewLists();
  // A hidden row must not keep an old id; ReceiveReward gives up when it finds no entry for the
  // row.
  row_achievements_.clear();
  auto& views = user.achieve_view_list_;
  // The list is sorted in place by progress first and by state second, and the second sort has to
  // be stable to keep the progress order within a state. Take state and progress pairs (1,5),
  // (0,9), (1,7): the first sort gives (0,9), (1,7), (1,5), the second (1,7), (1,5), (0,9).
  std::sort(views.begin(), views.end(), _AhieveSort_cnt);
  std::stable_sort(views.begin(), views.end(), _AhieveSort_state);
  for (size_t i = 0; i < rows_.size(); ++i) {
    Row& row = rows_[i];
    engine::Node* root = row.root.get();
    if (!root) continue;
    // The list can be shorter now than when the rows were built, so the rows left over are hidden,
    // and shown again by a later refresh that needs them.
    if (i >= views.size()) {
      engine::Log("visible false [{}]", i);
      root->setVisible(false);
      continue;
    }
    root->setVisible(true);
    const _AchievementData& view = views[i];
    for (auto& label : row.button_labels) {
      if (engine::Text* text = label.get()) text->setString(GetString(text::kReceive));
    }
    // Whole-number division drops the fraction: 7 of 30 gives 23. A target of zero counts as 0
    // percent instead of dividing by it.
    const int percent = view.target > 0 ? view.progress * 100 / view.target : 0;
    // The order must match the labels of Row: title, reward amount, description, progress.
    const std::string texts[4] = {TitleOf(view.id), fmt::format("{}", view.reward_amount), view.description,
                                  fmt::format("{}/{} ({}%)", view.progress, view.target, percent)};
    for (int k = 0; k < 4; ++k) {
      if (engine::Text* text = row.labels[k].get()) text->setString(texts[k]);
    }
    // Only the gauge is capped. Progress of 45 on a target of 30 reads 150% in the text while the
    // bar stands at 100.
    if (engine::LoadingBar* gauge = row.gauge.get()) gauge->setPercent(static_cast<float>(std::min(percent, 100)));
    const bool ready = view.state == ACHIEVE_DONE;
    if (engine::Widget* button = row.button.get()) {
      button->setEnabled(ready);
      button->setBright(ready);
    }
    // The button has two labels with the same text, one for each look. Exactly one is visible: the
    // first when the reward can be taken, the second when it cannot.
    if (engine::Text* text = row.button_labels[0].get()) text->setVisible(ready);
    if (engine::Text* text = row.button_labels[1].get()) text->setVisible(!ready);
    PutRewardPicture(row.reward_holder.get(), view.reward_type);
    SetAchievementIcon(row.icon.get(), view.id);
    row_achievements_[static_cast<int>(i)] = view.id;
  }
  engine::Log("g_UserMgr->achieve_view_list_.size()={}", views.size());
  // Goes back to the top but keeps the horizontal offset that MakeList chose, since the rows are
  // placed for it.
  if (engine::ScrollView* list = list_view_.get()) list->setContentOffset({list->getContentOffset().x, start_offset_});
  // A refresh also runs after a reward, while the popup is open and its timer is on. The old timer
  // is dropped first so that one timer serves the key.
  unschedule(kScrollKey);
  // The thumb stands where the list does from the first frame, not a tick later.
  UpdateScrollBar(0);
  schedule([this](float dt) { UpdateScrollBar(dt); }, kScrollInterval, kScrollKey);
}

void AchievementPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const int tag = TagOf(sender);
  switch (tag) {
    case kClose: return close();
    case kCompleted:
      if (auto* popup = AchievementCompletedPopup::create()) MenuScene::AddPopupLayer(popup, kSoundPopupOpen);
      return;
    case kReceiveAll:
      // This button sends no request; it only opens a notice.
      if (auto* popup = UnablePopup::create(GetString(text::kPreparing), 0)) {
        MenuScene::AddPopupLayerBlackBg(popup, kSoundSmallPopupOpen);
      }
      return;
    default: break;
  }
  // Tags below the row range, including the -1 of a sender that is not a node, end here, so the
  // subtraction below cannot go negative.
  if (tag < kRowButtons) return;
  const auto row = row_nodes_.find(tag - kRowButtons);
  engine::ScrollView* list = list_view_.get();
  if (row == row_nodes_.end() || !row->second || !list) return;
  // The row's place in the content plus the scroll offset gives its place in the view. With ten
  // rows at the top, the offset is -550: row 0 stands at 934 - 550 = 384 and is accepted, row 4 at
  // 542 - 550 = -8 just passes, and row 5 at 444 - 550 = -106 is ignored.
  const float y = row->second->getPositionY() + list->getContentOffset().y;
  if (y < kVisibleLow || y > kVisibleHigh) return;
  engine::Log("receive btn tag = {}", tag);
  ReceiveReward(tag);
}

// Starts the request for one row. The request body is empty, and the chosen id waits in the user
// manager until HttpRequestCallback reads it.
void AchievementPopup::ReceiveReward(int tag) {
  const auto row = row_achievements_.find(tag - kRowButtons);
  if (row == row_achievements_.end()) return;
  UserManager& user = User();
  // The step stays complete until the server has paid it: a refused request leaves it to be received again.
  user.achieve_reward_target_ = row->second;
  engine::Log("ReceiveReward achieve tag={} id={}", tag, row->second);
  request_id_ = REQ_RECEIVE_ACHIEVEMENT_REWARDS;
  // Switched on before sending and off as the callback's first step, so the early returns there
  // leave it off too.
  InProgress(true);
  Network().SendRequest(request_id_, "", WhileAlive(this, &AchievementPopup::HttpRequestCallback));
}

void AchievementPopup::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  engine::Log("@@@ AchievementPopup::HttpRequestCallback @@@");
  InProgress(false);
  // A failed exchange stops here: no reward popup, no refresh, and the step stays in its row. The
  // next attempt overwrites the stored target.
  if (ExchangeFailed(response, "AchievementPopup::Network error code : ")) return;
  // The network manager handles the answer first, so the state checked below is the one after that
  // handling.
  const bool ok = Network().HttpRequestCallback(client, response).ok();
  if (request_id_ != REQ_RECEIVE_ACHIEVEMENT_REWARDS) return;
  UserManager& user = User();
  // Copied out because the stored target is reset further down, whether the server accepted or
  // refused.
  const int id = user.achieve_reward_target_;
  if (ok) {
    // A step already marked as received is not removed here again.
    if (user.GetCompleteAchieveState(id) != ACHIEVE_RECEIVED) user.RemoveCompleteAchievement(id);
    if (auto* popup = AchieveReceivePopup::create(id)) MenuScene::AddPopupLayer(popup, kSoundPopupOpen);
    UnLockAchiev(id);
  }
  user.achieve_reward_target_ = -1;
  // Runs after a refusal as well, so the rows match the user manager's data in both cases, and the
  // list returns to its top.
  RefreshList();
}

// Polls the list's offset from a timer instead of listening for scrolling, so the elapsed time is
// not needed. Either node may be gone, in which case nothing moves.
void AchievementPopup::UpdateScrollBar(float /*dt*/) {
  engine::ScrollView* list = list_view_.get();
  engine::Node* thumb = scroll_thumb_.get();
  if (list && thumb) thumb->setPositionY(ScrollThumbY(*list, kThumbBottom, kThumbTravel));
}

// --- AchieveReceivePopup

bool AchieveReceivePopup::init(const int& achievement_id) {
  if (!BasePopupLayer::init()) return false;
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  const _stAchieveData* record = FindAchieve(achievement_id);
  // The reward shown comes from the achievement's record, so an unknown id makes init fail; the
  // caller checks for a null popup.
  if (!tree || !record) return false;
  addChild(tree);
  ChangeLanguageLabel_hespin_popup_07(tree);
  AddTextStudio(tree, "lb_01", GetString(text::kYouGotAchievementReward));
  AddTextStudio(tree, "lb_02", TitleOf(achievement_id).c_str());
  FillRewardSlot(engine::LayoutChild(tree, "icon_a1"), GoodsPicture(record->reward_type), record->reward_amount,
                 GoodsName(record->reward_type));
  if (engine::Widget* ok = AddButtonStudio(tree, "bt_01", 0, Handler(this))) {
    AddTextStudio(ok, "lb", GetString(text::kOk));
  }
  return true;
}

void AchieveReceivePopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded || TagOf(sender) != 0) return;
  PlaySound(kSoundClose);
  // Unlike AchievementPopup::close, this is a normal removal with clean-up, since a new popup is
  // created for each reward.
  removeFromParent();
}

// --- AchievementCompletedPopup

bool AchievementCompletedPopup::init() {
  if (!BasePopupLayer::init()) return false;
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  if (!tree) return false;
  addChild(tree, 0, kLayoutName);
  AddButtonStudio(tree, "close", 0, Handler(this));
  const auto& done = User().achieve_view_complete_list_;
  const int n = static_cast<int>(done.size());
  AddTextStudio(tree, "title_lb", GetString(text::kCompleted));
  AddTextStudio(tree, "lb_01", GetString(text::kComplete));
  AddTextStudio(tree, "lb_02", fmt::format("{}", n).c_str());
  scroll_thumb_.reset(engine::LayoutChild(tree, "scroll_02"));
  engine::Node* parent = engine::LayoutChild(tree, "02");
  // Without a holder for the list the popup still opens, with its title and count but no rows.
  if (!parent) return true;
  auto* list = MakeList(
      kDoneListSize, kDoneListAt,
      {kDoneContentWidth, std::max(0.0f, AchievementPopup::kRowHeight * static_cast<float>(n) - kDoneContentShort)},
      true);
  parent->addChild(list);
  list_view_.reset(list);
  for (int i = 0; i < n; ++i) {
    engine::Node* row_tree = engine::LayoutReader::load(AchievementPopup::kRowLayout);
    if (!row_tree) break;
    list->addChild(row_tree);
    if (engine::Node* row = engine::LayoutChild(row_tree, "list_01")) row->setVisible(false);
    engine::Node* row = engine::LayoutChild(row_tree, "list_02");
    if (!row) continue;
    row->setVisible(true);
    row->setAnchorPoint({0, 0.5f});
    // The offset of 66 is the open list's 46 plus the 20 taken off the content. With six rows the
    // first middle is at 588 - 66 = 522, again 46 below the top edge at 568.
    row->setPosition(kDoneRowX, AchievementPopup::kRowHeight * static_cast<float>(n - i) - kDoneRowMiddle);
    const _AchievementData& entry = done[i];
    AddTextStudio(row, "lb_01", TitleOf(entry.id).c_str());
    AddTextStudio(row, "lb_02", fmt::format("{}", entry.reward_amount).c_str());
    AddTextStudio(row, "lb_03", entry.description.c_str());
    PutRewardPicture(engine::LayoutChild(row, "04"), entry.reward_type);
    SetAchievementIcon(engine::LayoutChild(row, "icon"), entry.id);
  }
  // The thumb stands where the list does from the first frame, not a tick later.
  UpdateScrollBar(0);
  schedule([this](float dt) { UpdateScrollBar(dt); }, kScrollInterval, kScrollKey);
  return true;
}

void AchievementCompletedPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded || TagOf(sender) != 0) return;
  PlaySound(kSoundClose);
  removeFromParent();
}

// Same polling as in the main list, but with this popup's own bottom and travel, as its track is
// placed differently.
void AchievementCompletedPopup::UpdateScrollBar(float /*dt*/) {
  engine::ScrollView* list = list_view_.get();
  engine::Node* thumb = scroll_thumb_.get();
  if (list && thumb) thumb->setPositionY(ScrollThumbY(*list, kThumbBottom, kThumbTravel));
}

// --- NewAchievePopup

bool NewAchievePopup::init() {
  if (!BasePopupLayer::init()) return false;
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  if (!tree) return false;
  addChild(tree);
  ChangeLanguageLabel_hespin_popup_07(tree);
  // The layout is shared with AchieveReceivePopup, which fills these two labels. The notice hides
  // them and uses lb_03 instead.
  for (const char* hidden : {"lb_01", "lb_02"}) {
    if (engine::Node* node = engine::LayoutChild(tree, hidden)) node->setVisible(false);
  }
  if (engine::Text* notice = AddTextStudio(tree, "lb_03", GetString(text::kGetAchievementReward))) {
    notice->setVisible(true);
  }
  if (engine::Node* glow = engine::LayoutChild(tree, "base1")) glow->setVisible(true);
  engine::LayoutReader::playTimeline(tree, "ani_popup_01", true);
  ChangeLanguageLabel_hespin_popup_07(tree);
  if (engine::Widget* ok = AddButtonStudio(tree, "bt_01", 0, Handler(this))) {
    AddTextStudio(ok, "lb", GetString(text::kOk));
  }
  return true;
}

void NewAchievePopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded || TagOf(sender) != 0) return;
  PlaySound(kSoundClose);
  removeFromParent();
}

}  // namespace game
