// The request bodies: "echo", "seq", "cmd" and each command's own keys, read from the model as the body is built.
#include <json/value.h>

#include <array>
#include <cmath>

#include "game/model/artifact_mgr.h"
#include "game/model/game_manager.h"
#include "game/model/user_manager.h"
#include "game/net/json_text.h"
#include "game/net/network_manager.h"
#include "game/net/sdk_wrapper.h"

namespace game {

namespace {

using Body = Json::Value;

UserManager& UM() { return *UserManager::GetInstance(); }
GameManager& GM() { return *GameManager::GetInstance(); }
ArtifactMgr& AM() { return *ArtifactMgr::GetInstance(); }

// With no current login the token is an empty string, so a body that asks for it still carries the
// key, with an empty text.
std::string LoginToken() {
  auto login = VellixSDK2::VellixSDKWrapper::getInstance()->getCurrLoginInfo();
  return login ? login->m_strToken : std::string();
}

std::string FacebookId() {
  auto login = VellixSDK2::VellixSDKWrapper::getInstance()->getCurrLoginInfo();
  return login ? login->facebook.id : std::string();
}

// Builds the two-element array [a, b]. The callers put the id or type first and the amount second,
// so Pair(302, 1) goes out as [302,1].
Json::Value Pair(int a, int b) {
  Json::Value pair(Json::arrayValue);
  pair.append(a);
  pair.append(b);
  return pair;
}

// Sets `key` to `list` unless the list is empty: an array that gets no element is left out.
void PutList(Body& body, const char* key, const Json::Value& list) {
  if (!list.empty()) body[key] = list;
}

// Unlike the lists that go through PutList, this key is present in both cases: null when there is
// no Facebook id or no friend id, otherwise an array of the ids.
void FbFriends(Body& body) {
  const std::vector<std::string>& ids = UM().GetFbFriensIDs();
  if (FacebookId().empty() || ids.empty()) {
    body["fb-friends"] = Json::Value();
    return;
  }
  // The assignment returns a reference to the value stored in the body, so the appends below fill
  // the body itself and not a copy.
  Json::Value& list = body["fb-friends"] = Json::Value(Json::arrayValue);
  for (const std::string& id : ids) list.append(id);
}

int Mode() { return UM().master_mode_ ? 1 : 0; }
int StageId() { return GM().cur_stage_.id; }
// The cast cuts a fraction instead of rounding it: a run time of 83.9 is sent as 83.
int Timelap() { return static_cast<int>(GM().run_time_); }

// One pair [goods id, 1] for each start item chosen, in start-item order.
Json::Value UsedGoods() {
  // Indexed by start-item kind, and the ids are not in numeric order: kinds 0 and 2 chosen give
  // [[302,1],[301,1]]. A new kind needs its id here, because the array would otherwise fill the
  // extra place with 0.
  constexpr std::array<int, kStartItemKinds> kGoods = {302, 300, 301, 303};
  Json::Value list(Json::arrayValue);
  for (int k = 0; k < kStartItemKinds; ++k) {
    if (UM().start_item_sel_[k]) list.append(Pair(kGoods[static_cast<size_t>(k)], 1));
  }
  return list;
}

// The gold pair is added even for 0 coins, so this list is never empty. The gem pair needs both
// the caller's consent and a positive count: 120 coins and a `trans_score_` of 3 give
// [[GOODS_GOLD,120],[GOODS_GEM,3]] with gems and just the first pair without.
Json::Value AchievedGoods(bool with_gems) {
  Json::Value list(Json::arrayValue);
  list.append(Pair(GOODS_GOLD, GM().run_coin_));
  if (with_gems && GM().trans_score_ > 0) list.append(Pair(GOODS_GEM, GM().trans_score_));
  return list;
}

// Keeps the order of the check list. With no checks it returns an empty array, which StageEnd then
// leaves out through PutList.
Json::Value NewAchievements() {
  Json::Value list(Json::arrayValue);
  for (const _stAchieveCheck& check : GM().achieve_check_list_) list.append(Pair(check.type, check.count));
  return list;
}

// Id and count both come from the stored material; the map's own key is not used.
Json::Value PickedMaterials() {
  Json::Value list(Json::arrayValue);
  for (const auto& [id, material] : AM().picked_materials_) list.append(Pair(material.id, material.count));
  return list;
}

// The reverse of PickedMaterials: here the map key is what is sent, as a flat list of sids without
// counts.
Json::Value PickedArtifacts() {
  Json::Value list(Json::arrayValue);
  for (const auto& [sid, cell] : AM().picked_cells_) list.append(sid);
  return list;
}

// Shared by both ways a stage can end. A failed run sends status 1 and score 0 and leaves out
// "exp-add-per" and "coin", but it still reports its missions, time, goods and new achievements.
// "is-clear" is read from the game state and does not follow `cleared`.
void StageEnd(Body& body, bool cleared) {
  body["mode"] = Mode();
  body["stage-id"] = StageId();
  body["status"] = cleared ? 2 : 1;
  body["missions"] = UM().GetStageMissionClearedStateId(StageId(), Mode());
  body["score"] = cleared ? GM().run_score_ : 0;
  body["timelap"] = Timelap();
  if (cleared) body["exp-add-per"] = static_cast<double>(GM().ability_cache_[0]);
  body["achieved-goods"] = AchievedGoods(true);
  PutList(body, "new-achievements", NewAchievements());
  // A failed run reports false here even while `tuto_due_` is set.
  body["is-tutorial"] = cleared && UM().tuto_due_;
  body["is-clear"] = GM().bClear;
  if (cleared) body["coin"] = GM().run_coin_;
}

void Equip(Body& body, int type, int sid) {
  body["equipment-type"] = type;
  body["sid"] = sid;
}

// "reward-property" changes its meaning with the reward type: the mode for a rebirth, the run's
// coins for a result bonus. For other types the key is absent even when `with_property` is true.
void AdwatchKeys(Body& body, bool with_property) {
  const int type = UM().adwatch_type_;
  body["reward-type"] = type;
  if (with_property && type == kAdwatch_IngameRebirth) body["reward-property"] = Mode();
  if (with_property && type == kAdwatch_GameResultBonus) body["reward-property"] = GM().run_coin_;
  body["login-token"] = LoginToken();
}

// Maps the current tutorial step to the kind of goods it gives; a step without a gift answers 0.
int TutorialRewardType() {
  switch (UM().tuto_state_) {
    case TUTO_DRAGON_GIFT: return GOODS_HESPIN;
    case TUTO_ARMOR_GIFT: return GOODS_WEAPON;
    case TUTO_FAIRY_GIFT: return GOODS_PET;
    default: return 0;
  }
}

// Null when the chosen index lies outside 0 to kExploreTeams - 1, so callers must test it. The
// pointer leads into the user manager's own array; it is not a copy.
const _stExploreTeamData* ChosenTeam() {
  const int index = UM().explore_team_idx_;
  return index >= 0 && index < kExploreTeams ? &UM().explore_teams_[index] : nullptr;
}

// Fills the command and keys of request `id`; false when the id has no command.
bool Fill(int id, Body& body, const ServerSettings& settings) {
  const auto cmd = [&body](const char* name) { body["cmd"] = name; };
  switch (id) {
    case REQ_DEV_LOGIN:
    case REQ_LOGIN:
      cmd("login");
      // A developer login takes its token from the settings and skips the Facebook keys; the
      // normal login takes the token of the current SDK session.
      body["login-token"] = id == REQ_DEV_LOGIN ? settings.dev_login_token : LoginToken();
      if (id == REQ_LOGIN) {
        FbFriends(body);
        body["facebook-id"] = FacebookId();
      }
      body["device-info"] = UM().GetVellixDeviceID();
      body["language"] = "en_US";
      // Building a login body also changes the model: the language flag is set here, together with
      // the fixed "en_US" above.
      GM().language_flag_ = 1;
      return true;
    case REQ_FACEBOOK_ON:
      cmd("facebook-on");
      body["facebook-id"] = FacebookId();
      FbFriends(body);
      return true;
    case REQ_FACEBOOK_OFF: cmd("facebook-off"); return true;
    case REQ_TUTORIAL_SEQUENCE:
      cmd("tutorial");
      body["type"] = "sequence";
      body["tutorial-id"] = UM().tuto_state_;
      return true;
    case REQ_TUTORIAL_REWARD:
      cmd("tutorial-reward");
      // The goods id is the same for each tutorial gift; the type in the next key is what tells
      // them apart.
      body["goods-id"] = 2;
      body["goods-type"] = TutorialRewardType();
      return true;
    case REQ_TUTORIAL_EVENT:
    case REQ_TUTORIAL_POP:
      cmd("tutorial");
      body["type"] = "event";
      // Both requests send the type "event", so the offset separates the two id ranges: a value of
      // 3 becomes 993 for an event and 103 for a pop.
      body["tutorial-id"] = id == REQ_TUTORIAL_EVENT ? UM().last_event_tuto_ + 990 : UM().last_pop_tuto_ + 100;
      return true;
    case REQ_EQUIP_HESPIN:
      cmd("equip");
      // What goes out is the sid that GetEquipmentSid finds for the equipped item, not the
      // `equip_hespin_` value itself. Pet and weapon follow the same pattern.
      Equip(body, GOODS_HESPIN, UM().GetEquipmentSid(GOODS_HESPIN, UM().equip_hespin_));
      return true;
    case REQ_EQUIP_PET:
      cmd("equip");
      Equip(body, GOODS_PET, UM().GetEquipmentSid(GOODS_PET, UM().equip_pet_));
      return true;
    case REQ_EQUIP_WEAPON:
      cmd("equip");
      Equip(body, GOODS_WEAPON, UM().GetEquipmentSid(GOODS_WEAPON, UM().equip_weapon_));
      return true;
    case REQ_EQUIP_ARTIFACT:
    case REQ_UNEQUIP_ARTIFACT: {
      cmd("equip");
      const int slot = AM().slot_target_;
      // Uses find, not operator[], so that asking about a slot without a pick does not add an
      // entry for it.
      auto pick = AM().slot_pick_.find(slot);
      // A sid of 0 stands for an empty slot. If slot 2 has pick 57, equipping sends 57 and
      // unequipping sends 0; equipping a slot that has no pick sends 0 as well.
      const int sid = id == REQ_UNEQUIP_ARTIFACT || pick == AM().slot_pick_.end() ? 0 : pick->second;
      Equip(body, GOODS_ARTIFACT, sid);
      body["slot-idx"] = slot;
      return true;
    }
    case REQ_BUY:
      cmd("buy");
      body["shop-id"] = UM().shop_buy_id;
      body["is-price-diamond"] = UM().shop_is_price_diamond_;
      body["is-sale"] = UM().shop_is_sale_;
      body["debug"] = true;
      return true;
    case REQ_STAGE_START:
      cmd("stage-start");
      body["mode"] = Mode();
      body["stage-id"] = StageId();
      // With no start item chosen the key is missing altogether; it is not sent as an empty array.
      PutList(body, "used-goods", UsedGoods());
      body["is-tutorial-retry"] = UM().tuto_retry_;
      return true;
    case REQ_STAGE_END:
      cmd("stage-end");
      StageEnd(body, true);
      return true;
    case REQ_STAGE_END_FAIL:
      cmd("stage-end");
      StageEnd(body, false);
      return true;
    case REQ_STAGE_RANK:
    case REQ_STAGE_FRIEND_RANK:
      cmd(id == REQ_STAGE_RANK ? "stage-rank" : "stage-friend-rank");
      body["stage-id"] = StageId();
      body["mode"] = Mode();
      return true;
    case REQ_USE_SWEEP_TICKET:
      cmd("use-sweep-ticket");
      body["mode"] = Mode();
      body["stage-id"] = StageId();
      // Passing false keeps gems out of a sweep's goods even when `trans_score_` is positive.
      body["achieved-goods"] = AchievedGoods(false);
      return true;
    case REQ_ENDLESS_START:
    case REQ_ENDLESS_START_2:
      cmd("endless-start");
      PutList(body, "used-goods", UsedGoods());
      return true;
    case REQ_ENDLESS_END: {
      cmd("endless-end");
      int best_combo = 0;
      // The value sent is the sum of the best combos of the sections, not the largest one: 12, 30
      // and 8 give 50.
      for (int combo : GM().section_best_combo_) best_combo += combo;
      // Fixed at 0, so an endless run does not follow the master mode flag as stage requests do.
      body["mode"] = 0;
      body["score"] = GM().run_score_;
      body["timelap"] = Timelap();
      body["meter"] = static_cast<int>(GM().run_distance_);
      body["bast-combo"] = best_combo;
      body["sweep"] = GM().gotem_cnt_;
      body["nice"] = GM().nice_cnt_;
      body["perfect"] = GM().perfect_cnt_;
      body["hitted-cnt"] = GM().hit_cnt_;
      body["step"] = GM().event_map_index_;
      body["exp-add-per"] = static_cast<double>(GM().ability_cache_[0]);
      body["achieved-goods"] = AchievedGoods(false);
      body["is-tutorial"] = false;
      return true;
    }
    case REQ_MAILS:
    case REQ_MAILS_2:
    // Ids that share a case build the same keys; "echo", set in GetReqData, still tells which id
    // asked.
    case REQ_MAILS_3:
      cmd("mails");
      body["mail-type"] = UM().mail_tab_;
      return true;
    case REQ_MAIL_OPEN:
    case REQ_MAIL_OPEN_2: {
      cmd("mail-open");
      // The key takes an array, but one mail is opened per request, so it holds a single id.
      Json::Value& ids = body["mail-ids"] = Json::Value(Json::arrayValue);
      ids.append(UM().open_mail_id_);
      return true;
    }
    case REQ_EQUIPMENT_LEVELUP:
      cmd("equipment-levelup");
      body["equipment-type"] = UM().GetEquipmentLevelUpType();
      body["sid"] = UM().levelup_sid_;
      body["is-prime"] = AM().is_prime_;
      return true;
    case REQ_DECOMPOSE_ARTIFACT:
    case REQ_SELL_ARTIFACTS:
      cmd(id == REQ_DECOMPOSE_ARTIFACT ? "decompose-artifact" : "sell-artifacts");
      // Both commands read the same picked cells; when nothing is picked, the command goes out
      // without "sids".
      PutList(body, "sids", PickedArtifacts());
      return true;
    case REQ_ARTIFACT_EVOLUTION:
      cmd("artifact-evolution");
      body["artifact-sid"] = UM().evolution_sid_;
      body["is-prime"] = AM().is_prime_;
      return true;
    case REQ_EXTEND_ARTIFACT_INVEN: cmd("extend-artifact-inven"); return true;
    case REQ_OPEN_EQUIPMENT_SLOT_2:
    case REQ_OPEN_EQUIPMENT_SLOT_3:
      cmd("open-equipment-slot");
      // The slot number comes from the request id alone, so no model field has to be set before
      // this request.
      body["slot_no"] = id == REQ_OPEN_EQUIPMENT_SLOT_2 ? 2 : 3;
      return true;
    case REQ_SHOW_ARTIFACT: cmd("show-artifact"); return true;
    case REQ_DECOMPOSE_MATERIAL:
      cmd("decompose-material");
      PutList(body, "decompose-artifact-materials", PickedMaterials());
      return true;
    case REQ_SELL_MATERIALS:
      cmd("sell-materials");
      // Same picked materials as for decomposing, but under a different key; the two names are not
      // interchangeable.
      PutList(body, "ids", PickedMaterials());
      return true;
    case REQ_CREATE_MATERIAL:
      cmd("create-material");
      body["compose-material"] = UM().compose_material_id_;
      return true;
    case REQ_ENDLESS_RANK: cmd("endless-rank"); return true;
    case REQ_ENDLESS_GROUP_RANK: cmd("endless-group-rank"); return true;
    case REQ_ENDLESS_RANK_USER: {
      cmd("endless-rank-user");
      auto rank = UM().endless_ranks_.find(UM().endless_rank_user_);
      // A user who is not in the rank table gives an empty nickname, and the request is still
      // built.
      body["rank-user-nickname"] = rank != UM().endless_ranks_.end() ? rank->second.name : std::string();
      body["login-token"] = LoginToken();
      return true;
    }
    case REQ_ENDLESS_RECORD: cmd("endless-record"); return true;
    case REQ_RECEIVE_ACHIEVEMENT_REWARDS: {
      cmd("receive-achievement-rewards");
      Json::Value& ids = body["ids"] = Json::Value(Json::arrayValue);
      // One achievement per request, wrapped in an array as the key expects a list.
      ids.append(UM().achieve_reward_target_);
      return true;
    }
    case REQ_FRIENDS: cmd("friends"); return true;
    case REQ_SEND_FRIEND_GIFT:
      cmd("send-friend-gift");
      body["friend-fb-id"] = UM().GetSendFriendFbId(UM().friend_send_idx_);
      return true;
    case REQ_PROFILE:
      cmd("profile");
      body["profile_img_no"] = UM().profile_img_no_;
      body["nickname"] = UM().new_nickname_;
      return true;
    case REQ_SHOW_EXPLORE: cmd("show-explore"); return true;
    case REQ_SEND_EXPLORE: {
      cmd("send-explore");
      // Teams are counted from 0 in the model and from 1 in the request: index 0 is sent as team
      // 1. REQ_CLEAR_EXPLORE adds the same 1.
      body["team_no"] = UM().explore_team_idx_ + 1;
      const _stExploreTeamData* team = ChosenTeam();
      body["chapter_no"] = team ? team->area : 0;
      Json::Value& sids = body["sids"] = Json::Value(Json::arrayValue);
      // Three entries go out whatever the team holds, so a member keeps its position. Members 4,
      // -1 and 7 become the sid of 4, -1 and the sid of 7; without a valid team all three are -1.
      // A negative index is never handed to GetEquipmentSid.
      for (int member = 0; member < 3; ++member) {
        const int index = team ? team->member[member] : -1;
        sids.append(index < 0 ? -1 : UM().GetEquipmentSid(GOODS_HESPIN, index));
      }
      return true;
    }
    case REQ_CLEAR_EXPLORE:
      cmd("clear-explore");
      body["team_no"] = UM().explore_team_idx_ + 1;
      body["is_prime"] = UM().explore_is_prime_;
      return true;
    case REQ_EXPLORE_LEVELUP: cmd("explore-levelup"); return true;
    case REQ_RECEIVE_CHAOSPIECE_REWARD:
      cmd("receive-chaospiece-reward");
      body["is_diamond"] = UM().chaos_is_diamond_;
      return true;
    case REQ_STAGE_STAR_REWARDS:
      cmd("stage-star-rewards");
      body["stage-id"] = GM().star_reward_target_;
      body["mode"] = Mode();
      body["login-token"] = LoginToken();
      return true;
    case REQ_COUPON:
      cmd("coupon");
      body["coupon-code"] = UM().coupon_code_;
      body["device-id"] = UM().GetVellixDeviceID();
      return true;
    case REQ_SHOW_TIME_GOODS:
      cmd("show-time-goods");
      body["goods-type"] = GOODS_HEART;
      return true;
    case REQ_LOFTMERE_CARD_COUPON: {
      cmd("loftmere-card-coupon");
      std::string code;
      // The parts are joined in their stored order with nothing between them: "AB12" and "CD34"
      // become "AB12CD34".
      for (const std::string& part : UM().card_coupon_parts_) code += part;
      body["coupon-code"] = code;
      return true;
    }
    case REQ_LOFTMERE_EVENT_CODE:
      cmd("loftmere-event-code");
      body["login-token"] = LoginToken();
      return true;
    case REQ_SALE_SHOP:
      cmd("sale-shop");
      body["login-token"] = LoginToken();
      return true;
    case REQ_SHOW_LOBBY: cmd("show-lobby"); return true;
    case REQ_ENDLESS_END_REWARD:
      cmd("endless-end-reward");
      body["score"] = GM().run_score_;
      return true;
    case REQ_ADWATCH:
      cmd("adwatch");
      AdwatchKeys(body, true);
      return true;
    case REQ_IS_ADWATCH_LIMIT:
      cmd("is-adwatch-limit");
      // The limit query names the reward type but passes false, so "reward-property" is left out.
      AdwatchKeys(body, false);
      return true;
    case REQ_OPEN_ALL_STAGE: cmd("open-all-stage"); return true;
    case REQ_USER_RESET: cmd("user-reset"); return true;
    case REQ_TUTORIAL_RESET: cmd("tutorial-reset"); return true;
    case REQ_CHEAT_1:
    case REQ_CHEAT_2:
      cmd("cheat");
      body["type"] = id == REQ_CHEAT_1 ? 1 : 2;
      return true;
    default: return false;
  }
}

}  // namespace

// The model is read during this call, so the fields a request needs must be set beforehand. Each
// call uses up one sequence number: with `seq_` at 7 the body carries 7 and the next one 8, even
// if the first text is never sent. `req_id` keeps the id built last. For an id that Fill does not
// know, the body holds just "echo" and "seq".
std::string NetworkManager::GetReqData(const int& id) {
  req_id = id;
  Body body(Json::objectValue);
  body["echo"] = id;
  body["seq"] = seq_++;
  Fill(id, body, settings_);
  return json::Styled(body);
}

}  // namespace game
