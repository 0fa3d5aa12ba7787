// The start items a run can take: the owned counts and the ones chosen for the next run.
#include <fmt/format.h>

#include "game/model/tables/meta.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/model/user_manager_store.h"

namespace game {
namespace {

bool IsKind(int kind) { return kind >= 0 && kind < kStartItemKinds; }

// The goggles have no count in their text.
constexpr int kCountlessItem = START_ITEM_HELP_GOGGLES;
constexpr int kGogglesAtReset = 20;

}  // namespace

void UserManager::ResetStartItems() {
  for (bool& chosen : start_item_sel_) chosen = false;
}

int UserManager::GetStartItemPriceSum() const {
  int sum = 0;
  for (int kind = 0; kind < kStartItemKinds; ++kind) {
    if (start_item_sel_[kind] && start_item_cnt_[kind] <= 0) sum += g_start_item_data[kind].price;
  }
  return sum;
}

// The suffix holds a bare "%" and is never a format.
std::string UserManager::GetStartItemDescription(int kind) const {
  if (!IsKind(kind)) return {};
  const auto& item = g_start_item_data[kind];
  if (kind == kCountlessItem) return fmt::format("{}{}", TextOf(item.desc_text), TextOf(item.suffix_text));
  return fmt::format("{}{}{}", TextOf(item.desc_text), item.value, TextOf(item.suffix_text));
}

void UserManager::SetStartItemsCnt(int kind, int count) {
  if (!IsKind(kind)) return;
  start_item_cnt_[kind] = count;
  Store().setIntegerForKey(fmt::format("start_items_cnt_{}", kind), count);
}

void UserManager::AddStartItemsCnt(int kind, int delta) {
  if (IsKind(kind)) SetStartItemsCnt(kind, start_item_cnt_[kind] + delta);
}

void UserManager::ReduceStartItemsCnt() {
  for (int kind = 0; kind < kStartItemKinds; ++kind) {
    if (start_item_sel_[kind] && start_item_cnt_[kind] > 0) AddStartItemsCnt(kind, -1);
  }
}

void UserManager::ResetStartItemsCnt() {
  for (int kind = 0; kind < kStartItemKinds; ++kind)
    SetStartItemsCnt(kind, kind == kCountlessItem ? kGogglesAtReset : 0);
}

}  // namespace game
