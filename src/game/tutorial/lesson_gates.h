// The lesson gates of the shop screens, the lottery, the level-up popups and the endless-mode menu: which touch each
// awaits at which (state, step), and whether the touch completes its step at once or only when the request it sends
// has gone through. A screen asks its gate first; on kIgnore it drops the touch, on kFree it acts as usual, on
// kStep it marks the step done (MarkLessonStep) and acts, and on kStepOnAnswer it acts and keeps a LessonStepOwed
// that marks the step done when the answer arrives without an error. A failed request leaves the step open, so the
// same touch works again.
#pragma once

namespace game {

enum class LessonTouch {
  kFree,          // no lesson applies: handle the touch normally
  kIgnore,        // the lesson waits for another touch
  kStep,          // the awaited touch: the step is done
  kStepOnAnswer,  // the awaited touch, which sends a request: the step is done once it goes through
};

// The hero shop in the dragon gift: the hero's card, its level-up button and the level-up's hero.
LessonTouch HeroShopGate(int state, int step, float step_delay, int tag);
// The pet shop in the fairy gift: the lottery button, then the gift fairy's card (`on_target`), which equips it.
LessonTouch PetShopGate(int state, int step, float step_delay, int tag, bool on_target);
// The weapon shop in the armour gift: the lottery button, then the gift armour's card, which equips it.
LessonTouch WeaponShopGate(int state, int step, float step_delay, int tag, bool on_target);
// The lottery in the fairy and armour gifts: its free draw, which asks the server for the gift.
LessonTouch LotteryGate(int state, int step, float step_delay, int tag);
// The equipment level-up popup and its result in the dragon gift.
LessonTouch LevelUpGate(int state, int step, float step_delay, int tag);
LessonTouch LevelUpCompleteGate(int state, int step, float step_delay, int tag);
// The endless-mode menu in the endless and night lessons: its start button.
LessonTouch EndlessMenuGate(int state, int step, float step_delay, int tag);

// Marks the current step done for the guide.
void MarkLessonStep();

// A step that waits for its request: Owe() when the touch is sent, Answered(ok) with the request's outcome.
class LessonStepOwed {
 public:
  void Owe() { owed_ = true; }
  void Answered(bool ok);
  bool owed() const { return owed_; }

 private:
  bool owed_ = false;
};

}  // namespace game
