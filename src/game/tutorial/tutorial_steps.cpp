/*
 * Holds the script of the tutorial as three constant tables keyed by state and step, and the
 * lookups over them. kAdvance says what changes when the counter reaches a step, kEntry what to
 * set up when a screen is entered at a step, and kTexts which line the guide speaks. TutorialLayer
 * asks for a row and applies it; where there is none, it keeps what it shows. Two more functions
 * name the steps of the long press, so a new step needs rows here and, if it is a hold, its number
 * in those functions.
 */
#include "game/tutorial/tutorial_steps.h"

#include <iterator>

namespace game {
namespace {

// Builds one hint from its index, its position and the seconds until it shows. The index comes
// first here, while SetTouchTap() takes it third. A hint keeps its place until it is moved, so a
// later row has to put it away: {0, 1} points hint 0 at (1150, 400), and {0, 2} sends it back to
// kParkedX.
constexpr TutoHint H(int hint, float x, float y, float delay = 1.2f) { return {hint, x, y, delay}; }
// Up to two show types, applied in order, so the second one is current afterwards. S(8, 1) in {10,
// 3} applies 8 and then 1 within one call. S() leaves the guide as it is, which suits steps where
// only a hint moves, such as {1, 3}.
constexpr std::array<int, 2> S(int first = kLeave, int second = kLeave) { return {first, second}; }
// Up to two hints, applied in order. Both may name the same hint, and then the second wins: {13,
// 5} parks hint 0 and at once places it at (637, 147) with a delay of 3.0. With two different
// hints both still wait for the second delay, because the overlay has a single hint timer.
constexpr std::array<TutoHint, 2> P(TutoHint first = {}, TutoHint second = {}) { return {first, second}; }

// The overlay compares the blank column with 1, so this value must stay 1. The button is then on
// and a release on it can finish the step.
constexpr int kOn = 1;
// Values other than 1 and kLeave also turn the button off. With kLeave the button keeps its
// setting from earlier rows: {0, 4} stays off after {0, 3}, so check the rows before when changing
// one.
constexpr int kOff = 0;
// An entry row has one plain show type where an advance row has S(), so the same marker gets a
// name of its own here.
constexpr int kNoShow = kLeave;

// clang-format off
constexpr TutoAdvanceRow kAdvance[] = {
    // Stage 1-1: how to jump.
    {0, 1, S(2), P(H(0, 1150, 400)), kOff, 1.2f, kExtraNone},
    {0, 2, S(2), P(H(0, kParkedX, 80)), kOn, 1.2f, kExtraNone},
    {0, 3, S(2), P(H(0, 525, 360)), kOff, 1.2f, kExtraNone},
    {0, 4, S(2), P(H(0, 640, 180)), kLeave, 1.2f, kExtraNone},
    {0, 5, S(2), P(H(0, kParkedX, 80)), kOn, 1.2f, kExtraItemShow},
    {0, 6, S(2), P(H(0, 978, 120)), kOff, 1.0f, kExtraItemHide},
    {0, 8, S(1), P(), kLeave, 1.0f, kExtraNone},
    {0, 9, S(2), P(), kLeave, 2.0f, kExtraNone},
    {0, 10, S(2), P(), kLeave, 2.0f, kExtraNone},
    {0, 11, S(2), P(H(1, 940, 200)), kLeave, 0.5f, kExtraNone},
    {0, 17, S(2), P(H(1, 940, 200)), kLeave, 0.5f, kExtraNone},
    {0, 12, S(2), P(), kLeave, 0.5f, kExtraNone},
    {0, 14, S(2), P(), kLeave, 0.5f, kExtraNone},
    {0, 18, S(2), P(), kLeave, 0.5f, kExtraNone},
    {0, 20, S(2), P(), kLeave, 0.5f, kExtraNone},
    {0, 23, S(2), P(), kLeave, 0.5f, kExtraNone},
    {0, 24, S(2), P(), kLeave, 0.5f, kExtraNone},
    {0, 25, S(2), P(), kLeave, 0.5f, kExtraNone},
    {0, 28, S(2), P(), kLeave, 0.5f, kExtraNone},
    {0, 29, S(2), P(), kLeave, 0.5f, kExtraNone},
    {0, 15, S(), P(H(1, kParkedX, 200)), kLeave, 1.2f, kExtraNone},
    {0, 21, S(), P(H(1, kParkedX, 200)), kLeave, 1.2f, kExtraNone},
    {0, 16, S(TUTO_SHOW_PLAY), P(), kLeave, 1.0f, kExtraNone},
    {0, 22, S(TUTO_SHOW_PLAY), P(), kLeave, 1.0f, kExtraNone},
    {0, 26, S(TUTO_SHOW_PLAY), P(), kLeave, 1.0f, kExtraNone},
    {0, 30, S(4), P(), kOff, 0.5f, kExtraNone},
    {0, 33, S(1), P(), kOn, 0.5f, kExtraNone},
    {0, 34, S(2), P(), kOn, 0.5f, kExtraNone},
    {0, 35, S(4), P(), kOff, 1.0f, kExtraNone},
    // Stage 1-2: the air spin.
    {1, 1, S(2), P(H(0, 1150, 400)), kOff, 1.2f, kExtraNone},
    {1, 2, S(2), P(H(0, 745, 240)), kLeave, 1.2f, kExtraNone},
    {1, 3, S(), P(H(0, 628, 180)), kLeave, 1.2f, kExtraNone},
    {1, 4, S(2), P(H(0, 978, 120)), kOff, 1.2f, kExtraNone},
    {1, 6, S(1), P(), kLeave, 1.0f, kExtraNone},
    {1, 7, S(2), P(H(1, 940, 200)), kLeave, 2.0f, kExtraNone},
    {1, 11, S(2), P(H(1, 940, 200)), kLeave, 2.0f, kExtraNone},
    {1, 8, S(), P(H(1, kParkedX, 200)), kLeave, 1.2f, kExtraNone},
    {1, 12, S(), P(H(1, kParkedX, 200)), kLeave, 1.2f, kExtraNone},
    {1, 9, S(TUTO_SHOW_PLAY), P(), kLeave, 1.0f, kExtraNone},
    {1, 13, S(TUTO_SHOW_PLAY), P(), kLeave, 1.0f, kExtraNone},
    {1, 10, S(2), P(), kLeave, 1.0f, kExtraNone},
    {1, 22, S(2), P(), kLeave, 1.0f, kExtraNone},
    {1, 23, S(2), P(), kLeave, 1.0f, kExtraNone},
    {1, 14, S(2), P(), kLeave, 0.5f, kExtraNone},
    {1, 15, S(2), P(), kLeave, 0.5f, kExtraNone},
    {1, 16, S(2), P(), kLeave, 0.5f, kExtraNone},
    {1, 17, S(4), P(), kOff, 1.0f, kExtraPlayAni2},
    {1, 21, S(1), P(), kOn, 1.0f, kExtraNone},
    {1, 24, S(4), P(), kOff, 1.0f, kExtraNone},
    {1, 25, S(), P(), kOff, 1.0f, kExtraNone},
    // The stage map; stage 1-3.
    {2, 1, S(2), P(H(0, kParkedX, 200)), kOn, 1.2f, kExtraNone},
    {2, 2, S(2), P(), kLeave, 1.0f, kExtraNone},
    {2, 3, S(2), P(), kLeave, 1.0f, kExtraNone},
    {2, 10, S(2), P(), kLeave, 1.0f, kExtraNone},
    {2, 11, S(2), P(), kLeave, 1.0f, kExtraNone},
    {2, 4, S(2), P(H(0, 870, 380)), kOff, 1.2f, kExtraNone},
    {2, 5, S(2), P(H(0, 640, 180)), kLeave, 1.2f, kExtraNone},
    {2, 6, S(), P(H(0, 978, 120)), kOff, 1.2f, kExtraNone},
    {2, 7, S(4), P(), kOff, 1.0f, kExtraNone},
    {2, 12, S(4), P(), kOff, 1.0f, kExtraNone},
    {2, 9, S(1), P(), kOn, 1.0f, kExtraNone},
    // Levelling up; stage 1-4.
    {3, 1, S(2), P(H(0, kParkedX, 200)), kOn, 1.2f, kExtraNone},
    {3, 2, S(2), P(H(0, 621, 350)), kLeave, 1.2f, kExtraNone},
    {3, 3, S(4), P(), kOff, 1.0f, kExtraNone},
    {3, 11, S(4), P(), kOff, 1.0f, kExtraNone},
    {3, 4, S(), P(H(0, 640, 180)), kLeave, 1.2f, kExtraNone},
    {3, 5, S(), P(H(0, 978, 120)), kLeave, 1.2f, kExtraNone},
    {3, 8, S(1), P(), kOn, 1.0f, kExtraNone},
    {3, 9, S(2), P(), kLeave, 1.0f, kExtraNone},
    {3, 10, S(2), P(), kLeave, 1.0f, kExtraNone},
    // The gift promise; stage 1-5.
    {4, 1, S(2), P(H(0, kParkedX, 200)), kOn, 1.2f, kExtraNone},
    {4, 2, S(2), P(H(0, 832, 330)), kLeave, 1.2f, kExtraNone},
    {4, 3, S(4), P(), kOff, 1.0f, kExtraNone},
    {4, 4, S(), P(H(0, 640, 180)), kLeave, 1.2f, kExtraNone},
    {4, 5, S(), P(H(0, 978, 120)), kLeave, 1.2f, kExtraNone},
    {4, 6, S(), P(), kLeave, 1.0f, kExtraToFairyGift},
    // Help after a lost run.
    {5, 1, S(2), P(H(0, 400, 80)), kOff, 1.2f, kExtraNone},
    {5, 3, S(2), P(), kLeave, 1.0f, kExtraNone},
    {5, 4, S(4), P(), kOff, 1.0f, kExtraNextState},
    // The fairy gift (6) and the armour gift (7): from step 4 on the armour's rows stand one step earlier.
    {6, 1, S(2), P(H(0, 575, 180)), kLeave, 1.2f, kExtraNone},
    {7, 1, S(2), P(H(0, 692, 180)), kLeave, 1.2f, kExtraNone},
    {6, 2, S(2), P(), kLeave, 1.0f, kExtraNone},
    {6, 3, S(2), P(), kOff, 1.0f, kExtraNone},
    {7, 2, S(2), P(), kOff, 1.0f, kExtraNone},
    {6, 5, S(), P(H(0, 360, 180)), kLeave, 1.2f, kExtraNone},
    {7, 4, S(), P(H(0, 360, 180)), kLeave, 1.2f, kExtraNone},
    {6, 6, S(8), P(H(0, kParkedX, 200)), kLeave, 1.2f, kExtraNone},
    {7, 5, S(8), P(H(0, kParkedX, 200)), kLeave, 1.2f, kExtraNone},
    {6, 7, S(1), P(H(0, 950, 280)), kLeave, 1.2f, kExtraNone},
    {7, 6, S(1), P(H(0, 950, 280)), kLeave, 1.2f, kExtraNone},
    {6, 8, S(2), P(H(0, kParkedX, 200)), kOn, 1.2f, kExtraNone},
    {7, 7, S(2), P(H(0, kParkedX, 200)), kOn, 1.2f, kExtraNone},
    {7, 8, S(2), P(), kLeave, 1.0f, kExtraNone},
    {6, 9, S(2), P(H(2, 1216, 684)), kOff, 1.2f, kExtraNone},
    {7, 9, S(2), P(H(2, 1216, 684)), kOff, 1.2f, kExtraNone},
    {6, 10, S(2), P(H(2, 1216, 684)), kLeave, 1.2f, kExtraNone},
    {7, 10, S(2), P(H(2, 1216, 684)), kLeave, 1.2f, kExtraNightOff},
    {6, 11, S(4), P(H(2, kParkedX, 684), H(0, 640, 180, 2.8f)), kOff, 2.8f, kExtraNone},
    {7, 11, S(4), P(H(2, kParkedX, 684), H(0, 640, 180, 2.8f)), kOff, 2.8f, kExtraNightOff},
    {6, 12, S(1), P(H(0, 978, 120)), kLeave, 1.2f, kExtraNone},
    {7, 12, S(1), P(H(0, 978, 120)), kLeave, 1.2f, kExtraNone},
    {6, 13, S(4), P(), kOff, 1.0f, kExtraBackOn | kExtraFinishGift},
    {7, 13, S(4), P(), kOff, 1.0f, kExtraBackOn | kExtraFinishGift},
    // The dragon gift in the hero shop.
    {8, 1, S(2), P(H(0, 468, 180)), kLeave, 1.2f, kExtraNone},
    {8, 2, S(2), P(), kOff, 1.0f, kExtraNone},
    {8, 4, S(2), P(), kOff, 1.0f, kExtraNone},
    {8, 5, S(), P(H(0, 750, 180)), kLeave, 1.2f, kExtraNone},
    {8, 6, S(), P(H(0, kParkedX, 200)), kLeave, 1.2f, kExtraJumpToStep11},
    {8, 7, S(1), P(), kOn, 1.0f, kExtraNone},
    {8, 8, S(2), P(H(0, 1131, 350)), kOff, 1.2f, kExtraNone},
    {8, 9, S(), P(H(0, 744, 100)), kLeave, 1.2f, kExtraNone},
    {8, 10, S(4), P(H(0, kParkedX, 200)), kLeave, 1.2f, kExtraNone},
    {8, 11, S(1), P(H(0, 403, 240)), kLeave, 1.2f, kExtraNone},
    {8, 12, S(2), P(H(0, kParkedX, 200)), kOn, 1.2f, kExtraNone},
    {8, 13, S(2), P(), kLeave, 1.0f, kExtraNone},
    {8, 14, S(2), P(), kLeave, 1.0f, kExtraNone},
    {8, 15, S(2), P(H(2, 1216, 684)), kOff, 1.2f, kExtraNone},
    {8, 16, S(2), P(H(2, 1216, 684)), kLeave, 1.2f, kExtraNone},
    {8, 17, S(4), P(H(2, kParkedX, 684), H(0, 640, 180, 2.8f)), kOff, 2.8f, kExtraNone},
    {8, 18, S(1), P(H(0, 978, 120)), kLeave, 1.2f, kExtraNone},
    {8, 19, S(4), P(), kOff, 1.0f, kExtraBackOn | kExtraDragonDone},
    // The endless mode.
    {10, 1, S(2), P(H(0, 850, 80)), kOff, 1.2f, kExtraNone},
    {10, 3, S(8, 1), P(H(0, kParkedX, 200)), kOn, 1.2f, kExtraNone},
    {10, 4, S(2), P(), kLeave, 0.5f, kExtraNone},
    {10, 5, S(2), P(), kLeave, 0.5f, kExtraNone},
    {10, 6, S(2), P(H(0, 990, 80)), kOff, 1.2f, kExtraNone},
    {10, 7, S(4), P(H(0, kParkedX, 200)), kOff, 1.2f, kExtraEndlessDone},
    // The night mode.
    {11, 1, S(2), P(H(0, 850, 80)), kOff, 1.2f, kExtraNone},
    {11, 3, S(1), P(H(0, 712, 300)), kOn, 1.2f, kExtraNone},
    {11, 4, S(2), P(), kOff, 0.5f, kExtraNone},
    {11, 5, S(2), P(H(0, 640, 180)), kOff, 1.2f, kExtraNone},
    {11, 6, S(2), P(H(0, 978, 120)), kOff, 1.2f, kExtraNone},
    {11, 7, S(4), P(H(0, kParkedX, 200)), kOff, 1.2f, kExtraBackOn | kExtraNightDone},
    // Treasures.
    {13, 2, S(2), P(), kLeave, 1.0f, kExtraTreasureShow},
    {13, 3, S(4), P(H(0, 152, 71)), kOff, 1.2f, kExtraTreasureHide},
    {13, 4, S(1), P(H(0, 201, 124)), kOff, 1.2f, kExtraNone},
    {13, 5, S(4), P(H(0, kParkedX, 200), H(0, 637, 147, 3.0f)), kLeave, 3.0f, kExtraNone},
    {13, 6, S(1), P(H(0, kParkedX, 200)), kOn, 1.2f, kExtraNone},
    {13, 11, S(1), P(H(0, kParkedX, 200)), kOn, 1.2f, kExtraNone},
    {13, 7, S(2), P(H(2, 1244, 680)), kOff, 1.2f, kExtraNone},
    {13, 8, S(4), P(H(0, 253, 192), H(2, kParkedX, 200)), kOff, 1.2f, kExtraHideHint2},
    {13, 9, S(5), P(H(0, kParkedX, 200)), kOff, 1.2f, kExtraTreasure2Show},
    {13, 10, S(8), P(H(0, 997, 84)), kLeave, 1.2f, kExtraTreasure2Hide},
    {13, 12, S(2), P(H(0, 590, 71), H(3, 371, 71)), kOn, 1.2f, kExtraNone},
    {13, 13, S(1), P(H(0, kParkedX, 200), H(3, kParkedX, 200)), kOn, 1.2f, kExtraNone},
    {13, 14, S(4), P(), kOff, 1.0f, kExtraTreasureDone},
    // Exploration.
    {14, 2, S(2), P(H(0, 1083, 410)), kOff, 1.2f, kExtraNone},
    {14, 3, S(2), P(H(0, 453, 246)), kOff, 1.2f, kExtraNone},
    {14, 4, S(2), P(H(0, kParkedX, 200)), kOn, 1.2f, kExtraNone},
    {14, 10, S(2), P(H(0, kParkedX, 200)), kOn, 1.2f, kExtraNone},
    {14, 12, S(2), P(H(0, kParkedX, 200)), kOn, 1.2f, kExtraNone},
    {14, 5, S(2), P(H(0, 637, 106)), kOff, 1.2f, kExtraNone},
    {14, 6, S(2), P(H(0, 824, 246)), kOff, 1.2f, kExtraNone},
    {14, 7, S(2), P(H(0, kParkedX, 200)), kOff, 1.2f, kExtraDragonShow},
    {14, 8, S(4), P(H(0, 637, 150)), kOff, 1.2f, kExtraDragonHide},
    {14, 9, S(1), P(H(0, 637, 150)), kOff, 1.2f, kExtraNone},
    {14, 11, S(1), P(H(0, 1082, 416)), kOff, 1.2f, kExtraNone},
    {14, 13, S(1), P(), kOn, 1.0f, kExtraNone},
    {14, 14, S(4), P(), kOff, 1.0f, kExtraExploreDone},
};

// Entry rows take exactly one hint, so a screen that opens without one needs this filler.
constexpr TutoHint kNoHint{};
// The steps at which a screen may open, with its show type, hint, blank button, step delay and
// back-key lock. A step delay of -1 keeps the running delay, unless the row has a hint, whose own
// delay is then used: {6, 4} places hint 0 at (65, 420) and taps wait 1.2 seconds. The last
// column, when true, locks the result screen's back key; a later row with kExtraBackOn, such as
// {6, 13}, frees it again.
constexpr TutoEntryRow kEntry[] = {
    {0, 0, 1, kNoHint, kOn, 1.0f, false},
    {0, 7, kNoShow, kNoHint, kOn, -1, false},
    {1, 0, 1, kNoHint, kOn, -1, false},
    {1, 5, kNoShow, kNoHint, kOn, -1, false},
    {2, 0, 1, H(0, 1150, 400), kOff, -1, false},
    {3, 0, 1, H(0, 1150, 400), kOff, -1, false},
    {4, 0, 1, H(0, 1150, 400), kOff, -1, false},
    {2, 8, kNoShow, kNoHint, kOn, -1, false},
    {3, 8, kNoShow, kNoHint, kOn, -1, false},
    {4, 8, kNoShow, kNoHint, kOn, -1, false},
    {5, 0, 1, kNoHint, kOn, -1, false},
    {5, 2, 1, kNoHint, kOn, -1, false},
    {6, 0, 1, kNoHint, kOn, -1, true},
    {7, 0, 1, kNoHint, kOn, -1, true},
    {8, 0, 1, kNoHint, kOn, -1, true},
    {10, 0, 1, kNoHint, kOn, -1, true},
    {11, 0, 1, kNoHint, kOn, -1, true},
    {6, 4, 5, H(0, 65, 420), kOff, -1, false},
    {7, 3, 5, H(0, 62, 420), kOff, -1, false},
    {8, 3, 1, H(0, 948, 250), kOn, -1, false},
    {10, 2, 5, H(0, 300, 500), kLeave, -1, false},
    {11, 2, 1, H(0, 1150, 400), kOff, -1, false},
    {13, 0, 1, kNoHint, kOn, -1, false},
    {14, 0, 1, kNoHint, kOn, -1, false},
    {13, 2, 5, H(0, 300, 500), kLeave, -1, false},
    {14, 2, 5, H(0, 300, 500), kLeave, -1, false},
};

// Ties a step to the id of its line. The words themselves come from GetString() in the overlay, so
// this table does not depend on the language.
struct TextRow {
  int state;
  int step;
  int text;
};
// Ids may repeat, so changing one text can change several lessons: 748, 749 and 750 serve steps 21
// to 23 of state 1, 9 to 11 of state 2 and 7 to 9 of state 3. Steps where the guide has nothing
// new to say, such as {0, 7} and {0, 13}, have no entry. The step numbers must follow those of the
// other two tables, since the text is looked up by the same counter.
constexpr TextRow kTexts[] = {
    {0, 0, 711}, {0, 1, 712}, {0, 2, 713}, {0, 3, 714}, {0, 4, 715}, {0, 5, 716}, {0, 6, 717}, {0, 8, 718},
    {0, 9, 719}, {0, 10, 720}, {0, 11, 721}, {0, 12, 722}, {0, 14, 723}, {0, 17, 724}, {0, 18, 725},
    {0, 20, 726}, {0, 23, 727}, {0, 24, 728}, {0, 25, 729}, {0, 28, 730}, {0, 29, 731}, {0, 31, 735},
    {0, 32, 736}, {0, 33, 735}, {0, 34, 736}, {0, 35, 734},
    {1, 0, 737}, {1, 1, 738}, {1, 2, 739}, {1, 4, 740}, {1, 6, 741}, {1, 7, 742}, {1, 10, 743}, {1, 11, 744},
    {1, 14, 745}, {1, 15, 746}, {1, 16, 747}, {1, 21, 748}, {1, 22, 749}, {1, 23, 750},
    {2, 0, 753}, {2, 1, 754}, {2, 2, 755}, {2, 3, 756}, {2, 4, 757}, {2, 5, 758}, {2, 9, 748}, {2, 10, 749},
    {2, 11, 750},
    {3, 0, 759}, {3, 1, 760}, {3, 2, 761}, {3, 3, 761}, {3, 7, 748}, {3, 8, 749}, {3, 9, 750},
    {4, 0, 762}, {4, 1, 763}, {4, 2, 764}, {4, 3, 764},
    {5, 0, 765}, {5, 1, 766}, {5, 2, 767}, {5, 3, 768},
    {6, 0, 769}, {6, 1, 770}, {6, 2, 771}, {6, 3, 772}, {6, 4, 773}, {6, 7, 774}, {6, 8, 775}, {6, 9, 776},
    {6, 10, 813}, {6, 11, 813}, {6, 12, 814},
    {7, 0, 794}, {7, 1, 795}, {7, 2, 796}, {7, 3, 797}, {7, 6, 798}, {7, 7, 799}, {7, 8, 800}, {7, 9, 776},
    {7, 10, 813}, {7, 11, 813}, {7, 12, 815},
    {8, 0, 801}, {8, 1, 802}, {8, 2, 803}, {8, 3, 804}, {8, 4, 805}, {8, 7, 806}, {8, 8, 807}, {8, 11, 808},
    {8, 12, 809}, {8, 13, 810}, {8, 14, 811}, {8, 15, 812}, {8, 16, 813}, {8, 17, 814}, {8, 18, 816},
    {10, 0, 777}, {10, 1, 778}, {10, 2, 779}, {10, 3, 780}, {10, 4, 781}, {10, 5, 782}, {10, 6, 783},
    {11, 0, 784}, {11, 1, 778}, {11, 2, 738}, {11, 3, 785}, {11, 4, 786}, {11, 5, 787}, {11, 6, 788},
    {13, 0, 817}, {13, 1, 818}, {13, 2, 819}, {13, 4, 820}, {13, 6, 821}, {13, 7, 822}, {13, 9, 823},
    {13, 11, 824}, {13, 12, 825}, {13, 13, 826},
    {14, 0, 827}, {14, 1, 829}, {14, 2, 830}, {14, 3, 831}, {14, 4, 832}, {14, 5, 833}, {14, 6, 834},
    {14, 7, 835}, {14, 9, 836}, {14, 10, 837}, {14, 11, 838}, {14, 12, 839}, {14, 13, 840},
};
// clang-format on

template <class Row, std::size_t N>
const Row* Find(const Row (&rows)[N], int state, int step) {
  // A plain scan from the top, because the rows are grouped by lesson and not sorted: {0, 17}
  // stands before {0, 12}. The first match wins, so a second row with the same state and step
  // would never be reached. The returned pointer refers to a constant table and stays valid for
  // the whole run.
  for (const Row& row : rows)
    if (row.state == state && row.step == step) return &row;
  // Null is an ordinary answer, as many steps need no row; callers have to test for it.
  return nullptr;
}

}  // namespace

// The step to pass is the one just reached, not the one just finished. For state 0 and step 13 the
// result is null: the overlay then keeps its show type, hints and button, and waits its default
// second. No table has rows for states 9 and 12, so there the counter would rise without changing
// the display.
const TutoAdvanceRow* FindAdvanceRow(int state, int step) { return Find(kAdvance, state, step); }

// Asked when the transition to a screen has finished, with the step as it then stands. A step may
// have a row in both tables, such as {13, 2}: counting up to it uses the advance row, opening a
// screen on it uses this one, and if both happen the later one overwrites the fields it sets.
const TutoEntryRow* FindEntryRow(int state, int step) { return Find(kEntry, state, step); }

// Gives the id of the guide's line for a step. Without a row the result is empty rather than some
// default id, so the overlay can tell that the label should keep its string.
std::optional<int> TutoTextId(int state, int step) {
  if (const TextRow* row = Find(kTexts, state, step)) return row->text;
  return std::nullopt;
}

// The steps at which a press on the blank button starts a hold. The overlay asks on the press,
// once the step delay has run out, and sets tuto_hold_ from the answer.
bool IsHoldStep(int state, int step) {
  // Two pairs, 11 with 12 and 17 with 18. In each the first step ends with the release itself, and
  // the second leaves the verdict to play.
  if (state == 0) return step == 11 || step == 12 || step == 17 || step == 18;
  return state == 1 && step == 7;
}

// The steps whose release must not finish them. These are all hold steps as well, so a release
// here clears tuto_hold_ and nothing more, and the step stays open until tuto_step_done_ is set
// elsewhere. A step added here but not to IsHoldStep() would ignore releases without ever starting
// a hold.
bool IsPlayJudgedRelease(int state, int step) {
  if (state == 0) return step == 12 || step == 18;
  // State 1 has a single hold step, and play judges it: a release at step 7 does not move on to
  // step 8.
  return state == 1 && step == 7;
}

}  // namespace game
