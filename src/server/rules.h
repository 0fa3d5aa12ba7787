// The server's own numbers (start values, refill clocks, advertisement limits, drops, odds and endless payouts),
// read from the CSV files of data/server that the build compiles in.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct AdRule {
  int reward_type;
  int daily_limit;
  int cooltime_sec;
  int goods_type;  // 0: pays nothing
  int amount;
};

struct Drop {
  int chapter_from;
  int chapter_to;
  int goods_type;
  int amount;
  int item_id;
  int weight;
};

struct GachaOdds {
  int goods_type;
  int grade;
  int rarity;
  int weight;
};

struct SaleCell {
  int cell;
  int shop_id;
  int discount_percent;
};

struct EvolutionOdds {
  int rarity;
  int success_permille;  // a coin evolution
  int great_permille;    // of the successes
};

struct EndlessTier {
  int tier;
  int goods_type;
  int amount;
};

class Rules final {
 public:
  // The compiled-in rules; throws std::runtime_error when a file does not parse.
  static const Rules& Builtin();

  // A named number of limits.csv; throws when the name is unknown, so that a typo fails the first test.
  int Limit(std::string_view key) const;
  const AdRule* Ad(int reward_type) const;
  const std::vector<Drop>& drops() const { return drops_; }
  const std::vector<GachaOdds>& odds() const { return odds_; }
  const EndlessTier* Tier(int tier) const;
  const std::vector<SaleCell>& sale_cells() const { return sale_cells_; }
  // The odds of `rarity`; rarities past the last row use the last row.
  const EvolutionOdds& Evolution(int rarity) const;

 private:
  Rules();
  std::map<std::string, int, std::less<>> limits_;
  std::vector<AdRule> ads_;
  std::vector<Drop> drops_;
  std::vector<GachaOdds> odds_;
  std::vector<EndlessTier> tiers_;
  std::vector<SaleCell> sale_cells_;
  std::vector<EvolutionOdds> evolution_;
};

}  // namespace server
