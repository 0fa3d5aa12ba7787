// The evolution target's selection and the crafting of a missing material.
#include "engine/base/log.h"
#include "engine/render/draw_node.h"
#include "engine/ui/layout_reader.h"
#include "game/collection/artifact_evolution.h"
#include "game/collection/collection_ui.h"
#include "game/model/game_manager.h"
#include "game/model/goods.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// Fixed texts; lb_2, lb_01, lb_02, lb_05 and the counters under base9 are filled by code instead.
constexpr LabelEntry kSelectLabels[] = {
    {"title_lb", text::kSelectATreasureToEvolve},
    {"lb", kEmptyLabel},
    {"lb_1", text::kMagicPowder},
    {"lb_04", text::kEffect},
    {"bt_01/lb", text::kSelect145},
    {"bt_02/lb", text::kNotEnoughMaterial},
    {"base9/lb_01", text::kEvoMaterial},
    {"base9/lb_02", text::kUseMagicPowderToMake},
};
constexpr LabelEntry kCraftLabels[] = {
    {"title_lb", text::kINFO},
    {"lb_03", text::kWhereToGet},
    {"lb_04", text::kReadyToEvolve},
    {"bt_02/lb_01", text::kFinishNow},
};
constexpr int kGradeBadgeCount = 4;
constexpr int kCraftGrades = 5;
constexpr float kEnglishEffectFontSize = 18;

}  // namespace

// Returns the first row that matches; a rarity missing from the table costs as much as the last
// row.
int CraftCost(int rarity) {
  for (const auto& row : g_material_rarity_data) {
    if (row.rarity == rarity) return row.craft_cost;
  }
  return g_material_rarity_data[kMaterialRarityCount - 1].craft_cost;
}

ArtifactEvolutionSelect* ArtifactEvolutionSelect::create() {
  return CreateEnlisted<ArtifactEvolutionSelect>([](ArtifactEvolutionSelect* selection) {
    ArtifactMgr& holdings = Holdings();
    holdings.multi_select_ = false;
    holdings.evolution_select_popup_.reset(selection);
  });
}

bool ArtifactEvolutionSelect::init() {
  tree_ = engine::LayoutReader::load(kLayout);
  addChild(tree_, 0, kTreeName);
  SetArtifactPopup(tree_);
  if (!ArtifactPopUpParent::init(tree_)) return false;
  BindArtifactLevel(AddTextStudio(tree_, "lb_01", ""));
  BindArtifactName(AddTextStudio(tree_, "lb_02", ""));
  if (engine::Text* effect = AddTextStudio(tree_, "lb_05", "")) {
    if (GameManager::GetInstance()->language_flag_ == 1) effect->setFontSize(kEnglishEffectFontSize);
    BindArtifactInfo(effect);
  }
  AddTextStudio(tree_, "lb_2", Holdings().magic_powder_);
  const auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  select_ = AddButtonStudio(tree_, "bt_01", kSelect, handler);
  for (int k = 0; k < 3; ++k) {
    craft_[k] = AddButtonStudio(tree_, fmt::format("base9/m_bt_0{}", k + 1).c_str(), kCraftFirst + k, handler);
  }
  AddButtonStudio(tree_, "close", kClose, handler);
  // A notice rather than a button: it has no handler, is disabled, and its tag of -1 lies outside
  // the Button range. UpdateButtons never touches it; what changes is select_, shown when a result
  // is known and nothing is missing.
  if (engine::Widget* short_of = AddButtonStudio(tree_, "bt_02", -1, nullptr)) {
    short_of->setEnabled(false);
    short_of->setVisible(true);
  }
  SetGradeUi(tree_, kGradeBadgeCount);
  SetGrade(-1);
  SetEvolutionSectUi(tree_);
  ArtifactUpdateList();
  StartUpdateScrollBar();
  // The counters follow the two fixed labels under base9, so slots 0 to 2 map to lb_03, lb_04 and
  // lb_05.
  for (int k = 0; k < 3; ++k) counts_[k] = AddTextStudio(tree_, fmt::format("base9/lb_0{}", k + 3).c_str(), "");
  ArtifactMgr& holdings = Holdings();
  // Picks are kept in the holdings and the player, not in this popup, so they must be emptied here
  // or an old target would count as chosen. UpdateButtons comes after the resets and thus starts
  // with Select hidden.
  holdings.picked_cells_.clear();
  holdings.artifact_pick_flags_.clear();
  holdings.slot_pick_.clear();
  Player().evolution_sid_ = 0;
  holdings.ResetEvolTargetIds();
  holdings.ResetEvolMaterialCnt();
  UpdateButtons();
  schedule([this](float dt) { Update(dt); }, kTickSeconds, "select_update");
  FillLayoutLabels(tree_, kSelectLabels);
  return true;
}

// Rewritten at each tick because crafting can change the powder while this selection stays open
// beneath the crafting popup.
void ArtifactEvolutionSelect::Update(float /*dt*/) { AddTextStudio(tree_, "lb_2", Holdings().magic_powder_); }

bool ArtifactEvolutionSelect::SelectShown() const { return select_ && select_->isVisible(); }

// Decides per slot between a counter and a craft button, and shows Select when a result is known
// and no needed material is at zero. An id below 1 marks an unused slot, which gets an empty
// counter and does not block. With ids {7, 9, 0} and counts {2, 0, 0}, slot 0 reads 2, slot 1
// offers crafting, slot 2 is blank, and Select stays hidden until slot 1 has a count above zero.
void ArtifactEvolutionSelect::UpdateButtons() {
  engine::Log("ArtifactEvolutionSelect::UpdateButtons");
  const ArtifactMgr& holdings = Holdings();
  bool ready = holdings.evol_result_id_ > 0;
  for (int k = 0; k < 3; ++k) {
    if (craft_[k]) craft_[k]->setVisible(false);
    const int count = holdings.evol_material_cnt_[k];
    if (count > 0 || holdings.evol_material_ids_[k] < 1) {
      if (counts_[k]) {
        counts_[k]->setString(holdings.evol_material_ids_[k] < 1 ? "" : fmt::format("{}", count));
        counts_[k]->setVisible(true);
      }
      continue;
    }
    if (craft_[k]) craft_[k]->setVisible(true);
    if (counts_[k]) {
      counts_[k]->setString("0");
      counts_[k]->setVisible(false);
    }
    ready = false;
  }
  if (select_) select_->setVisible(ready);
}

void ArtifactEvolutionSelect::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const int tag = dynamic_cast<engine::Node*>(sender)->getTag();
  engine::Log("ButtonTouch tag={} type={}", tag, static_cast<int>(type));
  ArtifactMgr& holdings = Holdings();
  switch (tag) {
    case kClose:
      SoundManager::GetInstance()->PlayEffect(kSoundClose);
      // Close drops the pick itself, with the same three resets that onExit applies to an
      // unconfirmed exit.
      holdings.ResetEvolMaterialCnt();
      holdings.ResetEvolTargetIds();
      Player().evolution_sid_ = 0;
      return PopUpRefreshClose();
    case kSelect:
      // A refusal leaves confirmed_ false and the selection open, so another artifact can be
      // picked.
      if (holdings.HaveEquipedArtifactBySelecter()) {
        return ShowRefusalOn(this, text::kCurrentlyEquippedTreasureCannotBe, kPopupOnPopupZ);
      }
      SoundManager::GetInstance()->PlayEffect(kSoundSmallPopupOpen);
      // Must be set before closing: onExit would otherwise take this for a cancelled selection and
      // wipe the target that the evolution popup is about to show.
      confirmed_ = true;
      return PopUpRefreshClose();
    default:
      // Craft tags run on from kCraftFirst by slot, so 2, 3 and 4 stand for slots 0, 1 and 2;
      // other tags are ignored.
      if (tag < kCraftFirst || tag >= kCraftFirst + 3) return;
      if (CreateMaterialPopup* craft = CreateMaterialPopup::create(tag - kCraftFirst)) {
        craft->opener_ = this;
        AddPopupLayer(craft, kSoundPopupOpen);
      }
      return;
  }
}

// A selection that goes without its Select (its close button, the back key) takes its target along, and the
// evolution popup shows that nothing is chosen.
void ArtifactEvolutionSelect::onExit() {
  ArtifactMgr& holdings = Holdings();
  if (!confirmed_ && holdings.evol_target_id_ != 0) {
    holdings.ResetEvolMaterialCnt();
    holdings.ResetEvolTargetIds();
    Player().evolution_sid_ = 0;
    // Refreshed after the resets, so the opener reads the emptied ids. The opener may already be
    // gone, hence the null test.
    if (BasePopupLayer* opener = opener_.get()) opener->refresh();
  }
  Forget(holdings.evolution_select_popup_, this);
  holdings.picked_cells_.clear();
  holdings.slot_pick_.clear();
  ArtifactPopUpParent::onExit();
}

CreateMaterialPopup* CreateMaterialPopup::create(int slot) {
  return CreateEnlisted<CreateMaterialPopup>(
      [](CreateMaterialPopup* popup) {
        ArtifactMgr& holdings = Holdings();
        holdings.current_popup_.reset(popup);
        holdings.gacha_popup_.reset(popup);
      },
      slot);
}

bool CreateMaterialPopup::init(int slot) {
  if (!ArtifactPopupBase::init()) return false;
  addChild(CreateDimBackground());
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree, 0, "Base_artifact_info_03");
  const auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree, "close", kClose, handler);
  AddButtonStudio(tree, "bt_02", kCraft, handler);
  ArtifactMgr& holdings = Holdings();
  // A slot outside 0 to 2 gives id 0 instead of reading past the array.
  const int id = slot >= 0 && slot < 3 ? holdings.evol_material_ids_[slot] : 0;
  Player().compose_material_id_ = id;
  engine::Log("CreateMaterialPopup init() slot={} target_id = {}", slot, id);
  const _stMaterialData material = holdings.getMaterialGameData(holdings.FindMaterialIndex(id));
  cost_ = CraftCost(material.rarity);
  AddTextStudio(tree, "bt_02/lb_02", cost_);
  // Rarities 0 to 3 have a badge of their own and any other value takes the fifth. The node names
  // count from 1, so rarity 2 shows class_3 and rarity 7 shows class_5.
  const int badge = material.rarity >= 0 && material.rarity <= 3 ? material.rarity : kCraftGrades - 1;
  for (int k = 0; k < kCraftGrades; ++k) {
    if (engine::Node* grade = tree->getChildByName(fmt::format("class_{}", k + 1))) grade->setVisible(k == badge);
  }
  AddTextStudio(tree, "lb_02", GetString(material.name_text));
  SetMaterialIcon(id, tree->getChildByName("icon_base"));
  if (engine::Node* how_to = tree->getChildByName("howto_01")) {
    AddTextStudio(how_to, "lb", GetString(material.desc_text));
    how_to->setVisible(true);
  }
  FillLayoutLabels(tree, kCraftLabels);
  return true;
}

void CreateMaterialPopup::close() {
  ArtifactMgr& holdings = Holdings();
  holdings.multi_select_ = false;
  Forget(holdings.current_popup_, this);
  Forget(holdings.gacha_popup_, this);
  ArtifactPopupBase::close();
}

void CreateMaterialPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  switch (static_cast<Button>(dynamic_cast<engine::Node*>(sender)->getTag())) {
    case kClose:
      SoundManager::GetInstance()->PlayEffect(kSoundClose);
      Holdings().UpdateEvolMaterialCnt();
      return PopUpRefreshClose();
    case kCraft:
      // Holds back a second craft while one is under way. Close has no such test, so the popup can
      // go before its answer comes, which SendCraft allows for.
      if (HasSpinner()) return;
      // Powder equal to the cost is enough: 50 held against a cost of 50 goes through.
      if (Holdings().magic_powder_ < cost_) {
        engine::Log("low magic powder cnt");
        return ShowRefusal(text::kNotEnoughMagicPowder);
      }
      InProgress(true);
      Player().gacha_result_pending_ = true;
      return SendCraft();
  }
}

// The pending flag goes with the answer even when the popup has gone before it.
void CreateMaterialPopup::SendCraft() {
  // A weak handle keeps the answer from reaching a popup that has been destroyed. In that case the
  // answer is still passed to the network manager, without the popup's own steps of recounting and
  // closing.
  engine::Weak<CreateMaterialPopup> self(this);
  Network().SendRequest(REQ_CREATE_MATERIAL, "", [self](engine::HttpClient* client, engine::HttpResponse* response) {
    if (CreateMaterialPopup* popup = self.get()) return popup->HttpRequestCallback(client, response);
    Network().HttpRequestCallback(client, response);
    Player().gacha_result_pending_ = false;
  });
}

void CreateMaterialPopup::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  const ExchangeResult result = Network().HttpRequestCallback(client, response);
  // The craft's result popup has been shown (or not); a pending draw must not stay behind for the gacha.
  Player().gacha_result_pending_ = false;
  // After a failed exchange the popup stays open, so the craft can be tried again.
  if (!AnswerOk(result)) return;
  refresh();
  // Recounted before closing, so the selection's next UpdateButtons works from the new counts.
  Holdings().UpdateEvolMaterialCnt();
  PopUpRefreshClose();
}

}  // namespace game
