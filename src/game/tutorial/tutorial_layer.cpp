/*
 * Drives the guided lessons from the user's state and step. Entering a screen applies the entry
 * row of the current step. From then on Update() runs the delays, and when tuto_step_done_ is set
 * it raises the step by one and applies the advance row found there. A row sets show type, hints,
 * blank button, delay and extras. The show type starts a face-cut animation, whose end reaches
 * TutoCompleteListener() and puts up the line; a release on the blank button counts only once the
 * left line is up.
 */
#include "game/tutorial/tutorial_layer.h"

#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/lobby_screens.h"
#include "game/model/game_manager.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/user_manager.h"
#include "game/play/game_layer.h"
#include "game/play_ui/game_hud.h"
#include "game/tutorial/opning_layer.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr engine::Vec2 kCentre{640, 360};
constexpr int kBlankTag = 0;
constexpr int kNickNameZ = 5;
constexpr int kOpeningZ = 6;
constexpr int kSkipMenuTag = 2;
constexpr float kTextDelayAfterRelease = 0.4f;
// The last state in which the blank button advances.
constexpr int kLastBlankState = 14;

// Hints 0 and 3 share the plain tap, so two controls can be pointed at together, as in the row
// {13, 12}.
const char* HintAnimation(int hint) {
  switch (hint) {
    case 1: return "tap_2";
    case 2: return "tap_back";
    default: return "tap";
  }
}

UserManager& User() { return *UserManager::GetInstance(); }

// Whether the back key may leave the result screen of the run on screen, if any.
void SetResultBack(bool on) {
  if (auto* hud = dynamic_cast<GameHud*>(g_interface)) hud->result_back_enabled_ = on;
}

}  // namespace

// The skeleton starts hidden. The result is null when it cannot be created, so the members filled
// from here may be null and their uses test for it.
engine::SkeletonAnimation* TutorialLayer::AddSkeleton(engine::Vec2 at) {
  engine::SkeletonAnimation* skeleton = engine::SkeletonAnimation::create(kSkeleton, kAtlas, 1.0f);
  if (!skeleton) return nullptr;
  skeleton->setPosition(at);
  skeleton->setVisible(false);
  addChild(skeleton);
  return skeleton;
}

bool TutorialLayer::init() {
  if (!Node::init()) return false;
  scheduleUpdate();

  facecut_left_ = AddSkeleton(kCentre);
  facecut_right_ = AddSkeleton(kCentre);
  speech_left_ = AddSkeleton(kCentre);
  speech_right_ = AddSkeleton(kCentre);
  // Hints are added in the order 0, 3, 1, 2.
  for (int hint : {0, 3, 1, 2}) tap_hints_[hint] = AddSkeleton({kParkedX, 360});
  item_spine_ = AddSkeleton(kCentre);
  treasure_spine_ = AddSkeleton(kCentre);
  treasure2_spine_ = AddSkeleton(kCentre);
  dragon_spine_ = AddSkeleton(kCentre);
  enter_left_ = AddSkeleton(kCentre);
  enter_right_ = AddSkeleton(kCentre);
  // Only the face-cuts report the end of an animation, because the text waits for them and not for
  // the speech box.
  for (auto* facecut : {facecut_left_.get(), facecut_right_.get()}) {
    if (!facecut) continue;
    facecut->setCompleteListener([this](int track, int loops) { TutoCompleteListener(track, loops); });
  }

  struct LabelSpec {
    engine::RefPtr<engine::Label>* slot;
    int size;
    engine::Vec2 at;
    engine::Color4B colour;
  };
  const engine::Color4B kNameColour{0, 89, 172, 255};
  const engine::Color4B kBlack{0, 0, 0, 255};
  const LabelSpec labels[] = {{&name_labels_[0], 26, {304, 682}, kNameColour},
                              {&text_labels_[0], 24, {254, 630}, kBlack},
                              {&name_labels_[1], 26, {554, 682}, kNameColour},
                              {&text_labels_[1], 24, {464, 630}, kBlack}};
  for (const LabelSpec& spec : labels) {
    engine::Label* label = AddLabelTTF(this, "", spec.size, spec.at);
    label->setAnchorPoint({0, 0.5f});
    label->setTextColor(spec.colour);
    label->setVisible(false);
    *spec.slot = label;
  }

  engine::Node* blank = engine::LayoutReader::load(kBlankLayout);
  addChild(blank);
  blank_button_ =
      AddButtonStudio(blank, "blank_bt", kBlankTag,
                      [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  SetBlank(false);

  // Each call parks one hint but also starts both delays at 1.2, so the two are put back to 0
  // below. Otherwise the guide would begin with taps held back for 1.2 seconds.
  for (int hint = 0; hint < kHints; ++hint) SetTouchTap(kParkedX, 360, hint, 1.2f);
  tap_delay_ = 0;
  User().tuto_step_delay_ = 0;
  show_type_ = TUTO_SHOW_NONE;

  StartFirstStartPopups();
  return true;
}

// On the very first start the nickname popup and, above it, the opening cartoon come up over the overlay.
void TutorialLayer::StartFirstStartPopups() {
  UserManager& user = User();
  if (!user.GetFirstStart() || user.GetTutoState() != TUTO_STAGE_1) return;
  user.intro_playing_ = true;
  // Cleared before the popups are made, so an overlay created later does not bring them up again.
  user.SetFirstStart(false);
  const auto& profile = GetLobbyScreens().profile;
  // An empty factory and one that returns null end alike: no popup, only the log line.
  if (BasePopupLayer* nickname = profile ? profile() : nullptr) {
    addChild(nickname, kNickNameZ, kNickNameName);
  } else {
    engine::Log("TutorialLayer: the nickname popup is not in this build");
  }
  if (OpningLayer* opening = OpningLayer::create()) addChild(opening, kOpeningZ, kOpeningName);
}

void TutorialLayer::onEnterTransitionDidFinish() {
  Node::onEnterTransitionDidFinish();
  UserManager& user = User();
  // The step may have been raised on an earlier screen, so entry is not always at 0. At {0, 7} the
  // row only turns the blank button on.
  const TutoEntryRow* row = FindEntryRow(user.GetTutoState(), user.tuto_step_);
  if (!row) return;
  if (row->back_off) SetResultBack(false);
  if (row->step_delay >= 0) user.tuto_step_delay_ = row->step_delay;
  if (row->blank != kLeave) SetBlank(row->blank == 1);
  if (row->show != kLeave) SetShowType(row->show);
  // This comes last because SetTouchTap() also writes tuto_step_delay_: the row {2, 0} has a step
  // delay of -1, yet taps wait for the hint's 1.2 seconds.
  if (row->hint.hint >= 0) SetTouchTap(row->hint.x, row->hint.y, row->hint.hint, row->hint.delay);
}

void TutorialLayer::update(float dt) { Update(dt); }

void TutorialLayer::Update(float dt) {
  UserManager& user = User();
  // One timer serves all four hints. When it runs out they all turn visible, the parked ones too,
  // so only the position tells a parked hint from a pointing one.
  if (tap_delay_ > 0) {
    tap_delay_ -= dt;
    if (tap_delay_ <= 0) {
      tap_delay_ = 0;
      for (int hint = 0; hint < kHints; ++hint) {
        if (!tap_hints_[hint]) continue;
        tap_hints_[hint]->setVisible(true);
        tap_hints_[hint]->setAnimation(0, HintAnimation(hint), true);
      }
    }
  }
  // While this delay runs, releases on the blank button do not finish a step. Its end shows the
  // enter prompt on the side that is speaking.
  if (user.tuto_step_delay_ > 0) {
    user.tuto_step_delay_ -= dt;
    if (user.tuto_step_delay_ <= 0) {
      user.tuto_step_delay_ = 0;
      if (show_type_ >= TUTO_SHOW_LEFT_IN && show_type_ <= TUTO_SHOW_LEFT_TEXT && enter_left_) {
        enter_left_->setVisible(true);
        enter_left_->setAnimation(0, "facecut_left_enter", true);
      } else if (show_type_ >= TUTO_SHOW_RIGHT_IN && show_type_ <= TUTO_SHOW_RIGHT_TEXT && enter_right_) {
        enter_right_->setVisible(true);
        enter_right_->setAnimation(0, "facecut_right_enter", true);
      }
    }
  }
  if (user.tuto_show_next_) {
    SetShowType(TUTO_SHOW_LEFT_NEXT);
    user.tuto_show_next_ = false;
  }
  // The long press of a charge lesson has been released.
  if (user.GetTutoState() == TUTO_STAGE_1 && !user.tuto_hold_ && (user.tuto_step_ == 14 || user.tuto_step_ == 20)) {
    // This fires once per long press: the step is raised further down in the same call, so 14 is
    // already 15 and 20 is already 21 on the next frame.
    user.tuto_step_done_ = true;
    user.tuto_text_delay_ = kTextDelayAfterRelease;
  }
  if (user.tuto_text_delay_ > 0) {
    user.tuto_text_delay_ -= dt;
    // The step has moved on by now, so SetTutoText() looks up the new step's line. A step without
    // one keeps the string already in the label.
    if (user.tuto_text_delay_ <= 0) {
      user.tuto_text_delay_ = 0;
      SetTutoText(0);
    }
  }
  if (!user.tuto_step_done_) return;
  // Cleared before the step is raised, so the step moves by one per call however many places have
  // set the flag.
  user.tuto_step_done_ = false;
  user.tuto_step_ += 1;
  if (enter_left_) enter_left_->setVisible(false);
  if (enter_right_) enter_right_->setVisible(false);
  // This default is for a step without an advance row; a row replaces it in ApplyAdvance().
  user.tuto_step_delay_ = 1.0f;
  engine::Log("next tuto step = {}", user.tuto_step_);
  // The step has already been raised, so a row describes the step being entered: finishing step 10
  // applies the row of step 11.
  if (const TutoAdvanceRow* row = FindAdvanceRow(user.GetTutoState(), user.tuto_step_)) ApplyAdvance(*row);
}

void TutorialLayer::ApplyAdvance(const TutoAdvanceRow& row) {
  for (int show : row.show) {
    // Set directly, because SetShowType() would hide the labels; this way the last line stays up
    // when play takes over.
    if (show == TUTO_SHOW_PLAY) {
      show_type_ = TUTO_SHOW_PLAY;
    } else if (show != kLeave) {
      SetShowType(show);
    }
  }
  // Each call overwrites tap_delay_, so the last hint's delay counts for both. In {6, 11} hint 2
  // is parked with 1.2 and hint 0 is placed with 2.8, and the timer runs 2.8 seconds.
  for (const TutoHint& hint : row.hints) {
    if (hint.hint >= 0) SetTouchTap(hint.x, hint.y, hint.hint, hint.delay);
  }
  if (row.blank != kLeave) SetBlank(row.blank == 1);
  // Written after the hints, whose calls set the same field; the row's own delay has the last
  // word.
  User().tuto_step_delay_ = row.delay;
  // Extras run last, since they may change the state and step that the row was found by.
  ApplyExtras(row.extra);
}

// The bits are tested one by one, so a row can join several: {6, 13} turns the back key on and
// finishes the gift.
void TutorialLayer::ApplyExtras(unsigned extra) {
  if (extra == kExtraNone) return;
  UserManager& user = User();
  GameManager& game = *GameManager::GetInstance();
  if (extra & kExtraItemShow) ShowPicture(item_spine_.get(), "tuto_item");
  if (extra & kExtraItemHide) HidePicture(item_spine_.get());
  if (extra & kExtraTreasureShow) ShowPicture(treasure_spine_.get(), "tuto_treasure");
  if (extra & kExtraTreasureHide) HidePicture(treasure_spine_.get());
  if (extra & kExtraTreasure2Show) ShowPicture(treasure2_spine_.get(), "tuto_treasure_2");
  if (extra & kExtraTreasure2Hide) HidePicture(treasure2_spine_.get());
  if (extra & kExtraDragonShow) ShowPicture(dragon_spine_.get(), "tuto_dragon");
  if (extra & kExtraDragonHide) HidePicture(dragon_spine_.get());
  if ((extra & kExtraHideHint2) && tap_hints_[2]) tap_hints_[2]->setVisible(false);
  if ((extra & kExtraPlayAni2) && g_gamelayer) g_gamelayer->PlayTutoAni(2);
  if (extra & kExtraNightOff) user.master_mode_ = false;
  if (extra & kExtraBackOn) SetResultBack(true);
  // Only the number changes. The row of step 11 is not applied here, and the next finished step
  // goes on to 12.
  if (extra & kExtraJumpToStep11) user.tuto_step_ = 11;
  if (extra & kExtraFinishGift) {
    user.SetTutoPlayState(0);
    user.NextTutoState();
  }
  if (extra & kExtraDragonDone) {
    user.SetTutoPlayState(0);
    user.SetTutoState(TUTO_DONE);
  }
  if (extra & kExtraToFairyGift) user.SetTutoState(TUTO_FAIRY_GIFT);
  if (extra & kExtraNextState) user.NextTutoState();
  if (extra & kExtraEndlessDone) {
    user.EventTutoDone(TUTO_ENDLESS_MODE);
    user.SetTutoState(TUTO_DONE);
    game.tuto_stage_reselect_ = true;
  }
  if (extra & kExtraNightDone) {
    user.EventTutoDone(TUTO_NIGHT_MODE);
    // The answer to the event's report ends the tutorial; until then the armour gift stands next.
    user.SetTutoState(TUTO_ARMOR_GIFT);
    game.ResetStageClearTarget();
  }
  if (extra & kExtraTreasureDone) {
    user.EventTutoDone(TUTO_TREASURE);
    user.SetTutoState(TUTO_DONE);
  }
  if (extra & kExtraExploreDone) {
    user.EventTutoDone(TUTO_EXPLORE);
    user.SetTutoState(TUTO_DONE);
  }
}

void TutorialLayer::ShowPicture(engine::SkeletonAnimation* picture, const char* animation) {
  if (!picture) return;
  picture->setPosition(kCentre);
  picture->setVisible(true);
  picture->setAnimation(0, animation, true);
}

void TutorialLayer::HidePicture(engine::SkeletonAnimation* picture) {
  if (picture) picture->setVisible(false);
}

void TutorialLayer::SetBlank(bool on) {
  if (blank_button_) blank_button_->setTouchEnabled(on);
}

// Hides every label, then starts the animations of the new type. For the in and next types the
// text returns later, through TutoCompleteListener().
void TutorialLayer::SetShowType(int type) {
  // Set before any animation starts: the listener reads it to choose the side, and play() may call
  // the listener at once.
  show_type_ = type;
  for (auto& label : name_labels_)
    if (label) label->setVisible(false);
  for (auto& label : text_labels_)
    if (label) label->setVisible(false);
  auto play = [this](engine::SkeletonAnimation* skeleton, const char* animation, bool facecut) {
    if (!skeleton) return;
    skeleton->setVisible(true);
    // A face-cut whose animation is missing would never show its text: show it at once.
    if (!skeleton->setAnimation(0, animation, false) && facecut) {
      engine::Log("TutorialLayer: no animation {}", animation);
      TutoCompleteListener(0, 1);
    }
  };
  auto speech = [](engine::SkeletonAnimation* box, const char* in, const char* loop) {
    if (!box) return;
    box->setVisible(true);
    box->setAnimation(0, in, false);
    // Queued behind the entry animation, so the box slides in once and then loops.
    box->addAnimation(0, loop, true, 0.5f);
  };
  // The strings are emptied as well as hidden, so that when this side comes back on a step without
  // text, the old line does not reappear.
  auto clear = [this](int side) {
    if (name_labels_[side]) name_labels_[side]->setString("");
    if (text_labels_[side]) text_labels_[side]->setString("");
  };
  switch (type) {
    case TUTO_SHOW_LEFT_IN:
      play(facecut_left_.get(), "facecut_left_in", true);
      speech(speech_left_.get(), "zmn_left_in", "zmn_left");
      break;
    case TUTO_SHOW_LEFT_NEXT: play(facecut_left_.get(), "facecut_left_next", true); break;
    case TUTO_SHOW_LEFT_OUT:
      play(facecut_left_.get(), "facecut_left_out", false);
      clear(0);
      play(speech_left_.get(), "zmn_left_out", false);
      break;
    case TUTO_SHOW_RIGHT_IN:
      play(facecut_right_.get(), "facecut_right_in", true);
      speech(speech_right_.get(), "zmn_right_in", "zmn_right");
      break;
    case TUTO_SHOW_RIGHT_NEXT: play(facecut_right_.get(), "facecut_right_next", true); break;
    case TUTO_SHOW_RIGHT_OUT:
      play(facecut_right_.get(), "facecut_right_out", false);
      clear(1);
      play(speech_right_.get(), "zmn_right_out", false);
      break;
    // Other types only hide the labels and leave the skeletons as they are.
    default: break;
  }
}

// Puts up the line of the current step. A side other than 0 or 1 changes nothing, not even the
// show type.
void TutorialLayer::SetTutoText(int side) {
  if (side == 0) show_type_ = TUTO_SHOW_LEFT_TEXT;
  if (side == 1) show_type_ = TUTO_SHOW_RIGHT_TEXT;
  if (side != 0 && side != 1) return;
  if (name_labels_[side]) name_labels_[side]->setVisible(true);
  if (!text_labels_[side]) return;
  text_labels_[side]->setVisible(true);
  const UserManager& user = User();
  if (std::optional<int> id = TutoTextId(user.GetTutoState(), user.tuto_step_))
    text_labels_[side]->setString(GetString(*id));
}

// Moves a hint and hides it until the delay ends, while blank-button releases wait for the same
// time. The delays are set even when the index is out of range.
void TutorialLayer::SetTouchTap(float x, float y, int hint, float delay) {
  if (hint >= 0 && hint < kHints && tap_hints_[hint]) {
    tap_hints_[hint]->setPosition({x, y});
    tap_hints_[hint]->setVisible(false);
  }
  tap_delay_ = delay;
  User().tuto_step_delay_ = delay;
}

void TutorialLayer::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  const auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node || node->getTag() != kBlankTag) return;
  UserManager& user = User();
  const int state = user.GetTutoState();
  if (type == engine::TouchEventType::kBegan) {
    // A press made before the delay has run out does not start a hold; the player has to lift and
    // press again.
    if (user.tuto_step_delay_ <= 0 && !user.tuto_hold_ && IsHoldStep(state, user.tuto_step_)) user.tuto_hold_ = true;
    return;
  }
  if (type != engine::TouchEventType::kEnded) return;
  // Cleared before the checks below, so a release ends the hold even where it does not finish the
  // step.
  user.tuto_hold_ = false;
  if (show_type_ != TUTO_SHOW_LEFT_TEXT || user.tuto_step_delay_ > 0 || state > kLastBlankState) return;
  // In state 0 a release at step 11 moves on to 12, while a release at step 12 only drops the hold
  // and leaves the step open.
  if (IsPlayJudgedRelease(state, user.tuto_step_)) return;
  user.tuto_step_done_ = true;
}

// The side comes from show_type_ and not from the arguments. The out types match no case, so a
// face-cut that has left brings no text back.
void TutorialLayer::TutoCompleteListener(int /*track*/, int /*loop_count*/) {
  switch (show_type_) {
    case TUTO_SHOW_LEFT_IN:
    case TUTO_SHOW_LEFT_NEXT: SetTutoText(0); break;
    case TUTO_SHOW_RIGHT_IN:
    case TUTO_SHOW_RIGHT_NEXT: SetTutoText(1); break;
    default: break;
  }
}

void TutorialLayer::IntroSkip() {
  // The cartoon is one child of its own: taking it away stops it and its end action.
  if (engine::Node* opening = getChildByName(kOpeningName)) opening->removeFromParent();
  // Removing the cartoon does not run its own ending, so the flag and the music are handled here,
  // even when no cartoon is found.
  User().intro_playing_ = false;
  SoundManager::GetInstance()->PlayMusic(sound::kBgmMe01);
}

void TutorialLayer::MenuCallback(engine::Ref* sender) {
  const auto* node = dynamic_cast<engine::Node*>(sender);
  const int tag = node ? node->getTag() : -1;
  engine::Log("TutorialLayer::MenuCallback tag={}", tag);
  if (tag == kSkipMenuTag) IntroSkip();
}

engine::Vec2 TutorialLayer::HintPosition(int hint) const {
  if (hint < 0 || hint >= kHints || !tap_hints_[hint]) return {kParkedX, 0};
  return tap_hints_[hint]->getPosition();
}

// The visible flag is not enough, as Update() switches parked hints on as well; the hint must also
// stand to the right of half the parked x.
bool TutorialLayer::HintVisible(int hint) const {
  return hint >= 0 && hint < kHints && tap_hints_[hint] && tap_hints_[hint]->isVisible() &&
         tap_hints_[hint]->getPosition().x > kParkedX / 2;
}

// The lowest index wins: with hints 0 and 3 both pointing, as in {13, 12}, the result is 0.
int TutorialLayer::PointingHint() const {
  for (int hint = 0; hint < kHints; ++hint)
    if (HintVisible(hint)) return hint;
  return -1;
}

bool TutorialLayer::BlankEnabled() const { return blank_button_ && blank_button_->isTouchEnabled(); }

std::string TutorialLayer::Line(int side) const {
  if (side < 0 || side > 1 || !text_labels_[side] || !text_labels_[side]->isVisible()) return "";
  return text_labels_[side]->getString();
}

}  // namespace game
