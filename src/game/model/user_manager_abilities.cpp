// The value of an equipment ability at a level, and its texts. A hespin's value runs from min at level 1 to max at
// level 3; a pet's or weapon's from level 1 to 10; an artifact's from level 0 to 9.
#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "engine/base/log.h"
#include "game/model/tables/play.h"
#include "game/model/tables/texts.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"

namespace game {
namespace {

constexpr int kNoneText = 37;
// Ids 1..9 have their value in the name; 3..7 state it in fifteenths, 8 as it is.
constexpr int kNamedValueLast = 9;

struct Steps {
  int steps;
  int step;
};

// Steps and step of `level` for equipment kind `kind`, none (logged) for another kind.
std::optional<Steps> StepsOf(int level, int kind) {
  switch (kind) {
    case 0: return Steps{2, level - 1};
    case 1: return Steps{9, level};
    case 2:
    case 3: return Steps{9, level - 1};
    default: engine::Log("GetAbilityDescription error"); return std::nullopt;
  }
}

std::optional<float> RawValue(int id, float min, float max, int level, int kind) {
  const auto steps = StepsOf(level, kind);
  if (!steps) return std::nullopt;
  if (id == 0) return 0.0f;
  return min + (max - min) / static_cast<float>(steps->steps) * static_cast<float>(steps->step);
}

}  // namespace

float UserManager::GetAbilityData(int id, float min, float max, int level, int kind) const {
  const auto value = RawValue(id, min, max, level, kind);
  if (!value) return 0;
  return std::floor(*value * 100 + 0.5f) / 100;
}

std::string UserManager::GetAbilityDescription(int id, float min, float max, int level, int kind) const {
  const auto value = RawValue(id, min, max, level, kind);
  if (!value) return {};
  if (id == 0) return std::string(TextOf(kNoneText));
  const auto* row = FindAbility(id);
  if (!row) return {};
  return std::string(TextOf(row->prefix_text)) + FormatText(TextOf(row->suffix_text), static_cast<double>(*value));
}

std::string UserManager::GetAbilityDescriptionLine1(int id, float min, float max, int level, int kind) const {
  const auto value = RawValue(id, min, max, level, kind);
  if (!value) return {};
  if (id == 0) return std::string(TextOf(kNoneText));
  const auto* row = FindAbility(id);
  if (!row) return {};
  if (id <= kNamedValueLast) return std::string(TextOf(row->prefix_text));
  return fmt::format("{} {:.1f}{}", TextOf(row->prefix_text), *value, TextOf(row->suffix_text));
}

std::string UserManager::GetAbilityDescriptionLine2(int id, float min, float max, int level, int kind) const {
  const auto value = RawValue(id, min, max, level, kind);
  const auto* row = FindAbility(id);
  if (!value || !row || id < 1 || id > kNamedValueLast) return {};
  return fmt::format("{:.1f}{}", *value, TextOf(row->suffix_text));
}

// The rise per level in percent. A minimum of 0 has no percentage to show.
std::string UserManager::GetAbilityDescriptionAddPer(int id, float min, float max, int level, int kind) const {
  const auto steps = StepsOf(level, kind);
  if (!steps || id == 0) return {};
  const float rise = (max - min) / static_cast<float>(steps->steps);
  float percent = rise;
  if (id != 8) {
    const float divisor = id >= 3 && id <= 7 ? 15.0f : min;
    if (divisor == 0) return {};
    percent = rise * 100 / divisor;
  }
  return fmt::format("(\u25B2{}%)", static_cast<int>(percent));
}

}  // namespace game
