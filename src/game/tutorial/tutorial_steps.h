// The guide's script: what the overlay shows when it enters at a (state, step), what each advance to a new step
// shows and does, and which line the guide speaks at each step. Pure tables, read by the overlay.
#pragma once

#include <array>
#include <optional>

namespace game {

// What the overlay shows (its show type).
enum TutoShowType {
  TUTO_SHOW_NONE = 0,
  TUTO_SHOW_LEFT_IN = 1,
  TUTO_SHOW_LEFT_NEXT = 2,
  TUTO_SHOW_LEFT_TEXT = 3,
  TUTO_SHOW_LEFT_OUT = 4,
  TUTO_SHOW_RIGHT_IN = 5,
  TUTO_SHOW_RIGHT_NEXT = 6,
  TUTO_SHOW_RIGHT_TEXT = 7,
  TUTO_SHOW_RIGHT_OUT = 8,
  TUTO_SHOW_PLAY = 9,  // the player acts in play; stored without any animation
};

// A tap hint placed at a point; x -2000 parks it off screen.
struct TutoHint {
  int hint = -1;  // 0..3; -1 is no hint
  float x = 0;
  float y = 0;
  float delay = 1.2f;
};

inline constexpr float kParkedX = -2000;

// Side effects of a row beyond showing, pointing and the blank button.
enum TutoExtra : unsigned {
  kExtraNone = 0,
  kExtraItemShow = 1u << 0,
  kExtraItemHide = 1u << 1,
  kExtraTreasureShow = 1u << 2,
  kExtraTreasureHide = 1u << 3,
  kExtraTreasure2Show = 1u << 4,
  kExtraTreasure2Hide = 1u << 5,
  kExtraDragonShow = 1u << 6,
  kExtraDragonHide = 1u << 7,
  kExtraPlayAni2 = 1u << 8,       // the play layer's second lesson animation
  kExtraNightOff = 1u << 9,       // back to the day map
  kExtraFinishGift = 1u << 10,    // back key on the result, tutorial play state 0, next state
  kExtraDragonDone = 1u << 11,    // as a finished gift, but straight to the end of the tutorial
  kExtraJumpToStep11 = 1u << 12,  // the next advance lands on step 12
  kExtraToFairyGift = 1u << 13,   // the gift road skips the help lesson
  kExtraNextState = 1u << 14,
  kExtraEndlessDone = 1u << 15,
  kExtraNightDone = 1u << 16,
  kExtraTreasureDone = 1u << 17,
  kExtraExploreDone = 1u << 18,
  kExtraHideHint2 = 1u << 19,
  kExtraBackOn = 1u << 20,  // the result screen's back key works again
};

inline constexpr int kLeave = -1;  // blank button or show type left as it is

// One advance: the overlay has just moved to `step` of `state`.
struct TutoAdvanceRow {
  int state;
  int step;
  std::array<int, 2> show;  // show types applied in order; kLeave for none
  std::array<TutoHint, 2> hints;
  int blank;    // 1 on, 0 off, kLeave
  float delay;  // the step delay after the row
  unsigned extra;
};

// The set-up when an overlay enters the screen at (state, step).
struct TutoEntryRow {
  int state;
  int step;
  int show;  // kLeave for none
  TutoHint hint;
  int blank;         // 1 on, 0 off, kLeave
  float step_delay;  // < 0 leaves it
  bool back_off;     // the result screen's back key waits
};

// The row of the advance to (state, step), if any.
const TutoAdvanceRow* FindAdvanceRow(int state, int step);
// The set-up on entry at (state, step), if any.
const TutoEntryRow* FindEntryRow(int state, int step);
// The id of the guide's line at (state, step), if it has one.
std::optional<int> TutoTextId(int state, int step);

// The blank button's part: steps whose press is held (the charge lessons).
bool IsHoldStep(int state, int step);
// Hold steps whose release is judged by play, not by the blank button.
bool IsPlayJudgedRelease(int state, int step);

}  // namespace game
