// The treasure screens against a canned server: what a tap selects, what a request sends, and what a failure shows.
#include <gtest/gtest.h>

#include "engine/base/ref.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/collection/artifact_box_select.h"
#include "game/collection/artifact_catalog.h"
#include "game/collection/artifact_enforce.h"
#include "game/collection/artifact_evolution.h"
#include "game/collection/artifact_gacha.h"
#include "game/collection/artifact_slot.h"
#include "game/collection/artifact_view_item.h"
#include "game/collection/collection_fixture.h"
#include "game/collection/collection_ui.h"
#include "game/collection/inventory_popup.h"
#include "game/collection/material_view_item.h"
#include "game/collection/slot_popups.h"
#include "game/lobby/unable_popup.h"
#include "game/model/tables/effects.h"
#include "game/ui/get_string.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// Where a cell's icon is drawn on screen: the middle of its tree's icon base.
engine::Vec2 DrawnCentre(RScrollViewItem* cell) {
  engine::Node* tree = cell->getChildren().front().get();
  const engine::Rect box = tree->getChildByName("icon_base")->getBoundingBox();
  return tree->convertToWorldSpace({box.getMidX(), box.getMidY()});
}

template <class Cell>
Cell* CellAt(RScrollViewController* list, size_t k) {
  return dynamic_cast<Cell*>(list->getScrollViewItemVector().at(k).get());
}

class CollectionScreens : public CollectionTest {
 protected:
  template <class Popup>
  engine::RefPtr<Popup> Show(Popup* popup) {
    engine::RefPtr<Popup> held(popup);
    ShowOnScene(popup, 0);
    Run(0.6f);  // in, and the grid scrolled to its top
    return held;
  }
};

// A tap lands on the cell drawn under the finger, in every grid: the hit test and the layouts agree.
TEST_F(CollectionScreens, ATapSelectsTheCellDrawnUnderIt) {
  OwnArtifacts(12);
  holdings().PutMaterial(g_material_data[0].id, 4);
  holdings().PutMaterial(g_material_data[1].id, 2);
  holdings().slot_target_ = 0;
  holdings().equip_mode_ = true;
  {
    auto chooser = Show(ArtifactBoxSelect::create());
    for (size_t k : {0u, 6u, 11u}) {
      auto* cell = CellAt<ArtifactViewItem>(chooser->GetListController(ArtifactPopupBase::kArtifactList), k);
      Tap(DrawnCentre(cell));
      EXPECT_EQ(holdings().slot_pick_[0], cell->record().sid) << "artifact cell " << k;
    }
    chooser->close();
  }
  {
    auto inventory = Show(MaterialInventory::create());
    holdings().current_popup_.reset(inventory.get());
    auto* cell = CellAt<MaterialViewItem>(inventory->GetListController(ArtifactPopupBase::kMaterialList), 1);
    Tap(DrawnCentre(cell));
    EXPECT_EQ(holdings().picked_materials_.count(g_material_data[1].id), 1u) << "material cell";
    inventory->close();
  }
  {
    auto catalog = Show(ArtifactCatalog::create());
    const auto before = OnScene<CatalogItemPop>().size();
    Tap(DrawnCentre(catalog->CellOf(10)));
    EXPECT_EQ(OnScene<CatalogItemPop>().size(), before + 1) << "catalogue cell";
  }
}

// The upgrade goes out for the artifact on show, whatever cell was touched in a chooser that was then closed.
TEST_F(CollectionScreens, AnUpgradeSendsTheArtifactOnShow) {
  OwnArtifacts(3);
  user().gold_ = 100000;
  auto upgrade = Show(ArtifactEnforce::create());
  upgrade->UpdateInfo(2);
  auto chooser = Show(ArtifactBoxSelect::create());
  chooser->opener_ = upgrade.get();
  Tap(DrawnCentre(CellAt<ArtifactViewItem>(chooser->GetListController(ArtifactPopupBase::kArtifactList), 0)));
  EXPECT_EQ(user().levelup_sid_, 1);
  chooser->close();
  Steps(1);

  Answer("equipment-levelup", R"({"errcode":0,"result":1})");
  engine::Widget* normal = dynamic_cast<engine::Widget*>(upgrade->findByPath("Base_artifact_enhanced/bt_02"));
  upgrade->ButtonTouch(normal, engine::TouchEventType::kEnded);
  Run(kUpgradeSeconds + 0.2f);
  Deliver();
  const auto sent = Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back()["cmd"].asString(), "equipment-levelup");
  EXPECT_EQ(sent.back()["sid"].asInt(), 2);
}

// Leaving the evolution selection without its Select takes the target along, so nothing unshown can be evolved.
TEST_F(CollectionScreens, AnEvolutionTargetLeftUnselectedIsForgotten) {
  OwnArtifacts(2);
  auto evolution = Show(ArtifactEvolution::create());
  auto selection = Show(ArtifactEvolutionSelect::create());
  selection->opener_ = evolution.get();
  Tap(DrawnCentre(CellAt<ArtifactViewItem>(selection->GetListController(ArtifactPopupBase::kArtifactList), 0)));
  EXPECT_GT(holdings().evol_result_id_, 0);
  selection->close();  // as the back key does
  Steps(1);
  EXPECT_EQ(holdings().evol_result_id_, 0);
  EXPECT_EQ(user().evolution_sid_, 0);
}

// A refused or failed answer never reads as success, nor as a failed evolution.
TEST_F(CollectionScreens, FailedAnswersShowNoResult) {
  OwnArtifacts(2);
  user().diamond_ = 100;
  {
    SCOPED_TRACE("slot purchase refused");
    Answer("open-equipment-slot", R"({"errcode":7000,"errmsg":"no"})");
    auto buy = Show(BuySlotPopup::create(GOODS_ARTIFACT_SLOT, 0));
    buy->ButtonTouch(buy->findByPath("Base_hespin_popup_05/bt_01"), engine::TouchEventType::kEnded);
    Deliver();
    const auto commands = SentCommands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "show-artifact"), 0);
    EXPECT_EQ(buy->getParent(), nullptr);
  }
  {
    SCOPED_TRACE("sale fails in transport");
    Answer("sell-artifacts", "", 500);
    auto inventory = Show(ArtifactInventory::create());
    holdings().current_popup_.reset(inventory.get());
    holdings().picked_cells_[1].reset(nullptr);
    holdings().UpdateDecomposePrice();
    auto confirm = Show(ArtifactConfirmPopup::create(CONFIRM_SELL_ARTIFACT, 0));
    confirm->opener_ = inventory.get();
    confirm->ButtonTouch(confirm->findByPath("Base_hespin_popup_06/bt_01"), engine::TouchEventType::kEnded);
    Deliver();
    for (const auto& child : inventory->getChildren())
      EXPECT_EQ(dynamic_cast<DecomposeSellCompletePopup*>(child.get()), nullptr);
    EXPECT_FALSE(user().artifact_sold_);
    inventory->close();
  }
  {
    SCOPED_TRACE("evolution fails in transport");
    Answer("artifact-evolution", "", 500);
    user().gold_ = 100000;
    auto evolution = Show(ArtifactEvolution::create());
    holdings().evol_target_id_ = g_artifact_data[0].id;
    holdings().evol_result_id_ = g_artifact_data[0].evolve_id;
    user().evolution_sid_ = 1;
    evolution->refresh();
    evolution->ButtonTouch(evolution->findByPath("Base_artifact_evolution/bt_02"), engine::TouchEventType::kEnded);
    Steps(static_cast<int>(kEvolveSeconds * 60) + 10);
    Deliver();
    EXPECT_TRUE(OnScene<ArtifactEvolutioneFail>().empty()) << "a lost answer read as a failed evolution";
    EXPECT_TRUE(OnScene<ArtifactEvolutionSuccess>().empty());
    EXPECT_EQ(holdings().evol_target_id_, g_artifact_data[0].id) << "the target stays for another try";
  }
}

// Crafting answers its material without leaving a draw pending that would deaden the gacha's buttons.
TEST_F(CollectionScreens, CraftingLeavesNoDrawPending) {
  holdings().magic_powder_ = 1000;
  holdings().evol_material_ids_[0] = g_material_data[0].id;
  Answer("create-material", fmt::format(R"({{"errcode":0,"artifact-material":[{},1]}})", g_material_data[0].id));
  auto craft = Show(CreateMaterialPopup::create(0));
  craft->ButtonTouch(craft->findByPath("Base_artifact_info_03/bt_02"), engine::TouchEventType::kEnded);
  EXPECT_TRUE(user().gacha_result_pending_);
  Deliver();
  EXPECT_FALSE(user().gacha_result_pending_);
  EXPECT_EQ(holdings().owned_materials_.count(g_material_data[0].id), 1u);
}

// What the material screen hands in is what it priced: one unit of each selected material; and closing it empties
// the selection.
TEST_F(CollectionScreens, MaterialsHandInWhatIsPricedAndCloseEmpty) {
  const int id = g_material_data[0].id;
  holdings().PutMaterial(id, 5);
  auto inventory = Show(MaterialInventory::create());
  holdings().current_popup_.reset(inventory.get());
  Tap(DrawnCentre(CellAt<MaterialViewItem>(inventory->GetListController(ArtifactPopupBase::kMaterialList), 0)));
  ASSERT_EQ(holdings().picked_materials_.count(id), 1u);
  EXPECT_EQ(holdings().picked_materials_[id].count, 1);
  EXPECT_EQ(holdings().GetSellPrice(), FindMaterialRarity(g_material_data[0].rarity)->sell_price);
  inventory->close();
  Steps(1);
  EXPECT_TRUE(holdings().picked_materials_.empty());
  EXPECT_TRUE(holdings().picked_material_cells_.empty());
  EXPECT_TRUE(holdings().material_pick_flags_.empty());

  // The sale asks for the price it shows and sends the one unit that price pays for; the rest stays owned.
  const int price = FindMaterialRarity(g_material_data[0].rarity)->sell_price;
  Answer("sell-materials", fmt::format(R"({{"errcode":0,"sold-ids":[[{},1]]}})", id));
  inventory = Show(MaterialInventory::create());
  holdings().current_popup_.reset(inventory.get());
  Tap(DrawnCentre(CellAt<MaterialViewItem>(inventory->GetListController(ArtifactPopupBase::kMaterialList), 0)));
  inventory->ButtonTouch(inventory->findByPath("Base_artifact_mt_box/bt_03"), engine::TouchEventType::kEnded);
  ASSERT_EQ(OnScene<ArtifactConfirmPopup>().size(), 1u);
  ArtifactConfirmPopup* confirm = OnScene<ArtifactConfirmPopup>().front();
  const auto* asked = dynamic_cast<engine::Text*>(confirm->findByPath("Base_hespin_popup_06/lb_04"));
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->getString(), fmt::format("{}", price));
  confirm->ButtonTouch(confirm->findByPath("Base_hespin_popup_06/bt_01"), engine::TouchEventType::kEnded);
  Deliver();
  const auto sent = Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back()["cmd"].asString(), "sell-materials");
  Json::Value handed(Json::arrayValue);
  handed.append(Json::Value(Json::arrayValue));
  handed[0].append(id);
  handed[0].append(1);
  EXPECT_EQ(sent.back()["ids"], handed);
  EXPECT_EQ(holdings().owned_materials_.at(id).count, 4);
  inventory->close();
}

// Room for a draw: a chest needs one free place, the 6+1 chest seven; the tutorial's gift draw needs none.
TEST_F(CollectionScreens, ChestsNeedRoomButTheTutorialsGiftDoesNot) {
  struct Case {
    int owned;
    int chest;
    bool tutorial;
    bool accepted;
  };
  const Case cases[] = {{29, 0, false, true},  {29, 3, false, false}, {23, 3, false, true},
                        {24, 3, false, false}, {30, 0, false, false}, {30, 0, true, true}};
  user().gold_ = 100000;
  user().diamond_ = 1000;
  for (const Case& c : cases) {
    holdings().owned_artifacts_.clear();
    OwnArtifacts(c.owned, 30);
    user().tuto_state_ = c.tutorial ? TUTO_TREASURE : TUTO_DONE;
    user().tuto_step_ = c.tutorial ? kTutoStepChest : 0;
    user().tuto_step_delay_ = 0;
    auto gacha = Show(ArtifactGacha::create());
    engine::Node* chest = gacha->findByPath(fmt::format("Base_artifact_lottery/list_bt_{:02d}", c.chest + 1));
    gacha->ButtonTouch(chest, engine::TouchEventType::kEnded);
    EXPECT_EQ(gacha->Countdown() > 0, c.accepted) << c.owned << " owned, chest " << c.chest;
    user().gacha_result_pending_ = false;
    gacha->removeFromParent();
    Steps(1);
  }
}

// An equipped treasure shows its name and effect in its slot, the first of the table as well as any other.
TEST_F(CollectionScreens, AnEquippedSlotNamesItsTreasure) {
  OwnArtifacts(2);
  holdings().m_pSelectArttifactSlotId[0] = 1;  // the table's first treasure
  auto main = Show(ArtifactSlot::create());
  const auto* name = dynamic_cast<engine::Text*>(main->findByPath("Base_artifact_main/af_01/lb_01"));
  const auto* effect = dynamic_cast<engine::Text*>(main->findByPath("Base_artifact_main/af_01/lb_02"));
  ASSERT_NE(name, nullptr);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(name->getString(), GetString(g_artifact_data[0].name_text));
  EXPECT_FALSE(effect->getString().empty());
  main->close();
}

// Each effect that stands for a wait lasts exactly that wait: the request goes out as the effect ends.
TEST_F(CollectionScreens, EffectsLastAsLongAsTheirWaits) {
  const std::pair<int, float> cases[] = {
      {effect::kChestNormal, kChestSeconds},   {effect::kChestPremium, kChestSeconds},
      {effect::kChestUltimate, kChestSeconds}, {effect::kChestUltimateSeven, kChestSeconds},
      {effect::kExtraction, kExtractSeconds},  {effect::kTreasureUp, kUpgradeSeconds},
      {effect::kEvolve, kEvolveSeconds},
  };
  engine::RefPtr<engine::Node> holder(engine::Node::create());
  for (const auto& [id, wait] : cases) {
    engine::SkeletonAnimation* effect = AddEffect(holder.get(), id, 0, 0, 0, false, 1, 0);
    ASSERT_NE(effect, nullptr) << "effect " << id;
    const engine::Animation* animation = effect->findAnimation(std::string(FindSpineEffect(id)->ani));
    ASSERT_NE(animation, nullptr) << "effect " << id;
    EXPECT_FLOAT_EQ(animation->duration, wait) << "effect " << id;
  }
}

// Each pointer of the treasure lesson lands on the button that its step admits.
TEST_F(CollectionScreens, TheTreasureLessonPointsAtTheButtonsItWaitsFor) {
  OwnArtifacts(1);
  auto main = Show(ArtifactSlot::create());
  auto gacha = Show(ArtifactGacha::create());
  auto chooser = Show(ArtifactBoxSelect::create());
  ExpectLessonPointsAt(TUTO_TREASURE, {
                                          {kTutoStepGacha, main->findByPath("Base_artifact_main/bt_03")},
                                          {kTutoStepChest, gacha->findByPath("Base_artifact_lottery/list_bt_01")},
                                          {kTutoStepClose, gacha->findByPath("Base_artifact_lottery/close")},
                                          {kTutoStepSlotSelect, main->findByPath("Base_artifact_main/bt_08")},
                                          {kTutoStepChooserOk, chooser->findByPath("Base_artifact_box_select/bt_01")},
                                      });
  chooser->close();
  gacha->close();
  main->close();
}

// The catalogue's filters pack the grades they pass; owned copies count one each.
TEST_F(CollectionScreens, CatalogueFiltersCountWhatTheyShow) {
  holdings().inventory_size_ = 30;
  holdings().PutArtifact(1, g_artifact_data[0].id, 0, 0, 0);
  holdings().PutArtifact(2, g_artifact_data[0].id, 0, 0, 0);
  auto catalog = Show(ArtifactCatalog::create());
  catalog->refresh();
  for (int filter = ArtifactCatalog::kFilterAll; filter <= ArtifactCatalog::kFilterC; ++filter) {
    catalog->SortArtifactList(filter);
    int expected = 0;
    for (const auto& row : g_artifact_data) {
      const int r = row.rarity;
      const bool passes = filter == ArtifactCatalog::kFilterAll || (filter == ArtifactCatalog::kFilterS && r >= 3) ||
                          (filter == ArtifactCatalog::kFilterA && r == 2) ||
                          (filter == ArtifactCatalog::kFilterB && r == 1) ||
                          (filter == ArtifactCatalog::kFilterC && r == 0);
      expected += passes ? 1 : 0;
    }
    EXPECT_EQ(catalog->ShownCount(), expected) << "filter " << filter;
  }
  catalog->SortArtifactList(ArtifactCatalog::kFilterAll);
  EXPECT_EQ(catalog->OwnedCount(), 2);
}

}  // namespace
}  // namespace game
