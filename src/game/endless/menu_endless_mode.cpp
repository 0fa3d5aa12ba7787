/*
 * Runs the endless menu: the player's records, the list of ranks, the season countdown and the
 * claim of ranking rewards. Network answers drive it as a chain: the record answer asks for a
 * ranking, the ranking answer fills the rows and asks for reward mails if none are held, and
 * refresh then sets the claim button. One callback serves these requests and tells them apart by
 * request_id_ alone, so they have to follow one another. The data shown is read from UserManager,
 * where mail_tab_ names the mailbox in use.
 */
#include "game/endless/menu_endless_mode.h"

#include <fmt/format.h>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/render/draw_node.h"
#include "engine/ui/layout_reader.h"
#include "game/endless/endless_rank_view_item.h"
#include "game/endless/endless_reward_popups.h"
#include "game/endless/endless_rules.h"
#include "game/lobby/menu_ids.h"
#include "game/lobby/menu_scene.h"
#include "game/lobby/unable_popup.h"
#include "game/model/game_manager.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/tables/text_keys.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"
#include "game/net/activity_wrapper.h"
#include "game/net/network_manager.h"
#include "game/net/request_ids.h"
#include "game/net/sdk_wrapper.h"
#include "game/ui/get_string.h"
#include "game/ui/label_fillers.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// The list: a view of 690 x 400 over content 690 x 10900 under a clip at (50, 50); rows of 108 from the top.
constexpr engine::Vec2 kClipAt{50, 50};
// The corners are relative to the clip's position. The window starts at y 15 and is 400 high, as
// kTouch does, so rows take touches only where they can be seen.
constexpr engine::Vec2 kStencil[] = {{0, 15}, {690, 15}, {690, 415}, {0, 415}};
constexpr engine::Size kView{690, 400};
constexpr engine::Size kContent{690, 10900};
constexpr engine::Rect kTouch{{10, 15}, {690, 400}};
constexpr float kRowX = -45;
constexpr float kRowTop = 10440;
// The scroll thumb runs 374 points up from 130.
constexpr float kThumbRange = 374;
// The thumb therefore moves between 130 and 504.
constexpr float kThumbBottom = 130;
constexpr float kScrollBarSeconds = 0.1f;
constexpr float kCountdownSeconds = 1.0f;
// The heroes that the endless distance unlocks, and their metres.
constexpr int kFirstMeterHero = 5, kSecondMeterHero = 13;
// Both limits are exclusive in refresh: 1300 m changes no notice, 1301 m does.
constexpr int kFirstMeter = 1300, kSecondMeter = 3500;
// The mailboxes of the ranking rewards.
constexpr int kSeasonMailbox = 2, kGroupMailbox = 3;
constexpr int kShopTypeEndless = 1, kShopTypeGems = 2;
// The opening sounds of the popups this menu shows.
constexpr int kSoundRewardsOpen = 16;
constexpr int kSoundNoticeOpen = 10;
// The tutorial steps that hold this menu's touches, and the step at which Start is the one touch taken.
constexpr int kTutorialStartStep = 6;
constexpr const char* kOtherAppPackage = "org.torvikan.stargazer";

void Play(int sound) { SoundManager::GetInstance()->PlayEffect(sound); }

void SetShown(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

}  // namespace

// Returns the bare pointer without an autorelease here, so the caller takes charge of the menu. A
// failed init deletes it and gives null.
MenuEndlessMode* MenuEndlessMode::createForMenuMap() {
  auto* menu = new MenuEndlessMode();
  if (!menu->init()) {
    delete menu;
    return nullptr;
  }
  return menu;
}

bool MenuEndlessMode::init() {
  if (!BaseMenuLayer::init("")) return false;
  addChild(engine::LayoutReader::load(kBaseLayout));
  tree_ = engine::LayoutReader::load(kLayout);
  addChild(tree_, 0, "Base_hespin_endless");
  // One handler serves all the buttons; the tag given to AddButtonStudio is what ButtonTouch
  // chooses by.
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree_, "bt_01", kEndlessShop, handler);
  AddButtonStudio(tree_, "bt_02", kGemShop, handler);
  AddButtonStudio(tree_, "bt_planet", kPlanet, handler);
  AddButtonStudio(tree_, "base2/bt_01", kStart, handler);
  AddButtonStudio(tree_, "base2/bt_02", kRewards, handler);
  claim_button_ = AddButtonStudio(tree_, "base2/bt_03", kClaim, handler);
  AddButtonStudio(tree_, "base1/tab_01", kTabAll, handler);
  AddButtonStudio(tree_, "base1/tab_02", kTabGroup, handler);
  claim_on_label_ = AddTextStudio(tree_, "base2/bt_03/lb_01");
  claim_off_label_ = AddTextStudio(tree_, "base2/bt_03/lb_02");
  thumb_ = engine::LayoutChild(tree_, "base1/scroll_02");
  for (int t = 0; t < 2; ++t) {
    const std::string tab = fmt::format("base1/tab_0{}/", t + 1);
    // Index t stands for the layout's tab_0(t + 1), and ChangeTab compares the same index with the
    // tab number. Tab numbers and layout tabs must therefore keep the same order.
    tab_labels_[static_cast<size_t>(t)] = engine::LayoutChild(tree_, (tab + "select_lb").c_str());
    tab_marks_[static_cast<size_t>(t)] = engine::LayoutChild(tree_, (tab + "select").c_str());
  }
  // -1 stands for no tab yet: refresh then shows the claim button as off, and Claim does nothing.
  tab_ = -1;
  CreateListView();
  const UserManager& user = *UserManager::GetInstance();
  ShowNotices(user.IsBuyAbleHespin(kFirstMeterHero), user.IsBuyAbleHespin(kSecondMeterHero));
  return true;
}

// Creates the rows once, hung in the scroll view under the clip. Later answers only refill them in
// UpdateRankList, so no row is added or removed when a ranking arrives.
void MenuEndlessMode::CreateListView() {
  auto* stencil = engine::DrawNode::create();
  stencil->drawPolygon(kStencil, 4, engine::Color4F{1, 1, 1, 1}, 0, engine::Color4F{1, 1, 1, 1});
  clip_ = engine::ClippingNode::create(stencil);
  clip_->setPosition(kClipAt);
  addChild(clip_, 1);
  list_ = RScrollViewController::create();
  list_->setScrollViewSize(kView);
  list_->setScrollViewContentSize(kContent);
  list_->setScrollDirection(SCROLL_DIRECTION_VERTICAL);
  list_->setScrollViewTouchRect(kTouch);
  clip_->addChild(list_->getScrollView());
  list_->scrollToTop(false);
  for (int i = 0; i < kRows; ++i) {
    _EndlessRank empty;
    empty.rank = i + 1;
    EndlessRankViewItem* row = EndlessRankViewItem::create(empty);
    // A row that could not be created leaves its slot null, which is why UpdateRankList tests each
    // slot.
    if (!row) continue;
    row->setPosition(kRowX, kRowTop - kRowStep * static_cast<float>(i));
    row->setOutOfRangeOnDisplay(false);
    list_->addScrollViewItem(row);
    rows_[static_cast<size_t>(i)] = row;
  }
  // The lowest offset the container can take, a negative number while the content is taller than
  // the view. UpdateScrollBar uses it as the full scroll length.
  list_extent_ = list_->getMinContainerOffset().y;
  schedule([this](float dt) { UpdateScrollBar(dt); }, kScrollBarSeconds, "endless_scroll_bar");
}

// The second hero outranks the first: with `hero13` both notices go, with `hero5` alone "02"
// replaces "01". With neither, the notices stay as they are.
void MenuEndlessMode::ShowNotices(bool hero5, bool hero13) {
  engine::Node* notice = tree_ ? tree_->getChildByName("notice") : nullptr;
  if (!notice) return;
  if (hero13) {
    SetShown(notice->getChildByName("01"), false);
    SetShown(notice->getChildByName("02"), false);
  } else if (hero5) {
    SetShown(notice->getChildByName("01"), false);
    SetShown(notice->getChildByName("02"), true);
  }
}

void MenuEndlessMode::refresh() {
  UserManager& user = *UserManager::GetInstance();
  // The larger limit is tested first, because 3600 m passes the smaller one too and would
  // otherwise stop at the first hero's notice.
  if (user.endless_snapshot_meter_ > kSecondMeter) {
    ShowNotices(true, true);
  } else if (user.endless_snapshot_meter_ > kFirstMeter) {
    ShowNotices(true, false);
  }
  GameManager& game = *GameManager::GetInstance();
  // Puts the game into endless mode at course 0 before Start can open the ready menu, so a run
  // begun from here does not keep the mode of another menu.
  game.game_mode_ = GAME_MODE_ENDLESS;
  game.endless_course_ = 0;
  game.SetEndlessStageData(0);
  // The tab is tested first, so that without a tab RewardMails is not called and mail_tab_ keeps
  // its value.
  const bool held = (tab_ == ENDLESS_TAB_ALL || tab_ == ENDLESS_TAB_GROUP) && !RewardMails(tab_).empty();
  if (claim_button_) {
    claim_button_->setBright(held);
    claim_button_->setEnabled(held);
  }
  SetShown(claim_on_label_, held);
  SetShown(claim_off_label_, !held);
}

// More than a getter: it sets mail_tab_ before it fetches the map, and the mailbox stays selected
// for the request that follows. Any tab other than the group one selects the season mailbox. The
// map comes back by reference, so clearing it, as OnClaimAnswered does, empties the mails held in
// UserManager.
std::map<int, _stMailData>& MenuEndlessMode::RewardMails(int tab) {
  UserManager& user = *UserManager::GetInstance();
  user.mail_tab_ = tab == ENDLESS_TAB_GROUP ? kGroupMailbox : kSeasonMailbox;
  return user.GetMailMap();
}

void MenuEndlessMode::onEnterTransitionDidFinish() {
  BaseMenuLayer::onEnterTransitionDidFinish();
  tab_ = -1;
  // Forced, so the entry always starts the request chain, beginning with the player's record.
  ChangeTab(ENDLESS_TAB_ALL, true);
  VellixSDK2::VellixSDKWrapper::getInstance()->gaSetScreenName("Screen:MenuEndlessMode");
  ChangeLanguageLabel_hespin_endless();
  // Called once by hand, since the timer first fires a second later and the label would lack its
  // text until then.
  UpdateEndlessEndTime(0);
  schedule([this](float dt) { UpdateEndlessEndTime(dt); }, kCountdownSeconds, "endless_end_time");
}

void MenuEndlessMode::ChangeLanguageLabel_hespin_endless() {
  // Tabs and the claim button have one label for each of their two states. The code only switches
  // which is visible, so both must carry the same text.
  static constexpr LabelEntry kLabels[] = {
      {"base1/tab_01/lb", text::kGlobalRanking}, {"base1/tab_01/select_lb", text::kGlobalRanking},
      {"base1/tab_02/lb", text::kGroupRanking},  {"base1/tab_02/select_lb", text::kGroupRanking},
      {"base2/lb_01", text::kBestScore},         {"base2/lb_03", text::kPoints},
      {"base2/lb_04", text::kDistance},          {"base2/lb_05", text::kMyRank},
      {"base2/bt_01/lb", text::kStart},          {"base2/bt_02/lb", text::kSeeRankReward},
      {"base2/bt_03/lb_01", text::kReceive},     {"base2/bt_03/lb_02", text::kReceive},
      {"bt_01/lb", text::kEndlessShop},          {"bt_02/lb", text::kGemShop},
  };
  FillLayoutLabels(tree_, kLabels);
}

void MenuEndlessMode::ChangeTab(int tab, bool force) {
  // Touching the open tab again sends nothing; `force` gets past this test.
  if (!force && tab == tab_) return;
  // Set before the request, because the record's answer reads tab_ to decide which ranking to ask
  // for.
  tab_ = tab;
  if (tab == ENDLESS_TAB_ALL || tab == ENDLESS_TAB_GROUP) ReqMyRecord();
  for (int t = 0; t < 2; ++t) {
    SetShown(tab_labels_[static_cast<size_t>(t)], t == tab);
    SetShown(tab_marks_[static_cast<size_t>(t)], t == tab);
  }
}

void MenuEndlessMode::ReqMyRecord() {
  InProgress(true);
  // Has to name the request just being sent: HttpRequestCallback acts on this field and not on the
  // answer itself.
  request_id_ = REQ_ENDLESS_RECORD;
  Network().SendRequest(REQ_ENDLESS_RECORD, "", WhileAlive(this, &MenuEndlessMode::HttpRequestCallback));
}

void MenuEndlessMode::ReqAllRank() {
  InProgress(true);
  request_id_ = REQ_ENDLESS_RANK;
  Network().SendRequest(REQ_ENDLESS_RANK, "", WhileAlive(this, &MenuEndlessMode::HttpRequestCallback));
}

void MenuEndlessMode::ReqGroupRank() {
  InProgress(true);
  request_id_ = REQ_ENDLESS_GROUP_RANK;
  Network().SendRequest(REQ_ENDLESS_GROUP_RANK, "", WhileAlive(this, &MenuEndlessMode::HttpRequestCallback));
}

void MenuEndlessMode::ReqIsRewared() {
  // Mails already held are not asked for again. The test also selects the season mailbox, and that
  // choice must stand when the request goes out, as both tabs send REQ_MAILS_3.
  if (!RewardMails(ENDLESS_TAB_ALL).empty()) return;
  InProgress(true);
  request_id_ = REQ_MAILS_3;
  Network().SendRequest(REQ_MAILS_3, "", WhileAlive(this, &MenuEndlessMode::HttpRequestCallback));
}

void MenuEndlessMode::ReqIsRewaredGroup() {
  if (!RewardMails(ENDLESS_TAB_GROUP).empty()) return;
  InProgress(true);
  request_id_ = REQ_MAILS_3;
  Network().SendRequest(REQ_MAILS_3, "", WhileAlive(this, &MenuEndlessMode::HttpRequestCallback));
}

void MenuEndlessMode::UpdateEndlessEndTime(float /*dt*/) {
  const UserManager& user = *UserManager::GetInstance();
  const std::string remain = endless::GetRemainTime(engine::WallClockSeconds(), user.endless_end_time_);
  AddTextStudio(tree_, "base2/lb_16", FormatText(GetString(text::kResetOnEveryWednesdayTime), remain.c_str()).c_str());
}

void MenuEndlessMode::UpdateMyRankInfo() {
  const UserManager& user = *UserManager::GetInstance();
  AddTextStudio(tree_, "base2/lb_06", user.endless_best_.score);
  AddTextStudio(tree_, "base2/lb_07", user.endless_season_.score);
  AddTextStudio(tree_, "base2/lb_08", fmt::format("{}m", user.endless_best_.meter).c_str());
  AddTextStudio(tree_, "base2/lb_09", fmt::format("{}m", user.endless_season_.meter).c_str());
  // Despite its name this field is used as the season rank. Rank 12 of 480 rankers adds "(2.5%)"
  // to the place text.
  const int rank = user.m_EndlessSeasonRecord;
  // Without a run this season the player has no rank yet.
  const std::string place = rank <= 0
                                ? std::string("-")
                                : FormatText(GetString(text::kTh), rank) +
                                      fmt::format("({:.1f}%)", endless::RankPercent(rank, user.endless_total_rankers_));
  AddTextStudio(tree_, "base2/lb_14", place.c_str());
  AddTextStudio(tree_, "base2/lb_15", user.endless_best_.count);
}

void MenuEndlessMode::UpdateRankList() {
  list_->scrollToTop(false);
  // Hides every row first, so an answer shorter than the one before leaves no old players at the
  // end of the list.
  for (auto& row : rows_) {
    if (row) row->SetVisibleList(false);
  }
  const UserManager& user = *UserManager::GetInstance();
  size_t i = 0;
  // Only the first hundred ranks have rows; the rest of a longer answer is not shown.
  for (const auto& [rank, record] : user.endless_ranks_) {
    if (i >= rows_.size()) break;
    // Records fill the rows in the order of the container, and SetRank then gives the row the
    // record's own rank in place of the one it was created with. The index moves on even for a
    // null slot, so later records keep their places.
    EndlessRankViewItem* row = rows_[i++].get();
    if (!row) continue;
    row->SetVisibleList(true);
    row->SetRank(record.rank);
    row->SetName(record.name);
    row->SetScore(record.score);
    row->SetMeter(record.meter);
    row->SetProfileImg(record.profile_img);
    row->SetDragonIcon(record.hespin);
  }
  // Done after the rows were shown or hidden and the list went back to its top, so the list judges
  // visibility by the new state.
  list_->refreshItemVisible();
}

void MenuEndlessMode::UpdateScrollBar(float /*dt*/) {
  if (!thumb_ || UserManager::GetInstance()->endless_ranks_.empty()) return;
  const float y = list_->getScrollViewContainerOffset().y;
  float c = 0;
  // Beyond either end, as when the list is pulled too far, the share is held at 1 or 0. Between
  // them, an offset of -5250 with an extent of -10500 gives 0.5 and a thumb at 317.
  if (y < list_extent_) {
    c = 1;
  } else if (y > 0) {
    c = 0;
  } else if (list_extent_ != 0) {
    c = std::abs(y) / std::abs(list_extent_);
  }
  thumb_->setPositionY(c * kThumbRange + kThumbBottom);
}

// Not a plain test: a Start touch it lets through at the awaited step also marks that step as
// done. Call it once for each finished touch, as ButtonTouch does after its other checks.
bool MenuEndlessMode::TutorialAllows(int tag) {
  UserManager& user = *UserManager::GetInstance();
  const int state = user.GetTutoState();
  // Outside the two tutorials, or at step 0 of them, touches pass freely. Otherwise only Start
  // passes, at step 6, and only once the step's delay has run out.
  if ((state != TUTO_ENDLESS_MODE && state != TUTO_NIGHT_MODE) || user.tuto_step_ == 0) return true;
  if (tag != kStart || user.tuto_step_ != kTutorialStartStep || user.tuto_step_delay_ > 0) return false;
  user.tuto_step_done_ = true;
  return true;
}

void MenuEndlessMode::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return;
  const int tag = node->getTag();
  if (!TutorialAllows(tag)) return;
  // May be null. The cases that push a menu then only play their sound, and the message box hangs
  // on this menu instead.
  MenuScene* scene = MenuScene::Current();
  const UserManager& user = *UserManager::GetInstance();
  switch (tag) {
    case kEndlessShop:
      Play(sound::kSeUi04);
      if (scene) scene->PushMenu(MENU_SHOP_MAIN, kShopTypeEndless, 0);
      return;
    case kStart:
      // The season is checked at the touch and not when the menu opens, as it can end while the
      // menu is shown.
      if (!endless::IsEnterAble(engine::WallClockSeconds(), user.endless_end_time_, user.endless_break_hours_)) {
        return AddMsgBox(scene ? static_cast<engine::Node*>(scene) : this, GetString(text::kYouCannotEnterNow),
                         MSGBOX_CLOSE);
      }
      Play(sound::kSeUi04);
      if (scene) scene->PushMenu(MENU_READY, 0, 0);
      return;
    case kRewards:
      if (EndlessRewardPopup* popup = EndlessRewardPopup::create()) MenuScene::AddPopupLayer(popup, kSoundRewardsOpen);
      return;
    case kClaim: return Claim();
    case kTabAll: return ChangeTab(ENDLESS_TAB_ALL, false);
    case kTabGroup:
      // Leaves tab_ alone, so the list and the claim button go on standing for the tab shown
      // before.
      MenuScene::AddPopupLayerBlackBg(UnablePopup::create(GetString(text::kPreparing), 0), kSoundNoticeOpen);
      return;
    case kGemShop:
      Play(sound::kSeUi04);
      if (scene) scene->PushMenu(MENU_SHOP_MAIN, kShopTypeGems, 0);
      return;
    case kPlanet:
      // Clears the callback before the event is sent, so one set earlier is not left in place for
      // it.
      NativeWrapper::ZelvanWrapper::getInstance()->setCallBack(nullptr);
      NativeWrapper::ZelvanWrapper::getInstance()->sendEvent("OPENAPP", kOtherAppPackage);
      return;
    default: return;
  }
}

void MenuEndlessMode::Claim() {
  if (tab_ != ENDLESS_TAB_ALL && tab_ != ENDLESS_TAB_GROUP) return;
  auto& mails = RewardMails(tab_);
  if (mails.empty()) return;
  // The first row of the last list is claimed; when it was not kept (it had expired), the first mail kept is.
  auto mail = mails.find(0);
  if (mail == mails.end()) mail = mails.begin();
  // SendRequest is not handed the id, so it has to be in UserManager before the request is sent.
  UserManager::GetInstance()->open_mail_id_ = mail->second.id;
  InProgress(true);
  request_id_ = REQ_MAIL_OPEN;
  Network().SendRequest(REQ_MAIL_OPEN, "", WhileAlive(this, &MenuEndlessMode::HttpRequestCallback));
}

void MenuEndlessMode::OnClaimAnswered(bool ok) {
  // A refused or lost claim keeps the mails: they are still in the mailbox and can be claimed again.
  if (!ok || (tab_ != ENDLESS_TAB_ALL && tab_ != ENDLESS_TAB_GROUP)) return;
  auto& mails = RewardMails(tab_);
  if (mails.empty()) return;
  // Must pick by the same rule as Claim, so that the popup shows the mail that was opened.
  auto mail = mails.find(0);
  if (mail == mails.end()) mail = mails.begin();
  // Created before the mails are cleared, since `mail` points into that map and init reads the
  // rank and goods from it.
  if (RankRewardReceivePopup* popup = RankRewardReceivePopup::create(mail->second)) {
    MenuScene::AddPopupLayer(popup, kSoundRewardsOpen);
  }
  // The season's reward mails are taken at once.
  mails.clear();
}

void MenuEndlessMode::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  // Comes first because the cases below may send the next request, which turns the progress state
  // on again; done later, it would switch that off.
  InProgress(false);
  // Runs before the switch, so the screens are filled after the answer was handled. Only the claim
  // looks at `ok`; the other cases redraw from whatever UserManager holds.
  const bool ok = Network().HttpRequestCallback(client, response).ok();
  engine::Log("MenuEndlessMode answer of {}", request_id_);
  switch (request_id_) {
    case REQ_ENDLESS_RECORD: UpdateMyRankInfo(); return tab_ == ENDLESS_TAB_GROUP ? ReqGroupRank() : ReqAllRank();
    case REQ_ENDLESS_RANK:
      UpdateRankList();
      // Asked before refresh, which sets the claim button from the mails held at this moment. If a
      // mail request went out, its answer calls refresh once more.
      ReqIsRewared();
      return refresh();
    case REQ_ENDLESS_GROUP_RANK:
      UpdateRankList();
      ReqIsRewaredGroup();
      return refresh();
    // Only refreshes, so an empty mailbox turns the button off and does not start another request.
    case REQ_MAILS_3: return refresh();
    // The claim is settled first: after a success the mails are gone, and refresh turns the claim
    // button off.
    case REQ_MAIL_OPEN: OnClaimAnswered(ok); return refresh();
    default: return;
  }
}

}  // namespace game
