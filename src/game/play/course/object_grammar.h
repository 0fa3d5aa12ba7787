// The words of a course map: how an object's "type" text turns into its kind, numbers and skeleton row.
//
// A type is split at "-" into tokens (a one-character type is never split). The first token is a keyword that may
// change the kind and reads numbers from the tokens after it; a missing or non-numeric number reads as 0. Gold, score
// items and weapon pick-ups instead take the whole text "1", "2" or "3". The marker words ("start", "end") and the
// move words ("mend-2.5", "cend-3") are read from a second copy by the course builder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/play/objects/game_object.h"
#include "game/play/objects/object_types.h"

namespace game {

// The enemies, whose behaviour lives with the enemy code.
constexpr bool IsEnemyKind(int kind) { return kind >= ObjectType_Small && kind <= ObjectType_SelfBoom; }

// What the look of a course depends on besides the map.
struct CourseLooks {
  int enemy_rows[12] = {};  // effect rows of the enemy kinds 28..39, from the map theme
  int weapon_effect = 0;    // effect row of the equipped weapon's pick-up
};

// The first 127 characters of a type, split as the builder splits it.
std::vector<std::string> SplitType(std::string_view type);

// The keyword pass: kind and numbers. `enemy_hp_cut` is the percent taken off every enemy's hit points.
void ApplyKeywords(GameObject& object, std::string_view type, float enemy_hp_cut);

// The kind pass: the skeleton row and the numbers that depend on the kind. `group_kind` is the kind of the object's
// group, `trap_damage` its "name" property. False when the object must be dropped (a coin, score item or weapon
// pick-up with a type that is not one of its words).
bool ApplyKindRow(GameObject& object, int group_kind, std::string_view type, int trap_damage, const CourseLooks& looks);

// The move words of a marker copy: "mend", "mendw" or "pmend" move back and forth, "cend", "cendw" or "pcend" bob;
// the token after the word is the seconds of one leg. A falling mace's type starts with its own word, which is
// skipped.
void ApplyMoveWords(GameObject& object, std::string_view type);

// How far the hero stands below the top of the box of a skeleton row.
float StandInset(int row);

// Rows of the look of floors: the goal floor, and the two goal pieces drawn behind and in front of the hero.
inline constexpr int kRowGoalFloor = 169;
inline constexpr int kRowGoalBack = 170;
inline constexpr int kRowGoalFront = 171;
inline constexpr int kRowSafetyZone = 172;

}  // namespace game
