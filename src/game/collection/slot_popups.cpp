/*
 * Holds the three dialogs behind the inventories and slots: confirming an extraction or sale,
 * showing its result, and buying a slot or more room. The confirmation sends a sale at once but an
 * extraction only after its effect has played; a good answer leaves a flag on the player, from
 * which the refreshed inventory makes the result popup. A purchase takes two requests in a row,
 * the buying itself and then a fresh look at the artifacts. In both senders a stored request
 * number, -1 when idle, blocks further taps.
 */
#include "game/collection/slot_popups.h"

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/collection/collection_ui.h"
#include "game/model/goods.h"
#include "game/model/tables/effect_keys.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr float kConfirmDim = 0.7f;
// Indexed directly by the confirmation kind, so the order must follow that of the CONFIRM_
// constants.
constexpr int kRequests[] = {REQ_DECOMPOSE_ARTIFACT, REQ_SELL_ARTIFACTS, REQ_DECOMPOSE_MATERIAL, REQ_SELL_MATERIALS};
// Where a goods icon stands in its holder.
constexpr engine::Vec2 kGoodsIconAt{65, 65};
constexpr int kUnknownGoods = 255;

// Shows the holder even when no icon is found. A centred icon in a holder of 100 by 80 stands at
// 50, 40; otherwise the fixed place is used whatever the size.
void PutGoodsIcon(engine::Node* holder, int goods_type, bool centred) {
  if (!holder) return;
  holder->setVisible(true);
  const UserManager& user = Player();
  engine::Sprite* icon = user.getGoodsIcon(user.getGoodsInfoId(goods_type));
  if (!icon) return;
  const engine::Size size = holder->getContentSize();
  icon->setPosition(centred ? engine::Vec2{size.width / 2, size.height / 2} : kGoodsIconAt);
  holder->addChild(icon, 0, kIconTag);
}

std::string GoodsName(int goods_type) {
  const int row = Player().getGoodsInfoId(goods_type);
  // A type without a row in the goods table gives an empty name instead of reading outside the
  // table.
  return row >= 0 && row < kGoodsCount ? GetString(g_goods_data[row].name_text) : std::string();
}

}  // namespace

bool ArtifactConfirmPopup::init(int kind, int /*extra*/) {
  if (!BasePopupLayer::init()) return false;
  // A kind outside the four known ones becomes a treasure extraction, which keeps the index into
  // kRequests in range.
  kind_ = kind >= CONFIRM_DECOMPOSE_ARTIFACT && kind <= CONFIRM_SELL_MATERIAL ? kind : CONFIRM_DECOMPOSE_ARTIFACT;
  addChild(CreateDimBackground(kConfirmDim));
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree, 0, kTreeName);
  const auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree, "bt_01", kOk, handler);
  AddTextStudio(tree, "bt_01/lb", GetString(text::kOk));
  AddButtonStudio(tree, "bt_02", kCancel, handler);
  AddTextStudio(tree, "bt_02/lb", GetString(text::kCancel));
  const ArtifactMgr& holdings = Holdings();
  std::string item = GetString(text::kSelectedTreasure);
  // One picked treasure is named; with two or more, the general caption stays. The comparison
  // relies on both treasure kinds coming before the material kinds.
  if (kind_ <= CONFIRM_SELL_ARTIFACT && holdings.picked_cells_.size() == 1) {
    const int sid = holdings.picked_cells_.begin()->first;
    if (holdings.getArtifactInfo(sid)) item = ArtifactName(holdings.GetArtifactIndex(sid));
  }
  PutGoodsIcon(tree->getChildByName("08"), Extracts() ? GOODS_MAGIC_POWDER : GOODS_GOLD, true);
  AddTextStudio(tree, "lb_01", GetString(Extracts() ? text::kDoYouWantToExtract : text::kDoYouWantToSell));
  AddTextStudio(tree, "lb_02", "");
  AddTextStudio(tree, "lb_03", item.c_str());
  AddTextStudio(tree, "title_lb", GetString(Extracts() ? text::kMagicPowder : text::kCoin646));
  // The amount was worked out by the inventory just before this popup was created; it is only read
  // here.
  AddTextStudio(tree, "lb_04",
                fmt::format("{}", Extracts() ? holdings.GetDecomposeCnt() : holdings.GetSellPrice()).c_str());
  countdown_ = 0;
  request_ = -1;
  schedule([this](float dt) { update(dt); }, kTickSeconds, "confirm_update");
  return true;
}

void ArtifactConfirmPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const int tag = dynamic_cast<engine::Node*>(sender)->getTag();
  engine::Log("tag={}", tag);
  // Once OK is tapped the number stays set until the popup closes, so a second OK cannot send
  // twice and Cancel no longer works, even while the effect is still playing and nothing has been
  // sent.
  if (request_ != -1) return;
  if (tag == kCancel) {
    SoundManager::GetInstance()->PlayEffect(kSoundClose);
    return removeFromParent();
  }
  InProgress(true);
  request_ = kRequests[kind_];
  // A sale goes out now. An extraction waits for kExtractSeconds while its effect plays, and
  // update() sends it.
  if (!Extracts()) return Send();
  countdown_ = kExtractSeconds;
  AddEffect(GetEffectHolder(), effect::kExtraction, kEffectX, kEffectY, 0, false, 1, 0);
}

// Sends once when the wait runs out: with 0.1 seconds left and a step of 0.25, the rest falls
// below zero, is set to 0, and later ticks return at the first line.
void ArtifactConfirmPopup::update(float dt) {
  if (countdown_ <= 0) return;
  countdown_ -= dt;
  if (countdown_ > 0) return;
  countdown_ = 0;
  Send();
}

void ArtifactConfirmPopup::Send() {
  InProgress(true);
  Network().SendRequest(request_, "", WhileAlive(this, &ArtifactConfirmPopup::HttpRequestCallback));
}

void ArtifactConfirmPopup::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  UserManager& user = Player();
  // The inventory shows the result when the answer refreshes it; a refused or failed exchange shows none.
  (Extracts() ? user.artifact_extracted_ : user.artifact_sold_) = true;
  const bool ok = AnswerOk(Network().HttpRequestCallback(client, response));
  if (!ok) user.artifact_extracted_ = user.artifact_sold_ = false;
  // Must come last: the refresh it triggers reads the flags settled above.
  PopUpRefreshClose();
}

bool DecomposeSellCompletePopup::init() {
  if (!BasePopupLayer::init()) return false;
  const UserManager& user = Player();
  const ArtifactMgr& holdings = Holdings();
  // Stays like this only if the popup is opened with neither flag raised, which the inventory
  // rules out by checking them first.
  int goods = kUnknownGoods;
  if (user.artifact_extracted_) {
    // Still the amount of the finished extraction, as the inventory resets its selection only
    // after this popup is made.
    amount_ = holdings.GetDecomposeCnt();
    goods = GOODS_MAGIC_POWDER;
  } else if (user.artifact_sold_) {
    amount_ = holdings.GetSellPrice();
    goods = GOODS_GOLD;
  }
  addChild(CreateDimBackground(kConfirmDim));
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree);
  ChangeLanguageLabel_hespin_popup_07(tree);
  const bool extracted = goods == GOODS_MAGIC_POWDER;
  AddTextStudio(tree, "lb_01", GetString(extracted ? text::kExtractionComplete : text::kItemSold));
  AddTextStudio(tree, "lb_02", GetString(extracted ? text::kYouGotMagicPowder : text::kYouGotCoin));
  if (engine::Node* holder = tree->getChildByName("icon_a1")) {
    PutGoodsIcon(holder, goods, false);
    AddTextStudio(holder, "lb_n", amount_);
    AddTextStudio(holder, "lb", GoodsName(goods).c_str());
  }
  // The inventory goes on refreshing itself after making this popup, so OK has nothing to update
  // and just removes it.
  AddButtonStudio(tree, "bt_01", 0, [this](engine::Ref*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::kEnded) removeFromParent();
  });
  AddTextStudio(tree, "bt_01/lb", GetString(text::kOk));
  return true;
}

bool BuySlotPopup::init(int goods_type, int index) {
  if (!BasePopupLayer::init()) return false;
  // A goods type below 1 makes creation fail, so callers have to check for null.
  if (goods_type < 1) return false;
  goods_type_ = goods_type;
  index_ = index;
  addChild(CreateDimBackground(kConfirmDim), 0, kDimTag);
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree, 0, kTreeName);
  const auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddTextStudio(tree, "title_lb", GetString(text::kBuy));
  AddButtonStudio(tree, "bt_01", kOk, handler);
  AddTextStudio(tree, "bt_01/lb", GetString(text::kOk));
  AddButtonStudio(tree, "bt_02", kCancel, handler);
  AddTextStudio(tree, "bt_02/lb", GetString(text::kCancel));
  engine::Node* dia = tree->getChildByName("dia");
  // Both currency pictures start hidden; the two goods types handled below turn the diamond on
  // again.
  if (dia) dia->setVisible(false);
  if (engine::Node* gold = tree->getChildByName("gold")) gold->setVisible(false);
  price_ = 0;
  if (goods_type == GOODS_ARTIFACT_SLOT) {
    AddTextStudio(tree, "lb_01", GetString(text::kDoYouWantToUnlock));
    if (dia) dia->setVisible(true);
    constexpr int kSlotPrices[] = {50, 75};
    // Index 0 costs 50 and index 1 costs 75. Any other index shows 0, and ButtonTouch() turns it
    // away before a request is sent.
    price_ = index >= 0 && index < 2 ? kSlotPrices[index] : 0;
    AddTextStudio(tree, "lb_02", fmt::format("{}", price_).c_str());
    if (engine::Text* places = AddTextStudio(tree, "lb_04", "")) places->setVisible(false);
  } else if (goods_type == GOODS_INVENTORY_UP) {
    if (engine::Text* places = AddTextStudio(tree, "lb_04", GetString(text::kText10Inventory))) {
      // The caption stands on its own before the price, in the colour of the question above it: over the
      // diamond and without its dark plate it would be unreadable.
      places->setVisible(true);
      places->setPosition({kPlacesCaptionX, places->getPositionY()});
      if (const auto* question = engine::LayoutChild<engine::Text>(tree, "lb_01"))
        places->setTextColor(question->getTextColor());
    }
    AddTextStudio(tree, "lb_01", GetString(text::kDoYouWantToExpand));
    if (dia) dia->setVisible(true);
    price_ = kInventoryPrice;
    AddTextStudio(tree, "lb_02", fmt::format("{}", price_).c_str());
  }
  if (engine::Node* holder = tree->getChildByName("icon_a1")) {
    PutGoodsIcon(holder, goods_type, false);
  }
  AddTextStudio(tree, "lb_03", GoodsName(goods_type).c_str());
  engine::Log("info_id {}", Player().getGoodsInfoId(goods_type));
  return true;
}

void BuySlotPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  // Ignores both buttons while a request is under way, so a purchase cannot be sent twice or left
  // halfway.
  if (sent_ != -1) return;
  if (dynamic_cast<engine::Node*>(sender)->getTag() == kCancel) return removeFromParent();
  // Having exactly the price is enough: at a price of 50, 50 diamonds pass and 49 are refused.
  // Nothing has been marked as sent yet, so the popup stays usable after a refusal.
  if (Player().diamond_ < price_) {
    engine::Log("low dia");
    return ShowRefusal(text::kNotEnoughDiamonds);
  }
  if (goods_type_ == GOODS_INVENTORY_UP) {
    sent_ = REQ_EXTEND_ARTIFACT_INVEN;
  } else if (index_ == 0) {
    sent_ = REQ_OPEN_EQUIPMENT_SLOT_2;
  } else if (index_ == 1) {
    sent_ = REQ_OPEN_EQUIPMENT_SLOT_3;
  } else {
    // Leaves the request number at -1, so the popup does not lock up over an index that has no
    // request.
    return engine::Log("goods_id error : {}", index_);
  }
  InProgress(true);
  Network().SendRequest(sent_, "", WhileAlive(this, &BuySlotPopup::HttpRequestCallback));
}

// Runs twice for a successful purchase. The first answer belongs to the purchase and starts
// REQ_SHOW_ARTIFACT; the second belongs to that request and ends with the message. A failed
// purchase closes the popup on the first pass.
void BuySlotPopup::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  const bool ok = AnswerOk(Network().HttpRequestCallback(client, response));
  // Kept before the reset, because the number tells which of the two answers has come in.
  const int answered = sent_;
  sent_ = -1;
  if (answered != REQ_SHOW_ARTIFACT) {
    // Nothing bought: the popup goes with no word of success.
    if (!ok) return PopUpRefreshClose();
    // Progress was switched off at the top for the first answer and has to be switched on again
    // for the second request.
    InProgress(true);
    sent_ = REQ_SHOW_ARTIFACT;
    Network().SendRequest(sent_, "", WhileAlive(this, &BuySlotPopup::HttpRequestCallback));
    return;
  }
  // The purchase went through; what the slots and room are now comes with this answer, whatever its fate.
  const int text_id =
      goods_type_ == GOODS_ARTIFACT_SLOT ? text::kSlotPurchaseSuccessful : text::kYouHavePurchased10Inventory;
  // Hung on the running scene and not on this popup, which closes on the next line and would take
  // the message with it.
  AddMsgBox(engine::Director::getInstance()->getRunningScene(), GetString(text_id), MSGBOX_CLOSE);
  PopUpRefreshClose();
}

}  // namespace game
