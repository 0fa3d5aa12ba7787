// The stage map's frame update, its buttons, the marker's walk and the chapter slides.
#include <algorithm>
#include <optional>

#include "engine/action/actions.h"
#include "engine/app/director.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "game/lobby/lobby_screens.h"
#include "game/lobby/menu_scene.h"
#include "game/lobby/quit_popup.h"
#include "game/lobby/unable_popup.h"
#include "game/model/game_manager.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/tables/text_keys.h"
#include "game/model/text_format.h"
#include "game/net/json_text.h"
#include "game/net/network_manager.h"
#include "game/stages/menu_stage_mode.h"
#include "game/stages/stage_gates.h"
#include "game/stages/stage_popup.h"
#include "game/stages/stage_rules.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// Runs the map from frame to frame and turns taps into movement. A tap passes the locks and the
// tutorial gate in ButtonTouch; a stage tap then goes through StageTap to MoveHespinHead, whose
// action sequence centres the strip and opens the stage popup on arrival. Chapter slides change
// the shown chapter in the user model at once and let the pages follow. Two countdowns guard all
// this: shop_touch_lock_ refuses taps, and head_move_lock_ also keeps the frame update from
// overriding the marker's walk.
constexpr float kTutorialScrollSpeed = 5000;  // px/s of the tutorial's tour of the first strip
constexpr float kTutorialHeldScroll = -600;   // where the strip stands for the fourth and fifth stages
constexpr int kNightLessonStage = 6;          // the night lesson's stage (1-7), counted from 0
constexpr float kNightLessonHintX = 712;      // where the guide points at its night button
constexpr float kMarkerMinX = -100;
constexpr float kMarkerMaxX = 1400;
constexpr float kArrowLeftX = -50;
constexpr float kArrowRightX = 1350;

void Play(int sound) { SoundManager::GetInstance()->PlayEffect(static_cast<unsigned>(sound)); }

// Without a current menu scene the request is dropped.
void PushMenu(int id, int shop_type = 0, int tab = 0) {
  if (MenuScene* scene = MenuScene::Current()) scene->PushMenu(id, shop_type, tab);
}

}  // namespace

// One frame of the map. At most one queued effect starts per frame, and both touch and arrow locks
// run down here, stopping at zero.
void MenuStageMode::Update(float dt) {
  auto& user = *UserManager::GetInstance();
  UpdateSaleCountdown();
  UpdateWidgetEffect(dt);
  UpdateTutorialScroll(dt);
  UpdateChapterOpenBanner(dt);
  backdrop_.Sync(kPageWidth, 1);

  if (!effect_queue_.empty() && effect_ready_) SetModeEffect();
  // Renewed each frame while the bonus panel is up, so the map behind it stays untouchable; the
  // panel's own button is exempt in ButtonTouch.
  if (!effect_queue_.empty() && bonus_panel_ && bonus_panel_->isVisible()) user.shop_touch_lock_ = 1;
  user.shop_touch_lock_ = std::max(0.0f, user.shop_touch_lock_ - dt);
  arrow_lock_ = std::max(0.0f, arrow_lock_ - dt);

  // During a walk the marker belongs to its action. UpdateMarker sets the position outright and
  // would pull it to the target at once.
  if (head_move_lock_ > 0) {
    head_move_lock_ -= dt;
  } else if (head_locate_state != 0) {
    if (head_locate_state < 0) {
      ChangeChapter(-1, 0.1f);
      ++head_locate_state;
    } else {
      ChangeChapter(+1, 0.1f);
      --head_locate_state;
    }
    if (head_locate_state == 0) MoveHespinHead(user.last_sel_btn_, false);
  } else {
    UpdateMarker();
  }
  UpdateChapterArrows();
  if (new_badge_) new_badge_->setVisible(user.achieve_badge_flag_);
}

void MenuStageMode::UpdateSaleCountdown() {
  if (!sale_shop_btn_ || !sale_shop_btn_->isVisible()) return;
  // Both times are made signed before subtracting, so a sale that has ended gives a negative
  // number rather than a huge one.
  const long left =
      static_cast<long>(GameManager::GetInstance()->sale_end_time_) - static_cast<long>(engine::WallClockSeconds());
  AddTextStudio(sale_shop_btn_, "lb_04", SaleCountdownText(left).c_str());
}

// Holds or moves the first strip during the lessons, frame by frame, so the player's own scrolling
// does not last. In lesson states not listed the strip is left alone.
void MenuStageMode::UpdateTutorialScroll(float dt) {
  auto& user = *UserManager::GetInstance();
  engine::ScrollView* strip = chapter_scroll_[0];
  if (!strip) return;
  engine::Node* inner = strip->getInnerContainer();
  // The strip's x when scrolled fully right, a value at or below zero for a strip at least a page
  // wide: a 3000 px strip gives 1280 - 3000 = -1720.
  const float right_end = kPageWidth - ContainerWidth(0);
  const float x = inner->getPositionX();
  switch (user.tuto_state_) {
    case TUTO_STAGE_1: inner->setPositionX(tuto_scroll_x_); break;
    case TUTO_STAGE_3:
      // Step 1 runs to the right end, step 2 holds there, step 3 runs back to 0. A 0.016 s frame
      // moves 80 px, and max and min stop it exactly at the ends.
      if (user.tuto_step_ == 1) inner->setPositionX(std::max(right_end, x - kTutorialScrollSpeed * dt));
      if (user.tuto_step_ == 2) inner->setPositionX(right_end);
      if (user.tuto_step_ == 3) inner->setPositionX(std::min(0.0f, x + kTutorialScrollSpeed * dt));
      break;
    case TUTO_STAGE_4:
    case TUTO_STAGE_5: inner->setPositionX(kTutorialHeldScroll); break;
    case TUTO_NIGHT_MODE:
      // The guide points at a fixed spot: the strip brings the awaited night button under it.
      if (engine::Widget* night = NightButton(0, kNightLessonStage); night && night->getParent()) {
        const engine::Rect box = night->getBoundingBox();
        const engine::Vec2 centre{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
        // Shifts the strip by the distance still missing: a button centred at world x 900 moves it
        // by 712 - 900 = -188. Once the button is in place the difference is zero and the strip
        // rests.
        inner->setPositionX(x + kNightLessonHintX - night->getParent()->convertToWorldSpace(centre).x);
      }
      break;
    default: break;
  }
}

// Puts the marker on its button again each frame, so it follows the strip as it scrolls, then
// shows an arrow on the side where it has left the screen.
void MenuStageMode::UpdateMarker() {
  auto& user = *UserManager::GetInstance();
  const int c = head_sel_chapter_;
  // Night placement needs the mode, the unlock and an existing button; if one is missing the day
  // button is used. With neither button the marker keeps its last place.
  const bool night = user.master_mode_ && NightUnlocked() && NightButton(c, hespin_head_sel_btn);
  if (DayButton(c, hespin_head_sel_btn) || night) {
    // Pages of other chapters are placed a page width away, so the world position covers them too.
    head_marker_->setPosition(MarkerPosition(c, hespin_head_sel_btn, night));
  }
  if (arrow_lock_ > 0) return;
  const float x = head_marker_->getPositionX();
  const bool left = x < kArrowLeftX;
  const bool right = x > kArrowRightX;
  arrow_left_->setVisible(left);
  if (location_tap_left_) location_tap_left_->setVisible(left);
  arrow_right_->setVisible(right);
  if (location_tap_right_) location_tap_right_->setVisible(right);
}

// Offers a chapter button only near the end of the strip that borders that chapter: within 150 px
// of the left end or 100 px of the right. With a 3000 px strip, "next" appears below x = -1620.
// The first and last chapters get no button on their outer side.
void MenuStageMode::UpdateChapterArrows() {
  const int shown = UserManager::GetInstance()->last_sel_chapter_;
  engine::ScrollView* strip = Strip(shown);
  if (!strip || !prev_chapter_btn_ || !next_chapter_btn_) return;
  const float x = strip->getInnerContainer()->getPositionX();
  if (x > -150) {
    if (!prev_chapter_btn_->isVisible() && shown != 0) prev_chapter_btn_->setVisible(true);
    next_chapter_btn_->setVisible(false);
  } else if (x < kPageWidth - ContainerWidth(shown) + 100) {
    next_chapter_btn_->setVisible(shown < chapter_count_ - 1);
    prev_chapter_btn_->setVisible(false);
  } else {
    prev_chapter_btn_->setVisible(false);
    next_chapter_btn_->setVisible(false);
  }
}

void MenuStageMode::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return;
  const int tag = node->getTag();
  auto& user = *UserManager::GetInstance();
  auto& game = *GameManager::GetInstance();
  // The panel's OK is let through because it is what ends a waiting effect; held back like the
  // rest, it would leave the queue full and the map locked.
  if (tag != kBonusPanelOk && (user.shop_touch_lock_ > 0 || head_move_lock_ > 0 || !effect_queue_.empty())) return;

  const GateVerdict gate = StageMapGate(user.tuto_state_, user.tuto_step_, user.tuto_step_delay_, tag);
  if (gate == GateVerdict::kIgnore) return;
  // The tap completes the lesson's step and still does its normal work below.
  if (gate == GateVerdict::kStep) user.tuto_step_done_ = true;

  // Stage tags lie above the button codes, so they are sorted out before the switch. A locked
  // stage swallows the tap without sound or popup.
  if (tag >= kDayStageTagBase) {
    if (!IsLockedStageTag(tag)) StageTap(tag);
    return;
  }
  LobbyScreens& screens = GetLobbyScreens();
  switch (tag) {
    case kHespinShop:
    case kPetShop:
    // Relies on the three shops having the same consecutive order in Button and in the menu ids:
    // kPetShop is 2, which gives MENU_SHOP_DRAGON + 1.
    case kWeaponShop: Play(sound::kSeUi04); return PushMenu(MENU_SHOP_DRAGON + (tag - kHespinShop));
    case kMainShop: Play(sound::kSeUi04); return PushMenu(MENU_SHOP_MAIN, 2, 0);
    case kEndless:
      // Indices count from 0: the first mission of the sixth stage in the first chapter opens the
      // endless mode.
      if (!DayMissionCleared(0, 5, 0))
        return MenuScene::AddPopupLayer(UnablePopup::create(GetString(text::kNotEnoughStarsToEnter), 1), 0);
      Play(sound::kSeUi04);
      return PushMenu(MENU_ENDLESS_MODE);
    case kPrevChapter:
      Play(sound::kSeUi01);
      if (user.last_sel_chapter_ > 0) ChangeChapter(-1, 0.1f);
      return;
    case kNextChapter:
      Play(sound::kSeUi01);
      if (user.last_sel_chapter_ < chapter_count_ - 1) ChangeChapter(+1, 0.1f);
      return;
    case kTreasure:
      Play(sound::kSeUi04);
      if (screens.artifact_slot)
        if (BasePopupLayer* popup = screens.artifact_slot()) MenuScene::AddPopupLayer(popup, sound::kSeUi08);
      return;
    case kAchievement: {
      // The achievements popup is kept ready in the user's popup map and reused, so its content is
      // refreshed before it is shown. If it is not there, the tap does nothing.
      auto found = user.popup_map_.find(10000);
      auto* popup = found == user.popup_map_.end() ? nullptr : dynamic_cast<BasePopupLayer*>(found->second.get());
      if (!popup) return;
      if (screens.refresh_achievements) screens.refresh_achievements(popup);
      Play(sound::kSeUi04);
      return MenuScene::AddPopupLayerBlackBg(popup, 0);
    }
    case kExplore: return ShowComingSoon(2);
    case kFriend: return ShowComingSoon(3);
    case kColosseum: return ShowComingSoon(0);
    case kMonthly:
      // The diamonds list, where the monthly pass stands.
      game.shop_scroll_preset_[3] = true;
      Play(sound::kSeUi04);
      return PushMenu(MENU_SHOP_MAIN, 0, 2);
    case kLocateLeft:
    case kLocateRight:
      Play(sound::kSeUi01);
      // Chapters between the marker and the shown page; Update works it off one per frame. Zero
      // means the marker is on this page, so it walks straight away.
      head_locate_state = head_sel_chapter_ - user.last_sel_chapter_;
      engine::Log("MENU_LOCATION_LEFT head_locate_state ={}", head_locate_state);
      if (head_locate_state == 0) MoveHespinHead(user.last_sel_btn_, false);
      return;
    case kSaleShop:
      return Network().SendRequest(REQ_SALE_SHOP, "", WhileAlive(this, &MenuStageMode::HttpRequest_SaleShop_Callback));
    case kGiftBox:
      user.adwatch_type_ = kAdwatch_RandomBox;
      return Network().SendRequest(
          REQ_IS_ADWATCH_LIMIT, "",
          WhileAlive(this, &MenuStageMode::HttpRequest_ADRrward_RandomBox_Check_Callback, WhenGone::kDrop));
    case kBonusPanelOk:
      if (bonus_panel_) bonus_panel_->setVisible(false);
      return ModeEffectDone();
    default: return;
  }
}

void MenuStageMode::ShowComingSoon(int kind) {
  MenuScene::AddPopupLayerBlackBg(TempReadyPopup::create(kind), sound::kSeUi02);
}

void MenuStageMode::StageTap(int tag) {
  auto& user = *UserManager::GetInstance();
  const bool was_night = user.master_mode_;
  // Night tags start at 1000, so the tapped button itself decides the mode.
  user.master_mode_ = tag > 999;
  if (user.master_mode_ && !NightUnlocked()) {
    MenuScene::AddPopupLayerBlackBg(UnablePopup::create(GetString(text::kNightModeIsNunlockedWhen), 0), sound::kSeUi02);
    return;
  }
  Play(sound::kSeUi01);
  // Choosing a stage of the other mode turns the whole map (and its music) to that mode at once.
  if (user.master_mode_ != was_night) {
    // Remembered per chapter, since ChangeChapter takes the mode from here when the page is shown
    // again.
    GameManager::GetInstance()->chapter_master_mode_[user.last_sel_chapter_] = user.master_mode_;
    SetMasterModeInOutEft(user.master_mode_);
  }
  MoveHespinHead(tag, true);
}

// Walks the marker to a button of the shown chapter and stores that button as the last choice.
// With select the stage popup follows the arrival, without it the strip is just centred. A tag not
// found in the shown chapter is logged and starts no walk.
void MenuStageMode::MoveHespinHead(int btn_tag, bool select) {
  auto& user = *UserManager::GetInstance();
  head_sel_chapter_ = user.last_sel_chapter_;
  const bool night_tag = IsNightStageTag(btn_tag);
  const int index = FindButtonIndex(head_sel_chapter_, btn_tag, night_tag);
  if (index < 0) {
    engine::Log("MoveHespinHead error input btnTag = {}", btn_tag);
    return;
  }
  hespin_head_sel_btn = index;
  engine::Log("MoveHespinHead hespin_head_sel_btn={}", hespin_head_sel_btn);

  head_marker_->setAnimation(0, "move_1", false);
  head_marker_->addAnimation(0, "move_2", false, 0.2f);
  head_marker_->addAnimation(0, "move_3", false, 0.5f);
  head_marker_->addAnimation(0, "idle", true, 0.2f);
  // A marker left on a distant page starts just outside the screen edge: from x 3000 it begins at
  // 1400, so the half-second walk stays in sight.
  head_marker_->setPositionX(std::clamp(head_marker_->getPositionX(), kMarkerMinX, kMarkerMaxX));

  const bool night = user.master_mode_ && night_tag;
  engine::Vec2 target = MarkerPosition(head_sel_chapter_, index, night);
  // Equals the sequence below, 0.2 s wait + 0.5 s walk + 0.2 s pause. Keep them in step, or
  // UpdateMarker takes the marker over before it arrives.
  head_move_lock_ = 0.9f;
  // Read before it is overwritten, as the test for a repeated tap below needs the old choice.
  const int previous = user.last_sel_btn_;
  user.last_sel_btn_ = btn_tag;
  user.SaveLastStage();

  // Also drops a popup still pending from an earlier walk, so just the latest choice opens one.
  head_marker_->stopAllActions();
  engine::Weak<MenuStageMode> self(this);
  auto centre = engine::CallFunc::create([self, btn_tag] {
    if (MenuStageMode* map = self.get()) map->AdJustScreenCenter(btn_tag);
  });
  auto choose = [self, btn_tag] {
    return engine::CallFunc::create([self, btn_tag] {
      if (MenuStageMode* map = self.get()) map->SelelctStage(btn_tag);
    });
  };
  // Tapping the stage where the marker already stands skips the walk and opens the popup at once.
  if (select && previous == btn_tag) {
    head_move_lock_ = 0.2f;
    head_marker_->runAction(engine::MoveTo::create(0.2f, target));
    AdJustScreenCenter(btn_tag);
    SelelctStage(btn_tag);
    return;
  }
  if (select) {
    // Centring is called on arrival at 0.7 s and itself waits 0.2 s, so the strip starts to move
    // about when the lock ends and UpdateMarker can carry the marker along with it.
    head_marker_->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                                     engine::MoveTo::create(0.5f, target), centre,
                                                     engine::DelayTime::create(0.2f), choose()));
    return;
  }
  head_marker_->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.2f), engine::MoveTo::create(0.5f, target), engine::DelayTime::create(0.2f), centre));
}

void MenuStageMode::AdJustScreenCenter(int btn_tag) {
  auto& user = *UserManager::GetInstance();
  const int c = user.last_sel_chapter_;
  engine::ScrollView* strip = Strip(c);
  if (!strip) return;
  // A night tag is its day tag plus 900: 1004 becomes 104. Centring thus works from the day button
  // in both modes.
  const int day_tag = user.master_mode_ && IsNightStageTag(btn_tag) ? btn_tag - 900 : btn_tag;
  engine::Widget* button = FindButton(c, day_tag, false);
  const float bx = button ? button->getParent()->convertToWorldSpace(button->getPosition()).x : 0;
  engine::Node* inner = strip->getInnerContainer();
  // Brings the button to the middle of the screen, x 640. With the strip at -500 and the button at
  // 900 the new place is -500 - 260 = -760. A result above 0 is cut to 0, so no gap opens at the
  // left edge.
  user.last_scroll_x_ = static_cast<int>(std::min(0.0f, inner->getPositionX() + (640 - bx)));
  user.SaveLastStage();
  const engine::Vec2 to{static_cast<float>(user.last_scroll_x_), 0};
  inner->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::MoveTo::create(0.3f, to)));
}

// Puts the mode and the stage into the models before the popup is created. A tag without a table
// row opens nothing.
void MenuStageMode::SelelctStage(int btn_tag) {
  auto& game = *GameManager::GetInstance();
  auto& user = *UserManager::GetInstance();
  const int row = StageRowOfTag(btn_tag);
  if (row < 0) return;
  game.game_mode_ = GAME_MODE_STAGE;
  user.master_mode_ = IsNightStageTag(btn_tag);
  game.SetStageData(row);
  if (StagePopup* popup = StagePopup::create()) MenuScene::AddPopupLayer(popup, sound::kSeUi08);
}

// Slides one chapter on (+1) or back (-1) after `delay` seconds. The chapter, mode, labels and
// music switch immediately; a caller that needs the old chapter has to read it first.
void MenuStageMode::ChangeChapter(int dir, float delay) {
  auto& user = *UserManager::GetInstance();
  auto& game = *GameManager::GetInstance();
  const int target = user.last_sel_chapter_ + dir;
  // The last page has nothing after it, the first nothing before it.
  if (target < 0 || target >= chapter_count_) return;
  Play(sound::kSeUi06);
  for (int c = 0; c < chapter_count_; ++c) {
    engine::ScrollView* strip = chapter_scroll_[c];
    if (!strip) continue;
    // Sets each strip to the end that faces the move. From index 2 back to 1, strips 0 and 1 go to
    // their right end and the rest to 0, so page 1 is entered where page 2 borders it. Going
    // forward, the new page starts at its left end.
    const bool to_end = dir < 1 ? c < user.last_sel_chapter_ : c <= user.last_sel_chapter_;
    const float x = to_end ? kPageWidth - ContainerWidth(c) : 0;
    strip->getInnerContainer()->runAction(engine::MoveTo::create(0.1f, {x, 0}));
  }
  // All pages move by the same page width, which keeps them side by side; moving just the two
  // visible ones would break the row for later slides.
  for (engine::Node* page : chapter_page_) {
    if (!page) continue;
    page->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                             engine::MoveBy::create(0.3f, {-dir * kPageWidth, 0})));
  }
  user.last_sel_chapter_ = target;
  user.master_mode_ = game.chapter_master_mode_[target];
  SetMasterModeInOutEft(user.master_mode_);
  RelabelPage(target);
  UpdateChapterStarLabel();
}

// Callers here set master_mode_ first, because the music is chosen by the user model and not by
// the argument.
void MenuStageMode::SetMasterModeInOutEft(bool master) {
  ShowNightLook(master);
  if (!master) {
    engine::Weak<engine::Node> holder(master_fx_node_);
    // Half a second leaves time for the closing animations queued below before their holder is
    // hidden.
    master_fx_node_->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Hide::create()));
    master_fx_[0]->addAnimation(0, "master_1_out", false);
    master_fx_[1]->addAnimation(0, "master_2_out", false);
  }
  UserManager::GetInstance()->PlayModeBgm();
}

// Turns the map to night once the opening effect has played for 2.5 s; the queue moves on in the
// step after it.
void MenuStageMode::MasterEffectDone() {
  auto& user = *UserManager::GetInstance();
  user.master_mode_ = true;
  GameManager::GetInstance()->chapter_master_mode_[user.last_sel_chapter_] = true;
  SetMasterModeInOutEft(true);
  user.SaveLastStage();
  difficulty_fx_->stopAllActions();
  difficulty_fx_->setAnimation(0, "night", false);
  difficulty_fx_->addAnimation(0, "idle_night", true, 0.5f);
}

void MenuStageMode::onNativeResult(const char* json) {
  // A null answer is read as empty text.
  const std::optional<Json::Value> result = json::Parse(json ? json : "");
  if (!result) {
    engine::Log("parse error:{}", "stage map activity event");
    InProgress(false);
    engine::Director::getInstance()->resume();
    GameManager::GetInstance()->set_pause(false);
    return;
  }
  engine::Log("stage map: activity event {} left alone", json::StringOr(result.value_or(Json::Value()), "EVENT"));
}

void MenuStageMode::HttpRequest_SaleShopCheck_Callback(engine::HttpClient* client, engine::HttpResponse* response) {
  Network().HttpRequestCallback(client, response);
  // Read after the shared handler has dealt with the response, so the button shows the state that
  // follows it.
  if (sale_shop_btn_) sale_shop_btn_->setVisible(UserManager::GetInstance()->sale_shop_open_);
}

void MenuStageMode::HttpRequest_SaleShop_Callback(engine::HttpClient* client, engine::HttpResponse* response) {
  Network().HttpRequestCallback(client, response);
  PushMenu(MENU_SALE_SHOP);
}

// Turns the server's answer into the gift box popup. A failed transfer gets a message box, an
// empty or unreadable body is just logged, and the popup is built from a parsed object.
void MenuStageMode::HttpRequest_ADRrward_RandomBox_Check_Callback(engine::HttpClient* /*client*/,
                                                                  engine::HttpResponse* response) {
  Answer answer = NetworkManager::ReadAnswer(response);
  switch (answer.result.status) {
    case ExchangeResult::kTransportFailed:
      return AddMsgBox(this, FormatText("Network error code : %ld", answer.result.http_code).c_str(), MSGBOX_CLOSE);
    case ExchangeResult::kEmpty: return engine::Log("server response error : response is empty!!");
    case ExchangeResult::kUnparsable:
    case ExchangeResult::kNotObject: return engine::Log("parse error:{}", "stage map gift box");
    default: break;
  }
  const auto& doc = answer.document;
  if (answer.result.errcode == 901) {
    addChild(UnablePopup::create("ERR_ADWATCH_INVALID_REWARD_TYPE", 0), 100);
    return;
  }
  // A key that is missing or not a boolean counts as false, and a missing cooldown below counts as
  // 0. HasMember needs an object, which the kNotObject case above has already ensured.
  auto flag = [&](const char* key) { return doc.HasMember(key) && doc[key].IsBool() && doc[key].GetBool(); };
  const int cooltime = doc.HasMember("cooltime") && doc["cooltime"].IsInt() ? doc["cooltime"].GetInt() : 0;
  LobbyScreens& screens = GetLobbyScreens();
  if (!screens.gift_box) return engine::Log("stage map: no gift box screen");
  if (BasePopupLayer* popup = screens.gift_box(flag("is-daily-limit"), flag("is-cooltime"), cooltime))
    MenuScene::AddPopupLayerBlackBg(popup, sound::kSeUi08);
}

}  // namespace game
