/*
 * Judges a touch from the tutorial state and step, the remaining wait and the tag of the button.
 * The gate functions read only their arguments and constant tables; marking the step done is left
 * to the caller. The map and popup gates look the pair up in a table, while ReadyGate also weighs
 * the stage being prepared.
 */
#include "game/stages/stage_gates.h"

#include <iterator>

namespace game {
namespace {

struct MapGate {
  int state;
  int step;
  int tag;
};
// The stage-button tags are 100 + G for day and 1000 + G for night buttons.
constexpr MapGate kMapGates[] = {
    {0, 3, 100}, {1, 2, 101}, {2, 4, 102}, {3, 3, 103}, {4, 3, 104}, {6, 12, 106}, {7, 11, 109}, {11, 4, 1006},
};

struct PopupGate {
  int state;
  int step;
};
constexpr PopupGate kPopupGates[] = {{0, 4}, {1, 3}, {2, 5}, {3, 4}, {4, 4}, {6, 11}, {7, 11}, {8, 17}, {11, 5}};

// One row gates its state at each nonzero step, not just at the step listed. On the map, state 0
// at step 2 ignores all tags, while state 5 has no row and stays free.
template <class Table>
bool GatedState(const Table& table, int state) {
  for (const auto& row : table)
    if (row.state == state) return true;
  return false;
}

GateVerdict Accept(float step_delay) { return step_delay <= 0 ? GateVerdict::kStep : GateVerdict::kIgnore; }

}  // namespace

GateVerdict StageMapGate(int tuto_state, int tuto_step, float step_delay, int tag) {
  if (tuto_step == 0 || !GatedState(kMapGates, tuto_state)) return GateVerdict::kFree;
  for (const MapGate& gate : kMapGates)
    if (gate.state == tuto_state && gate.step == tuto_step && gate.tag == tag) return Accept(step_delay);
  return GateVerdict::kIgnore;
}

GateVerdict StagePopupGate(int tuto_state, int tuto_step, float step_delay, int tag) {
  if (tuto_step == 0 || !GatedState(kPopupGates, tuto_state)) return GateVerdict::kFree;
  // Within a gated state other buttons are refused even at steps without a row, so the popup
  // cannot be left by them.
  if (tag != kStagePopupStartTag) return GateVerdict::kIgnore;
  for (const PopupGate& gate : kPopupGates)
    if (gate.state == tuto_state && gate.step == tuto_step) return Accept(step_delay);
  return GateVerdict::kIgnore;
}

GateVerdict ReadyGate(int tuto_state, int tuto_step, float step_delay, int tag, int stage_number) {
  // The first-stage tutorials: only the start button at one step each.
  if (tuto_step != 0 && tuto_state >= 0 && tuto_state <= 4) {
    // State 1 awaits step 4, states 0 and 2 await step 6, and states 3 and 4 await step 5.
    const int awaited = tuto_state == 1 ? 4 : (tuto_state <= 2 ? 6 : 5);
    if (tag != kReadyStartTag || tuto_step != awaited) return GateVerdict::kIgnore;
    return Accept(step_delay);
  }
  // The gift tutorials hold the menu on their stage while the guide talks, then await the start button.
  struct StageGate {
    int state;
    int stage;
    int hold_steps[2];
    int start_step;
    int start_stage;
  };
  // The first row reads: in state 6, stage 5 ignores all touches at steps 9 and 10, and stage 6 at
  // step 12 takes only the start button.
  constexpr StageGate kStageGates[] = {{6, 5, {9, 10}, 12, 6}, {7, 8, {9, 10}, 12, 9}, {8, 11, {15, 16}, 18, 12}};
  for (const StageGate& gate : kStageGates) {
    if (gate.state != tuto_state) continue;
    if (stage_number == gate.stage && (tuto_step == gate.hold_steps[0] || tuto_step == gate.hold_steps[1]))
      return GateVerdict::kIgnore;
    if (stage_number == gate.start_stage && tuto_step == gate.start_step)
      return tag == kReadyStartTag ? GateVerdict::kStep : GateVerdict::kIgnore;
    // The state matched but neither rule applied, so other stages and steps of a gift tutorial
    // stay free.
    return GateVerdict::kFree;
  }
  // State 11 has no free case here: a touch other than the start button on stage 7 at step 6 is
  // ignored.
  if (tuto_state == 11) {
    if (tag == kReadyStartTag && tuto_step == 6 && stage_number == 7) return GateVerdict::kStep;
    return GateVerdict::kIgnore;
  }
  return GateVerdict::kFree;
}

}  // namespace game
