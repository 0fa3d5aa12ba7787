// The tutorial sequence (reported to the server), the done flags of the event and pop-up tutorials, the options
// and the other settings kept in the key-value store.
#include <fmt/format.h>

#include "engine/base/log.h"
#include "game/model/model_link.h"
#include "game/model/user_manager.h"
#include "game/model/user_manager_store.h"
#include "game/ui/sound_manager.h"

namespace game {
namespace {

// Tutorial states that the server hears of.
constexpr int kLastReportedTutoState = 15;
// Used until a term has been stored; the dummy friends' gift times are computed from it too.
constexpr int kDefaultGiftTimeTerm = 999;

// Guards the done array: a type that passes can be turned into an index by subtracting the first
// event type, so first + 2 becomes index 2.
bool IsEventTuto(int type) { return type >= kFirstEventTuto && type < kFirstEventTuto + kEventTutoCount; }

}  // namespace

// Restarts the steps at 0 even when the state does not change. States 0 to 15 are also reported;
// others change memory only.
void UserManager::SetTutoState(int state) {
  tuto_state_ = state;
  tuto_step_ = 0;
  if (state >= 0 && state <= kLastReportedTutoState) {
    // The callback looks the manager up again instead of capturing this object, so it holds no
    // pointer while the request is under way.
    GetModelLink().SendRequest(kRequestTutorialSequence, [] { UserManager::GetInstance()->HttpRequestCallback(); });
  }
}

// The request built last decides, not the answer's echo: the event tutorial's answer ends the tutorial.
void UserManager::HttpRequestCallback() {
  if (GetModelLink().LastRequestId() == kRequestTutorialEvent) SetTutoState(TUTO_DONE);
}

void UserManager::EventTutoDone(int type) {
  if (!IsEventTuto(type)) {
    engine::Log("EventTutoDone error type={} target={}", type, type - kFirstEventTuto);
    return;
  }
  // Set before the server answers, so the flag holds whatever the outcome. The store is not
  // written here.
  event_tuto_done_[type - kFirstEventTuto] = true;
  last_event_tuto_ = type;
  GetModelLink().SendRequest(kRequestTutorialEvent, [] { UserManager::GetInstance()->HttpRequestCallback(); });
}

// Pop-up types index their array directly, without the offset that event types need.
void UserManager::PopTutoDone(int type) {
  if (type < 0 || type >= kPopTutoTypes) {
    engine::Log("PopTutoDone error type={}", type);
    return;
  }
  pop_tuto_done_[type] = true;
  last_pop_tuto_ = type;
  GetModelLink().SendRequest(kRequestTutorialPop, [] { UserManager::GetInstance()->HttpRequestCallback(); });
}

// An unknown type answers false, just like a tutorial not yet done; only the log tells them apart.
bool UserManager::GetEventTutoState(int type) const {
  if (!IsEventTuto(type)) {
    engine::Log("GetEventTutoState error type={} target={}", type, type - kFirstEventTuto);
    return false;
  }
  return event_tuto_done_[type - kFirstEventTuto];
}

// Clears memory and stored copy together, but leaves the last event type as it was.
void UserManager::ResetEventTuto() {
  for (int k = 0; k < kEventTutoCount; ++k) {
    event_tuto_done_[k] = false;
    Store().setBoolForKey(fmt::format("event_tuto_{}", k), false);
  }
}

void UserManager::ResetPopTuto() {
  for (int k = 0; k < kPopTutoTypes; ++k) {
    pop_tuto_done_[k] = false;
    Store().setBoolForKey(fmt::format("poptuto_{}", k), false);
  }
}

// Read from the store on each call, with no copy in a member, so the setter's value is seen at
// once.
int UserManager::GetTutoPlayState() const { return Store().getIntegerForKey("b_tuto_play_state", 0); }

void UserManager::SetTutoPlayState(int state) { Store().setIntegerForKey("b_tuto_play_state", state); }

void UserManager::LoadSoundOption() {
  option_music_ = Store().getBoolForKey("option_music", true);
  option_sound_ = Store().getBoolForKey("option_sound", true);
  // The sound manager has to be told as well, since loading the options changes only this object's
  // members. Both options are on when nothing is stored.
  SoundManager::GetInstance()->SetMusicEnabled(option_music_);
  SoundManager::GetInstance()->SetSoundEnabled(option_sound_);
}

// Flips, stores and applies the option in one go, then returns the new value so that a button can
// show it.
bool UserManager::ToggleOptionMusic() {
  option_music_ = !option_music_;
  Store().setBoolForKey("option_music", option_music_);
  SoundManager::GetInstance()->SetMusicEnabled(option_music_);
  return option_music_;
}

bool UserManager::ToggleOptionSound() {
  option_sound_ = !option_sound_;
  Store().setBoolForKey("option_sound", option_sound_);
  SoundManager::GetInstance()->SetSoundEnabled(option_sound_);
  return option_sound_;
}

// Only remembered and stored; unlike the sound options, nothing else is informed here.
bool UserManager::ToggleOptionPush() {
  option_push_ = !option_push_;
  Store().setBoolForKey("option_push", option_push_);
  return option_push_;
}

// Refreshes the member from the store. A missing key means a first start, and it stays one until
// the setter stores false.
bool UserManager::GetFirstStart() {
  first_start_ = Store().getBoolForKey("FirstStart", true);
  return first_start_;
}

void UserManager::SetFirstStart(bool first) {
  first_start_ = first;
  Store().setBoolForKey("FirstStart", first);
}

void UserManager::SetJumpGuide(bool on) {
  jump_guide_ = on;
  Store().setBoolForKey("jump_guide", on);
}

// Only steps 0 and 3 do any work; others are accepted and ignored. Step 0 clears the running
// tutorial's step, pause and hold data but keeps the tutorial state itself.
void UserManager::LoadUserDefault(int step) {
  switch (step) {
    case 0:
      jump_guide_ = Store().getBoolForKey("jump_guide", true);
      tuto_step_ = 0;
      tuto_step_done_ = false;
      tuto_pause_ = false;
      tuto_hold_ = false;
      tuto_early_release_ = false;
      tuto_value_ = 0;
      chapter_open_pending_ = false;
      break;
    case 3: CheckBuyAbleEquipment(); break;
    default: break;
  }
}

int UserManager::GetFriendSendGiftTimeTerm() const {
  return Store().getIntegerForKey("gift_time_term", kDefaultGiftTimeTerm);
}

void UserManager::SetFriendSendGiftTimeTerm(int seconds) { Store().setIntegerForKey("gift_time_term", seconds); }

}  // namespace game
