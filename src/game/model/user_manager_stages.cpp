// Campaign progress: the open states and mission flags of every stage, day and night, the chapter flags, the
// night-mode and hidden-stage tests, and the last stage-map selection.
#include <fmt/format.h>

#include <algorithm>

#include "engine/base/log.h"
#include "game/model/game_manager.h"
#include "game/model/tables/play.h"
#include "game/model/tables/texts.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"
#include "game/model/user_manager_store.h"

namespace game {
namespace {

enum HiddenKind { kHiddenNone = 0, kHiddenPower = 1, kHiddenHp = 2, kHiddenHespin = 3 };
constexpr int kHiddenPowerText = 226;
constexpr int kHiddenHpText = 227;
// Stages whose chapter-open kind is this or more stay out of the night-mode test.
constexpr int kChapterOpenExcluded = 2;
// Hidden stages count in chapters 1 to 6.
constexpr int kHiddenCountChapters = 6;

// Kind 3 is left out: a stage tied to one hespin still counts in the night-mode test and is not
// part of the hidden-stage count, although the entry test below handles it.
bool IsHidden(const _stStageData& stage) { return stage.hidden_kind == kHiddenPower || stage.hidden_kind == kHiddenHp; }

bool InGrid(int chapter0, int stage0) {
  return chapter0 >= 0 && chapter0 < kChapterSlots && stage0 >= 0 && stage0 < kStageSlots;
}

// The grid position of stage `id`, or false (logged) for an unknown id or one outside the grid.
bool StagePosition(int id, int* chapter0, int* stage0) {
  const int row = FindStageRow(id);
  if (row < 0) {
    engine::Log("stage error : unknown stage id={}", id);
    return false;
  }
  *chapter0 = g_stage_data[row].chapter - 1;
  *stage0 = g_stage_data[row].stage - 1;
  // A position outside the grid gives false without a log line, and both outputs are already
  // written by then. Callers must check the result before they index with them.
  return InGrid(*chapter0, *stage0);
}

// The stage-table rows of 0-based chapter `chapter0`: the rows after those of the chapters before it.
struct ChapterRows {
  int first = 0;
  int count = 0;
};

// Relies on the stage table being sorted by chapter, since the start is the sum of the earlier
// chapters' counts. With counts 10, 12 and 8, chapter0 = 2 gets first = 22 and count = 8, which is
// rows 22 to 29.
ChapterRows RowsOfChapter(int chapter0) {
  const auto* run = GameManager::GetInstance();
  ChapterRows rows;
  // The defaults describe an empty range, so the loops over it do nothing and the two chapter
  // tests below return true for such a chapter.
  if (chapter0 < 0 || chapter0 >= kChapterSlots) return rows;
  for (int c = 0; c < chapter0; ++c) rows.first += run->chapter_stage_cnt_[c];
  rows.count = run->chapter_stage_cnt_[chapter0];
  // Cuts the range at the end of the table, so that counts larger than the table cannot lead a
  // loop past it; a start beyond the end leaves 0 rows.
  if (rows.first + rows.count > kStageCount) rows.count = std::max(kStageCount - rows.first, 0);
  return rows;
}

}  // namespace

// Changes memory only. The setter by grid position also writes the day state to the store.
void UserManager::SetStageStateId(int id, int state, int master) {
  int chapter0 = 0;
  int stage0 = 0;
  if (!StagePosition(id, &chapter0, &stage0)) return;
  (master ? stage_open_master_ : stage_open_)[chapter0][stage0] = state;
}

// Only the day grid reaches the store, under 0-based indices; a master state returns before the
// write.
void UserManager::SetStageState(int chapter0, int stage0, int state, int master) {
  if (!InGrid(chapter0, stage0)) return;
  if (master) {
    stage_open_master_[chapter0][stage0] = state;
    return;
  }
  stage_open_[chapter0][stage0] = state;
  Store().setIntegerForKey(fmt::format("stage_open_{}_{}", chapter0, stage0), state);
}

void UserManager::SetStageMissionClearedId(int id, int k, bool cleared, int master) {
  int chapter0 = 0;
  int stage0 = 0;
  // The flag index is tested first, so a bad one is dropped without the unknown-stage log.
  if (k < 0 || k >= kMissionsPerStage || !StagePosition(id, &chapter0, &stage0)) return;
  (master ? stage_mission_master_ : stage_mission_)[chapter0][stage0][k] = cleared;
}

// Takes the grid from the current mode, where the setter by id is told by its argument. Day flags
// are also written to the store.
void UserManager::SetStageMissionCleared(int chapter0, int stage0, int k, bool cleared) {
  if (!InGrid(chapter0, stage0) || k < 0 || k >= kMissionsPerStage) return;
  if (master_mode_) {
    stage_mission_master_[chapter0][stage0][k] = cleared;
    return;
  }
  stage_mission_[chapter0][stage0][k] = cleared;
  Store().setBoolForKey(fmt::format("stage_mission_{}_{}_{}", chapter0, stage0, k), cleared);
}

int UserManager::GetStageMissionClearedStateId(int id, int master) const {
  int chapter0 = 0;
  int stage0 = 0;
  if (!StagePosition(id, &chapter0, &stage0)) return 1000;
  const bool* flags = (master ? stage_mission_master_ : stage_mission_)[chapter0][stage0];
  // Packs the three flags into decimal digits behind a leading 1, which keeps zeros in front
  // visible: flags 1, 0, 1 give 1101. An invalid id returns 1000, the same as a stage with no flag
  // set.
  return 1000 + 100 * flags[0] + 10 * flags[1] + flags[2];
}

void UserManager::SetNewChapterOpened(int chapter0, bool opened) {
  if (chapter0 >= 0 && chapter0 < kChapterSlots) new_chapter_opened_[chapter0] = opened;
}

void UserManager::ResetnewChapterOpened() {
  for (bool& opened : new_chapter_opened_) opened = false;
}

// A chapter counts as opened once the day state of its first stage is not 0. The flags are rebuilt
// in memory only, so call this after the stage states are filled in.
void UserManager::SyncNewChapterOpened() {
  for (int chapter = 0; chapter < kChapterSlots; ++chapter) new_chapter_opened_[chapter] = stage_open_[chapter][0] != 0;
}

void UserManager::SetChapterStageAllCleared(int chapter0, bool cleared) {
  if (chapter0 < 0 || chapter0 >= kChapterSlots) return;
  chapter_all_cleared_[chapter0] = cleared;
  Store().setBoolForKey(fmt::format("chapter_stage_allclear_{}", chapter0), cleared);
}

bool UserManager::GetChapterStageAllCleared(int chapter0) const {
  return chapter0 >= 0 && chapter0 < kChapterSlots && chapter_all_cleared_[chapter0];
}

// Goes through the setter so that the stored copies are cleared along with the flags in memory.
void UserManager::ResetChapterStageAllCleared() {
  for (int chapter = 0; chapter < kChapterSlots; ++chapter) SetChapterStageAllCleared(chapter, false);
}

void UserManager::SyncChapterAllCleared() {
  const auto* run = GameManager::GetInstance();
  for (int chapter = 0; chapter < kChapterSlots; ++chapter) {
    bool all = true;
    // The second bound keeps a chapter with more stages than slots from reading past its grid row.
    // A chapter with a count of 0 skips the loop and is marked all cleared.
    for (int stage = 0; stage < run->chapter_stage_cnt_[chapter] && stage < kStageSlots; ++stage) {
      // State 2 is the only one that counts as cleared here; a stage that is merely open fails the
      // chapter.
      all = all && stage_open_[chapter][stage] == 2;
    }
    SetChapterStageAllCleared(chapter, all);
  }
}

// Needs just the first mission flag of the day grid on each stage that counts, so the other two
// flags do not matter here.
bool UserManager::IsMasterModeAble(int chapter0) const {
  const ChapterRows rows = RowsOfChapter(chapter0);
  for (int row = rows.first; row < rows.first + rows.count; ++row) {
    const auto& stage = g_stage_data[row];
    if (IsHidden(stage) || stage.chapter_open_kind >= kChapterOpenExcluded) continue;
    // The grid test must come first because it guards the index. A stage outside the grid blocks
    // the mode.
    if (!InGrid(stage.chapter - 1, stage.stage - 1) || !stage_mission_[stage.chapter - 1][stage.stage - 1][0]) {
      return false;
    }
  }
  return true;
}

// Stricter than the night-mode test: every mission flag of every stage in the chapter must be set,
// hidden and excluded stages included.
bool UserManager::IsChapterMissionAllCleared(int chapter0) const {
  const ChapterRows rows = RowsOfChapter(chapter0);
  for (int row = rows.first; row < rows.first + rows.count; ++row) {
    const auto& stage = g_stage_data[row];
    if (!InGrid(stage.chapter - 1, stage.stage - 1)) return false;
    for (bool cleared : stage_mission_[stage.chapter - 1][stage.stage - 1]) {
      if (!cleared) return false;
    }
  }
  return true;
}

int UserManager::HiddenStageClearedCnt() const {
  int count = 0;
  for (const auto& stage : g_stage_data) {
    // Table chapters are 1-based, hence the lower limit of 1 and the subtraction before the grid
    // is indexed.
    if (stage.chapter < 1 || stage.chapter > kHiddenCountChapters || !IsHidden(stage)) continue;
    if (InGrid(stage.chapter - 1, stage.stage - 1) && stage_mission_[stage.chapter - 1][stage.stage - 1][0]) ++count;
  }
  return count;
}

// Power and health are minimums, while the hespin must match exactly. Kind 0 and unknown kinds are
// refused, so a stage without a condition must not be sent through this test.
bool UserManager::IsHiddenEnterAble(int kind, int value) const {
  switch (kind) {
    case kHiddenPower: return GetEquipHespinPower() >= value;
    case kHiddenHp: return GetEquipHespinMaxHp() >= value;
    case kHiddenHespin: return equip_hespin_ == value;
    default: return false;
  }
}

std::string UserManager::GetHiddenCondition(int kind, int value) const {
  switch (kind) {
    case kHiddenPower: return FormatText(TextOf(kHiddenPowerText), value);
    case kHiddenHp: return FormatText(TextOf(kHiddenHpText), value);
    case kHiddenHespin:
      // The value serves as a row of the hespin table here, so it is checked before the read; a
      // bad row gives an empty text.
      if (value < 0 || value >= kHespinCount) return {};
      return fmt::format("Only {} can enter", TextOf(g_hespin_data[value].name_text));
    default: return {};
  }
}

// The fallbacks match the values that the reset below writes, so a missing key and a reset
// selection look the same. Keep both in step.
void UserManager::LoadLastStage() {
  master_mode_ = Store().getBoolForKey("bMasterMode", false);
  last_sel_chapter_ = Store().getIntegerForKey("last_sel_chapter", 0);
  last_sel_btn_ = Store().getIntegerForKey("last_sel_btn", 100);
  last_scroll_x_ = Store().getIntegerForKey("last_scroll_x", 0);
}

void UserManager::SaveLastStage() const {
  Store().setBoolForKey("bMasterMode", master_mode_);
  Store().setIntegerForKey("last_sel_chapter", last_sel_chapter_);
  Store().setIntegerForKey("last_sel_btn", last_sel_btn_);
  Store().setIntegerForKey("last_scroll_x", last_scroll_x_);
}

void UserManager::InitLastStage() {
  master_mode_ = false;
  last_sel_chapter_ = 0;
  last_sel_btn_ = 100;
  last_scroll_x_ = 0;
  SaveLastStage();
}

}  // namespace game
