// The discount shop: a weekly sale of six cells, the first two open and the others opened for good by buying their
// unlock items. Each item on sale can be bought once a sale; the shop closes for a day before the next sale.
#include "game/model/tables/meta.h"
#include "game/model/tables/texts.h"
#include "server/commands/commands.h"
#include "server/counters.h"

namespace server {
namespace {

// 1970-01-05 00:00 UTC was a Monday: sales start on Mondays.
constexpr std::int64_t kFirstMonday = 4 * 86400;

struct Sale {
  std::int64_t index;
  std::int64_t start;
  std::int64_t end;  // the shop is open from start until end
  bool open;
};

Sale CurrentSale(Context& ctx) {
  const std::int64_t period = ctx.rules.Limit("sale_period_sec");
  const std::int64_t index = (ctx.now - kFirstMonday) / period;
  const std::int64_t start = kFirstMonday + index * period;
  const std::int64_t end = start + ctx.rules.Limit("sale_open_sec");
  return {index, start, end, ctx.now < end};
}

int OpenCells(Context& ctx) {
  const auto unlocked = LoadCounter(ctx.db, ctx.P().id(), "sale-cells");
  const int cells = std::min<int>(static_cast<int>(ctx.rules.sale_cells().size()), ctx.rules.Limit("discount_cells"));
  return std::min<int>(cells,
                       ctx.rules.Limit("discount_open_cells") + static_cast<int>(unlocked ? unlocked->count : 0));
}

int SalePrice(const game::_stShopData& shop, int discount) { return shop.price * (100 - discount) / 100; }

std::string BoughtKey(const Sale& sale, int shop_id) {
  return "sale:" + std::to_string(sale.index) + ":" + std::to_string(shop_id);
}

void AnswerSaleTimes(Context& ctx, const Sale& sale) {
  ctx.answer["sale-shop-is-open"] = sale.open ? 1 : 0;
  Json::Value time(Json::arrayValue);
  time.append(Json::Int64(sale.start));
  time.append(Json::Int64(sale.end));
  ctx.answer["sale-shop-time"] = time;
}

// The offer: [order, shop id, name, price type, price, discount %, sale price type, sale price, opened].
void SaleShop(Context& ctx) {
  const Sale sale = CurrentSale(ctx);
  const int open = OpenCells(ctx);
  Json::Value rows(Json::arrayValue);
  const int cells = ctx.rules.Limit("discount_cells");
  for (const SaleCell& cell : ctx.rules.sale_cells()) {
    if (cell.cell >= cells) continue;
    const game::_stShopData* shop = game::FindShop(cell.shop_id);
    if (shop == nullptr) continue;
    Json::Value row(Json::arrayValue);
    row.append(cell.cell);
    row.append(shop->id);
    row.append(std::string(game::TextOf(shop->name_text)));
    row.append(shop->price_type);
    row.append(shop->price);
    row.append(cell.discount_percent);
    row.append(shop->price_type);
    row.append(SalePrice(*shop, cell.discount_percent));
    row.append(cell.cell < open ? 1 : 0);
    rows.append(row);
  }
  ctx.answer["sale-shop-item-list"] = rows;
  // Cells up to this index can be unlocked: the next locked one.
  ctx.answer["sale-shop-slot-size"] = open;
  ctx.answer["sale-shop-user-slot-size"] = open;
  AnswerSaleTimes(ctx, sale);
}

// What the lobby shows: whether the sale is on and until when, the monthly pass and the hidden shop.
void ShowLobby(Context& ctx) {
  AnswerSaleTimes(ctx, CurrentSale(ctx));
  AnswerShopTimes(ctx);
}

}  // namespace

void BuyOnSale(Context& ctx, const game::_stShopData& shop) {
  const Sale sale = CurrentSale(ctx);
  if (!sale.open) Refuse("ERR_SALE_SHOP_IMPOSSIBLE_TIME : 308", kErrSaleClosed);
  const int open = OpenCells(ctx);
  const SaleCell* offer = nullptr;
  for (const SaleCell& cell : ctx.rules.sale_cells()) {
    if (cell.shop_id == shop.id && cell.cell < open) offer = &cell;
  }
  if (offer == nullptr) Refuse("That item is not on sale.");
  const std::string key = BoughtKey(sale, shop.id);
  if (LoadCounter(ctx.db, ctx.P().id(), key)) Refuse("That item was already purchased.", kErrSaleBought);
  ctx.P().Spend(shop.price_type, SalePrice(shop, offer->discount_percent), ShortageText(shop.price_type));
  SaveCounter(ctx.db, ctx.P().id(), key, {sale.index, 1, ctx.now});
  Deliver(ctx, shop);
}

void UnlockSaleCell(Context& ctx, int cell) {
  const int open = OpenCells(ctx);
  if (cell < open) Refuse("That cell is open already.");
  if (cell != open || cell >= ctx.rules.Limit("discount_cells")) Refuse("Open the cells before it first.");
  const int unlocked = open - ctx.rules.Limit("discount_open_cells") + 1;
  SaveCounter(ctx.db, ctx.P().id(), "sale-cells", {0, unlocked, ctx.now});
  ctx.Reward(kOpenSlotFirst + cell - 1, 1, 0, 0);
}

void AddSaleCommands(CommandTable& table) {
  table["sale-shop"] = {SaleShop};
  table["show-lobby"] = {ShowLobby};
}

}  // namespace server
