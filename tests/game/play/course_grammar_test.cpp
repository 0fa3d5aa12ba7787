// The words of course maps: each keyword gives its kind, numbers and look.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/ref.h"
#include "game/play/course/object_grammar.h"
#include "game/play/objects/game_object.h"
#include "game/prelude.h"

namespace game {
namespace {

// Objects are made without a director, whose frame would let go of them: each test lets go of its own.
class CourseGrammar : public ::testing::Test {
 protected:
  ~CourseGrammar() override { engine::AutoreleasePool::Drain(); }
};

// group_kind is the kind the map group gives, kind the one the word turns it into. An empty check
// means that kind and row are enough.
struct Case {
  int group_kind;
  std::string type;
  int kind;
  int row;
  std::function<void(const GameObject&)> check;
};

void Expect(const GameObject& o, const Case& c) {
  EXPECT_EQ(o.kind_, c.kind) << c.type;
  EXPECT_EQ(o.spine_id_, c.row) << c.type;
  if (c.check) c.check(o);
}

// Twelve enemy rows from 131 to 142, each different, so that a wrong index shows in the expected
// row: small takes the first, self_boom the last. Weapon level 1 shows row 44 itself and level 2
// row 52, eight further on.
CourseLooks Looks() {
  CourseLooks looks;
  for (int i = 0; i < 12; ++i) looks.enemy_rows[i] = 131 + i;
  looks.weapon_effect = 44;
  return looks;
}

// Takes a word through the three passes in order: keywords, then the row for the kind, then
// movement. The object comes back even when its word is refused; kept tells the caller which it
// was.
RefPtr<GameObject> Read(int group_kind, const std::string& type, int trap_name = 0, float hp_cut = 0,
                        bool* kept = nullptr) {
  RefPtr<GameObject> o = GameObject::create();
  o->kind_ = group_kind;
  ApplyKeywords(*o, type, hp_cut);
  const bool keep = ApplyKindRow(*o, group_kind, type, trap_name, Looks());
  if (kept) *kept = keep;
  // One-character names such as "1" or "d" have no room for a move word and skip this pass.
  if (type.size() > 1) ApplyMoveWords(*o, type);
  // No director steps here to drain the pool: the handle is the object's only owner.
  engine::AutoreleasePool::Drain();
  return o;
}

TEST_F(CourseGrammar, EachKeywordMakesItsKindWithItsNumbersAndLook) {
  // The first number is the group: 0 to 2 floors, 3 ground, 15 traps and enemies, 16 to 18 items,
  // 23 the random group. The floor groups have parallel looks nine rows apart, 66, 75 and 84. A
  // word adds the same step in each, so a timed floor is 66 + 4 = 70 in the first group and 84 + 4
  // = 88 in the third.
  const Case cases[] = {
      {0, "", ObjectType_Floor1, 66, nullptr},
      {1, "", ObjectType_Floor2, 75, nullptr},
      {2, "", ObjectType_Floor3, 84, nullptr},
      {0, "poison-3", ObjectType_Floor1, 69, [](auto& o) { EXPECT_EQ(o.poison_, 3); }},
      {0, "weak", ObjectType_Floor1, 68, [](auto& o) { EXPECT_TRUE(o.is_weak_); }},
      {1, "mendw-3", ObjectType_Floor2, 76,
       [](auto& o) {
         // The w after "mend" sets this flag and also picks the look one row on, 76 instead of 75.
         EXPECT_TRUE(o.move_on_land_);
         EXPECT_EQ(o.move_mode_, MOVE_MEND);
         EXPECT_FLOAT_EQ(o.move_time_, 3);
       }},
      {0, "cend-1.5", ObjectType_Floor1, 66,
       [](auto& o) {
         // A moving floor without the w keeps the plain row, and its time may have a fraction.
         EXPECT_EQ(o.move_mode_, MOVE_CEND);
         EXPECT_FLOAT_EQ(o.move_time_, 1.5f);
       }},
      // The move word must come first: the poison stays, the floor does not move, yet the leg reads the number.
      {0, "poison-3-mend-2", ObjectType_Floor1, 69,
       [](auto& o) {
         EXPECT_EQ(o.poison_, 3);
         EXPECT_EQ(o.move_mode_, MOVE_NONE);
         EXPECT_FLOAT_EQ(o.move_time_, 3);
       }},
      {0, "sticky-5", ObjectType_Sticky, 93, [](auto& o) { EXPECT_EQ(o.taps_, 5); }},
      {0, "conveyor-120-l", ObjectType_Conveyor, 94, [](auto& o) { EXPECT_EQ(o.param_, -120); }},
      {0, "conveyor-120", ObjectType_Conveyor, 95, [](auto& o) { EXPECT_EQ(o.param_, 120); }},
      {0, "conveyor-0", ObjectType_Conveyor, 94, nullptr},
      {0, "electric-7", ObjectType_Electric, 96,
       [](auto& o) {
         EXPECT_EQ(o.param_, 7);
         EXPECT_TRUE(o.is_powered_);
       }},
      {0, "electricswitch-4", ObjectType_ElectricSwitch, 97, [](auto& o) { EXPECT_EQ(o.param_, 4); }},
      {0, "teleportstart", ObjectType_TeleportStart, 98, nullptr},
      {0, "teleportend", ObjectType_TeleportEnd, 99, nullptr},
      {0, "spring-900", ObjectType_Spring, 115, [](auto& o) { EXPECT_EQ(o.param_, 900); }},
      {0, "t-2.5", ObjectType_TimeFloor, 70,
       [](auto& o) {
         // "t" starts in the alternate phase and "tr" outside it; the phase time begins at the
         // full period.
         EXPECT_TRUE(o.alt_phase_);
         EXPECT_FLOAT_EQ(o.phase_period_, 2.5f);
         EXPECT_FLOAT_EQ(o.phase_time_, 2.5f);
       }},
      {2, "tr-3", ObjectType_TimeFloor, 88, [](auto& o) { EXPECT_FALSE(o.alt_phase_); }},
      {0, "boss3move_h", ObjectType_BossFloor, 71,
       [](auto& o) {
         // The digit after "boss" is the number of pieces, and the ending picks how they move: _h
         // gives 3, _c gives 4, and a bare "move", as in rand3move, gives 1. A digit with another
         // ending, as in boss5color, leaves a plain floor.
         EXPECT_EQ(o.divide_count_, 3);
         EXPECT_EQ(o.divide_move_, 3);
       }},
      {1, "boss2move_c", ObjectType_BossFloor, 80, [](auto& o) { EXPECT_EQ(o.divide_move_, 4); }},
      {2, "rand2", ObjectType_Floor3, 92, [](auto& o) { EXPECT_EQ(o.divide_count_, 2); }},
      {0, "rand3move", ObjectType_Floor1, 74, [](auto& o) { EXPECT_EQ(o.divide_move_, 1); }},
      {0, "boss_death", ObjectType_BossDeath, 80, nullptr},
      {0, "boss5color", ObjectType_Floor1, 66, nullptr},
      {0, "nonsense", ObjectType_Floor1, 66, nullptr},
      {3, "front", ObjectType_Ground, 100, nullptr},
      {3, "behind", ObjectType_Ground, 104, nullptr},
      {3, "front_f", ObjectType_GroundDecor, 110, nullptr},
      {3, "behind_b", ObjectType_GroundDecor, 109, nullptr},
      {16, "1", ObjectType_Gold, 27, nullptr},
      {16, "2", ObjectType_Gold, 26, nullptr},
      {17, "3", ObjectType_Point, 35, nullptr},
      {18, "1", ObjectType_Suri, 44, [](auto& o) { EXPECT_EQ(o.param_, 1); }},
      {18, "2", ObjectType_Suri, 52, [](auto& o) { EXPECT_EQ(o.param_, 2); }},
      {23, "", ObjectType_Random, 29, nullptr},
      {16, "trans", ObjectType_Trans, 28, nullptr},
      {23, "stamina-30", ObjectType_Stamina, 40, [](auto& o) { EXPECT_EQ(o.param_, 30); }},
      {23, "stamina-29", ObjectType_Stamina, 38, nullptr},
      {23, "staminapoint-100", ObjectType_StaminaPoint, 40, nullptr},
      {23, "staminapoint-99", ObjectType_StaminaPoint, 38, nullptr},
      {23, "friend", ObjectType_Friend, 116, nullptr},
      {23, "peach", ObjectType_Peach, 118, nullptr},
      {23, "starcoin", ObjectType_StarCoin, 119,
       [](auto& o) {
         // The time starts at its limit here, while smog starts at 0 with its limit set, so the
         // two fields cannot be read alike for both kinds.
         EXPECT_FLOAT_EQ(o.life_time_, 5);
         EXPECT_FLOAT_EQ(o.life_limit_, 5);
       }},
      {23, "coincharm", ObjectType_CoinCharm, 120, nullptr},
      {23, "jellyparty", ObjectType_JellyParty, 121, nullptr},
      {15, "smog-6", ObjectType_Smog, 129,
       [](auto& o) {
         EXPECT_FLOAT_EQ(o.life_limit_, 6);
         EXPECT_FLOAT_EQ(o.life_time_, 0);
       }},
      {15, "hold-4", ObjectType_Hold, 321, nullptr},
      {15, "small-20-500", ObjectType_Small, 131,
       [](auto& o) {
         // The first number goes to param_, the second to both the full and the current hit
         // points.
         EXPECT_EQ(o.param_, 20);
         EXPECT_EQ(o.max_hp_, 500);
         EXPECT_EQ(o.hp_, 500);
         EXPECT_EQ(o.attack_rect_, Rect(-150, 0, 400, 50));
       }},
      {15, "strong_medium-5-10-3", ObjectType_StrongMedium, 135,
       [](auto& o) {
         // The third number is the attack period. The rectangle reaches 400 to the left of the
         // object and 50 to the right.
         EXPECT_FLOAT_EQ(o.attack_period_, 3);
         EXPECT_EQ(o.attack_rect_, Rect(-400, -50, 450, 150));
       }},
      {15, "rock_wizard-5-10-4", ObjectType_RockWizard, 137, [](auto& o) { EXPECT_FLOAT_EQ(o.attack_time_, 4); }},
      {15, "shadow-3", ObjectType_Shadow, 138,
       [](auto& o) {
         // Shadow's single number is its life limit, not a damage value.
         EXPECT_FLOAT_EQ(o.life_limit_, 3);
         EXPECT_EQ(o.attack_rect_, Rect(0, 0, 150, 50));
       }},
      {15, "electric_fan-5-10-3-2", ObjectType_ElectricFan, 140,
       [](auto& o) {
         // The period is the third number plus the fourth, 3 + 2 = 5, and the fourth is kept on
         // its own as well.
         EXPECT_FLOAT_EQ(o.fan_extra_, 2);
         EXPECT_FLOAT_EQ(o.attack_period_, 5);
       }},
      {15, "self_boom-9-1", ObjectType_SelfBoom, 142, nullptr},
      // Traps: the name is the damage (30 when absent); the first word picks the mace.
      {15, "", ObjectType_Trap, 61, [](auto& o) { EXPECT_EQ(o.param_, 30); }},
      {15, "d-mend-2.5", ObjectType_Trap, 60,
       [](auto& o) {
         // On a trap the move word may follow the mace letter, whereas on the floor above "mend"
         // behind "poison" is not taken as movement.
         EXPECT_EQ(o.move_mode_, MOVE_MEND);
         EXPECT_FLOAT_EQ(o.move_time_, 2.5f);
       }},
      {15, "poisonboom", ObjectType_Trap, 65, [](auto& o) { EXPECT_EQ(o.poison_, 3); }},
      {15, "pcend-2", ObjectType_Trap, 65, [](auto& o) { EXPECT_EQ(o.move_mode_, MOVE_CEND); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Starts false, so that a true can come only from the call; the refusal test below starts from
    // true for the same reason.
    bool kept = false;
    RefPtr<GameObject> o = Read(c.group_kind, c.type, 0, 0, &kept);
    EXPECT_TRUE(kept);
    Expect(*o, c);
  }
}

TEST_F(CourseGrammar, TrapDamageEnemyHitPointsAndRefusedWords) {
  // The value 9999 changes the look as well as the damage: the same mace word gives row 60 without
  // it.
  RefPtr<GameObject> unbreakable = Read(ObjectType_Trap, "d-mend-2", 9999);
  EXPECT_EQ(unbreakable->spine_id_, 62);
  EXPECT_EQ(unbreakable->param_, 9999);
  EXPECT_EQ(Read(ObjectType_Trap, "", 45)->param_, 45);

  // The cut is a percentage: 10 takes 50 from 500, where a flat cut would leave 490. Full and
  // current hit points are both reduced.
  RefPtr<GameObject> cut = Read(ObjectType_Trap, "small-20-500", 0, 10);
  EXPECT_EQ(cut->max_hp_, 450);
  EXPECT_EQ(cut->hp_, 450);

  for (int kind : {ObjectType_Gold, ObjectType_Point, ObjectType_Suri}) {
    // A digit out of range, a number of two digits, an empty name and a plain word: none of them
    // names an item in these three groups.
    for (std::string type : {"4", "12", "", "big"}) {
      bool kept = true;
      Read(kind, type, 0, 0, &kept);
      EXPECT_FALSE(kept) << kind << " " << type;
    }
  }
  // The inset goes by look row: floors of different groups differ, the spring has its own, and a
  // coin, which is no floor, has 0.
  EXPECT_EQ(StandInset(66), 17);
  EXPECT_EQ(StandInset(84), 25);
  EXPECT_EQ(StandInset(115), 20);
  EXPECT_EQ(StandInset(26), 0);
}

TEST_F(CourseGrammar, SplitsAtDashesButNeverAOneCharacterType) {
  // A lone dash comes back whole; splitting it would leave no word at all.
  EXPECT_EQ(SplitType("-"), std::vector<std::string>{"-"});
  // Two dashes in a row give no empty word between them, so the 3 is the third word, not the
  // fourth.
  EXPECT_EQ(SplitType("a-b--3"), (std::vector<std::string>{"a", "b", "3"}));
  // A word longer than 127 characters is cut to that length and not refused.
  EXPECT_EQ(SplitType(std::string(200, 'x')).front().size(), 127u);
}

}  // namespace
}  // namespace game
