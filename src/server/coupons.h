// Codes that players can redeem: read at start from the optional file coupons.csv of the data folder. None are
// built in. Each row gives one reward of a code; a code with several rows gives them all.
//
//   code,kind,group,expires,goods_type,amount,item
//   WELCOME2025,coupon,welcome,0,1,100,0
//
// kind is "coupon" (the pre-order code, up to 14 characters) or "card" (the 16-character card code); a player
// redeems a code once, and one code of each non-empty group; expires is epoch seconds, 0 for never.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "server/mailbox.h"

namespace server {

struct Coupon {
  std::string kind;
  std::string group;
  std::int64_t expires = 0;
  std::vector<Attachment> rewards;
};

class Coupons final {
 public:
  Coupons() = default;
  // Reads `file` when it exists; throws std::runtime_error naming the line of a malformed row.
  static Coupons Load(const std::filesystem::path& file);

  // The coupon of `kind` with `code`, or null.
  const Coupon* Find(const std::string& kind, const std::string& code) const;

 private:
  std::map<std::pair<std::string, std::string>, Coupon> coupons_;
};

}  // namespace server
