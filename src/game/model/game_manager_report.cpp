// The end-of-run achievement report and the stage-map effects that stage answers make due.
#include <cmath>

#include "engine/base/log.h"
#include "game/model/game_manager.h"
#include "game/model/tables/meta.h"

namespace game {
namespace {

// Achievement types that the run reports.
enum ReportType {
  kReportChapterMaster = 3,
  kReportChapterMissions = 4,
  kReportEndlessPlays = 12,
  kReportEndlessScore = 13,
  kReportEndlessDistance = 14,
  kReportPerfect = 39,
  kReportNice = 40,
  kReportNotBad = 41,
  kReportGotem = 42,
  kReportUntouchedDistance = 43,
  kReportKillsFirst = 44,  // 44..47: near, middle, far enemies, obstacles
  kReportComboLandings = 48,
  kReportHits = 49,
  kReportMasterDeaths = 50,
  kReportFevers = 53,
  kReportGradeC = 57,  // 57..60: grades C, B, A, S
  kReportBestCombo = 61,
};

}  // namespace

// Appends to the report list what the type's check mode lets through. Counts below 1 are logged
// and dropped, so callers may pass counters that stayed at 0; a type with no table row adds
// nothing.
void GameManager::CheckAndSetAchieveData(int type, int count) {
  if (count < 1) {
    engine::Log("CheckAndSetAchieveData data error>> type={} cnt={}", type, count);
    return;
  }
  for (const auto& row : g_achieve_type_data) {
    if (row.type != type) continue;
    // Additive types carry this run's amount alone, not a new total.
    if (row.check_mode == ACHIEVE_CHECK_ADD) {
      achieve_check_list_.push_back({type, count});
    } else if (row.check_mode == ACHIEVE_CHECK_BEST) {
      // Best-value types enter only when they beat the recorded progress: with 120 recorded, a
      // count of 120 is left out and 121 goes in. A type without a view is left out too.
      const auto* view = UserManager::GetInstance()->FindAchievementView(type);
      if (view && view->progress < count) achieve_check_list_.push_back({type, count});
    }
  }
}

// Fills the list from the run's counters, so it has to run while they still hold the finished
// run's values. The list is cleared first and thus never mixes two runs.
void GameManager::CheckEndGameAchievement() {
  auto* user = UserManager::GetInstance();
  achieve_check_list_.clear();
  // Deaths are taken before the early return below, so a master-mode stage run that was not
  // cleared still reports them.
  if (death_cnt_ > 0 && game_mode_ == GAME_MODE_STAGE && user->master_mode_) {
    CheckAndSetAchieveData(kReportMasterDeaths, death_cnt_);
  }
  // A run that was not cleared reports nothing more, except in endless mode, where the report does
  // not depend on bClear.
  if (!bClear && game_mode_ != GAME_MODE_ENDLESS) return;

  // The fraction is cut off: 99.9 counts as 99, and a distance under 1 becomes 0 and is dropped.
  const int distance = static_cast<int>(run_distance_);
  CheckAndSetAchieveData(kReportPerfect, perfect_cnt_);
  CheckAndSetAchieveData(kReportNice, nice_cnt_);
  CheckAndSetAchieveData(kReportNotBad, notbad_cnt_);
  CheckAndSetAchieveData(kReportGotem, gotem_cnt_);
  if (!obstacle_touched_) CheckAndSetAchieveData(kReportUntouchedDistance, distance);
  for (int k = 0; k < 4; ++k) CheckAndSetAchieveData(kReportKillsFirst + k, kill_counts_[k]);
  CheckAndSetAchieveData(kReportHits, hit_cnt_);
  // Grades count down from the best: run_grade_ 0 gives 57 + 3 - 0 = 60, grade S, and 3 gives 57,
  // grade C. A value outside 0..3 reports no grade.
  if (run_grade_ >= 0 && run_grade_ <= 3) CheckAndSetAchieveData(kReportGradeC + 3 - run_grade_, 1);
  CheckAndSetAchieveData(kReportComboLandings, combo_landing_cnt_);
  // Only the run knows its fevers and its best combo: the server takes these two from the report as well.
  CheckAndSetAchieveData(kReportFevers, fever_cnt_);
  CheckAndSetAchieveData(kReportBestCombo, best_combo_);

  if (game_mode_ == GAME_MODE_ENDLESS) {
    CheckAndSetAchieveData(kReportEndlessPlays, 1);
    CheckAndSetAchieveData(kReportEndlessScore, run_score_);
    CheckAndSetAchieveData(kReportEndlessDistance, distance);
  } else if (game_mode_ == GAME_MODE_STAGE) {
    const int chapter = user->last_sel_chapter_;
    // Chapters are indexed from 0 but reported from 1; otherwise the first chapter's count of 0
    // would be rejected.
    if (user->IsMasterModeAble(chapter)) CheckAndSetAchieveData(kReportChapterMaster, chapter + 1);
    if (user->IsChapterMissionAllCleared(chapter)) CheckAndSetAchieveData(kReportChapterMissions, chapter + 1);
  }
}

// Marks what the stage map has yet to show. The per-chapter flags remember what was handled, so
// repeated calls do not raise the same effect again.
void GameManager::SetOpenStageEffect() {
  if (reverse_mode_) return;
  auto* user = UserManager::GetInstance();
  for (int chapter = 0; chapter < kChapterSlots; ++chapter) {
    if (user->stage_open_[chapter][0] == 1 && !user->new_chapter_opened_[chapter]) {
      user->chapter_open_pending_ = true;
      user->SetNewChapterOpened(chapter, true);
      // One chapter at a time: if two have newly opened, the lower one is taken now and the other
      // by the next call.
      break;
    }
  }
  const int chapter = user->last_sel_chapter_;
  if (user->IsMasterModeAble(chapter) && !user->GetChapterStageAllCleared(chapter)) {
    user->SetChapterStageAllCleared(chapter, true);
  }
}

}  // namespace game
