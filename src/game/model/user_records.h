// The records that the player model keeps in its lists and maps: mail, friends, rankings, achievements, exploration
// teams and equipment slots.
#pragma once

#include <string>

namespace game {

enum EquipmentType { EQUIP_HESPIN = 0, EQUIP_PET = 1, EQUIP_WEAPON = 2 };  // goods types 200 + value
enum EquipState { EQUIP_STATE_LOCKED = 0, EQUIP_STATE_BUYABLE = 1, EQUIP_STATE_OWNED = 2 };

// One hespin, pet or weapon of the player. Hespin levels run 1..3, pet and weapon levels 1..10.
struct EquipSlot {
  int state = EQUIP_STATE_LOCKED;
  int level = 1;
  int sid = 0;  // the server's id of the player's item
};

// One exploration team.
struct _stExploreTeamData {
  int member[3] = {-1, -1, -1};  // hespin rows, -1 empty; member 0 leads
  int area = 0;                  // 0..5
  int remain_time = -1;          // -1 idle, 0 done, else seconds left
};

struct _stMailData {
  int id = 0;
  std::string nickname;    // sender
  std::string fb_id;       // sender's social id
  std::string message;     // for ranking-reward mails a JSON object with "rank" and "total"
  int value5 = 0;          // the fifth element of the answer's row, kept as received
  int expire_time = 0;     // epoch seconds
  int goods_type[3] = {};  // attachments, 0 none
  int goods_cnt[3] = {};
  int goods_id[3] = {};
};

struct _FriendData {
  std::string id;          // social id
  int value = 0;           // score
  int hespin = 0;          // hespin index
  int flag = 0;            // 1: from the server, can be sent a gift
  int last_gift_time = 0;  // epoch seconds
};

// One of the three best players of a stage.
struct _stStageRank {
  int user_id = 0;
  std::string name = "no id";
  int score = 0;
  int profile_img = 0;
};

struct _EndlessRank {
  std::string name;
  int rank = 0;
  int score = 0;
  int count = 0;  // play count
  int meter = 0;
  int unused = 0;
  int hespin = 0;  // hespin index
  int profile_img = 0;
  int level = 0;
  int pet = 0;
  int weapon = 0;
  int artifact_ids[3] = {};
};

enum AchieveState { ACHIEVE_IN_PROGRESS = -1, ACHIEVE_DONE = 0, ACHIEVE_RECEIVED = 1 };

struct _AchievementData {
  std::string name;
  std::string description;
  int type = 0;
  int step = 0;
  int state = ACHIEVE_IN_PROGRESS;  // AchieveState
  int target = 0;
  int progress = 0;
  int reward_type = 0;
  int reward_amount = 0;
  int id = 0;  // 1-based row of the achievement table
  int last_step = 0;
};

}  // namespace game
