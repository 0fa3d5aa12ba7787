// Which touch each screen of the stage road accepts while a tutorial step waits for one: the stage map, the stage
// popup and the run preparation menu each await one control at given (state, step) pairs. A gated touch counts only
// once the step's wait has run out; it then marks the step done for the tutorial overlay and acts as usual.
#pragma once

namespace game {

// What a screen does with a touch under the tutorial.
enum class GateVerdict {
  kFree,    // no gate applies: handle the touch normally
  kIgnore,  // the tutorial waits for something else
  kStep,    // the awaited touch: mark the step done and handle it
};

// The stage map: the button tag that each gated (state, step) awaits.
GateVerdict StageMapGate(int tuto_state, int tuto_step, float step_delay, int tag);
// The stage popup: only its start button, at the gated (state, step) pairs.
GateVerdict StagePopupGate(int tuto_state, int tuto_step, float step_delay, int tag);
// The run preparation menu, with the stage number (within its chapter) being prepared.
GateVerdict ReadyGate(int tuto_state, int tuto_step, float step_delay, int tag, int stage_number);

// The start button of the run preparation menu.
inline constexpr int kReadyStartTag = 2;
inline constexpr int kStagePopupStartTag = 1;

}  // namespace game
