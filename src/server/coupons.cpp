/*
 * Reads the coupon file into a map keyed by kind and code, which Find then searches. A file that
 * cannot be opened gives an empty set, but one malformed row ends the whole load with an
 * exception.
 */
#include "server/coupons.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace server {
namespace {

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  // An empty last cell is not produced: "a,b," gives two cells, so a row with nothing after its
  // last comma fails the count of 7.
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  return cells;
}

template <class Int>
bool Parse(const std::string& text, Int& value) {
  // The number must fill the whole cell: "5x" and " 5" fail, as does a value too large for the
  // type.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

Coupons Coupons::Load(const std::filesystem::path& file) {
  Coupons coupons;
  std::ifstream in(file);
  if (!in) return coupons;
  int number = 0;
  bool header = true;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    const auto cells = Split(line);
    Attachment reward{};
    std::int64_t expires = 0;
    const bool ok = cells.size() == 7 && !cells[0].empty() && (cells[1] == "coupon" || cells[1] == "card") &&
                    Parse(cells[3], expires) && Parse(cells[4], reward.goods_type) && Parse(cells[5], reward.amount) &&
                    Parse(cells[6], reward.item) && reward.amount > 0;
    if (!ok) throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": malformed coupon row");
    // A further row for the same code adds its reward, while its group and expiry replace the
    // earlier ones.
    Coupon& coupon = coupons.coupons_[{cells[1], cells[0]}];
    coupon.kind = cells[1];
    coupon.group = cells[2];
    coupon.expires = expires;
    coupon.rewards.push_back(reward);
  }
  return coupons;
}

const Coupon* Coupons::Find(const std::string& kind, const std::string& code) const {
  auto found = coupons_.find({kind, code});
  return found == coupons_.end() ? nullptr : &found->second;
}

}  // namespace server
