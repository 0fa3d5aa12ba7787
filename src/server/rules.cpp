/*
 * Parses the compiled-in CSV texts into typed tables once, on first use, and answers lookups in
 * them from then on. Cells splits a text into strings, Number and Numbers turn these into checked
 * integers, and the constructor copies each row into its struct by column position. Bad data
 * throws during construction, so lookups work on complete tables.
 */
#include "server/rules.h"

#include <charconv>
#include <stdexcept>

#include "server/embedded_rules.h"

namespace server {
namespace {

using Row = std::vector<int>;

// The data rows of a CSV text of whole numbers: comments (#) and the header line are skipped.
std::vector<std::vector<std::string>> Cells(std::string_view name, std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  bool header = true;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without the npos test, end + 1 would wrap to 0 and a last line with no newline would be read
    // forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    std::vector<std::string> cells;
    for (std::size_t at = 0;;) {
      std::size_t comma = line.find(',', at);
      // For the last cell comma is npos, and substr clamps the huge count to the line's end:
      // "a,,b" gives "a", "" and "b".
      cells.emplace_back(line.substr(at, comma - at));
      if (comma == std::string_view::npos) break;
      at = comma + 1;
    }
    rows.push_back(std::move(cells));
  }
  if (rows.empty()) throw std::runtime_error(std::string(name) + ": no rows");
  return rows;
}

int Number(std::string_view name, const std::string& cell) {
  int value = 0;
  auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  // from_chars stops at the first character that does not fit: "12x" yields 12 with end at the x,
  // which the second test refuses. An empty cell or a value outside int sets error.
  if (error != std::errc() || end != cell.data() + cell.size()) {
    throw std::runtime_error(std::string(name) + ": not a number: " + cell);
  }
  return value;
}

std::vector<Row> Numbers(std::string_view name, std::string_view text, std::size_t columns) {
  std::vector<Row> rows;
  for (const auto& cells : Cells(name, text)) {
    if (cells.size() != columns) throw std::runtime_error(std::string(name) + ": wrong number of cells");
    Row row;
    for (const auto& cell : cells) row.push_back(Number(name, cell));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

const Rules& Rules::Builtin() {
  static const Rules rules;
  return rules;
}

Rules::Rules() {
  for (const auto& cells : Cells("limits", embedded::kLimits)) {
    if (cells.size() != 2) throw std::runtime_error("limits: wrong number of cells");
    limits_[cells[0]] = Number("limits", cells[1]);
  }
  for (const auto& r : Numbers("ad_rewards", embedded::kAdRewards, 5)) ads_.push_back({r[0], r[1], r[2], r[3], r[4]});
  for (const auto& r : Numbers("stage_drops", embedded::kStageDrops, 6)) {
    drops_.push_back({r[0], r[1], r[2], r[3], r[4], r[5]});
  }
  for (const auto& r : Numbers("gacha_odds", embedded::kGachaOdds, 4)) odds_.push_back({r[0], r[1], r[2], r[3]});
  for (const auto& r : Numbers("endless_tiers", embedded::kEndlessTiers, 3)) tiers_.push_back({r[0], r[1], r[2]});
  for (const auto& r : Numbers("sale_shop", embedded::kSaleShop, 3)) sale_cells_.push_back({r[0], r[1], r[2]});
  for (const auto& r : Numbers("evolution_odds", embedded::kEvolutionOdds, 3)) {
    evolution_.push_back({r[0], r[1], r[2]});
  }
}

const EvolutionOdds& Rules::Evolution(int rarity) const {
  for (const auto& row : evolution_) {
    if (row.rarity == rarity) return row;
  }
  // A rarity below the first row lands here too. Cells refuses a text without rows, so back()
  // exists.
  return evolution_.back();
}

int Rules::Limit(std::string_view key) const {
  auto found = limits_.find(key);
  if (found == limits_.end()) throw std::logic_error("unknown limit " + std::string(key));
  return found->second;
}

const AdRule* Rules::Ad(int reward_type) const {
  for (const auto& ad : ads_) {
    if (ad.reward_type == reward_type) return &ad;
  }
  return nullptr;
}

const EndlessTier* Rules::Tier(int tier) const {
  if (tiers_.empty() || tier < 1) return nullptr;
  for (const auto& row : tiers_) {
    if (row.tier == tier) return &row;
  }
  // The last row in file order, so the highest tier must stand last: with rows 1 to 3, tier 5 gets
  // row 3.
  return &tiers_.back();
}

}  // namespace server
