// The arithmetic of the endless mode's screens, apart from the screens: when a season may be entered, the reset
// countdown, the texts of the season-reward list, the section score, the count-up steps and the box a gauge earns.
#pragma once

#include <string>

#include "game/model/game_manager.h"

namespace game::endless {

// Points that fill the box gauge once (100 %).
inline constexpr float kBoxGaugePoints = 110000;
// The number of box pictures "p1".."p5"; the first comes at 20 %, one more every 20 %.
inline constexpr int kBoxPictures = 5;

// A season may be entered before its end and again once its break is over (strictly after end + break).
bool IsEnterAble(long long now, long long end, int break_hours);
// "d D hh:mm:ss" of the time from `now` to `end`; once the end has passed, the countdown stands at zero.
std::string GetRemainTime(long long now, long long end);
// The place text of row `row` of the season-reward table: "1th", "2th Place ~ 10th Place", ..., "90%~100%".
std::string RewardPlaceText(int row);
// The player's season standing in percent of all rankers; 0 while nobody is ranked.
float RankPercent(int rank, int total);

// The score of the section that just ended. The first section (index 0) counts its own landings; later ones take
// the display's live endless score less what the earlier sections gave.
int SectionScore(const GameManager& run);
// One step of a count-up towards `target` from `shown` that takes about `parts` steps of `total_change`; never 0
// while the two differ, so that small changes arrive too.
int CountUpStep(int shown, int target, int total_change, int parts);
// The box picture (1..5) that `percent` of the gauge earns, 0 below 20 %.
int BoxPicture(float percent);
// The gauge percent of `points`.
float GaugePercent(float points);

}  // namespace game::endless
