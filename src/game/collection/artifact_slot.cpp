#include "game/collection/artifact_slot.h"

#include "engine/base/log.h"
#include "engine/render/draw_node.h"
#include "engine/ui/layout_reader.h"
#include "game/collection/artifact_box_select.h"
#include "game/collection/artifact_catalog.h"
#include "game/collection/artifact_enforce.h"
#include "game/collection/artifact_evolution.h"
#include "game/collection/artifact_gacha.h"
#include "game/collection/artifact_icon.h"
#include "game/collection/collection_ui.h"
#include "game/collection/inventory_popup.h"
#include "game/collection/slot_popups.h"
#include "game/collection/team_list.h"
#include "game/model/tables/texts.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr LabelEntry kArtifactMainLabels[] = {
    {"title_lb", text::kTreasure},
    {"lb_02", text::kMyTreasure},
    {"bt_01/lb", text::kTreasure126},
    {"bt_02/lb", text::kMaterial137},
    {"bt_03/lb", text::kGacha},
    {"bt_04/lb", text::kUpgrade},
    {"bt_05/lb", text::kEvolve},
    {"bt_07/lb", text::kIllustration},
    {"bt_08/lb", text::kSelect145},
    {"bt_09/lb", text::kSelect145},
    {"bt_10/lb", text::kSelect145},
    {"bt_11/lb", text::kRemove},
    {"bt_12/lb", text::kRemove},
    {"bt_13/lb", text::kRemove},
    {"bt_14/lb_01", text::kUnlockNow},
    {"bt_15/lb_01", text::kUnlockNow},
    {"bt_16/lb_01", text::kUnlockNow},
    {"af_01/lb_03", text::kEquipTreasure},
    {"af_02/lb_03", text::kEquipTreasure},
    {"af_03/lb_03", text::kEquipTreasure},
};

void Show(engine::Node* node, bool on) {
  if (node) node->setVisible(on);
}

}  // namespace

ArtifactSlot* ArtifactSlot::create() {
  return CreateEnlisted<ArtifactSlot>([](ArtifactSlot* screen) {
    ArtifactMgr& holdings = Holdings();
    holdings.current_popup_.reset(screen);
    holdings.setArtifactSlot(screen);
  });
}

void ArtifactSlot::ChangeLanguageLabel_artifact_main(engine::Node* tree) {
  FillLayoutLabels(tree, kArtifactMainLabels);
  for (int slot = 0; slot < 3; ++slot) {
    AddTextStudio(tree, fmt::format("af_{:02d}/lb_04", slot + 1).c_str(),
                  FormatText(GetString(text::kUnlockedAtLV), kUnlockLevels[slot]).c_str());
  }
}

bool ArtifactSlot::init() {
  if (!ArtifactPopupBase::init()) return false;
  addChild(CreateDimBackground());
  tree_ = engine::LayoutReader::load(kLayout);
  addChild(tree_, 0, kTreeName);
  SetArtifactPopup(tree_);
  ChangeLanguageLabel_artifact_main(tree_);
  const auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  for (int k = 1; k <= kButtonCount; ++k)
    buttons_[k] = AddButtonStudio(tree_, fmt::format("bt_{:02d}", k).c_str(), k, handler);
  for (int slot = 0; slot < 3; ++slot) {
    if (engine::Node* panel = tree_->getChildByName(fmt::format("af_{:02d}", slot + 1))) PanelArtifact(panel, slot);
  }
  SetCountLabel(AddTextStudio(tree_, "lb"));
  SetClose(tree_);
  AddTextStudio(tree_, "bt_15/lb", fmt::format("{}", kSlotPrices[1]).c_str());
  AddTextStudio(tree_, "bt_16/lb", fmt::format("{}", kSlotPrices[2]).c_str());
  engine::LayoutReader::playTimeline(tree_, "ani_artifact_main_01", true);
  refresh();
  return true;
}

void ArtifactSlot::PanelArtifact(engine::Node* panel, int slot) {
  SlotPanel& view = slots_[slot];
  view.name = AddTextStudio(panel, "lb_01", "");
  view.effect = AddTextStudio(panel, "lb_02", "");
  view.equip_hint = AddTextStudio(panel, "lb_03", GetString(text::kEquipTreasure));
  view.unlock_level =
      AddTextStudio(panel, "lb_04", FormatText(GetString(text::kUnlockedAtLV), kUnlockLevels[slot]).c_str());
  view.icon_base = panel->getChildByName(fmt::format("icon_base_{}", slot + 1));
  view.lock = panel->getChildByName("lock");
}

void ArtifactSlot::onEnterTransitionDidFinish() {
  ArtifactPopupBase::onEnterTransitionDidFinish();
  UserManager& user = Player();
  if (!user.GetEventTutoState(kTreasureEventTuto)) {
    user.tuto_due_ = true;
    user.SetTutoState(TUTO_TREASURE);
    AddTutorialOverlay();
  }
  ChangeLanguageLabel_artifact_main(tree_);
}

void ArtifactSlot::close() {
  ArtifactMgr& holdings = Holdings();
  holdings.multi_select_ = false;
  Forget(holdings.current_popup_, this);
  if (holdings.getArtifactSlot() == this) holdings.setArtifactSlot(nullptr);
  ArtifactPopupBase::close();
}

void ArtifactSlot::refresh() {
  const ArtifactMgr& holdings = Holdings();
  SetCountLabel(static_cast<int>(holdings.owned_artifacts_.size()), holdings.inventory_size_);
  for (const auto& [slot, sid] : holdings.m_pSelectArttifactSlotId) {
    if (slot < 0 || slot >= 3) continue;
    SlotPanel& view = slots_[slot];
    engine::Widget* select = buttons_[kSelectFirst + slot];
    engine::Widget* remove = buttons_[kRemoveFirst + slot];
    engine::Widget* unlock = buttons_[kUnlockFirst + slot];
    if (sid == kSlotLocked) {
      Show(select, false);
      Show(unlock, true);
      Show(view.lock, true);
      Show(view.equip_hint, false);
      Show(view.unlock_level, true);
      continue;
    }
    Show(view.lock, false);
    Show(select, sid == kSlotEmpty);
    Show(remove, sid != kSlotEmpty);
    Show(unlock, false);
    SetArtifact(sid, slot);
    Show(view.equip_hint, sid == kSlotEmpty);
    Show(view.unlock_level, false);
  }
}

void ArtifactSlot::SetArtifact(int sid, int slot) {
  if (slot < 0 || slot >= 3) return;
  ArtifactMgr& holdings = Holdings();
  SlotPanel& view = slots_[slot];
  const int id = sid > 0 ? holdings.GetArtifactId(sid) : -1;
  const int row = id > 0 ? holdings.FindArtifactIndex(id) : -1;
  if (view.icon_base) {
    view.icon_base->removeChildByTag(kIconTag);
    if (id > 0) {
      ArtifactIcon* icon = ArtifactIcon::create(holdings.getArtifactGameData(row));
      const engine::Size size = view.icon_base->getContentSize();
      icon->setPosition(size.width / 2, size.height / 2);
      view.icon_base->addChild(icon, 0, kIconTag);
    }
  }
  SetNameName(row, view.name);
  SetNameDes(sid > 0 ? holdings.getArtifactInfo(sid) : nullptr, row, view.effect);
}

void ArtifactSlot::OpenChild(BasePopupLayer* popup) {
  if (!popup) return;
  popup->opener_ = this;
  ShowOnScene(popup, kSoundPopupOpen);
}

void ArtifactSlot::OpenCatalog() {
  auto& cache = Player().popup_map_;
  auto found = cache.find(kCatalogPopupKey);
  auto* catalog = found != cache.end() ? dynamic_cast<ArtifactCatalog*>(found->second.get()) : nullptr;
  if (!catalog) {
    catalog = ArtifactCatalog::create();
    if (!catalog) return;
    cache[kCatalogPopupKey] = catalog;
  } else {
    catalog->refresh();
  }
  if (catalog->getParent()) return;
  OpenChild(catalog);
}

void ArtifactSlot::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const int tag = dynamic_cast<engine::Node*>(sender)->getTag();
  if (InTreasureTuto()) {
    const int step = tag == kGacha ? kTutoStepGacha : tag == kSelectFirst ? kTutoStepSlotSelect : -1;
    if (step < 0 || !TreasureTutoAdmits(step)) return;
  }
  engine::Log("ButtonTouch tag={} type={}", tag, static_cast<int>(type));
  ArtifactMgr& holdings = Holdings();
  switch (tag) {
    case kInventory:
    case kMaterials:
    case kTeams: {
      BasePopupLayer* popup = tag == kInventory   ? static_cast<BasePopupLayer*>(ArtifactInventory::create())
                              : tag == kMaterials ? static_cast<BasePopupLayer*>(MaterialInventory::create())
                                                  : static_cast<BasePopupLayer*>(ArtifactCombination::create());
      if (popup) holdings.current_popup_.reset(popup);
      return OpenChild(popup);
    }
    case kGacha: return OpenChild(ArtifactGacha::create());
    case kUpgrade: return OpenChild(ArtifactEnforce::create());
    case kEvolve: return OpenChild(ArtifactEvolution::create());
    case kCatalog: return OpenCatalog();
    case kSelectFirst:
    case kSelectFirst + 1:
    case kSelectFirst + 2:
      holdings.equip_mode_ = true;
      holdings.slot_target_ = tag - kSelectFirst;
      return OpenChild(ArtifactBoxSelect::create());
    case kRemoveFirst:
    case kRemoveFirst + 1:
    case kRemoveFirst + 2:
      holdings.slot_refresh_pending_ = true;
      holdings.equip_mode_ = true;
      holdings.slot_target_ = tag - kRemoveFirst;
      return Network().SendRequest(REQ_UNEQUIP_ARTIFACT, "", WhileAlive(this, &ArtifactSlot::HttpRequestCallback));
    case kUnlockFirst + 1:
    case kUnlockFirst + 2: return OpenChild(BuySlotPopup::create(GOODS_ARTIFACT_SLOT, tag - kUnlockFirst - 1));
    default: return;
  }
}

void ArtifactSlot::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  AnswerOk(Network().HttpRequestCallback(client, response));
}

}  // namespace game
