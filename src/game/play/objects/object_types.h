// The kinds of course objects, their states and their moves.
#pragma once

namespace game {

// Names the values that GameObject keeps as plain ints in kind_, state_ and move_mode_. The kind
// chooses the branch that handles an object, and the state decides whether that branch acts on it.
// Pick-ups fill two separate runs, 16 to 25 and 41 to 45, so IsPickupKind lists them one by one; a
// single range test would also catch enemies and hazards.
enum ObjectType {
  ObjectType_Floor1 = 0,
  ObjectType_Floor2 = 1,
  ObjectType_Floor3 = 2,
  ObjectType_Ground = 3,
  ObjectType_GroundDecor = 4,
  ObjectType_Spring = 5,
  ObjectType_TimeFloor = 6,
  ObjectType_Sticky = 7,
  ObjectType_Conveyor = 8,
  ObjectType_Electric = 9,
  ObjectType_ElectricSwitch = 10,
  ObjectType_TeleportStart = 11,
  ObjectType_TeleportEnd = 12,
  ObjectType_BossFloor = 13,
  ObjectType_BossDeath = 14,
  ObjectType_Trap = 15,
  ObjectType_Gold = 16,
  ObjectType_Point = 17,
  ObjectType_Suri = 18,
  ObjectType_Trans = 19,
  ObjectType_StaminaPoint = 20,
  ObjectType_Stamina = 21,
  ObjectType_Magnet = 22,
  ObjectType_Random = 23,
  ObjectType_MeterStamina = 24,
  ObjectType_Friend = 25,
  ObjectType_Smog = 26,
  ObjectType_Hold = 27,
  ObjectType_Small = 28,
  ObjectType_Medium = 29,
  ObjectType_Large = 30,
  ObjectType_StrongSmall = 31,
  ObjectType_StrongMedium = 32,
  ObjectType_MultiLarge = 33,
  ObjectType_RockWizard = 34,
  ObjectType_Shadow = 35,
  ObjectType_Hook = 36,
  ObjectType_ElectricFan = 37,
  ObjectType_AirLarge = 38,
  ObjectType_SelfBoom = 39,
  ObjectType_EnemyKnife = 40,
  ObjectType_Peach = 41,
  ObjectType_StarCoin = 42,
  ObjectType_CoinCharm = 43,
  ObjectType_JellyParty = 44,
  ObjectType_Jelly = 45,
  ObjectType_Goal = 46,
  ObjectType_TransFlyer = 47,
  ObjectType_TransBrute = 48,
  ObjectType_PlayerSuri = 49,
  ObjectType_TransPoint = 50,
  ObjectType_TransGold = 51,
  ObjectType_TransMeteor = 52,
};

// Pick-ups can be touched only while active, and collecting or expiring moves them to removed. The
// numbers have gaps, so they can't serve as a dense index.
enum ObjectState {
  OBJ_STATE_NONE = 0,  // not placed yet
  OBJ_STATE_ACTIVE = 1,
  OBJ_STATE_OCCUPIED = 2,
  OBJ_STATE_ATTACK = 3,
  OBJ_STATE_LEFT = 6,
  OBJ_STATE_REMOVED = 9,
  OBJ_STATE_DONE = 11,
  OBJ_STATE_BUSY = 12,
  OBJ_STATE_VANISHING = 13,
};

// Objects start with MOVE_NONE.
enum MoveMode { MOVE_NONE = 0, MOVE_MEND = 1, MOVE_CEND = 2 };

}  // namespace game
