// The answer chain: "errcode" first, then every known key in a fixed order, each written into the model as an
// absolute value. Nothing in an answer is trusted: a value of the wrong type counts as absent, a row that names
// something outside the tables is logged and skipped.
#include <rapidjson/document.h>

#include <array>
#include <ctime>

#include "engine/app/director.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "game/model/artifact_mgr.h"
#include "game/model/game_manager.h"
#include "game/model/heart_manager.h"
#include "game/model/tables/play.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/net/screen_link.h"

namespace game {

namespace {

using rapidjson::Value;

constexpr int kRowLimit = 10;  // values read of a "goods", "rewards" or "equipments" row
constexpr int kTextNoRecord = 218;
constexpr int kTextError6000 = 588;
constexpr int kTextAlreadyBought = 590;
constexpr int kMaterialGoods = 6;

UserManager& UM() { return *UserManager::GetInstance(); }
GameManager& GM() { return *GameManager::GetInstance(); }
ArtifactMgr& AM() { return *ArtifactMgr::GetInstance(); }

// The game's wall clock, which the screens count down by too.
int Now() { return static_cast<int>(engine::WallClockSeconds()); }

// `FindMember` may only be called on an object, so callers check `IsObject` first; `ParseResult`
// does so for the answer as a whole.
const Value* Member(const Value& object, const char* key) {
  auto found = object.FindMember(key);
  return found != object.MemberEnd() ? &found->value : nullptr;
}

// RapidJSON's `IsInt` holds only for whole numbers that fit in an int, so 3.0, "3" and 3000000000
// are all treated as absent.
std::optional<int> IntAt(const Value& object, const char* key) {
  const Value* value = Member(object, key);
  if (value && value->IsInt()) return value->GetInt();
  return std::nullopt;
}

const Value* ArrayAt(const Value& object, const char* key) {
  const Value* value = Member(object, key);
  return value && value->IsArray() ? value : nullptr;
}

// Rows of an array, read by position. A row that lacks a position, or holds a value of the wrong kind there, keeps
// the value that the row before it had; the first row starts from zeros and empty texts.
class Rows final {
 public:
  Rows(const Value* array, int width, const char* overflow = nullptr)
      : array_(array), width_(width), overflow_(overflow) {}

  // Calls `f` once for each element that is an array, with its position in the outer array. With
  // width 2, the rows [1, 5] and [2] give `Int(1)` as 5 both times, since the second row has
  // nothing to replace it. An element that is not an array is skipped but still uses up a
  // position, so later rows keep their numbers. A null array gives no calls, which lets callers
  // pass the result of `ArrayAt` unchecked.
  template <class F>
  void Each(F f) {
    if (!array_) return;
    int position = 0;
    for (const Value& row : array_->GetArray()) {
      if (!row.IsArray()) {
        engine::Log("answer row {} is not a row", position++);
        continue;
      }
      // Values past the width are dropped either way; the text given as `overflow` only adds a log
      // line.
      if (overflow_ && static_cast<int>(row.Size()) > width_) engine::Log("{}", overflow_);
      const int n = std::min(static_cast<int>(row.Size()), width_);
      for (int i = 0; i < n; ++i) {
        const Value& cell = row[static_cast<rapidjson::SizeType>(i)];
        if (cell.IsInt()) ints_[static_cast<size_t>(i)] = cell.GetInt();
        if (cell.IsString()) texts_[static_cast<size_t>(i)] = cell.GetString();
        cells_[static_cast<size_t>(i)] = &cell;
      }
      // Unlike the integers and texts, cells are not carried over from the row before. They point
      // into the array being read, so they hold only as long as it does.
      for (int i = n; i < width_; ++i) cells_[static_cast<size_t>(i)] = nullptr;
      f(position++);
    }
  }
  int Int(int i) const { return ints_.at(static_cast<size_t>(i)); }
  const std::string& Text(int i) const { return texts_.at(static_cast<size_t>(i)); }
  // The cell of the current row itself, or null when the row is shorter.
  const Value* Cell(int i) const { return cells_.at(static_cast<size_t>(i)); }

 private:
  // `width` must not exceed this, because the loops in `Each` index the arrays unchecked. The
  // widest rows here use `kRowLimit`, which is 10.
  static constexpr size_t kMax = 12;
  const Value* array_;
  int width_;
  const char* overflow_;
  std::array<int, kMax> ints_{};
  std::array<std::string, kMax> texts_{};
  std::array<const Value*, kMax> cells_{};
};

// The weak pointer gives null once the popup is gone, and the refresh is then left out.
void Refresh(const engine::Weak<engine::Node>& popup) {
  if (engine::Node* node = popup.get()) GetScreenLink().RefreshPopup(node);
}

// One equipment row [type, server id, item id, level, evolution count, success count]; returns whether it added an
// artifact that was not owned before.
bool ApplyEquipment(const Rows& row) {
  const int type = row.Int(0);
  const int sid = row.Int(1);
  const int id = row.Int(2);
  if (type == GOODS_HESPIN || type == GOODS_PET || type == GOODS_WEAPON) {
    // GOODS_HESPIN becomes kind 0, and the other two kinds follow from their distance to it. Item
    // ids count from 1 and slots from 0, hence `id - 1` in the calls below.
    const int kind = type - GOODS_HESPIN;
    if (!UM().Slot(kind, id - 1)) {
      engine::Log("equipment {} {} outside the table", type, id);
      return false;
    }
    UM().SetEquipmentState(kind, id - 1, sid, EQUIP_STATE_OWNED);
    UM().SetEquipmentLevel(kind, id - 1, sid, row.Int(3));
    return false;
  }
  if (type != GOODS_ARTIFACT) return false;
  if (FindArtifactRow(id) < 0) {
    engine::Log("artifact {} outside the table", id);
    return false;
  }
  // Asked before `PutArtifact` stores the server id, as afterwards a new artifact could no longer
  // be told from a known one.
  const bool added = AM().owned_artifacts_.count(sid) == 0;
  AM().PutArtifact(sid, id, row.Int(3), row.Int(4), row.Int(5));
  return added;
}

// Values replace what the model holds: with 50 gold, a row of GOODS_GOLD and 120 leaves 120, not
// 170. Ticket types form ranges whose offset is the grade, so GOODS_PET_TICKET + 1 sets
// `ticket_pet[1]`. Types unknown to both the ranges and the switch are ignored. The heart and 4001
// cases read past position 1, so their rows must be sent at full length; otherwise they pick up
// numbers from the row before.
void ApplyGoods(const Rows& row) {
  const int type = row.Int(0);
  const int value = row.Int(1);
  if (type >= GOODS_ARTIFACT_TICKET && type < GOODS_ARTIFACT_TICKET + kTicketGrades) {
    UM().ticket_artifact[type - GOODS_ARTIFACT_TICKET] = value;
  } else if (type >= GOODS_PET_TICKET && type < GOODS_PET_TICKET + kTicketGrades) {
    UM().ticket_pet[type - GOODS_PET_TICKET] = value;
  } else if (type >= GOODS_WEAPON_TICKET && type < GOODS_WEAPON_TICKET + kTicketGrades) {
    UM().ticket_weapon[type - GOODS_WEAPON_TICKET] = value;
  }
  switch (type) {
    case GOODS_DIAMOND: UM().diamond_ = value; break;
    case GOODS_GOLD: UM().gold_ = value; break;
    case GOODS_MAGIC_POWDER: AM().magic_powder_ = value; break;
    case GOODS_ENDLESS_POINT: UM().endless_point_ = value; break;
    case GOODS_GEM: UM().gem_ = value; break;
    case GOODS_CHAOS_SHARD: UM().chaos_piece_ = value; break;
    case GOODS_ENDLESS_TICKET: UM().endless_ticket_ = value; break;
    case 3004: UM().ticket_sweep = value; break;
    case GOODS_POWER_SCROLL: UM().SetStartItemsCnt(START_ITEM_POWER_SCROLL, value); break;
    case GOODS_PROTECT_SCROLL: UM().SetStartItemsCnt(START_ITEM_PROTECT_SCROLL, value); break;
    case GOODS_HEAL_POTION: UM().SetStartItemsCnt(START_ITEM_HEAL_POTION, value); break;
    case GOODS_HELP_GOGGLES: UM().SetStartItemsCnt(START_ITEM_HELP_GOGGLES, value); break;
    case GOODS_HEART: HeartMananger::GetInstance()->SetFromServer(value, row.Int(2), row.Int(3), row.Int(4)); break;
    case 4001:
      UM().monthly_pass_ = value;
      UM().monthly_pass_end_ = row.Int(2);
      break;
    default: break;
  }
}

// The mission digits of a stage row: hundreds, tens and ones stand for missions 0, 1 and 2.
void ApplyMissions(int id, int code, int master) {
  // A code of 101 gives the digits 1, 0, 1 and marks missions 0 and 2. Only the digit 1 has an
  // effect: a 0 leaves a mission as it was, so nothing is taken back here.
  const int digits[kMissionsPerStage] = {code / 100 % 10, code / 10 % 10, code % 10};
  for (int k = 0; k < kMissionsPerStage; ++k) {
    if (digits[k] == 1) UM().SetStageMissionClearedId(id, k, true, master);
  }
}

// Applies the rows [id, state, mission code, unused, unused, master]. With `opened` set, a stage
// whose master value is 0 is also queued as an opening target, by its table number less one. An id
// without a table row is logged and skipped before it can reach the setters or index
// `g_stage_data`.
void ApplyStages(const Value& answer, const char* key, bool opened) {
  Rows rows(ArrayAt(answer, key), 6);
  rows.Each([&](int) {
    const int id = rows.Int(0);
    const int master = rows.Int(5);
    const int row = FindStageRow(id);
    if (row < 0) {
      engine::Log("{}: stage {} unknown", key, id);
      return;
    }
    UM().SetStageStateId(id, rows.Int(1), master);
    if (opened && master == 0) GM().PushStageOpenTarget(g_stage_data[row].stage - 1);
    ApplyMissions(id, rows.Int(2), master);
  });
}

void ApplyEndlessRanks(const Value* array) {
  // The new list replaces the old one, so an empty or absent array leaves no ranks. The map is
  // keyed by rank, and `emplace` keeps the first of two rows with the same rank.
  UM().endless_ranks_.clear();
  Rows rows(array, 7);
  rows.Each([&](int) {
    _EndlessRank rank;
    rank.rank = rows.Int(0);
    rank.score = rows.Int(1);
    rank.name = rows.Text(2);
    rank.count = rows.Int(3);
    rank.hespin = rows.Int(4) - 1;
    rank.meter = rows.Int(5);
    rank.profile_img = rows.Int(6);
    UM().endless_ranks_.emplace(rank.rank, rank);
  });
}

// Fills `target` from the first `n` integers of `array`.
template <size_t N>
void IntsInto(const Value* array, std::array<int*, N> targets) {
  // Positions stay matched to targets: [7, "x", 9] writes the first and third and leaves the
  // second alone. Without an array, nothing is written.
  if (!array) return;
  for (size_t i = 0; i < N && i < array->Size(); ++i) {
    const Value& value = (*array)[static_cast<rapidjson::SizeType>(i)];
    if (value.IsInt()) *targets[i] = value.GetInt();
  }
}

int HespinSlotOf(int sid) {
  // Keeps a server id of 0 from matching a slot whose own `sid` is 0. The result -1 stands for no
  // hespin.
  if (sid < 1) return -1;
  for (int i = 0; i < kHespinCount; ++i) {
    if (UM().hespin_slots_[i].sid == sid) return i;
  }
  return -1;
}

// The slot of `kind` holding server id `sid`, or 0.
int EquippedIndex(EquipSlot* slots, int count, int sid) {
  for (int i = 0; i < count; ++i) {
    if (slots[i].sid == sid) return i;
  }
  return 0;
}

}  // namespace

// Returns before `ApplyChain` for each non-zero code, so an error answer changes no player data
// even if it carries other keys. The codes with their own case show a popup at once and leave
// `error_flag_` and `error_msg_` as they were; the rest store the message there for later. A good
// answer clears both before the chain runs.
int NetworkManager::ParseResult(const rapidjson::Document& answer) {
  if (!answer.IsObject()) return 0;
  const int errcode = IntAt(answer, "errcode").value_or(0);
  const Value* errmsg = Member(answer, "errmsg");
  const std::string message = errmsg && errmsg->IsString() ? errmsg->GetString() : "";
  switch (errcode) {
    case 0: break;
    case 6000: GetScreenLink().ShowUnablePopup(TextOf(kTextError6000)); return errcode;
    case 111: GetScreenLink().ShowUnablePopup(message); return errcode;
    case 308: GetScreenLink().ShowUnablePopup("ERR_SALE_SHOP_IMPOSSIBLE_TIME : 308"); return errcode;
    case 309: GetScreenLink().ShowUnablePopup(TextOf(kTextAlreadyBought)); return errcode;
    default:
      error_flag_ = true;
      error_msg_ = message.substr(0, kErrorMessageLimit);
      engine::Log("server error {}", errcode);
      return errcode;
  }
  error_flag_ = false;
  error_msg_.clear();
  ApplyChain(answer);
  return 0;
}

// The order of the keys is part of the logic. Equipment comes before "equipment-slots" and
// "explore_teams", which look up server ids in the slots it fills. "rewards" comes before
// "equipments", which ends the pending gacha that "rewards" still needs to see. Lists that clear
// their target come before keys that add to it. An absent key leaves its part of the model alone,
// so a short answer updates only what it names.
void NetworkManager::ApplyChain(const Value& answer) {
  UserManager& um = UM();
  ArtifactMgr& am = AM();
  ScreenLink& screens = GetScreenLink();
  // Writes only when the key holds an integer; otherwise the target keeps its old value rather
  // than falling to 0.
  const auto integer = [&answer](const char* key, int& target) {
    if (auto value = IntAt(answer, key)) target = *value;
  };

  if (const Value* cmd = Member(answer, "cmd"); cmd && cmd->IsString()) engine::Log("answer to {}", cmd->GetString());
  const std::optional<int> echo = IntAt(answer, "echo");
  integer("user-id", um.user_id_);
  integer("level", um.level_);
  integer("exp", um.exp_);
  // The answer gives the seconds left, while the model keeps the moment of the end: at 1000 with
  // 60 to go, it stores 1060.
  if (auto value = IntAt(answer, "hiddenshop-opentime")) um.hiddenshop_end_time_ = Now() + *value;
  if (const Value* nickname = Member(answer, "nickname"); nickname && nickname->IsString()) {
    um.nickname_ = nickname->GetString();
  }
  if (auto value = IntAt(answer, "profile-img-no")) {
    um.profile_img_no_ = *value;
    um.profile_icon_dirty_ = true;
  }
  Rows goods(ArrayAt(answer, "goods"), kRowLimit, "goods data over flow.");
  goods.Each([&](int) { ApplyGoods(goods); });
  // The inventory size is found by place, not by name: it is the third member in the order the
  // server wrote them. The count check keeps the iterator inside the object.
  // "artifact-inventory-size" further down writes the same field and wins when both are sent.
  if (const Value* user = Member(answer, "user"); user && user->IsObject() && user->MemberCount() >= 3) {
    const Value& third = (user->MemberBegin() + 2)->value;
    if (third.IsInt()) am.inventory_size_ = third.GetInt();
  }
  if (const Value* array = ArrayAt(answer, "rewards")) {
    // Runs even when the array is empty, so an answer with "rewards": [] wipes the previous list,
    // while one without the key keeps it.
    um.ClearRewardData();
    std::vector<stRewardResult> artifacts;
    Rows rewards(array, kRowLimit, "rewards data over flow.");
    rewards.Each([&](int) {
      um.PushRewardData(rewards.Int(0), rewards.Int(1), rewards.Int(2), rewards.Int(3));
      // Artifacts are gathered during the pass and shown together afterwards, so a draw of several
      // opens one popup. The pending flag is only read here; the "equipments" block resets it.
      if (um.gacha_result_pending_ && rewards.Int(0) == GOODS_ARTIFACT) {
        artifacts.push_back({rewards.Int(0), rewards.Int(1), rewards.Int(2), rewards.Int(3)});
      }
    });
    if (um.gacha_result_pending_ && !artifacts.empty()) {
      engine::Log("rewards : New artifact!");
      if (engine::Node* popup = am.gacha_popup_.get()) screens.CreateGachaArtifactsCompletePopUp(popup, artifacts);
    }
  }
  integer("attendance", um.attendance_day_);
  integer("star", um.star_);
  if (Member(answer, "open-box")) engine::Log("open-box");
  if (const Value* array = ArrayAt(answer, "equipments")) {
    Rows rows(array, kRowLimit, "equipments data over flow.");
    rows.Each([&](int) { ApplyEquipment(rows); });
    // The flag drops on the first "equipments" array after a draw, even an empty one, so that
    // later answers are not taken for the result of the same draw.
    if (um.gacha_result_pending_) {
      um.gacha_result_pending_ = false;
      Refresh(am.artifact_slot);
    }
  }
  if (const Value* row = ArrayAt(answer, "equipment")) {
    // `Rows` expects an array of rows, so this single row is copied into an array of one. The
    // copy's memory belongs to `scratch`, which therefore has to live until the row has been read.
    rapidjson::Value wrapped(rapidjson::kArrayType);
    rapidjson::Document scratch;
    wrapped.PushBack(rapidjson::Value(*row, scratch.GetAllocator()), scratch.GetAllocator());
    Rows rows(&wrapped, kRowLimit);
    rows.Each([&](int) {
      if (ApplyEquipment(rows)) {
        engine::Log("equipment : New artifact!");
        Refresh(am.artifact_slot);
      }
    });
    GM().refreshGameAbility();
  }
  if (const Value* array = ArrayAt(answer, "equipment-slots")) {
    Rows rows(array, 4);
    rows.Each([&](int) {
      // `EquippedIndex` falls back to slot 0 for a server id it cannot find, so one of the slots
      // is always the equipped one for these three kinds.
      switch (rows.Int(0)) {
        case GOODS_HESPIN: um.equip_hespin_ = EquippedIndex(um.hespin_slots_, kHespinCount, rows.Int(1)); break;
        case GOODS_PET: um.equip_pet_ = EquippedIndex(um.pet_slots_, kPetCount, rows.Int(1)); break;
        case GOODS_WEAPON: um.equip_weapon_ = EquippedIndex(um.weapon_slots_, kWeaponCount, rows.Int(1)); break;
        case GOODS_ARTIFACT:
          // The server's choice replaces both the local picks and the stored slots. Position 0
          // holds the type, so slot 0 reads position 1, slot 1 position 2, and so on.
          am.slot_pick_.clear();
          am.m_pSelectArttifactSlotId.clear();
          for (int slot = 0; slot < kArtifactSlots; ++slot) am.m_pSelectArttifactSlotId[slot] = rows.Int(slot + 1);
          if (am.slot_refresh_pending_) {
            Refresh(am.artifact_slot);
            am.slot_refresh_pending_ = false;
          }
          break;
        default: break;
      }
    });
    GM().refreshGameAbility();
  }
  // Position 0 is the tutorial state; the values after it are codes for finished tutorials. 1003
  // marks event tutorial 3 and 102 marks pop tutorial 2, provided the counts reach that far. Codes
  // below 100 are logged, and other codes outside the ranges are passed over. Flags are only set
  // here, so a code missing from a later answer does not undo one.
  if (const Value* array = ArrayAt(answer, "tutorial"); array && !array->Empty()) {
    if ((*array)[0].IsInt()) um.tuto_state_ = (*array)[0].GetInt();
    for (rapidjson::SizeType i = 1; i < array->Size(); ++i) {
      if (!(*array)[i].IsInt()) continue;
      const int v = (*array)[i].GetInt();
      if (v >= 1000 && v < 1000 + kEventTutoCount) {
        um.event_tuto_done_[v - 1000] = true;
      } else if (v >= 100 && v < 100 + kPopTutoTypes) {
        um.pop_tuto_done_[v - 100] = true;
      } else if (v < 100) {
        engine::Log("tuto data range error : {}", v);
      }
    }
  }
  if (ArrayAt(answer, "stages")) {
    ApplyStages(answer, "stages", false);
    // Both calls follow the rows because they work on the stage states as a whole, which are
    // complete only once the last row is in.
    um.SyncChapterAllCleared();
    um.SyncNewChapterOpened();
  }
  if (ArrayAt(answer, "open-stages")) {
    ApplyStages(answer, "open-stages", true);
    GM().SetOpenStageEffect();
  }
  if (const Value* info = Member(answer, "mail-info"); info && info->IsObject()) {
    if (auto count = IntAt(*info, "count")) um.mail_count_ = *count;
    // Tests the count just written above: with a count of 0 the time becomes -1, whatever the
    // server sent. If "count" is absent, the count from an earlier answer decides.
    if (auto last = IntAt(*info, "last-ctime")) um.mail_last_ctime_ = um.mail_count_ < 1 ? -1 : *last;
  }
  if (const Value* array = ArrayAt(answer, "mails")) {
    Rows rows(array, 9);
    const int now = Now();
    rows.Each([&](int position) {
      _stMailData mail;
      mail.id = rows.Int(0);
      mail.nickname = rows.Text(1);
      mail.fb_id = rows.Text(2);
      mail.message = rows.Text(3);
      mail.value5 = rows.Int(4);
      mail.expire_time = rows.Int(5);
      for (int a = 0; a < 3; ++a) {
        // Positions 6 to 8 are arrays themselves, written as [type, count, id], so they are read
        // through `Cell`. A missing attachment leaves that entry of the new mail at its defaults
        // instead of repeating the one from the row before.
        const Value* attachment = rows.Cell(6 + a);
        if (!attachment || !attachment->IsArray()) continue;
        std::array<int*, 3> fields = {&mail.goods_type[a], &mail.goods_cnt[a], &mail.goods_id[a]};
        IntsInto(attachment, fields);
      }
      // A mail that ends exactly now is already out. The key is the place in the answer, so
      // dropped mails leave gaps in the numbering.
      if (mail.expire_time > now) um.GetMailMap().emplace(position, mail);
    });
  }
  if (Member(answer, "open-mail-ids") || Member(answer, "del-mail-ids")) engine::Log("mail ids");
  if (const Value* array = ArrayAt(answer, "stage-ranks")) {
    // Each entry is reset first, so that a list of one or two rows does not leave names from
    // another stage in the rest.
    for (_stStageRank& rank : um.stage_ranks_) rank = _stStageRank{0, std::string(TextOf(kTextNoRecord)), 0, 0};
    Rows rows(array, 4);
    rows.Each([&](int position) {
      if (position >= 3) return;
      um.stage_ranks_[position] = _stStageRank{rows.Int(0), rows.Text(2), rows.Int(1), rows.Int(3)};
    });
  }
  if (const Value* array = ArrayAt(answer, "my-rank")) {
    um.my_stage_rank_ = !array->Empty() && (*array)[0].IsInt() ? (*array)[0].GetInt() : -1;
  }
  if (const Value* array = ArrayAt(answer, "stage-friend-ranks")) {
    Rows rows(array, 3);
    rows.Each([&](int position) {
      if (position >= 3) return;
      // Writes into the same entries as "stage-ranks", whose reset would wipe these values if it
      // came later. Only three fields change; the remaining one keeps what it had.
      _stStageRank& rank = um.stage_ranks_[position];
      rank.user_id = rows.Int(0);
      rank.score = rows.Int(1);
      rank.name = rows.Text(2);
    });
  }
  integer("artifact-inventory-size", am.inventory_size_);
  // This is the complete list, so it replaces the old one, while "updated-artifact-materials"
  // below changes only the ids it names.
  if (const Value* array = ArrayAt(answer, "artifact-materials")) {
    am.owned_materials_.clear();
    Rows rows(array, 2);
    rows.Each([&](int) {
      if (rows.Int(1) > 0 && FindMaterialRow(rows.Int(0)) >= 0) am.PutMaterial(rows.Int(0), rows.Int(1));
    });
  }
  const Value* updated_materials = ArrayAt(answer, "updated-artifact-materials");
  if (updated_materials) {
    Rows rows(updated_materials, 2);
    rows.Each([&](int) {
      const int id = rows.Int(0);
      if (FindMaterialRow(id) < 0) return engine::Log("material {} outside the table", id);
      // For a material already owned, a count of 0 or less means it is used up: [id, 8] stores 8
      // and [id, 0] removes the entry.
      if (am.owned_materials_.count(id) == 0 || rows.Int(1) > 0) {
        engine::Log("update material id={}", id);
        am.PutMaterial(id, rows.Int(1));
      } else {
        engine::Log("erase material id={}", id);
        am.owned_materials_.erase(id);
      }
    });
    Refresh(am.current_popup_);
  }
  if (const Value* array = ArrayAt(answer, "fail-gift-goods")) {
    Rows rows(array, 2);
    rows.Each([&](int) { am.fail_gifts_[rows.Int(0)] = FailGift{rows.Int(0), rows.Int(1)}; });
  }
  if (updated_materials) {
    // The decompose result: new counts, added or overwritten. What the pass above erased stays erased.
    engine::Log("[updated-artifact-materials] decompose result");
    Rows rows(updated_materials, 2);
    rows.Each([&](int) {
      if (rows.Int(1) >= 1 && FindMaterialRow(rows.Int(0)) >= 0) am.PutMaterial(rows.Int(0), rows.Int(1));
    });
  }
  if (const Value* row = ArrayAt(answer, "artifact-material"); row && row->Size() >= 2) {
    const int id = (*row)[0].IsInt() ? (*row)[0].GetInt() : 0;
    const int count = (*row)[1].IsInt() ? (*row)[1].GetInt() : 0;
    if (FindMaterialRow(id) >= 0) {
      am.PutMaterial(id, count);
      // Still true only if no "equipments" array in this answer has ended the draw. In that case
      // the draw gave a material, and its popup opens over the gacha popup if that is still there.
      if (um.gacha_result_pending_) {
        engine::Log("equipment : New Material!");
        if (engine::Node* popup = am.gacha_popup_.get())
          screens.CreateShopBuyCompletePopUp(popup, kMaterialGoods, id, 1);
      }
    }
  }
  if (const Value* array = ArrayAt(answer, "endless-ranks")) ApplyEndlessRanks(array);
  if (const Value* user = Member(answer, "endless-rank-user"); user && user->IsObject()) {
    if (auto rank = IntAt(*user, "rank")) {
      // Creates the record if the list did not include this rank, and otherwise adds the level,
      // pet and weapon, which the list rows do not carry. It has to follow "endless-ranks", which
      // empties the map.
      _EndlessRank& record = um.endless_ranks_[*rank];
      record.rank = *rank;
      if (auto level = IntAt(*user, "level")) record.level = *level;
      if (auto pet = IntAt(*user, "pet_id")) record.pet = *pet;
      if (auto weapon = IntAt(*user, "weapon_id")) record.weapon = *weapon;
    }
  }
  if (const Value* array = ArrayAt(answer, "endless-group-ranks")) ApplyEndlessRanks(array);
  if (const Value* array = ArrayAt(answer, "best-endless-record")) {
    // Starts from a blank record, so that a short array leaves defaults and not parts of the old
    // record. The reference is to the stored member itself, and the writes below land in the
    // model.
    _EndlessRank& best = um.endless_best_ = _EndlessRank{};
    IntsInto(array, std::array<int*, 4>{&best.score, &best.meter, &best.rank, &best.count});
  }
  if (const Value* array = ArrayAt(answer, "endless-record")) {
    _EndlessRank& season = um.endless_season_ = _EndlessRank{};
    IntsInto(array, std::array<int*, 3>{&season.score, &season.meter, &season.rank});
  }
  integer("rank", um.m_EndlessSeasonRecord);
  IntsInto(ArrayAt(answer, "endless-result"), std::array<int*, 1>{&GM().run_score_});
  integer("endless-endtime", um.endless_end_time_);
  integer("endless-break-hours", um.endless_break_hours_);
  integer("endless-total-rankers", um.endless_total_rankers_);
  integer("endless-snapshot-meter", um.endless_snapshot_meter_);
  // "result" counts only while the level-up type is an artifact. `success_` is set before the
  // popup is told to update, so that it can read the new outcome. The equipment keys were applied
  // earlier in the chain, so the level read below already includes changes sent with this answer.
  if (auto result = IntAt(answer, "result"); result && um.GetEquipmentLevelUpType() == GOODS_ARTIFACT) {
    am.success_ = *result;
    if (engine::Node* popup = am.enforce_popup_.get()) screens.UpdateInterfaceThroughServerData(popup);
    if (*result == 1) {
      const int sid = um.levelup_sid_;
      engine::Log("levelup success id={}", sid);
      if (engine::Node* popup = am.current_popup_.get(); popup && am.getArtifactInfo(sid)) {
        screens.SetArtifactStringLabel(popup, am.getArtifactGameData(am.GetArtifactIndex(sid)),
                                       am.GetArtifactLevel(sid) - 1);
      }
    }
  }
  integer("success", am.success_);
  if (const Value* row = ArrayAt(answer, "artifact")) {
    rapidjson::Document scratch;
    rapidjson::Value wrapped(rapidjson::kArrayType);
    wrapped.PushBack(rapidjson::Value(*row, scratch.GetAllocator()), scratch.GetAllocator());
    Rows rows(&wrapped, 6);
    rows.Each([&](int) {
      am.evolved_id_ = rows.Int(2);
      // An evolution replaces the artifact under its existing server id, so that id must be owned
      // already and the new item id must be in the table. `evolved_id_` is set in either case.
      if (am.owned_artifacts_.count(rows.Int(1)) == 0 || FindArtifactRow(rows.Int(2)) < 0) {
        return engine::Log("error !!! error !!");
      }
      am.PutArtifact(rows.Int(1), rows.Int(2), rows.Int(3), rows.Int(4), rows.Int(5));
      engine::Log("replaced success!");
    });
  }
  Rows achievements(ArrayAt(answer, "achievements"), 2);
  achievements.Each([&](int) { um.PushAchievementData(achievements.Int(0), achievements.Int(1)); });
  if (const Value* array = ArrayAt(answer, "complete-achievements")) {
    Rows rows(array, 2);
    rows.Each([&](int) { um.PushAchievementComplete(rows.Int(0), rows.Int(1)); });
    const int n = static_cast<int>(um.achieve_complete_list_.size());
    engine::Log("achieve_complete_cnt_last={} achieve_complete_list_.size={}", um.achieve_complete_cnt_last, n);
    // A negative last count means that no list has been seen yet. Going from -1 to 4 only stores
    // 4, so old achievements are not announced as new; going from 4 to 5 raises both flags. An
    // unchanged size does nothing.
    if (um.achieve_complete_cnt_last < n) {
      if (um.achieve_complete_cnt_last >= 0) um.achieve_new_flag_ = um.achieve_badge_flag_ = true;
      um.achieve_complete_cnt_last = n;
    }
  }
  // Both keys list server ids of artifacts that are gone. An id that is not owned is harmless,
  // since `erase` by key then removes nothing.
  for (const char* key : {"decomposed-sids", "sold-sids"}) {
    const Value* array = ArrayAt(answer, key);
    if (!array) continue;
    for (const Value& sid : array->GetArray()) {
      if (!sid.IsInt()) continue;
      engine::Log("sid:{}", sid.GetInt());
      am.owned_artifacts_.erase(sid.GetInt());
    }
    Refresh(am.current_popup_);
  }
  if (const Value* array = ArrayAt(answer, "sold-ids")) {
    Rows rows(array, 2);
    rows.Each([&](int) {
      auto owned = am.owned_materials_.find(rows.Int(0));
      if (owned == am.owned_materials_.end()) return;
      // The one place in the chain where a number is an amount to subtract and not a new total: 10
      // owned and 4 sold leave 6, and 10 sold remove the entry. Applying the same answer twice
      // would therefore take the amount off twice.
      const int left = owned->second.count - rows.Int(1);
      if (left > 0) {
        owned->second.count = left;
      } else {
        am.owned_materials_.erase(owned);
      }
    });
    Refresh(am.current_popup_);
  }
  if (auto value = IntAt(answer, "friend-gift-breaktime")) um.SetFriendSendGiftTimeTerm(*value);
  if (const Value* array = ArrayAt(answer, "friends")) {
    // The list is sent whole, so friends missing from it disappear. The second value counts from 1
    // and is stored from 0.
    um.friend_list_.clear();
    Rows rows(array, 3);
    rows.Each([&](int) { um.friend_list_.push_back(_FriendData{rows.Text(0), 0, rows.Int(1) - 1, 1, rows.Int(2)}); });
  }
  if (const Value* row = ArrayAt(answer, "send-friend-gift"); row && row->Size() >= 2) {
    if ((*row)[0].IsString() && (*row)[1].IsInt()) um.UpdateFriendSendTime((*row)[0].GetString(), (*row)[1].GetInt());
  }
  if (const Value* array = ArrayAt(answer, "explore_teams")) {
    Rows rows(array, 5);
    rows.Each([&](int team) {
      // A row's place is its team number, and rows past the last team are ignored. Members arrive
      // as server ids and are stored as slot indexes, with -1 where no hespin matches.
      if (team >= kExploreTeams) return;
      _stExploreTeamData& data = um.explore_teams_[team];
      for (int m = 0; m < 3; ++m) data.member[m] = HespinSlotOf(rows.Int(m));
      data.area = rows.Int(3);
      data.remain_time = rows.Int(4);
    });
  }
  integer("remain_chaos_shop_sec", um.remain_chaos_shop_sec_);
  integer("explore_level", um.explore_level_);
  if (const Value* array = ArrayAt(answer, "skillful")) {
    auto& s = um.explore_skillful_;
    // The five targets have to match `kExploreAreas`. A smaller constant would not compile, while
    // a larger one would leave null pointers at the end for `IntsInto` to write through.
    IntsInto(array, std::array<int*, kExploreAreas>{&s[0], &s[1], &s[2], &s[3], &s[4]});
  }
  integer("sale-shop-slot-size", um.sale_slot_count_);
  if (const Value* array = ArrayAt(answer, "sale-shop-item-list")) {
    GM().sale_slot_map_.clear();
    Rows rows(array, 9);
    rows.Each([&](int position) {
      // The struct takes cells 6 and 7 before cell 5, so the order here must not be straightened
      // to follow the row. Cell 8 is a flag, true for any non-zero number.
      GM().sale_slot_map_[position] =
          st_SaleShopSlotInfo{rows.Int(0), rows.Int(1), rows.Text(2), rows.Int(3),     rows.Int(4),
                              rows.Int(6), rows.Int(7), rows.Int(5),  rows.Int(8) != 0};
    });
  }
  if (auto value = IntAt(answer, "sale-shop-is-open")) um.sale_shop_open_ = *value != 0;
  // Shares its field with "sale-shop-slot-size" above and, coming later, wins when an answer holds
  // both.
  integer("sale-shop-user-slot-size", um.sale_slot_count_);
  IntsInto(ArrayAt(answer, "sale-shop-time"), std::array<int*, 2>{&GM().sale_start_time_, &GM().sale_end_time_});
  if (const Value* text = Member(answer, "maintenance"); text && text->IsString()) {
    screens.ShowClientClosePopup(text->GetString());
  }
  // Runs last, so that the follow-up works on the fully updated model and an `end()` comes after
  // everything has been stored.
  if (echo) FollowUp(*echo);
}

// `echo` is compared with request ids, and it is the number found in the answer rather than
// `req_id`, which may already belong to a newer request. After a purchase or tutorial reward, the
// buyable equipment is checked again against the new balances. The reset requests and the opening
// of all stages end the director once their answer is in.
void NetworkManager::FollowUp(int echo) {
  switch (echo) {
    case REQ_TUTORIAL_REWARD:
    case REQ_BUY:
      UM().CheckBuyAbleEquipment();
      UM().equip_bought_ = true;
      break;
    case REQ_OPEN_ALL_STAGE:
    case REQ_USER_RESET:
    case REQ_TUTORIAL_RESET: engine::Director::getInstance()->end(); break;
    case REQ_PROFILE: UM().profile_icon_dirty_ = true; break;
    default: break;
  }
}

}  // namespace game
