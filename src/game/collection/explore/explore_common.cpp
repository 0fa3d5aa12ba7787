/*
 * Turns the exploration tables and the player's own counts into what the screens show: steps,
 * diamond prices, clock text and badges. FillAreaInfo brings most of these together to draw one
 * area panel. The prices and lookups change nothing, whereas ExploreTutoAdmits writes to the
 * player's tutorial state when it lets a touch through during the lesson.
 */
#include "game/collection/explore/explore_common.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/base/log.h"

#include "engine/ui/loading_bar.h"
#include "game/collection/collection_ui.h"
#include "game/model/user_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr const char* kGradeLetters[] = {"C", "B", "A", "S", "SS", "SSS", "SSSS"};
constexpr const char* kGradeBadges[] = {"class_c", "class_b", "class_a", "class_s", "class_ss"};
constexpr int kBadgeCount = 5;
// What the proficiency steps 1..6 give, and a word on each.
constexpr std::array<const char*, kProficiencySteps> kStepBonus = {
    "탐사 보너스 없음",      "혼돈의 파편 보너스 3%",  "혼돈의 파편 보너스 5%",
    "혼돈의 파편 보너스 7%", "혼돈의 파편 보너스 10%", "희귀 보물 발견 확률 증가"};
constexpr std::array<const char*, kProficiencySteps> kStepNote = {
    "이 지역을 탐사하면 숙련도가 오릅니다", "탐사를 거듭할수록 보상이 늘어납니다", "숙련된 원정대는 더 많이 찾아옵니다",
    "이 지역의 길을 훤히 압니다",           "이 지역의 전문가가 되었습니다",       "최고 숙련도에 도달했습니다"};

}  // namespace

float GetExploreDiscountRate(int level) {
  if (level > 6) return 0.8f;
  if (level > 2) return 0.9f;
  return 1.0f;
}

// Counts the thresholds that `count` has reached. FillAreaInfo uses the result less one as an
// index, so a count other than 0 has to reach at least one threshold; 0 is answered apart as step
// 1.
int GetExploreLevel(int count) {
  if (count == 0) return 1;
  int step = 0;
  for (int threshold : g_explore_step_data) step += threshold <= count ? 1 : 0;
  return step;
}

// Half a diamond a minute, at least one, less the level's discount; the products are single-precision as the
// server reckons them.
int ExploreFinishPrice(int remain_seconds, int level) {
  // Only whole minutes count: 3600 seconds at level 3 make 60 minutes, a base of 31, then 31 * 0.9
  // = 27.9, cut to 27.
  const float minutes = static_cast<float>(remain_seconds / 60);
  const int base = static_cast<int>(minutes * 0.25f * 2.0f + 1.0f);
  return static_cast<int>(static_cast<float>(base) * GetExploreDiscountRate(level));
}

// The one is added after the cut, so a wait of 90 seconds counts as one minute, 0.4 is cut to 0
// and the price is 1.
int ChaosResetPrice(int remain_seconds) { return static_cast<int>(static_cast<float>(remain_seconds / 60) * 0.4f) + 1; }

std::string ExploreRemainText(int seconds) {
  return fmt::format("{:02d}:{:02d}:{:02d}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

const char* GradeLetters(int grade) {
  return grade >= 0 && grade < static_cast<int>(std::size(kGradeLetters)) ? kGradeLetters[grade] : "";
}

const _stExploreAreaData* ExploreArea(int area) {
  return area >= 1 && area <= kExploreAreaCount ? &g_explore_area_data[area - 1] : nullptr;
}

int ExploreLevelPrice(int level) {
  for (const _stExploreLevelData& row : g_explore_level_data) {
    if (row.level == level) return row.diamond_price;
  }
  return 0;
}

bool IsTeamMember(const _stExploreTeamData& team, int row) {
  for (int member : team.member) {
    if (member == row) return true;
  }
  return false;
}

engine::Node* ShowGradeBadge(engine::Node* tree, int grade) {
  if (!tree) return nullptr;
  // A negative grade shows the first badge. The result stays null when `tree` lacks the chosen
  // badge.
  const int shown = std::clamp(grade, 0, kBadgeCount - 1);
  engine::Node* badge = nullptr;
  for (int k = 0; k < kBadgeCount; ++k) {
    engine::Node* child = tree->getChildByName(kGradeBadges[k]);
    if (!child) continue;
    child->setVisible(k == shown);
    if (k == shown) badge = child;
  }
  return badge;
}

void FillAreaInfo(engine::Node* panel, int area, engine::Weak<engine::Node>& shown_grade) {
  const _stExploreAreaData* record = ExploreArea(area);
  if (!panel || !record) return;
  const UserManager& user = Player();
  const auto show = [panel](const std::string& name, bool on) {
    if (engine::Node* node = panel->findByPath(name)) node->setVisible(on);
  };
  for (int k = 1; k <= kExploreAreaCount; ++k) {
    show(fmt::format("area_{:02d}", k), k == area);
    show(fmt::format("select_{:02d}", k), k == area);
  }
  AddTextStudio(panel, "lb_07", std::string(record->name).c_str());
  const int count = user.explore_skillful_[area - 1];
  const int step = GetExploreLevel(count);
  if (auto* gauge = dynamic_cast<engine::LoadingBar*>(panel->findByPath("gage"))) {
    gauge->setPercent(std::min(100, step * 100 / kProficiencySteps));
  }
  AddTextStudio(panel, "lb_10", fmt::format("{}/6 단계", step).c_str());
  const bool locked = user.star_ < record->stars;
  show("lock", locked);
  if (locked) AddTextStudio(panel, "lock/lb_02", fmt::format("{}/{}", user.star_, record->stars).c_str());
  // The old badge is hidden before the new one is shown, as both are the same node when two areas
  // share a leader grade; the other order would leave it hidden.
  if (engine::Node* before = shown_grade.get()) before->setVisible(false);
  shown_grade.reset(ShowGradeBadge(panel, record->leader_grade));
  AddTextStudio(panel, "lb_12", kStepBonus[step - 1]);
  AddTextStudio(panel, "lb_11", fmt::format("{}분", record->minutes).c_str());
  AddTextStudio(panel, "lb_17", fmt::format("{}~{}", record->reward_min, record->reward_max).c_str());
  AddTextStudio(panel, "lb_20", fmt::format("{} 단계", step + 1).c_str());
  show("lb_20", step <= 5);
  // `step` thresholds are already reached, so index `step` is the next one. Step 6 has no next,
  // and the table is not read for it.
  AddTextStudio(panel, "lb_21", step > 5 ? "MAX" : fmt::format("{} / {}", count, g_explore_step_data[step]).c_str());
  AddTextStudio(panel, "lb_14", kStepNote[step - 1]);
}

bool InExploreTuto() { return Player().tuto_state_ == TUTO_EXPLORE; }

bool ExploreTutoAdmits(int step) {
  UserManager& user = Player();
  if (!InExploreTuto()) return true;
  if (user.tuto_step_ != step || user.tuto_step_delay_ > 0) return false;
  // Admitting a touch uses up the step, so a caller should check which button was touched before
  // it asks.
  user.tuto_step_done_ = true;
  engine::Log("g_UserMgr->tuto_step_={}", user.tuto_step_);
  return true;
}

}  // namespace game
