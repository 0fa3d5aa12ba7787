// The kinds of goods that answers, rewards, prices and shops name, and one reward of an answer.
#pragma once

namespace game {

enum GoodsType {
  GOODS_NONE = 0,
  GOODS_DIAMOND = 1,
  GOODS_GOLD = 2,
  GOODS_MAGIC_POWDER = 3,
  GOODS_ENDLESS_POINT = 4,
  GOODS_GEM = 5,
  GOODS_MATERIAL = 6,
  GOODS_CHAOS_SHARD = 7,
  GOODS_PACKAGE_ARTIFACT = 9,
  GOODS_HEART = 100,  // entry tickets
  GOODS_ENDLESS_TICKET = 101,
  GOODS_SPECIAL_KEY = 102,
  GOODS_HESPIN = 200,
  GOODS_PET = 201,
  GOODS_WEAPON = 202,
  GOODS_ARTIFACT = 203,
  GOODS_POWER_SCROLL = 300,
  GOODS_PROTECT_SCROLL = 301,
  GOODS_HEAL_POTION = 302,
  GOODS_HELP_GOGGLES = 303,
  GOODS_BOOSTER = 304,
  GOODS_ARTIFACT_TICKET = 400,  // 400..403 by grade
  GOODS_PET_TICKET = 420,       // 420..423
  GOODS_WEAPON_TICKET = 450,    // 450..453
  GOODS_HESPIN_GACHA = 500,
  GOODS_PET_GACHA = 501,
  GOODS_WEAPON_GACHA = 502,
  GOODS_ARTIFACT_GACHA = 503,
  GOODS_ENDLESS_SHOP_GACHA = 504,
  GOODS_GEM_SHOP_GACHA = 505,
  GOODS_MATERIAL_GACHA = 506,
  GOODS_PACKAGE = 1000,
  GOODS_ARTIFACT_SLOT = 3000,
  GOODS_HEART_MAX_UP_BIG = 3001,
  GOODS_INVENTORY_UP = 3002,
  GOODS_HEART_FULL_CHARGE = 3003,
  GOODS_SWEEP_TICKET = 3004,
  GOODS_HEART_MAX_UP_SMALL = 3005,
  GOODS_OPEN_SLOT = 3006,  // 3006..3010, the discount shop's cells
  GOODS_MONTHLY_PASS = 4001,
};

// Grades of the gacha tickets (400..403, 420..423, 450..453).
inline constexpr int kTicketGrades = 4;

// Where a reward comes from; the attendance calendar's rewards go to a list of their own.
inline constexpr int kRewardFromAttendance = 4;

// One reward of an answer. Held and handed on by value, so that a screen keeps what it shows after the list is
// cleared.
struct _stRewardData {
  int type = 0;  // GoodsType
  int data = 0;  // count
  int id = 0;    // item index or id
  int from = 0;  // source
};

}  // namespace game
