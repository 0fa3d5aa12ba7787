// What the exploration screens share: the prices and steps of the exploration rules, the countdown text, grade
// letters and badges, the exploration tutorial's gate, and the table lookups of areas and rewards.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "game/model/tables/meta.h"
#include "game/model/user_records.h"

namespace game {

// The exploration tutorial's event type, and the steps at which each screen takes its one touch.
inline constexpr int kExploreEventTuto = 14;
inline constexpr int kTutoStepFirstTeam = 2;      // the first team's button on the teams tab
inline constexpr int kTutoStepAreaButton = 3;     // the set-up's area button
inline constexpr int kTutoStepChooseArea = 5;     // the area chooser's Choose
inline constexpr int kTutoStepHeroesButton = 6;   // the set-up's hero button
inline constexpr int kTutoStepPickHero = 7;       // a hero of the hero grid
inline constexpr int kTutoStepConfirmHeroes = 8;  // the hero chooser's Ok
inline constexpr int kTutoStepSend = 9;           // the set-up's Send
inline constexpr int kTutoStepFinishNow = 11;     // the first team's Finish now

// What a draw from chaos fragments costs, and where the rewards of an exploration and of a draw come from.
inline constexpr int kChaosDrawCost = 20;
inline constexpr int kRewardFromExplore = 6;
inline constexpr int kRewardFromChaos = 7;
inline constexpr int kMaxExploreLevel = 9;
inline constexpr int kProficiencySteps = 6;

// 0.8 above level 6, 0.9 above level 2, else 1.
float GetExploreDiscountRate(int level);
// The proficiency step (1..6) of an area explored `count` times.
int GetExploreLevel(int count);
// Diamonds that finish a team with `remain_seconds` left at exploration level `level`.
int ExploreFinishPrice(int remain_seconds, int level);
// Diamonds that end the chaos draw's wait of `remain_seconds`.
int ChaosResetPrice(int remain_seconds);
// "hh:mm:ss".
std::string ExploreRemainText(int seconds);
// "C", "B", "A", "S", "SS", "SSS", "SSSS" for grades 0..6.
const char* GradeLetters(int grade);

// The area record of 1..5, or null.
const _stExploreAreaData* ExploreArea(int area);
// The price of reaching `level` (1..9); 0 outside the table.
int ExploreLevelPrice(int level);
// Whether the hero of table row `row` is a member of `team`.
bool IsTeamMember(const _stExploreTeamData& team, int row);

// Shows the grade badge of `grade` among "class_c".."class_ss" of `tree` (grades above 4 show "class_ss") and hides
// the others; returns the badge shown.
engine::Node* ShowGradeBadge(engine::Node* tree, int grade);

// Fills an area panel (the screen's area tab, the area chooser) for area 1..5: its picture, name, proficiency, star
// lock, leader grade, time and rewards. `shown_grade` is the badge shown before, hidden for the new one.
void FillAreaInfo(engine::Node* panel, int area, engine::Weak<engine::Node>& shown_grade);

// Whether the exploration tutorial is running.
bool InExploreTuto();
// Whether a touch may pass: outside the exploration tutorial always; inside it only at `step` once the step's delay
// is over, and then the step is marked done.
bool ExploreTutoAdmits(int step);

}  // namespace game
