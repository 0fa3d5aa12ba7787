// The read-only popups behind the shops' info buttons: which popup each button opens, the rows and counts of the
// contents lists, and the treasure and material cells that open their detail.
#include <gtest/gtest.h>

#include "game/model/artifact_mgr.h"
#include "game/shop/item_info_popups.h"
#include "game/shop/shop_common.h"
#include "shop_fixture.h"

namespace game {
namespace {

// Each test gets a popup on screen through OpenShopInfo or builds one directly, then reads its
// labels and cells by their layout paths. Touches go in through Press. A detail button ends in the
// catalog opener, which the fixture replaces with one that only records the kind and row it was
// given, so the tests compare that record instead of looking for a detail layer.
class InfoPopupsTest : public ShopTest {
 protected:
  InfoPopupsTest() {
    // The record is static and outlives the fixture object that GoogleTest makes for each test, so
    // it must be emptied here or a test would see the touches of the one before.
    opened_ = {};
    // The lambda captures nothing and can still reach opened_ because that member is static.
    SetCatalogItemOpener([](int kind, int row) -> BaseLayer* {
      opened_.push_back({kind, row});
      return nullptr;
    });
  }
  // The opener is global state too; it is taken out again so that later tests do not write into
  // this record.
  ~InfoPopupsTest() override { SetCatalogItemOpener(nullptr); }

  // Takes the first child as the layout, so the popup must already have built its contents:
  // front() on an empty child list is undefined.
  static engine::Node* Layout(engine::Node* popup) { return popup->getChildren().front().get(); }
  // The returned pointers are not owning. They hold only while the popup lives and its list is not
  // rebuilt.
  static std::vector<engine::Node*> Cells(PackageListPopup* popup) {
    std::vector<engine::Node*> cells;
    for (const auto& child : popup->GetList()->getInnerContainer()->getChildren()) cells.push_back(child.get());
    return cells;
  }
  // Looks at direct children only, and a cell without the named holder also gives false.
  static bool HoldsSprite(engine::Node* cell, const char* holder) {
    auto* node = engine::LayoutChild<engine::Node>(cell, holder);
    if (!node) return false;
    for (const auto& child : node->getChildren()) {
      if (dynamic_cast<engine::Sprite*>(child.get())) return true;
    }
    return false;
  }

  struct Opened {
    int kind;
    int row;
    bool operator==(const Opened&) const = default;
  };
  static inline std::vector<Opened> opened_;
};

TEST_F(InfoPopupsTest, EachInfoButtonOpensItsPopup) {
  struct Case {
    int row;
    const char* title;  // "lb_02"
    int list_kind;      // -1 for the item popup
  };
  const Case cases[] = {
      {0, "Large Egg Expansion Ticket", -1},
      {13, "1000 Help Goggles", -1},
      {86, "Monthly Fixed", -1},
      {87, "Small Egg Expansion Ticket", -1},
      {12, "Starter Package", PACKAGE_LIST_PACKAGE},
      {62, "Endless Shop Gacha", PACKAGE_LIST_ENDLESS_GACHA},
      {72, "Gem Shop Gacha", PACKAGE_LIST_GEM_GACHA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ASSERT_TRUE(OpenShopInfo(c.row));
    // The handle keeps the popup alive after Ok detaches it, so that getParent() can still be
    // read.
    engine::RefPtr<BasePopupLayer> popup;
    if (c.list_kind < 0) {
      auto* item = Find<ItemInfoPupup>();
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->item_tag_, c.row);
      popup = engine::RefPtr<BasePopupLayer>(item);
    } else {
      auto* list = Find<PackageListPopup>();
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->list_kind_, c.list_kind);
      popup = engine::RefPtr<BasePopupLayer>(list);
    }
    EXPECT_EQ(TextOfChild(Layout(popup.get()), "lb_02"), c.title);
    // Ok closes it.
    Press(popup.get(), 1001);
    EXPECT_EQ(popup->getParent(), nullptr);
  }
  // Row 5 has no info popup. The search for the base type after it also proves that the popups of
  // the loop are gone.
  EXPECT_FALSE(OpenShopInfo(5));
  EXPECT_EQ(Find<BasePopupLayer>(), nullptr);

  // An item the popup does not describe keeps the fixed labels.
  engine::RefPtr<ItemInfoPupup> plain(ItemInfoPupup::create());
  // The tag is set before CreatePopup, which chooses the labels by it.
  plain->item_tag_ = 5;
  plain->CreatePopup();
  EXPECT_EQ(TextOfChild(Layout(plain.get()), "lb_02"), "Item Name");
  EXPECT_EQ(TextOfChild(Layout(plain.get()), "bt_01/lb"), "Ok");
  EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(InfoPopupsTest, ListsShowEveryListedRowAndItsCount) {
  struct Case {
    int kind;
    size_t cells;
    // Counted from 0, so 32 is the last of 33 cells.
    size_t cell;
    const char* count;
    const char* name;
  };
  const Case cases[] = {
      {PACKAGE_LIST_ENDLESS_GACHA, 33, 0, "Up to 100", "Diamond"},
      {PACKAGE_LIST_ENDLESS_GACHA, 33, 3, "1", "Material"},
      {PACKAGE_LIST_GEM_GACHA, 33, 32, "1", "Treasure"},
      {PACKAGE_LIST_PACKAGE, 4, 0, "Up to 30", "Diamond"},
      {PACKAGE_LIST_PACKAGE, 4, 3, "Up to 2", "Premium Treasure Chest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " cell " << c.cell);
    engine::RefPtr<PackageListPopup> popup(PackageListPopup::create());
    // Kind and package number must be in place before CreatePopupList builds the cells from them.
    popup->list_kind_ = c.kind;
    popup->package_no_ = 6;
    popup->CreatePopupList();
    const std::vector<engine::Node*> cells = Cells(popup.get());
    // A fatal check, because the lines below index into the vector.
    ASSERT_EQ(cells.size(), c.cells);
    EXPECT_EQ(TextOfChild(cells[c.cell], "lb_n"), c.count);
    EXPECT_EQ(TextOfChild(cells[c.cell], "lb"), c.name);
    EXPECT_FALSE(engine::LayoutChild<engine::Node>(Layout(popup.get()), "lb_03")->isVisible());
  }
  // The package's treasure is drawn from the row's own picture, and package cells have no detail button.
  engine::RefPtr<PackageListPopup> package(PackageListPopup::create());
  package->list_kind_ = PACKAGE_LIST_PACKAGE;
  package->package_no_ = 6;
  package->CreatePopupList();
  engine::Node* treasure = Cells(package.get())[2];
  EXPECT_EQ(TextOfChild(treasure, "lb"), "Treasure");
  EXPECT_TRUE(HoldsSprite(treasure, "item"));
  for (engine::Node* cell : Cells(package.get()))
    EXPECT_FALSE(engine::LayoutChild<engine::Node>(cell, "bt")->isVisible());
  EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(InfoPopupsTest, TreasureAndMaterialCellsOpenTheirDetail) {
  ASSERT_TRUE(OpenShopInfo(72));
  auto* popup = Find<PackageListPopup>();
  ASSERT_NE(popup, nullptr);
  const std::vector<engine::Node*> cells = Cells(popup);
  ArtifactMgr& artifacts = *ArtifactMgr::GetInstance();
  // The fourth listed row is material 20013; the fourteenth artifact 10005.
  const int material = artifacts.FindMaterialIndex(20013);
  // The buttons work with catalog indices, not with the ids 20013 and 10005, so both are converted
  // first.
  const int artifact = artifacts.FindArtifactIndex(10005);
  Press(cells[3], material);
  // Shifts the content left by 170 * 12 = 2040 before the touch on cell 13, which lies further
  // along the list.
  popup->GetList()->getInnerContainer()->setPositionX(-170 * 12);
  Press(cells[13], artifact);
  // Kind 1 stands for a material and 0 for an artifact, in the order of the two touches.
  EXPECT_EQ(opened_, (std::vector<Opened>{{1, material}, {0, artifact}}));
  // Goods cells have no button.
  EXPECT_FALSE(engine::LayoutChild<engine::Node>(cells[0], "bt")->isVisible());
}

}  // namespace
}  // namespace game
