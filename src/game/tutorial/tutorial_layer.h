// The guide of the tutorial: a face-cut with a speech box that slides in from either side, one line per step, tap
// hints that point at the control to touch, and a full-screen button that takes the taps that only read on. The
// position in the tutorial is the player model's (state, step); the overlay reads it, shows the step and advances it
// when the step's touch has happened (the step-done flag, set by the blank button, by the gated screens or by play).
#pragma once

#include <array>

#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/text/label.h"
#include "engine/ui/widget.h"
#include "game/lobby/menu_scene.h"
#include "game/tutorial/tutorial_steps.h"

namespace game {

class TutorialLayer : public engine::Node, public IntroSkipper {
 public:
  static constexpr const char* kSkeleton = "spine_effect/ingame_tutorial.json";
  static constexpr const char* kAtlas = "spine_effect/tutorial.atlas";
  static constexpr const char* kBlankLayout = "ui/blank/blank_bt.csb";
  // The names of the first start's popups among the overlay's children.
  static constexpr const char* kNickNameName = "IntroNickName";
  static constexpr const char* kOpeningName = "IntroOpening";
  static constexpr int kHints = 4;

  static TutorialLayer* create() { return engine::Create<TutorialLayer>(); }

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void update(float dt) override;
  void Update(float dt);

  void SetShowType(int type);
  void SetTutoText(int side);
  void SetTouchTap(float x, float y, int hint, float delay);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void TutoCompleteListener(int track, int loop_count);
  // Stops the opening cartoon of the first start.
  void IntroSkip() override;
  void MenuCallback(engine::Ref* sender);

  // --- What the overlay shows, for tests and the driver.
  int GetShowType() const { return show_type_; }
  float GetTapDelay() const { return tap_delay_; }
  // Where hint `hint` points, and whether it is shown there.
  engine::Vec2 HintPosition(int hint) const;
  bool HintVisible(int hint) const;
  // The hint that points at something on screen, if any.
  int PointingHint() const;
  bool BlankEnabled() const;
  // The guide's current line on `side` (0 left, 1 right), "" when none is shown.
  std::string Line(int side) const;

 private:
  engine::SkeletonAnimation* AddSkeleton(engine::Vec2 at);
  void ApplyAdvance(const TutoAdvanceRow& row);
  void ApplyExtras(unsigned extra);
  void SetBlank(bool on);
  void ShowPicture(engine::SkeletonAnimation* picture, const char* animation);
  void HidePicture(engine::SkeletonAnimation* picture);
  void StartFirstStartPopups();

  int show_type_ = TUTO_SHOW_NONE;
  float tap_delay_ = 0;
  engine::RefPtr<engine::SkeletonAnimation> facecut_left_, facecut_right_, speech_left_, speech_right_;
  std::array<engine::RefPtr<engine::SkeletonAnimation>, kHints> tap_hints_;
  engine::RefPtr<engine::SkeletonAnimation> item_spine_, treasure_spine_, treasure2_spine_, dragon_spine_;
  engine::RefPtr<engine::SkeletonAnimation> enter_left_, enter_right_;
  std::array<engine::RefPtr<engine::Label>, 2> name_labels_;
  std::array<engine::RefPtr<engine::Label>, 2> text_labels_;
  engine::RefPtr<engine::Widget> blank_button_;
};

}  // namespace game
