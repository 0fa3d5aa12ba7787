// The tables of the meta game: goods, achievements, account levels, attendance, shops, start items, gacha and package
// contents, endless season rewards and exploration.
#pragma once

#include <string_view>

namespace game {

// One kind of goods: a currency, ticket, item or piece of equipment.
struct _stGoodsData {
  int row;
  int goods_type;         // GoodsType
  std::string_view name;  // Korean
  std::string_view icon;  // sprite frame
  int name_text;
};

inline constexpr int kGoodsCount = 54;
extern const _stGoodsData g_goods_data[kGoodsCount];

// The row of goods type `type`, or -1 for an unknown type.
int FindGoodsRow(int type);

// One step of an achievement type; the row is the achievement id - 1.
struct _stAchieveData {
  int id;
  int type;       // 0..64
  int step;       // 1..5 within the type
  int last_step;  // 1 on the type's last step
  int name_text;
  std::string_view name;  // Korean
  int desc_text;
  std::string_view desc;  // Korean
  int target;
  int reward_type;  // GoodsType
  int reward_amount;
  std::string_view icon;
};

inline constexpr int kAchieveCount = 324;
extern const _stAchieveData g_achieve_data[kAchieveCount];

// The achievement of `id` (1-based), or null.
const _stAchieveData* FindAchieve(int id);

// The achievement type that records the best place of an endless season in hundredths of the field: its steps'
// targets fall, so a smaller recorded value is better and 0 means no season yet.
inline constexpr int kSeasonPercentAchieveType = 38;
// Whether a recorded count of the step's type reaches the step.
bool AchieveStepReached(const _stAchieveData& step, long long count);

enum AchieveCheckMode { ACHIEVE_CHECK_ADD = 0, ACHIEVE_CHECK_BEST = 1 };

struct _stAchieveTypeData {
  int type;
  int check_mode;  // AchieveCheckMode
  int end_of_run;  // 1: the run reports this type
  std::string_view icon;
};

inline constexpr int kAchieveTypeCount = 65;
extern const _stAchieveTypeData g_achieve_type_data[kAchieveTypeCount];

// What reaching an account level pays: two rows a level.
struct _stLevelRewardData {
  int id;
  int level;
  int zero;
  int goods_type;
  int amount;
};

inline constexpr int kLevelRewardCount = 100;
extern const _stLevelRewardData g_level_reward_data[kLevelRewardCount];

// One account level; the row is level - 1. Experience is cumulative.
struct _stUserLevelData {
  int level;
  int exp_next;   // experience from this level to the next
  int exp_total;  // cumulative experience at the end of the level
  int index;
};

inline constexpr int kUserLevelCount = 60;
extern const _stUserLevelData g_user_level_data[kUserLevelCount];

// One day of the attendance calendar; the row is day - 1.
struct _stAttendanceData {
  int day;
  int goods_type;
  int amount;
  int sub_id;
};

inline constexpr int kAttendanceCount = 25;
extern const _stAttendanceData g_attendance_data[kAttendanceCount];

struct _stExploreLevelData {
  int id;
  int level;              // 1..9
  int diamond_price;      // what reaching the level costs
  int text;               // perk line
  std::string_view perk;  // Korean
};

inline constexpr int kExploreLevelCount = 9;
extern const _stExploreLevelData g_explore_level_data[kExploreLevelCount];

struct _stExploreAreaData {
  int id;
  std::string_view name;  // Korean
  int leader_grade;       // the leader's rarity must be at least this
  int stars;              // needed to open the area
  int minutes;
  int reward_min;
  int reward_max;
};

inline constexpr int kExploreAreaCount = 5;
extern const _stExploreAreaData g_explore_area_data[kExploreAreaCount];

struct _stExploreRewardData {
  int id;
  int area;         // 1..5
  int reward_kind;  // GoodsType
  int grade;
  int item_id;
  int count;
  int weight;
  std::string_view name;  // Korean
};

inline constexpr int kExploreRewardCount = 150;
extern const _stExploreRewardData g_explore_reward_data[kExploreRewardCount];

struct _stChaosPieceRewardData {
  int id;
  int reward_kind;  // GoodsType
  int grade;
  int item_id;
  int count;
  int weight;
  std::string_view name;  // Korean
};

inline constexpr int kChaosPieceRewardCount = 55;
extern const _stChaosPieceRewardData g_chaos_piece_reward_data[kChaosPieceRewardCount];

// Exploration counts at which the team's proficiency steps up.
inline constexpr int g_explore_step_data[6] = {0, 1, 5, 10, 15, 20};

enum ShopType {
  SHOP_TYPE_PLAY = 0,
  SHOP_TYPE_ENDLESS = 1,
  SHOP_TYPE_GEM = 2,
  SHOP_TYPE_FLEA_MARKET = 3,
  SHOP_TYPE_BLACK_MARKET = 4,
  SHOP_TYPE_REVIVE = 5,
  SHOP_TYPE_REVIVE_DAY = 6,
  SHOP_TYPE_REVIVE_NIGHT = 7,
  SHOP_TYPE_SALE_SLOT = 8,
};

enum ShopTapType {
  SHOP_TAP_DIAMOND = 1,
  SHOP_TAP_COIN = 2,
  SHOP_TAP_TICKET = 3,
  SHOP_TAP_ENDLESS_KEY = 4,
  SHOP_TAP_FAIRY_GACHA = 6,
  SHOP_TAP_ARMOR_GACHA = 7,
  SHOP_TAP_TREASURE_BOX = 8,
  SHOP_TAP_DRAGON = 9,
};

enum PriceType { PRICE_DIAMOND = 1, PRICE_GOLD = 2, PRICE_ENDLESS_POINT = 4, PRICE_GEM = 5 };

// One shop offer; the record of shop id n is row n - 1.
struct _stShopData {
  int id;
  int shop_type;  // ShopType
  int tab_type;   // ShopTapType
  int name_text;
  std::string_view name;        // Korean
  std::string_view bonus_name;  // Korean
  int bonus_percent;
  int ticket_type;  // 400..452, 0 none
  int ticket_count;
  int price_type;  // PriceType
  int price;
  float shop_value;     // read by the shop screens only
  int unlock_diamonds;  // hero rows: diamonds to unlock a locked hero
  int reward_type;      // goods code
  int count;
  int count_with_bonus;
  int sub_id;  // hero number for tab 9, gacha grade, package number
  std::string_view icon;
  int minus_one;
  int listed;
};

inline constexpr int kShopCount = 101;
extern const _stShopData g_shop_data[kShopCount];

// The offer of shop id `id`, or null.
const _stShopData* FindShop(int id);

// One start item; the row is the StartItemKind.
struct _stStartItemData {
  int goods_type;
  int name_text;
  std::string_view name;  // Korean
  int price;              // coins
  int desc_text;
  std::string_view desc;  // Korean
  int value;
  int suffix_text;
  std::string_view suffix;  // Korean
};

inline constexpr int kStartItemCount = 4;
extern const _stStartItemData g_start_item_data[kStartItemCount];

// One thing a gacha can give. The weights serve the server's draw.
struct _stGachaContentData {
  int no;
  int goods_type;
  int count;
  int item_id;  // material or artifact id, 0 for goods
  int weight;
  int shown;              // 1: listed
  std::string_view name;  // Korean
};

inline constexpr int kGachaContentCount = 53;
extern const _stGachaContentData g_endless_gacha_content_data[kGachaContentCount];
extern const _stGachaContentData g_gacha_content_data[kGachaContentCount];

struct _stPackageContentData {
  int no;
  int package;            // the shop record's sub id
  std::string_view name;  // Korean
  int goods_type;
  int count;
  int item_id;
  std::string_view icon;
};

inline constexpr int kPackageContentCount = 29;
extern const _stPackageContentData g_package_content_data[kPackageContentCount];

enum EndlessRankRewardKind { ENDLESS_REWARD_BY_RANK = 0, ENDLESS_REWARD_BY_PERCENT = 1 };

struct _stEndlessRankRewardData {
  int id;
  int kind;  // EndlessRankRewardKind
  int from;
  int to;
  int reward;
};

inline constexpr int kEndlessRankRewardCount = 16;
extern const _stEndlessRankRewardData g_endless_rank_reward_data[kEndlessRankRewardCount];

}  // namespace game
