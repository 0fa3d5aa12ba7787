/*
 * Keeps the state of a run: it copies the chosen stage and creature records, advances distance and
 * time, and holds short lists of opened stages and the stack of dim layers. Choosing a stage
 * copies its row, then the creature's, and finally puts the stage's own boss values over the
 * creature's. A row outside its table is logged and leaves the earlier record in place.
 */
#include "game/model/game_manager.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/log.h"

namespace game {
namespace {

// Distance per frame at speed s is s x 0.0006 m, at 60 frames a second.
constexpr float kMetresPerSpeedFrame = 0.0006f;
constexpr float kFramesPerSecond = 60;

}  // namespace

GameManager::GameManager() : random_(engine::WallClockSeconds()) {
  for (const auto& stage : g_stage_data) {
    // Chapters count from 1 and slots from 0; a chapter outside the slots is not counted.
    if (stage.chapter >= 1 && stage.chapter <= kChapterSlots) ++chapter_stage_cnt_[stage.chapter - 1];
  }
  // The target array has no initializer, so it must be filled with the free mark -1 before the
  // first push.
  ResetStageClearTarget();
}

void GameManager::Update(float dt, int run_speed) {
  if (pause_) return;
  // At speed 500 a frame of 1/60 s adds 1 x 500 x 0.0006 = 0.3 m, or 18 m a second.
  run_distance_ += dt * kFramesPerSecond * static_cast<float>(run_speed) * kMetresPerSpeedFrame;
  run_time_ += dt;
}

void GameManager::SetStageData(int row) {
  if (row < 0 || row >= kStageCount) {
    engine::Log("SetStageData error row={}", row);
    return;
  }
  cur_stage_ = g_stage_data[row];
  // Read at this moment, so master mode must be set before the stage is chosen.
  const bool master = UserManager::GetInstance()->master_mode_;
  SetCreatureData(master ? cur_stage_.master_creature_id : cur_stage_.creature_id);
  // Must follow SetCreatureData, which overwrites the whole creature record, boss values included.
  cur_creature_.boss_value_a = master ? cur_stage_.master_boss_value_a : cur_stage_.boss_value_a;
  cur_creature_.boss_value_b = master ? cur_stage_.master_boss_value_b : cur_stage_.boss_value_b;
}

void GameManager::SetEndlessStageData(int row) {
  if (row < 0 || row >= kEndlessStageCount) {
    engine::Log("SetEndlessStageData error row={}", row);
    return;
  }
  SetRunRecord(g_endless_stage_data[row]);
}

// Event records share the stage layout, so every field lands where an endless record has it.
void GameManager::SetEventDungeonStageData(int row) {
  if (row < 0 || row >= kEventStageCount) {
    engine::Log("SetEventDungeonStageData error row={}", row);
    return;
  }
  SetRunRecord(g_event_stage_data[row]);
  cur_stage_.name_text = 0;
}

void GameManager::SetRunRecord(const _stStageData& record) {
  cur_stage_ = record;
  SetCreatureData(cur_stage_.creature_id);
  cur_creature_.boss_value_a = cur_stage_.boss_value_a;
  cur_creature_.boss_value_b = cur_stage_.boss_value_b;
}

void GameManager::SetCreatureData(int row) {
  if (row < 0 || row >= kCreatureCount) {
    engine::Log("SetCreatureData error no={}", row);
    return;
  }
  cur_creature_ = g_creature_data[row];
  engine::Log("SetCreatureData json = {} no={}", cur_creature_.skeleton, row);
}

void GameManager::PushStageOpenTarget(int pos) {
  // The first -1 is a free place; when all are taken, the new position is dropped silently.
  auto* free = std::find(std::begin(m_StageOpenTarget), std::end(m_StageOpenTarget), -1);
  if (free != std::end(m_StageOpenTarget)) *free = pos;
}

void GameManager::ResetStageClearTarget() { std::fill(std::begin(m_StageOpenTarget), std::end(m_StageOpenTarget), -1); }

void GameManager::PushNewStageOpenId(int id) {
  // Here 0 marks a free place, so 0 cannot be stored as an id.
  auto* free = std::find(std::begin(new_stage_open_id_), std::end(new_stage_open_id_), 0);
  if (free != std::end(new_stage_open_id_)) *free = id;
}

void GameManager::ResetNewStageOpenId() { std::fill(std::begin(new_stage_open_id_), std::end(new_stage_open_id_), 0); }

void GameManager::PushBlackBg(engine::Node* dim) {
  black_bg_list_.remove_if([](const engine::Weak<engine::Node>& entry) { return !entry; });
  black_bg_list_.emplace_front(dim);
}

void GameManager::RemoveBlackBgOne() {
  // Handles of freed layers are skipped, so one call removes one living layer if there is any.
  while (!black_bg_list_.empty()) {
    engine::Node* dim = black_bg_list_.front().get();
    black_bg_list_.pop_front();
    if (dim) {
      dim->removeFromParent();
      return;
    }
  }
}

void GameManager::RemoveBlackBg() {
  while (!black_bg_list_.empty()) RemoveBlackBgOne();
}

size_t GameManager::BlackBgCount() {
  black_bg_list_.remove_if([](const engine::Weak<engine::Node>& entry) { return !entry; });
  return black_bg_list_.size();
}

void GameManager::SaleMapToSortVector() {
  sale_slot_list_.assign(sale_slot_map_.begin(), sale_slot_map_.end());
  // Slots of equal order keep their map order, by position in the answer.
  std::stable_sort(sale_slot_list_.begin(), sale_slot_list_.end(), pairCompare);
}

int GameManager::ChangeLevel(int pos) const {
  if (pos < 0 || pos >= static_cast<int>(std::size(g_change_level_data))) return 0;
  return g_change_level_data[pos];
}

}  // namespace game
