// Redeeming codes: the pre-order coupon and the card coupon, each answered with the coupon screens' own codes,
// and the player's own event code.
#include "server/coupons.h"
#include "server/commands/commands.h"
#include "server/counters.h"
#include "server/grants.h"
#include "server/sha256.h"

namespace server {
namespace {

constexpr std::size_t kCouponLength = 14;
constexpr std::size_t kCardLength = 16;
constexpr std::size_t kEventCodeDigits = 10;

// The answer codes of one coupon screen, one for each way Redeem can refuse, so that both kinds of
// coupon share the same checks.
struct Codes {
  int unknown;
  int expired;
  int used;
  int group_used;
};

constexpr Codes kCouponCodes = {221, 222, 223, 224};
constexpr Codes kCardCodes = {161, 151, 162, 165};

// Checks the code, marks it as used by this account and only then gives its rewards. Refuse must
// not return here, since coupon is dereferenced right after the null check. Without a coupon list
// each code counts as unknown.
void Redeem(Context& ctx, const char* kind, const std::string& code, const Codes& codes) {
  Player& p = ctx.P();
  const Coupon* coupon = ctx.coupons ? ctx.coupons->Find(kind, code) : nullptr;
  if (coupon == nullptr) Refuse("Invalid coupon number.", codes.unknown);
  if (coupon->expires != 0 && coupon->expires <= ctx.now) Refuse("That coupon number has been expired.", codes.expired);
  // The kind is part of the key, so the same text used as a coupon and as a card is remembered
  // separately.
  const std::string used = std::string("coupon:") + kind + ":" + code;
  if (LoadCounter(ctx.db, p.id(), used)) Refuse("That coupon number was already used.", codes.used);
  const std::string group = "coupon-group:" + coupon->group;
  // Codes of one group exclude each other: after one is redeemed, a different code of that group
  // is refused too. A coupon with an empty group has only its own used mark.
  if (!coupon->group.empty()) {
    if (LoadCounter(ctx.db, p.id(), group)) Refuse("You have used previously issued coupon.", codes.group_used);
    SaveCounter(ctx.db, p.id(), group, {0, 1, ctx.now});
  }
  SaveCounter(ctx.db, p.id(), used, {0, 1, ctx.now});
  ctx.answer["rewards"] = Json::Value(Json::arrayValue);
  for (const Attachment& reward : coupon->rewards) Give(ctx, reward.goods_type, reward.amount, reward.item, 0);
}

void PreOrderCoupon(Context& ctx) {
  const std::string code = ctx.String("coupon-code", 256);
  if (code.empty() || code.size() > kCouponLength) Refuse("Invalid coupon number.", kCouponCodes.unknown);
  ctx.String("device-id", 256);
  Redeem(ctx, "coupon", code, kCouponCodes);
}

void CardCoupon(Context& ctx) {
  const std::string code = ctx.String("coupon-code", 256);
  if (code.empty()) Refuse("Enter Coupon Number.", 152);
  if (code.size() != kCardLength) Refuse("Coupon number must be 16 digit.", 153);
  Redeem(ctx, "card", code, kCardCodes);
}

// A code of the player's own, the same on every asking.
void EventCode(Context& ctx) {
  // Nothing is stored: the code is the first 10 hex digits of a hash over the account id, so it
  // can be worked out anew each time. With the prefix it is 12 characters long.
  std::string code = Sha256Hex("event-code:" + std::to_string(ctx.P().id())).substr(0, kEventCodeDigits);
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ctx.answer["event-code"] = "TV" + code;
}

}  // namespace

void AddCouponCommands(CommandTable& table) {
  table["coupon"] = {PreOrderCoupon};
  table["loftmere-card-coupon"] = {CardCoupon};
  table["loftmere-event-code"] = {EventCode};
}

}  // namespace server
