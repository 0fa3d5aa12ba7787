// The stage map's effect queue: what the map plays on coming back from a run.
#include <algorithm>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/menu_scene.h"
#include "game/model/game_manager.h"
#include "game/model/tables/effect_keys.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/tables/text_keys.h"
#include "game/net/activity_wrapper.h"
#include "game/net/sdk_wrapper.h"
#include "game/stages/bonus_box_popup.h"
#include "game/stages/menu_stage_mode.h"
#include "game/stages/stage_rules.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// Plays the map's rewards and unlocks one after another when a run ends. Entering the map fills
// effect_queue_, and the frame update hands the front code to SetModeEffect, which clears
// effect_ready_ but leaves the code in the queue. ModeEffectDone then pops it and lets the next
// one start. An effect that did not reach ModeEffectDone would stall the queue, and with it most
// taps, since the map refuses them while the queue holds anything. The timed banner and the
// floating reward labels run apart from the queue, on timers counted down each frame.
constexpr const char* kChapterOpen = "ui/stage_mode/hespin_chapter_open.csb";
constexpr const char* kBoxReward = "ui/stage_mode/hespin_box_reward.csb";
constexpr float kBoxPopupDelay = 1.2f;
constexpr float kBannerTime = 4.0f;

void Play(int sound) { SoundManager::GetInstance()->PlayEffect(static_cast<unsigned>(sound)); }

// Runs `steps` on `map`, each a function of the map that is skipped once the map is gone.
engine::CallFunc* Step(MenuStageMode* map, void (*step)(MenuStageMode*)) {
  engine::Weak<MenuStageMode> self(map);
  return engine::CallFunc::create([self, step] {
    if (MenuStageMode* alive = self.get()) step(alive);
  });
}

}  // namespace

void MenuStageMode::onEnter() {
  BaseMenuLayer::onEnter();
  backdrop_.Sync(kPageWidth, StageMapBackdrop::kAllNear);
}

void MenuStageMode::onExit() {
  backdrop_.ReleaseAll();
  BaseMenuLayer::onExit();
}

// Decides from the finished run which effects to queue. Order matters: the box goes in first, then
// either the chapter opening or the stage clear, not both. The tutorial returns come before any
// push, so the queue stays empty during those lessons.
void MenuStageMode::onEnterTransitionDidFinish() {
  BaseMenuLayer::onEnterTransitionDidFinish();
  auto& user = *UserManager::GetInstance();
  auto& game = *GameManager::GetInstance();
  VellixSDK2::VellixSDKWrapper::getInstance()->gaSetScreenName("Screen:MenuStageMode");
  effect_queue_.clear();
  effect_ready_ = true;
  // Placed on the day button for now; in night mode UpdateMarker shifts it to the night button on
  // a later frame.
  head_marker_->setPosition(MarkerPosition(head_sel_chapter_, hespin_head_sel_btn, false));

  if (user.tuto_state_ <= TUTO_STAGE_5) {
    game.ResetStageClearTarget();
    return;
  }
  if (user.tuto_state_ == TUTO_NIGHT_MODE) {
    user.tuto_step_done_ = true;
    return;
  }
  if (game.tuto_stage_reselect_) {
    game.SetStageData(5);
    game.tuto_stage_reselect_ = false;
  }
  const _stStageData& stage = game.cur_stage_;
  // Two ways to earn the box effect. Opening stage index 6 (the seventh) while the first chapter
  // is shown is enough by itself. Otherwise the stage must carry a box, the run must be cleared,
  // at least one stage must have opened, and the map must be in day mode.
  if ((game.m_StageOpenTarget[0] == 6 && user.last_sel_chapter_ == 0) ||
      (stage.box_flag && game.bClear && game.m_StageOpenTarget[0] >= 0 && !user.master_mode_)) {
    effect_queue_.push_back(STAGE_EFFECT_BONUS_BOX);
  }
  arrow_left_->setVisible(false);
  arrow_right_->setVisible(false);
  if (location_tap_left_) location_tap_left_->setVisible(false);
  if (location_tap_right_) location_tap_right_->setVisible(false);
  // While this lock runs, UpdateMarker returns before it touches the arrows, so the ones hidden
  // above stay hidden for three seconds of effects.
  arrow_lock_ = 3.0f;

  // A pending chapter takes the place of the stage-clear effect. The flag, bClear and the opened
  // stages are used up here, so entering the map again does not replay them.
  if (user.chapter_open_pending_) {
    effect_queue_.push_back(STAGE_EFFECT_CHAPTER_OPEN);
    user.chapter_open_pending_ = false;
    game.bClear = false;
    user.shop_touch_lock_ = 3.0f;
    game.ResetStageClearTarget();
    game.ResetNewStageOpenId();
  } else if (game.bClear) {
    if ((stage.chapter_open_kind == 0 || stage.chapter_open_kind == 1) && !user.master_mode_)
      effect_queue_.push_back(STAGE_EFFECT_STAGE_CLEAR);
    // Cleared even when no effect was queued, so a later entry without a new run finds nothing to
    // play.
    game.bClear = false;
  }
  RelabelPage(user.last_sel_chapter_);
}

void MenuStageMode::SetModeEffect() {
  // Must be cleared before the switch. RunStageClearEffect and RunChapterOpenEffect can call
  // ModeEffectDone before they return, and clearing the flag afterwards would undo that and block
  // the queue.
  effect_ready_ = false;
  const int code = effect_queue_.front();
  switch (code) {
    case STAGE_EFFECT_BONUS_BOX:
      // The stage-clear effect behind the box still needs the stages the run opened.
      return RunBoxEffect();
    case STAGE_EFFECT_STAGE_CLEAR: RunStageClearEffect(); break;
    case STAGE_EFFECT_CHAPTER_OPEN: RunChapterOpenEffect(); break;
    case STAGE_EFFECT_NIGHT_OPEN:
      Play(sound::kSeUi15);
      SetNewEffect(1);
      runAction(engine::Sequence::create(engine::DelayTime::create(2.5f),
                                         Step(this, [](MenuStageMode* map) { map->MasterEffectDone(); }),
                                         Step(this, [](MenuStageMode* map) { map->ModeEffectDone(); })));
      break;
    default: break;
  }
  GameManager::GetInstance()->ResetStageClearTarget();
}

// Ends the running effect: the front code is dropped and the next frame may start another. A call
// with an empty queue is logged and changes nothing, as pop_front on an empty list is undefined.
void MenuStageMode::ModeEffectDone() {
  if (effect_queue_.empty()) {
    engine::Log("ModeEffectDone error");
    return;
  }
  effect_ready_ = true;
  effect_queue_.pop_front();
}

void MenuStageMode::RunBoxEffect() {
  const _stStageData& stage = GameManager::GetInstance()->cur_stage_;
  // The stage data counts chapters and stages from 1, the button and box arrays from 0. Chapter 1,
  // stage 6 is box_closed_[0][5]; a zero or negative number fails the range check below.
  const int c = stage.chapter - 1;
  const int g = stage.stage - 1;
  const int diamonds = stage.box_diamonds;
  const bool inside = c >= 0 && c < chapter_count_ && g >= 0 && g < kStageSlots;
  engine::Node* closed = inside ? box_closed_[c][g] : nullptr;
  engine::ScrollView* strip = Strip(UserManager::GetInstance()->last_sel_chapter_);
  if (closed && strip && closed->getParent()) {
    engine::Node* inner = strip->getInnerContainer();
    // The position goes through world space because the box and the effect have different parents.
    // Attached to the strip's inner container, the effect scrolls along with the map.
    const engine::Vec2 at = inner->convertToNodeSpace(closed->getParent()->convertToWorldSpace(closed->getPosition()));
    AddEffect(inner, effect::kTreasureBoxOpen, at.x, at.y, 5, false, 1, 0);
    SetWidgetEffect(inner, 1, diamonds, at.x, at.y + 24);
    Play(sound::kSeUi10);
    closed->setVisible(false);
    if (engine::Node* open = box_open_[c][g]) open->setVisible(false);
  }
  engine::Weak<MenuStageMode> self(this);
  // The popup is scheduled even if the box node was not found, since the popup is what carries the
  // effect on to its end.
  runAction(
      engine::Sequence::create(engine::DelayTime::create(kBoxPopupDelay), engine::CallFunc::create([self, diamonds] {
                                 if (MenuStageMode* map = self.get()) map->PopBonusBoxReward(diamonds);
                               })));
}

void MenuStageMode::PopBonusBoxReward(int diamonds) {
  Play(sound::kSeUi01);
  if (BonusBoxPopup* popup = BonusBoxPopup::create()) {
    MenuScene::AddPopupLayer(popup, sound::kSeUi08);
    popup->setDia(diamonds);
  } else {
    // Without the popup nothing would ever end the box effect.
    ModeEffectDone();
  }
  AddEffect(bonus_panel_, effect::kBuy, 640, 360, 0, false, 1, 0);
  const _stStageData& stage = GameManager::GetInstance()->cur_stage_;
  if ((stage.chapter == 2 || stage.chapter == 3) && stage.stage == 16) {
    auto* activity = NativeWrapper::ZelvanWrapper::getInstance();
    activity->setCallBack(nullptr);
    activity->sendEvent("REVIEW", "SHOW");
  }
}

// Lights the stages the run opened and walks the marker on. With nothing opened, the effect ends
// at once and the marker only walks. With something opened, the walk starts a second later and
// also opens the stage popup.
void MenuStageMode::RunStageClearEffect() {
  auto& game = *GameManager::GetInstance();
  auto& user = *UserManager::GetInstance();
  const _stStageData& stage = game.cur_stage_;
  const int ch = stage.chapter - 1;
  const int s = stage.stage;
  // The day tag of the stage after the cleared one.
  const int target = kDayStageTagBase + GlobalStageIndex(game.chapter_stage_cnt_, std::max(0, ch), 0) + s;
  const int target_row = StageRowOfTag(target);
  const bool target_plain = target_row >= 0 && target_row < kStageCount && g_stage_data[target_row].hidden_kind == 0;
  engine::Log("Clear data chapterno={} stage={} opentype={} target_tag={} stage_ref={}", stage.chapter, s,
              stage.chapter_open_kind, target, target_row);
  engine::Log("g_GameMgr->m_StageOpenTarget[0]={}", game.m_StageOpenTarget[0]);

  if (game.m_StageOpenTarget[0] < 0) {
    if (target_plain && !user.master_mode_) MoveHespinHead(target, false);
    ModeEffectDone();
  } else {
    Play(sound::kSeUi09);
    const int shown = user.last_sel_chapter_;
    engine::ScrollView* strip = Strip(shown);
    engine::Node* inner = strip ? strip->getInnerContainer() : nullptr;
    // The targets are stage indices within the shown chapter, and the first negative entry ends
    // the list.
    for (int i = 0; i < GameManager::kStageOpenTargets && game.m_StageOpenTarget[i] >= 0; ++i) {
      const int t = game.m_StageOpenTarget[i];
      for (engine::Widget* button : {DayButton(shown, t), NightButton(shown, t)}) {
        if (!button || !inner || !button->getParent()) continue;
        const engine::Vec2 at =
            inner->convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition()));
        AddEffect(inner, effect::kNewStage, at.x, at.y, 6, false, 1, 0);
      }
    }
    // A delay of zero still goes through the action queue, so ModeEffectDone runs after this
    // method has finished and the opened stages have been reset.
    runAction(engine::Sequence::create(engine::DelayTime::create(0),
                                       Step(this, [](MenuStageMode* map) { map->ModeEffectDone(); })));
    if (target_plain) {
      engine::Weak<MenuStageMode> self(this);
      // The tag is captured by value, because the run's data is reset below, long before this
      // fires.
      runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([self, target] {
                                           // The effect has ended with the first light; this only walks on.
                                           if (MenuStageMode* map = self.get()) map->MoveHespinHead(target, true);
                                         })));
    }
  }
  // Covers the one-second wait before the walk; from then on MoveHespinHead holds its own lock.
  user.shop_touch_lock_ = 1.0f;
  game.ResetStageClearTarget();
  game.ResetNewStageOpenId();
}

// Slides to the new chapter in timed steps: the door at 0.2 s, the pages from 2.0 to 2.3 s, the
// light on the first stage at 2.2 s, then the banner and the end of the effect at 3.2 s.
void MenuStageMode::RunChapterOpenEffect() {
  Play(sound::kSeUi16);
  auto& user = *UserManager::GetInstance();
  const int shown = user.last_sel_chapter_;
  engine::ScrollView* strip = Strip(shown);
  const bool has_next = shown + 1 < chapter_count_;
  if (!strip || !has_next) {
    // The last page has no page after it: the banner alone tells of the new chapter.
    SetNewEffect(2);
    ModeEffectDone();
    return;
  }
  // The width, the strip and the chapter are read before ChangeChapter, which moves
  // last_sel_chapter_ on immediately although the pages slide later.
  const float width = ContainerWidth(shown);
  engine::Weak<MenuStageMode> self(this);
  engine::Weak<engine::Node> inner(strip->getInnerContainer());
  ChangeChapter(+1, 2.0f);
  runAction(engine::Sequence::create(
      engine::DelayTime::create(0.2f), engine::CallFunc::create([inner, width] {
        if (engine::Node* node = inner.get()) AddEffect(node, effect::kChapterOpenDoor, width, 0, 7, false, -1, 0);
      }),
      engine::DelayTime::create(2.0f), engine::CallFunc::create([self, shown] {
        MenuStageMode* map = self.get();
        engine::ScrollView* next = map ? map->Strip(shown + 1) : nullptr;
        engine::Widget* first = map ? map->DayButton(shown + 1, 0) : nullptr;
        if (next && first && first->getParent()) {
          // The page may still be sliding at this moment. A position in the strip's own space
          // stays right, because button and light move together.
          const engine::Vec2 at = next->getInnerContainer()->convertToNodeSpace(
              first->getParent()->convertToWorldSpace(first->getPosition()));
          AddEffect(next->getInnerContainer(), effect::kNewStage, at.x, at.y, 7, false, 1, 0);
        }
      }),
      engine::DelayTime::create(1.0f), Step(this, [](MenuStageMode* map) { map->SetNewEffect(2); }),
      Step(this, [](MenuStageMode* map) { map->ModeEffectDone(); })));
}

// Kind 1 lays four night effects over the map, stacked by z-order 100 to 103. Other kinds rebuild
// the chapter banner and start its timer.
void MenuStageMode::SetNewEffect(int kind) {
  if (kind == 1) {
    const int rows[4] = {effect::kNightMode1, effect::kNightMode2, effect::kNightModeButton, effect::kNightMode3};
    for (int i = 0; i < 4; ++i) AddEffect(this, rows[i], 640, 360, 100 + i, false, 1, 0);
    return;
  }
  chapter_open_holder_->setVisible(true);
  // The previous showing faded the holder to 0, so it has to be made opaque again. Its old
  // children go too, otherwise banners would pile up.
  chapter_open_holder_->setOpacity(255);
  chapter_open_holder_->removeAllChildren();
  chapter_open_node_ = engine::LayoutReader::load(kChapterOpen);
  AddTextStudio(chapter_open_node_, "chapter_open_03", GetString(text::kNewChapterIsUnlocked));
  AddTextStudio(chapter_open_node_, "master_open_03", "");
  chapter_open_holder_->addChild(chapter_open_node_);
  if (engine::Text* night = AddTextStudio(chapter_open_node_, "master_open_03", GetString(text::kNightModeIsUnlocked)))
    night->setVisible(false);
  for (const char* name : {"master_open_01"})
    if (engine::Node* node = chapter_open_node_->getChildByName(name)) node->setVisible(false);
  for (const char* name : {"chapter_open_01", "chapter_open_03"})
    if (engine::Node* node = chapter_open_node_->getChildByName(name)) node->setVisible(true);
  AddEffect(chapter_open_holder_, effect::kNewChapter, 640, 360, 100, false, 1, 0);
  chapter_open_timer_ = kBannerTime;
}

void MenuStageMode::UpdateChapterOpenBanner(float dt) {
  if (chapter_open_timer_ <= 0) return;
  chapter_open_timer_ -= dt;
  if (chapter_open_timer_ < 1) {
    // Fades during the last second: at 0.5 s left the opacity is 127. The clamp keeps a negative
    // timer out of the unsigned cast.
    chapter_open_holder_->setOpacity(static_cast<uint8_t>(255 * std::max(0.0f, chapter_open_timer_)));
  }
  if (chapter_open_timer_ <= 0) {
    chapter_open_timer_ = 0;
    chapter_open_holder_->setVisible(false);
  }
}

void MenuStageMode::SetWidgetEffect(engine::Node* parent, int type, int count, float x, float y) {
  engine::Node* label = engine::LayoutReader::load(kBoxReward);
  label->setPosition(x, y);
  parent->addChild(label, 8);
  if (engine::Node* reward = label->getChildByName("box_reward_01")) {
    reward->setVisible(true);
    AddTextStudio(reward, "lb", count);
  }
  label->runAction(
      engine::Sequence::create(engine::MoveBy::create(0.3f, {0, 58}), engine::MoveBy::create(1.0f, {0, 30})));
  // The list holds its own reference, so the label stays valid for UpdateWidgetEffect even if its
  // parent drops it first.
  widget_effects_.push_back(WidgetEffect{engine::RefPtr<engine::Node>(label), type, 255, 0, 0.3f});
}

// Ages the floating labels. Type 1 waits 0.3 s, fades for about a second at 255 per second, then
// waits another 0.3 s before it is removed; the other types go after their first 0.3 s.
void MenuStageMode::UpdateWidgetEffect(float dt) {
  for (auto it = widget_effects_.begin(); it != widget_effects_.end();) {
    WidgetEffect& fx = *it;
    fx.timer -= dt;
    bool done = false;
    // A plain effect, and a fading one after its fade, go when their time is up.
    if (fx.type != 1 || fx.phase == 2) {
      done = fx.timer <= 0;
    } else if (fx.phase == 0 && fx.timer <= 0) {
      fx.phase = 1;
      fx.timer = 1.0f;
    } else if (fx.phase == 1) {
      fx.alpha = std::max(0.0f, fx.alpha - 255 * dt);
      fx.node->setOpacity(static_cast<uint8_t>(fx.alpha));
      if (fx.alpha <= 0) {
        fx.phase = 2;
        fx.timer = 0.3f;
      }
    }
    // Removal waits until the phase logic is through, because erasing invalidates fx; erase
    // returns the next element, so the loop advances only in the other branch.
    if (done) {
      fx.node->removeFromParent();
      it = widget_effects_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace game
