// What stage play needs of the screens of a run: the heads-up display with its animations and warnings, the pause
// layer, the revive offer and the result screen. The play layer reaches them only through this class. Its own
// implementation shows nothing, but lets a run start, end and restart: the game-over animation is over at once, the
// revive offer is declined, a failed stage run restarts when its answer comes, and a cleared run simply stays on its
// result. The run's screens derive from it and install their factory.
#pragma once

#include <functional>

#include "engine/base/geometry.h"
#include "engine/scene/scene.h"

namespace game {

class GameLayer;

class GameUserInterface : public engine::Layer {
 public:
  static GameUserInterface* create();

  // --- What the play layer drives
  // While a run is in play: pauses the director and the run, refreshes the display and shows the pause layer.
  virtual void GamePause(bool on);
  // The game-over animation: shown and played once; the run ends when it has ended.
  virtual void ShowGameOver();
  virtual void HideGameOver();
  virtual bool GameOverEnded() const { return game_over_shown_; }
  // The clear animation: "event_clear" at a goal, "event_clear_2" at a target met.
  virtual void ShowClear(bool at_goal);
  virtual void HideClear() {}
  // The restart animation and its counter.
  virtual void ShowRestart() {}
  virtual void PlayAgainCntAni() {}
  // The full-screen fade of kind 1, 2 or 3.
  virtual void SetFadeEffect(int /*kind*/) {}
  virtual void SetMeterEffect() {}
  virtual void SetStartItemIcons() {}
  // The warnings: the jump counter running low, the boss drawing near, stamina low, unable to jump.
  virtual void SetJumpWarning(bool on);
  virtual void SetBossWarning(bool on);
  virtual void SetUnableJumpWarning(bool /*on*/) {}
  virtual void SetLowStaminaWarning(bool /*on*/) {}
  // The front fog over the display, for as long as the play layer's fog lasts; hidden when off.
  virtual void SetFrontFog(bool /*on*/) {}
  // Pulses the coin or the score counter after a pick-up.
  virtual void PulseCoins() {}
  virtual void PulseScore() {}
  virtual void ShowDamage(int damage) { last_damage_ = damage; }
  virtual void ShowHeal(int heal) { last_heal_ = heal; }
  // The creature's screen attack over the display: shown playing "out" once, or hidden.
  virtual void ShowBossAttack(bool /*on*/) {}
  // Opens pop-up page `n` with its tap pointer; false when the display has no pages, so that play goes on.
  virtual bool OpenPopTuto(int /*n*/) { return false; }
  // The score's icon or the gem icon of a transformation, and the gorilla's punch buttons.
  virtual void SetFormMarks(bool /*gems*/, bool /*gorilla*/) {}
  // Where the play layer adds its own effects above the display; the display itself by default.
  virtual engine::Node* EffectHolder() { return this; }

  // --- The revive offer and the result
  // Offers a revive for the death of `layer`'s hero. The director is paused when it is called. The offer answers
  // by calling ReviveReady (a revive was granted) or GameOver (declined) on the layer, resuming the director first.
  virtual void OpenRevivePopup(GameLayer& layer);
  // The result screen's checks before the end request is sent.
  virtual void Star3Check() {}
  virtual bool CheckMissionClear(int /*mission*/) const { return false; }
  // The answer to the end request of a run (or, when a failed run sends none, the same step at once).
  virtual void OnRunEndAnswered(GameLayer& layer, bool cleared);

  bool jump_warning_on() const { return jump_warning_on_; }
  bool boss_warning_on() const { return boss_warning_on_; }
  // Whether the low-stamina warning is showing.
  virtual bool low_stamina_warning_on() const { return false; }

  int last_damage_ = 0;
  int last_heal_ = 0;
  int restart_count_ = 0;

 protected:
  bool game_over_shown_ = false;
  bool jump_warning_on_ = false;
  bool boss_warning_on_ = false;
};

// Opens the result of an endless section when the hero lands on a segment's end; the result then loads the next
// segment and, as it closes, calls GameLayer::FinishSegmentHandOver. Returns false when it shows nothing, and the
// play layer hands over by itself. An empty opener restores that.
using SectionResultOpener = std::function<bool(GameLayer& layer)>;
void SetSectionResultOpener(SectionResultOpener opener);
bool OpenSectionResult(GameLayer& layer);

// Makes the heads-up display of each run; an empty factory restores the plain one.
using InterfaceFactory = std::function<GameUserInterface*()>;
void SetInterfaceFactory(InterfaceFactory factory);
GameUserInterface* CreateGameInterface();

}  // namespace game
