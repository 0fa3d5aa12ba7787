// The states and kinds that the whole run shares: the hero's state and cause of death, the landing judgement, the
// play layer's state and the hero's forms. Numbers are those the tables, logs and screens use.
#pragma once

namespace game {

enum PlayerState {
  PLAYER_STATE_NONE = 0,
  PLAYER_STATE_JUMP = 1,
  PLAYER_STATE_FALL = 3,
  PLAYER_STATE_PUSHED = 4,
  PLAYER_STATE_SUSPEND = 5,
  PLAYER_STATE_FEVER = 7,
  PLAYER_STATE_FEVER_END = 8,
  PLAYER_STATE_STAND = 9,
  PLAYER_STATE_HOOKED = 10,
  PLAYER_STATE_TRANS_IN = 11,
  PLAYER_STATE_TRANS = 12,
  PLAYER_STATE_TRANS_OUT = 13,
  PLAYER_STATE_PRE_DYING = 14,
  PLAYER_STATE_GAME_OVER = 15,
  PLAYER_STATE_CLEAR = 16,
  PLAYER_STATE_RESULT = 17,
};

// The run clock runs while the hero's state is at most this.
inline constexpr int kLastClockedPlayerState = PLAYER_STATE_TRANS_OUT;

// The first cause of death of a life.
enum DieType {
  DIE_NONE = 0,
  DIE_HP = 1,             // stamina ran out
  DIE_FALL = 2,           // fell below y -200
  DIE_OUT_OF_SCREEN = 3,  // x left -380..1600
  DIE_BOSS_CATCH = 4,
  DIE_NO_JUMP = 5,
  DIE_HIT = 6,         // a boss attack on an unsafe floor
  DIE_TIME_FLOOR = 7,  // an armed time floor
};

// The requests that start and end a run.
inline constexpr int kRequestStageStart = 15;
inline constexpr int kRequestStageCleared = 16;
inline constexpr int kRequestStageFailed = 17;
inline constexpr int kRequestEndlessStart = 21;  // also the event dungeon's
inline constexpr int kRequestEndlessEnd = 22;

enum JudgeRank { JUDGE_PERFECT = 0, JUDGE_NICE = 1, JUDGE_NORMAL = 2, JUDGE_RISKY = 3 };

enum GameLayerState { GAME_LAYER_INTRO = 0, GAME_LAYER_PLAY = 1, GAME_LAYER_RESULT = 2 };

enum PlayerSpnType {
  PLAYER_SPN_NONE = 0,
  PLAYER_SPN_FOX = 1,
  PLAYER_SPN_EAGLE = 2,
  PLAYER_SPN_RACOON = 3,
  PLAYER_SPN_GORILLA = 4,
  PLAYER_SPN_TURN_BACK = 6,  // asks SetPlayerType to return to the normal form
};

// The pet's state.
enum PetState { PET_STATE_FOLLOW = 1, PET_STATE_ATTACK = 3 };

}  // namespace game
