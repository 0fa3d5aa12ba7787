#include "game/collection/artifact_gacha.h"

#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/collection/artifact_catalog.h"
#include "game/collection/collection_ui.h"
#include "game/collection/inventory_popup.h"
#include "game/model/tables/effect_keys.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr int kChestEffects[ArtifactGacha::kChests] = {effect::kChestNormal, effect::kChestPremium,
                                                       effect::kChestUltimate, effect::kChestUltimateSeven};
constexpr int kChestNames[ArtifactGacha::kChests] = {text::kNormalTreasureChest, text::kPremiumTreasureChest,
                                                     text::kUltimateTreasureChest, text::kUltimateTreasure61};
constexpr int kPriceDiamonds = 1;
constexpr int kPriceCoins = 2;
constexpr float kEnglishNameScale = 0.9f;
constexpr int kSoundChest = 21;

}  // namespace

ArtifactGacha* ArtifactGacha::create() {
  return CreateEnlisted<ArtifactGacha>([](ArtifactGacha* popup) {
    ArtifactMgr& holdings = Holdings();
    holdings.current_popup_.reset(popup);
    holdings.gacha_popup_.reset(popup);
  });
}

bool ArtifactGacha::init() {
  tree_ = engine::LayoutReader::load(kLayout);
  addChild(tree_, 0, kTreeName);
  SetArtifactPopup(tree_);
  if (!ArtifactPopupBase::init()) return false;
  const auto select = [this](engine::Ref* sender, engine::TouchEventType type) { SelectButtonTouch(sender, type); };
  AddButtonStudio(tree_, "bt_01", kInventory, select);
  AddButtonStudio(tree_, "bt_02", kCatalog, select);
  const auto chest = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  const UserManager& user = Player();
  for (int k = 0; k < kChests; ++k) {
    const std::string name = fmt::format("list_bt_{:02d}", k + 1);
    if (engine::Widget* button = AddButtonStudio(tree_, name.c_str(), k, chest)) {
      AddTextStudio(button, "lb", user.getShopData(g_artifact_gacha_shop_data[k]).price);
    }
  }
  SetClose(tree_);
  SetCountLabel(AddTextStudio(tree_, "lb"));
  if (engine::Timeline* timeline = engine::LayoutReader::timeline(kLayout)) {
    tree_->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
  }
  countdown_ = 0;
  schedule([this](float dt) { update(dt); }, kTickSeconds, "gacha_update");
  refresh();
  return true;
}

void ArtifactGacha::ChangeLanguageLabel_artifact_lottery() {
  AddTextStudio(tree_, "title_lb", GetString(text::kGacha));
  AddTextStudio(tree_, "lb_02", GetString(text::kMyTreasure));
  for (int k = 0; k < kChests; ++k) {
    engine::Node* list = tree_->getChildByName(fmt::format("list_{:02d}", k + 1));
    if (!list) continue;
    if (engine::Text* name = AddTextStudio(list, "1", GetString(kChestNames[k]))) name->setScaleX(kEnglishNameScale);
    AddTextStudio(list, "2", GetString(text::kGrade));
  }
  AddTextStudio(tree_, "list_04/3", GetString(text::kText3OrMoreSGrade));
  AddTextStudio(tree_, "bt_01/lb", GetString(text::kTreasure126));
  AddTextStudio(tree_, "bt_02/lb", GetString(text::kIllustration));
}

void ArtifactGacha::onEnterTransitionDidFinish() {
  ArtifactPopupBase::onEnterTransitionDidFinish();
  GetEffectHolder()->removeAllChildren();
  ChangeLanguageLabel_artifact_lottery();
}

void ArtifactGacha::close() {
  ArtifactMgr& holdings = Holdings();
  holdings.multi_select_ = false;
  Forget(holdings.current_popup_, this);
  Forget(holdings.gacha_popup_, this);
  // The screen beneath counts what was drawn, extracted, sold or bought here.
  if (BasePopupLayer* opener = opener_.get()) opener->refresh();
  ArtifactPopupBase::close();
}

void ArtifactGacha::refresh() {
  const ArtifactMgr& holdings = Holdings();
  const UserManager& user = Player();
  SetCountLabel(static_cast<int>(holdings.owned_artifacts_.size()), holdings.inventory_size_);
  for (int k = 0; k < kChests; ++k) {
    engine::Node* button = tree_->getChildByName(fmt::format("list_bt_{:02d}", k + 1));
    if (!button) continue;
    const int tickets = user.ticket_artifact[k];
    const bool by_ticket = tickets >= 1;
    if (engine::Node* price = button->getChildByName("01")) price->setVisible(!by_ticket);
    if (engine::Node* ticket = button->getChildByName("02")) ticket->setVisible(by_ticket);
    AddTextStudio(button, "lb", by_ticket ? tickets : user.getShopData(g_artifact_gacha_shop_data[k]).price);
    engine::Log("g_UserMgr->ticket_artifact[{}]={}", k, tickets);
  }
}

void ArtifactGacha::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const int chest = dynamic_cast<engine::Node*>(sender)->getTag();
  if (chest < 0 || chest >= kChests || drawing_) return;
  const bool tutorial = InTreasureTuto();
  if (tutorial && (chest != 0 || !TreasureTutoAdmits(kTutoStepChest))) return;
  UserManager& user = Player();
  // The tutorial's draw is a gift: neither room nor price may stop it, or the tutorial could never end.
  if (!tutorial) {
    const ArtifactMgr& holdings = Holdings();
    const int owned = static_cast<int>(holdings.owned_artifacts_.size());
    const int draws = chest == kSevenChest ? kSevenDraws : 1;
    if (owned + draws > holdings.inventory_size_) {
      engine::Log("low slot");
      return ShowRefusal(text::kNotEnoughAnEmptySlot);
    }
    const _stShopData shop = user.getShopData(g_artifact_gacha_shop_data[chest]);
    const bool ticket = user.ticket_artifact[chest] >= 1;
    if (!ticket && shop.price_type == kPriceDiamonds && user.diamond_ < shop.price) {
      engine::Log("low diamond");
      return ShowRefusal(text::kNotEnoughDiamonds);
    }
    if (!ticket && shop.price_type == kPriceCoins && user.gold_ < shop.price) {
      engine::Log("low gold");
      return ShowRefusal(text::kNotEnoughCoins);
    }
  }
  user.shop_buy_id = g_artifact_gacha_shop_data[chest];
  user.gacha_result_pending_ = true;
  drawing_ = true;
  InProgress(true);
  SoundManager::GetInstance()->PlayEffect(kSoundChest);
  countdown_ = kChestSeconds;
  AddEffect(GetEffectHolder(), kChestEffects[chest], kEffectX, kEffectY, 0, false, 1, 0);
}

void ArtifactGacha::update(float dt) {
  if (countdown_ <= 0) return;
  countdown_ -= dt;
  if (countdown_ > 0) return;
  countdown_ = 0;
  InProgress(true);
  UserManager& user = Player();
  if (InTreasureTuto()) user.EventTutoDone(kTreasureEventTuto);
  user.shop_is_sale_ = false;
  Network().SendRequest(REQ_BUY, "", WhileAlive(this, &ArtifactGacha::HttpRequestCallback));
}

void ArtifactGacha::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  AnswerOk(Network().HttpRequestCallback(client, response));
  drawing_ = false;
  GetEffectHolder()->removeAllChildren();
  Player().gacha_result_pending_ = false;
  AddEffect(this, effect::kBuy, kEffectX, kEffectY, 0, false, 1, 0);
  refresh();
}

void ArtifactGacha::SelectButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  if (InTreasureTuto() || Player().gacha_result_pending_) return;
  BasePopupLayer* popup = nullptr;
  if (dynamic_cast<engine::Node*>(sender)->getTag() == kInventory) {
    popup = ArtifactInventory::create();
    if (popup) Holdings().current_popup_.reset(popup);
  } else {
    popup = ArtifactCatalog::Shared();
  }
  if (!popup || popup->getParent()) return;
  popup->opener_ = this;
  ShowOnScene(popup, kSoundPopupOpen);
}

}  // namespace game
