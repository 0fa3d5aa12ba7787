// The result's tick (stars, rank stamp, experience and the follow-up popups), its buttons, and the answers of the
// requests it sends: the three-star reward, the advertisement check and claims, and the discount shop.
#include <fmt/format.h>

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/model/game_manager.h"
#include "game/model/heart_manager.h"
#include "game/model/tables/meta.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/net/sdk_wrapper.h"
#include "game/play/game_layer.h"
#include "game/play_ui/game_ad_popups.h"
#include "game/play_ui/game_hud.h"
#include "game/play_ui/game_result_layer.h"
#include "game/play_ui/reward_popups.h"
#include "game/play_ui/rewarded_ad.h"
#include "game/play_ui/run_screens.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr float kStarGap = 0.5f;     // seconds between two stars
constexpr float kStarSettle = 1.0f;  // seconds after the last star before the chain goes on
constexpr float kStampDelay = 0.6f;  // seconds from the stamp to its sound
constexpr int kExpTicks = 20;        // ticks for the experience of one level
constexpr int kLevelUpZ = 20;
constexpr int kAchieveZ = 10;
// The roll passes when it is below this number, so 20001 of 100001 equally likely values pass,
// about one in five.
constexpr int kInterstitialChance = 20001;  // of 100001
constexpr int kEffectStarAppear = 198;
constexpr int kEffectMissionCheck = 201;
// A higher grade picks a lower effect number: grade 0 plays 213 and grade 2 plays 211.
constexpr int kEffectRankWorst = 213;  // minus the grade
constexpr float kCheckY = 345;
constexpr engine::Vec2 kCentre{640, 360};
constexpr int kNoEndlessTicket = 2;
constexpr int kRewardKindNoPurchase = 1;
constexpr int kTutorialStepAchieveA = 37;
constexpr int kTutorialStepAchieveB = 25;
constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

// The widgets BtnBlock disables, by their names in the layout; a button missing from this list
// stays touchable after it.
constexpr const char* kMainButtons[] = {"bt_01",        "bt_02",        "bt_03",       "bottom_bt_01",
                                        "bottom_bt_02", "bottom_bt_03", "bottom_bt_04"};

GameManager& Run() { return *GameManager::GetInstance(); }
UserManager& User() { return *UserManager::GetInstance(); }

// Levels count from 1 and the table from 0. A level outside the table gives 0 instead of reading
// past its ends.
int ExpNext(int level) { return level >= 1 && level <= kUserLevelCount ? g_user_level_data[level - 1].exp_next : 0; }
int ExpTotal(int level) { return level >= 1 && level <= kUserLevelCount ? g_user_level_data[level - 1].exp_total : 0; }

}  // namespace

// The order matters: UpdateStars settles star_animating_ and the shown count first, and the
// experience, stamp and follow-up steps read them in the same tick. A failed stage run gets
// neither stars, experience nor stamp, only the countdown, the error box, the clock and the
// follow-ups.
void GameResultLayer::Update(float dt) {
  UpdateSaleCountdown();
  auto& network = Network();
  // The flag is dropped once the box is up; left set, it would stack another box on every tick.
  if (network.error_flag_) {
    AddMsgBox(this, network.error_msg_.c_str(), MSGBOX_RELOAD);
    network.error_flag_ = false;
    network.error_msg_.clear();
  }
  if (elapsed_running_) elapsed_ += dt;
  auto& run = Run();
  auto& user = User();
  const bool endless = run.game_mode_ == GAME_MODE_ENDLESS;
  if (run.bClear) {
    user.shop_touch_lock_ = std::max(0.0f, user.shop_touch_lock_ - dt);
    UpdateStars(dt);
    if (!endless) UpdateExperience();
    UpdateRankStamp(dt);
  }
  // Endless runs count up their experience whether cleared or not. The call above excludes them,
  // so the bar moves at most once per tick.
  if (endless) UpdateExperience();
  UpdateFollowUps();
}

void GameResultLayer::UpdateSaleCountdown() {
  auto* sale = engine::LayoutChild(result_root_, "saleshop");
  if (!sale || !sale->isVisible()) return;
  // Past the end time the count stays at zero. For 93784 seconds left, the divisions below give 1
  // day, 2 hours, 3 minutes and 4 seconds.
  const int left = std::max(0, Run().sale_end_time_ - static_cast<int>(engine::WallClockSeconds()));
  const int days = left / kSecondsPerDay;
  const int hours = left % kSecondsPerDay / kSecondsPerHour;
  const int minutes = left % kSecondsPerHour / kSecondsPerMinute;
  const int seconds = left % kSecondsPerMinute;
  AddTextStudio(sale, "lb_04", FormatText(GetString(text::kD), days, hours, minutes, seconds).c_str());
}

// Works in two phases: while stars remain it shows one each time star_timer_ runs out, and after
// the last it lets run.result_timer_ run down before clearing star_animating_. That flag holds
// back the level-up popup and the follow-ups.
void GameResultLayer::UpdateStars(float dt) {
  auto& run = Run();
  // Stars wait for the reward step. Until then StarsPending stays true, so the buttons and the
  // rank stamp wait as well.
  if (User().reward_step_done_ && shown_star_count_ < new_star_count_) {
    star_animating_ = true;
    star_timer_ -= dt;
    if (star_timer_ <= 0) {
      // shown_star_count_ is both the number shown and the index of the next star, so it may only
      // grow after this read. With new_missions_ {0, 2, -1} and two new stars, effects 198 and 201
      // play first, then 200 and 203; the -1 is not reached.
      const int m = new_missions_[static_cast<size_t>(shown_star_count_)];
      AddEffect(star_node_, kEffectStarAppear + m, kCentre.x, kCentre.y, 0, false, 1, 0);
      AddEffect(star_node_, kEffectMissionCheck + m, kCentre.x, kCheckY, 0, false, 1, 0);
      SoundManager::GetInstance()->PlayEffect(kSoundStar);
      shown_star_count_ += 1;
      star_timer_ = kStarGap;
      // The last star starts the settling time instead of another gap. star_animating_ stays true,
      // so the chain is still held.
      if (shown_star_count_ >= new_star_count_) {
        run.result_timer_ = kStarSettle;
        star_timer_ = 0;
      }
    }
    return;
  }
  if (!star_animating_) return;
  run.result_timer_ -= dt;
  if (run.result_timer_ <= 0) {
    run.result_timer_ = 0;
    star_animating_ = false;
  }
}

// Walks the displayed level and experience (level_before_, exp_before_) towards the real ones
// (level_, exp_), a step per tick. The bar is drawn before the step, so each new value appears on
// the following tick.
void GameResultLayer::UpdateExperience() {
  auto& user = User();
  SetExperience(user.level_before_, user.exp_before_);
  if (user.exp_before_ < user.exp_) {
    // A step is a twentieth of the level's need, at least 1 and never past exp_. With a need of
    // 500 and 60 to gain, the steps are 25, 25 and 10; with a need of 15 the division gives 0, and
    // the minimum of 1 keeps the bar moving.
    user.exp_before_ = std::min(user.exp_, user.exp_before_ + std::max(1, ExpNext(user.level_before_) / kExpTicks));
    // exp_before_ is measured against the level's total, so it is not reset when a level is
    // passed. One tick raises the level by at most one, and never beyond level_.
    if (user.exp_before_ >= ExpTotal(user.level_before_) && user.level_before_ < user.level_) {
      user.level_before_ += 1;
      level_up_pending_ = true;
    }
  }
  // Waits until the bar has caught up and the stars have settled, so several levels gained in one
  // run open a single popup. It shows only the last step: going from 4 to 6 shows 5 to 6.
  if (level_up_pending_ && user.exp_before_ >= user.exp_ && !star_animating_) {
    level_up_pending_ = false;
    if (auto& make = GetRunScreens().level_up; make && g_interface) {
      if (BasePopupLayer* popup = make(user.level_ - 1, user.level_))
        g_interface->addChild(popup, kLevelUpZ, GameHud::kLevelUpPopupName);
    }
    SoundManager::GetInstance()->PlayEffect(kSoundLevelUpOpen);
    VellixSDK2::VellixSDKWrapper::getInstance()->gaSetEvent("Level", "LevelUp",
                                                            fmt::format("Lv{}", user.level_).c_str(), false, 0);
    return;
  }
  if (Run().game_mode_ == GAME_MODE_ENDLESS) return;
  if (user.tuto_step_ == 0 || IsGuidedTutorial(user.tuto_state_) || Run().result_ad_flag_) return;
  // Raised before the roll, so a lost roll is not repeated on every later tick until it wins.
  Run().result_ad_flag_ = true;
  if (RollChance() < kInterstitialChance) {
    if (auto* popup = GameAdPopup2::create()) AddPopupOnScene(popup, kSoundPopupOpen);
  }
}

// Plays the stamp once, then its sound once after kStampDelay. It waits only for the stars to be
// shown, not to settle, so the stamp starts in the same tick as the last star, or at once when
// there are no new stars.
void GameResultLayer::UpdateRankStamp(float dt) {
  if (StarsPending()) return;
  if (!rank_shown_) {
    rank_shown_ = true;
    AddEffect(star_node_, kEffectRankWorst - Run().run_grade_, kCentre.x, kCentre.y, 0, false, 1, 0);
    rank_timer_ = kStampDelay;
    return;
  }
  if (stamp_sounded_) return;
  rank_timer_ -= dt;
  if (rank_timer_ > 0) return;
  stamp_sounded_ = true;
  SoundManager::GetInstance()->PlayEffect(kSoundStamp);
}

void GameResultLayer::UpdateFollowUps() {
  auto& user = User();
  // The pending flag covers the wait for the level-up popup, and the lookup by name covers the
  // time it is open. The popup must therefore keep that name on g_interface, or the follow-ups
  // would open over it.
  const bool free = !level_up_pending_ && !star_animating_ &&
                    !(g_interface && g_interface->getChildByName(GameHud::kLevelUpPopupName));
  const bool step = user.tuto_step_ == kTutorialStepAchieveA || user.tuto_step_ == kTutorialStepAchieveB;
  // The two tutorial steps let the achievement through without waiting for the reward step.
  if ((step || user.reward_step_done_) && user.achieve_new_flag_ && free) {
    user.achieve_new_flag_ = false;
    if (auto& make = GetRunScreens().new_achievement; make && g_interface) {
      if (BasePopupLayer* popup = make()) g_interface->addChild(popup, kAchieveZ, GameHud::kAchievePopupName);
    }
  }
  if (user.star_reward_pending_ && free) {
    InProgress(true);
    // Cleared before sending, because this runs every tick and would otherwise send the request
    // again while the answer is on its way.
    user.star_reward_pending_ = false;
    Network().SendRequest(REQ_STAGE_STAR_REWARDS, "", WhileAlive(this, &GameResultLayer::HttpStarRequestCallback));
  }
}

// More than a question: when it accepts the button a tutorial waits for, it also advances
// tuto_step_, so it must be called once per press. In TUTO_FAIRY_GIFT at step 3 after a clear,
// only kShopFairy passes and the step becomes 4. With step 0 or a state not listed here, every
// button passes.
bool GameResultLayer::TutorialGateAllows(int tag) {
  auto& user = User();
  if (user.tuto_step_ == 0) return true;
  const int state = user.tuto_state_;
  int gated_tag = -1;
  int gated_step = 0;
  if (!Run().bClear) {
    if (state != TUTO_SHOP_HELP) return true;
    gated_tag = kShopDragon;
    gated_step = 1;
  } else {
    switch (state) {
      case TUTO_FAIRY_GIFT: gated_tag = kShopFairy, gated_step = 3; break;
      case TUTO_ARMOR_GIFT: gated_tag = kShopArmor, gated_step = 2; break;
      case TUTO_DRAGON_GIFT: gated_tag = kShopDragon, gated_step = 2; break;
      case TUTO_ENDLESS_MODE:
      case TUTO_NIGHT_MODE: gated_tag = kOk, gated_step = 1; break;
      default: return true;
    }
  }
  // While a state is gated, even the right button is refused at any other step.
  if (tag != gated_tag || user.tuto_step_ != gated_step) return false;
  if (user.tuto_step_delay_ > 0) return false;
  // The result moves its own tutorial on.
  user.tuto_step_ += 1;
  return true;
}

void GameResultLayer::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return;
  // Checked before the tutorial gate, so a press that is ignored here does not use up a tutorial
  // step.
  if (StarsPending() || User().shop_touch_lock_ > 0) return;
  const int tag = node->getTag();
  engine::Log("ButtonTouch tag={} type={}", tag, static_cast<int>(type));
  if (!TutorialGateAllows(tag)) return;
  auto& run = Run();
  const int state = User().tuto_state_;
  // Clears any earlier return code, so a button that stays on the result leaves none behind.
  run.m_NextMenu = NEXT_MENU_NONE;
  switch (tag) {
    case kAgain: return Again();
    case kOk: return MenuOk();
    case kReady: BtnBlock(); return LeaveForMenus(NEXT_MENU_READY);
    case kBonus: return RequestAdCheck(kAdwatch_GameResultBonus);
    case kShopDragon:
      if (state == TUTO_STAGE_1 || state == TUTO_STAGE_2) return;
      return LeaveForMenus(NEXT_MENU_READY_SHOP_DRAGON);
    case kShopFairy: return LeaveForMenus(NEXT_MENU_READY_SHOP_PET);
    case kShopArmor: return LeaveForMenus(NEXT_MENU_READY_SHOP_WEAPON);
    case kTreasure:
      if (Network().in_progress_) return;
      return LeaveForMenus(NEXT_MENU_ARTIFACT_SLOT);
    case kSaleShop:
      // Relies on the order of the tutorial states: the discount shop opens only from
      // TUTO_SHOP_HELP onwards.
      if (state < TUTO_SHOP_HELP) return;
      InProgress(true);
      return Network().SendRequest(REQ_SALE_SHOP, "",
                                   WhileAlive(this, &GameResultLayer::HttpRequest_SaleShop_Callback));
    case kHiddenShopGo: return LeaveForMenus(NEXT_MENU_HIDDEN_SHOP);
    case kHiddenShopClose:
      SoundManager::GetInstance()->PlayEffect(kSoundClose);
      if (hidden_shop_notice_) hidden_shop_notice_->setVisible(false);
      return;
    default: return;
  }
}

// Replays the run in place: the result is hidden, not closed, and the game layer starts over
// beneath it. Every check that can refuse comes before setVisible(false), so a refused press
// leaves the result as it was.
void GameResultLayer::Again() {
  auto& run = Run();
  auto& user = User();
  if (elapsed_ < kAgainDelay) return;
  if (run.game_mode_ != GAME_MODE_ENDLESS) {
    // Without enough hearts for the stage's entry cost, the press turns into an advertisement
    // check, whose answer opens GameAdPopup.
    if (!HeartMananger::GetInstance()->ConfirmHeart(run.cur_stage_.entry_cost))
      return RequestAdCheck(kAdwatch_KeyStage);
  } else if (user.endless_ticket_ < 1) {
    auto& make = GetRunScreens().ready_not_enough;
    if (BasePopupLayer* popup = make ? make(kNoEndlessTicket) : nullptr) AddPopupOnScene(popup, kSoundPopupOpen);
    return;
  }
  if (user.tuto_state_ == TUTO_STAGE_1 || user.tuto_state_ == TUTO_STAGE_2) return;
  setVisible(false);
  RemoveGuide();
  if (g_interface) g_interface->HideGameOver();
  run.InitGame();
  // The replay is a run in play again: the back key pauses it rather than leaving.
  run.in_run_ = true;
  if (g_gamelayer) g_gamelayer->AgainGame();
  SoundManager::GetInstance()->PlayEffect(kSoundTap);
  // Stops the tick, so the hidden result no longer changes timers and user values during the
  // replay.
  unschedule("result_update");
  elapsed_running_ = false;
}

void GameResultLayer::MenuOk() {
  auto& run = Run();
  auto& user = User();
  if (user.tuto_state_ <= TUTO_STAGE_5) {
    if (run.bClear) {
      user.NextTutoState();
    } else {
      user.tuto_step_ = 0;
    }
  }
  BtnBlock();
  int code = run.game_mode_ == GAME_MODE_STAGE     ? NEXT_MENU_STAGE
             : run.game_mode_ == GAME_MODE_ENDLESS ? NEXT_MENU_ENDLESS
                                                   : NEXT_MENU_NONE;
  // Read after NextTutoState may have moved it on, so the choice below uses the new state. The
  // comparison with the stage treats the state's value as a stage number: failing stage 3 in the
  // state of value 3 keeps the state, and the code becomes NEXT_MENU_NONE.
  const int state = user.tuto_state_;
  const int stage = run.cur_stage_.stage;
  if ((state >= TUTO_STAGE_2 && state <= TUTO_STAGE_5 && stage == state) || state == TUTO_ENDLESS_MODE ||
      state == TUTO_NIGHT_MODE)
    code = NEXT_MENU_NONE;
  LeaveForMenus(code);
}

void GameResultLayer::BtnBlock() {
  for (const char* name : kMainButtons)
    if (auto* button = engine::LayoutChild<engine::Widget>(result_root_, name)) button->setTouchEnabled(false);
}

void GameResultLayer::RequestAdCheck(int kind) {
  // The kind is kept on the user because the answer's callback takes only the client and the
  // response, and reads it back from there.
  User().adwatch_type_ = kind;
  InProgress(true);
  Network().SendRequest(REQ_IS_ADWATCH_LIMIT, "",
                        WhileAlive(this, &GameResultLayer::HttpRequest_ADRrwardCheck_Callback, WhenGone::kDrop));
}

void GameResultLayer::HttpRequest_ADRrwardCheck_Callback(engine::HttpClient* /*client*/,
                                                         engine::HttpResponse* response) {
  InProgress(false);
  const AdLimitAnswer answer = ReadAdLimitAnswer(response, this);
  if (!answer.answered) return;
  const int kind = User().adwatch_type_;
  if (answer.invalid_type) {
    ShowAdLimitRefusal(answer, this);
    return;
  }
  // For hearts a limit does not end the matter: the popup still opens, only without its
  // advertisement button. The bonus below is refused outright instead.
  if (kind == kAdwatch_KeyStage) {
    auto* popup = GameAdPopup::create();
    if (!popup) return;
    popup->from_run_ = true;
    popup->setADButtonVisible(!answer.daily_limit && !answer.cooltime);
    return AddPopupOnScene(popup, kSoundPopupOpen);
  }
  if (ShowAdLimitRefusal(answer, this)) return;
  // Stays on while the advertisement runs; onNativeResult takes it off again whatever the outcome.
  InProgress(true);
  ShowRewardedAd(this, kAdwatch_GameResultBonus);
}

void GameResultLayer::onNativeResult(const char* json) {
  const AdResult result = ReadAdResult(json);
  InProgress(false);
  // Resumes before the outcome is examined, so a failed or abandoned advertisement does not leave
  // the run paused.
  ResumeRun();
  if (result.kind == AdResult::kShowFailed) {
    return AddMsgBox(this, GetString(text::kFreeRefillIsNotAvailable), MSGBOX_CLOSE);
  }
  if (result.kind != AdResult::kReward) return;
  auto& user = User();
  // Shared by both rewards: it records the kind, refuses an amount of zero or less with a message,
  // and otherwise sends the claim with the callback that fits.
  const auto claim = [&](int kind, void (GameResultLayer::*callback)(engine::HttpClient*, engine::HttpResponse*)) {
    user.adwatch_type_ = kind;
    if (result.amount <= 0) return AddMsgBox(this, GetString(text::kFreeRefillHasFailedPlease), MSGBOX_CLOSE);
    InProgress(true);
    Network().SendRequest(REQ_ADWATCH, "", WhileAlive(this, callback));
  };
  // The reward is matched by the name in the result, not by the stored kind; a name matching
  // neither sends no claim.
  if (result.name == AdwatchName(kAdwatch_GameResultBonus))
    return claim(kAdwatch_GameResultBonus, &GameResultLayer::HttpRequest_ADRrward_Callback);
  if (result.name == AdwatchName(kAdwatch_IngameRebirth)) {
    engine::Log("rewarded advertisement for the revive watched");
    return claim(kAdwatch_IngameRebirth, &GameResultLayer::HttpRequest_ADRrward_Reveve_Callback);
  }
}

void GameResultLayer::HttpRequest_ADRrward_Callback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  const Answer answer = NetworkManager::ReadAnswer(response);
  if (!Network().HttpRequestCallback(client, response).ok()) return;
  // The rows below come from this answer's own document, so clearing the user's stored reward data
  // does not empty them.
  User().ClearRewardData();
  // The bonus doubles what the run earned; each reward shows its own popup.
  for (const _stRewardData& row : ReadRewardRows(answer.document)) {
    auto& make = GetRunScreens().shop_buy_complete;
    BasePopupLayer* popup = make ? make({row.type, 2 * row.data, row.id, row.from}, kRewardKindNoPurchase) : nullptr;
    if (popup) AddPopupLayer(popup, kSoundPopupOpen);
  }
  // Reached only after an accepted claim, so the bonus cannot be claimed again from this result,
  // while a failed one leaves the button for another try.
  if (auto* bonus = engine::LayoutChild(result_root_, "bt_add")) bonus->setVisible(false);
}

void GameResultLayer::HttpRequest_ADRrward_Reveve_Callback(engine::HttpClient* /*client*/,
                                                           engine::HttpResponse* /*response*/) {
  auto& user = User();
  user.ad_revive_owed_ = false;
  user.revive_ad_available_ = false;
  InProgress(false);
  engine::Log("HttpRequest_ADRrward_Callback1");
}

// Reads the answer itself instead of passing it to the common handler, so the gold and gem
// balances are updated here.
void GameResultLayer::HttpStarRequestCallback(engine::HttpClient* /*client*/, engine::HttpResponse* response) {
  InProgress(false);
  Answer answer = NetworkManager::ReadAnswer(response);
  if (answer.result.status == ExchangeResult::kTransportFailed) {
    return AddMsgBox(this, fmt::format("Network error code : {}", answer.result.http_code).c_str(), MSGBOX_CLOSE);
  }
  if (answer.result.status != ExchangeResult::kOk) {
    engine::Log("parse error:{}", "stage-star-rewards");
    return;
  }
  const rapidjson::Document& doc = answer.document;
  auto& user = User();
  // Every level is checked before GetInt, since rapidjson asserts on a value of the wrong type.
  // Only the first entry is used, as a pair of type and value.
  if (auto goods = doc.FindMember("goods");
      goods != doc.MemberEnd() && goods->value.IsArray() && !goods->value.Empty() && goods->value[0].IsArray() &&
      goods->value[0].Size() >= 2 && goods->value[0][0].IsInt() && goods->value[0][1].IsInt()) {
    const int type = goods->value[0][0].GetInt();
    const int value = goods->value[0][1].GetInt();
    // The value replaces the balance rather than adding to it: 500 held and 800 received makes
    // 800.
    if (type == GOODS_GOLD) user.gold_ = value;
    if (type == GOODS_GEM) user.gem_ = value;
  }
  const std::vector<_stRewardData> rewards = ReadRewardRows(doc);
  const int amount = rewards.empty() ? 0 : rewards.front().data;
  // Only the popup is skipped in these cases; the balance above has already been updated.
  if (Run().star_reward_target_ == -1 || result_tuto_ || user.achieve_new_flag_) return;
  auto* popup = Reward3StarPopup::create();
  if (!popup) return;
  popup->setGold(amount);
  addChild(popup, 0, kThreeStarName);
}

void GameResultLayer::HttpRequest_SaleShopCheck_Callback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  Network().HttpRequestCallback(client, response);
  // Read after the common handler has run, so the panel follows the state this answer left.
  if (auto* sale = engine::LayoutChild(result_root_, "saleshop")) sale->setVisible(User().sale_shop_open_);
}

void GameResultLayer::HttpRequest_SaleShop_Callback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  Network().HttpRequestCallback(client, response);
  LeaveForMenus(NEXT_MENU_READY_SALE_SHOP);
}

}  // namespace game
