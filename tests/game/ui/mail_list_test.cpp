// The mail list: its rows and their buttons, the remaining-time texts, mails whose time runs out, and attachments
// that cannot be shown.
#include <gtest/gtest.h>

#include <set>

#include "engine/base/clock.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "game/ui/mail_list_view.h"
#include "ui_fixture.h"

namespace game {
namespace {

// Checks MailListView and CountryListView by building rows from the user's mail data and reading
// back labels, button tags and icons. The fixture pins the wall clock to a fixed second, so the
// time left on a mail depends on the offset given to AddMail. Mails go into the map first. Build
// then creates the rows, hangs the list on a fake popup and starts the expiry check. That popup
// stands in as the list's owner: it records the protocol numbers the buttons ask for and counts
// the rebuild requests, without acting on either.
class FakeMailPopup final : public BasePopupLayer, public MailListOwner {
 public:
  static FakeMailPopup* create() { return engine::Create<FakeMailPopup>(); }
  void ProcSelectMail(int protocol) override { protocols.push_back(protocol); }
  void UpdateMailBox() override { ++rebuilds; }
  std::vector<int> protocols;
  int rebuilds = 0;
};

class MailListTest : public UiTest {
 protected:
  // The clock is set before a test adds mails, because expire_time is an absolute second counted
  // from kNow.
  MailListTest() {
    engine::SetWallClockBase(kNow);
    popup_ = FakeMailPopup::create();
    scene()->addChild(popup_);
  }
  ~MailListTest() override { engine::SetWallClockBase(0); }

  // Returns a reference to the user's own map, so a test can change the mailbox while a list built
  // from it is on screen.
  std::map<int, _stMailData>& Mails() { return user().mail_maps_[0]; }
  void AddMail(int key, int id, int seconds_left) {
    _stMailData mail;
    mail.id = id;
    mail.nickname = "Sender " + std::to_string(key);
    mail.message = "Gift";
    mail.expire_time = kNow + seconds_left;
    Mails()[key] = mail;
  }
  // Call this after the mails are added. The popup and the view size are handed over before the
  // list joins the scene, and StartExpireTime comes last, when the rows exist. A second call adds
  // another list and leaves the first one on the popup.
  MailListView* Build() {
    auto* list = MailListView::create();
    list->SetMailPopup(popup_);
    list->SetListView({list->GetCellSize().width, 330}, list->CreateNodeLayer());
    list->setPosition(70, 175);
    popup_->addChild(list);
    list->StartExpireTime();
    return list;
  }
  // Rows are tagged with the mail's key in the map, not with its id: the mail added as (7, 5007)
  // is found under 7.
  engine::Node* Cell(MailListView* list, int key) { return list->getContainer()->getChildByTag(key); }
  std::string StorageText(MailListView* list, int key) {
    // A label that is not found gives "(missing)", so the test fails on a readable text instead of
    // reading through a null pointer.
    auto* label = engine::LayoutChild<engine::Text>(Cell(list, key), "lb_03");
    return label ? label->getString() : "(missing)";
  }

  // Large enough to look like a real clock value, and with the offsets of a few days used here
  // still inside a 32-bit int.
  static constexpr int kNow = 1'700'000'000;
  FakeMailPopup* popup_ = nullptr;
};

// The cases sit on the edges between units. An hour needs more than 3600 seconds, so 3600 still
// reads as 60 minutes, and a minute needs more than 60, so 60 reads as 0. A day already starts at
// exactly 24 hours. Parts of a unit are dropped: 25 hours give 1 day. With nothing left, or less,
// the text is empty.
TEST_F(MailListTest, RemainingTimeReadsInDaysHoursOrMinutes) {
  auto* list = MailListView::create();
  struct Case {
    int seconds;
    std::string text;
  } cases[] = {
      {3601, "1 Hour remaining"},
      {3600, "60 Minute remaining"},
      {61, "1 Minute remaining"},
      {60, "0 Minute remaining"},
      {1, "0 Minute remaining"},
      {23 * 3600 + 59, "23 Hour remaining"},
      {24 * 3600, "1 Day remaining"},
      {25 * 3600, "1 Day remaining"},
      {48 * 3600 + 1800, "2 Day remaining"},
      {0, ""},
      {-5, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(list->GetRemainTime(kNow, kNow + c.seconds, 1), c.text) << c.seconds;
}

TEST_F(MailListTest, RowsCarryTheirTextsAndButtonTags) {
  AddMail(7, 5007, 2 * 86400);
  AddMail(9, 5009, 600);
  MailListView* list = Build();
  engine::Node* cell = Cell(list, 7);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->getChildByName("bt_01")->getTag(), 7);
  // The delete button carries the key plus a base, which lets one touch handler tell the two
  // buttons apart and still recover the key.
  EXPECT_EQ(cell->getChildByName("bt_02")->getTag(), 7 + kMailRemoveTagBase);
  EXPECT_EQ(engine::LayoutChild<engine::Text>(cell, "lb_01")->getString(), "Sender 7");
  EXPECT_EQ(engine::LayoutChild<engine::Text>(cell, "bt_01/lb_01")->getString(), "Receive");
  EXPECT_EQ(engine::LayoutChild<engine::Text>(cell, "bt_02/lb_02")->getString(), "Delete");
  EXPECT_EQ(StorageText(list, 7), "2 Day remaining Storage Time");
  EXPECT_EQ(StorageText(list, 9), "10 Minute remaining Storage Time");
  // The container is exactly as high as its rows, two here, with no padding.
  EXPECT_EQ(list->getContainer()->getContentSize().height, 2 * list->GetCellSize().height);
  EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(MailListTest, ButtonsSelectTheMailAndAskThePopup) {
  AddMail(7, 5007, 86400);
  MailListView* list = Build();
  engine::Node* cell = Cell(list, 7);
  EXPECT_TRUE(Plays(9, [&] { list->ButtonTouch(cell->getChildByName("bt_01"), engine::TouchEventType::kEnded); }));
  list->ButtonTouch(cell->getChildByName("bt_02"), engine::TouchEventType::kEnded);
  // Only the end of a touch counts: this kBegan must add nothing to the two protocols expected
  // below.
  list->ButtonTouch(cell->getChildByName("bt_02"), engine::TouchEventType::kBegan);
  EXPECT_EQ(popup_->protocols, (std::vector<int>{kMailReceive, kMailRemove}));
  // The two fields hold different numbers: the selected index is the map key 7, the open mail id
  // is the mail's own 5007.
  EXPECT_EQ(user().m_iSelectIndex, 7);
  EXPECT_EQ(user().open_mail_id_, 5007);

  // A row whose mail has left the mailbox asks for nothing.
  Mails().erase(7);
  // The earlier presses left 7 here. Without this reset, a press that wrongly selected the row
  // again could not be noticed.
  user().m_iSelectIndex = -1;
  list->ButtonTouch(cell->getChildByName("bt_01"), engine::TouchEventType::kEnded);
  EXPECT_EQ(popup_->protocols.size(), 2u);
  EXPECT_EQ(user().m_iSelectIndex, -1);
}

TEST_F(MailListTest, AMailWhoseTimeRunsOutLeavesAndTheBoxIsRebuilt) {
  AddMail(1, 101, 2);
  AddMail(2, 102, 7200);
  MailListView* list = Build();
  EXPECT_EQ(popup_->rebuilds, 0);
  // Mail 1 was given 2 seconds, so this brings it to exactly 0 left, which already counts as run
  // out. Mail 2 drops from 7200 to 7198 seconds and therefore reads 1 hour.
  engine::AdvanceWallClock(2);
  Seconds(1.1f);
  EXPECT_EQ(popup_->rebuilds, 1);
  EXPECT_EQ(Mails().count(1), 0u);
  EXPECT_EQ(Mails().count(2), 1u);
  // The other rows of that pass were written first.
  EXPECT_EQ(StorageText(list, 2), "1 Hour remaining Storage Time");
  // Takes back the advance made above, since the fixture's destructor sets only the clock base.
  engine::AdvanceWallClock(-2);
}

TEST_F(MailListTest, AttachmentSlotsShowWhatCanBeShown) {
  _stMailData mail;
  mail.expire_time = kNow + 100;
  mail.goods_type[0] = 0;    // nothing
  mail.goods_type[1] = 200;  // a hero outside the table
  mail.goods_id[1] = 999;
  mail.goods_type[2] = 9999;  // goods without a row
  Mails()[3] = mail;
  MailListView* list = Build();
  engine::Node* cell = Cell(list, 3);
  EXPECT_FALSE(cell->getChildByName("icon_base_1")->isVisible());
  for (const char* slot : {"icon_base_2", "icon_base_3"}) {
    // An attachment that cannot be resolved keeps its visible base but gets no child, whereas type
    // 0 hides the base itself.
    EXPECT_TRUE(cell->getChildByName(slot)->isVisible()) << slot;
    EXPECT_EQ(cell->getChildByName(slot)->getChildrenCount(), 0u) << slot;
  }

  // Three treasures: each slot shows the picture of its own id.
  _stMailData treasures;
  treasures.expire_time = kNow + 100;
  const int ids[] = {10000, 10010, 11003};
  for (int slot = 0; slot < 3; ++slot) {
    treasures.goods_type[slot] = 203;
    treasures.goods_id[slot] = ids[slot];
  }
  Mails()[4] = treasures;
  list = Build();
  // Collects frame addresses: the set reaches size 3 only if no two slots share a picture, as they
  // would if the same id were used for each slot.
  std::set<const void*> frames;
  for (const char* slot : {"icon_base_1", "icon_base_2", "icon_base_3"}) {
    engine::Node* base = Cell(list, 4)->getChildByName(slot);
    ASSERT_EQ(base->getChildrenCount(), 1u) << slot;
    auto* icon = dynamic_cast<engine::Sprite*>(base->getChildren().front().get());
    ASSERT_TRUE(icon && icon->getSpriteFrame()) << slot;
    frames.insert(icon->getSpriteFrame().get());
  }
  EXPECT_EQ(frames.size(), 3u);
}

TEST_F(MailListTest, TheCountryListSharesTheCellAndBuildsNoContainer) {
  auto* list = CountryListView::create();
  // This list is never added to a parent, so the reference keeps it alive through the test.
  engine::RefPtr<CountryListView> hold(list);
  EXPECT_EQ(list->CreateNodeLayer(), nullptr);
  EXPECT_EQ(list->GetCellSize(), MailListView::create()->GetCellSize());
  _stMailData record;
  record.id = 82;
  engine::RefPtr<engine::Node> cell(list->GetCountryCell(record));
  auto* button = dynamic_cast<engine::Widget*>(cell->getChildByName("bt_01"));
  ASSERT_NE(button, nullptr);
  // Here the button tag is the record's id, 82, since the record was passed in directly and has no
  // map key.
  EXPECT_EQ(button->getTag(), 82);
  EXPECT_TRUE(button->isTouchEnabled());
  EXPECT_EQ(engine::LayoutChild<engine::Text>(cell.get(), "bt_01/lb_01")->getString(), "Receive");
}

}  // namespace
}  // namespace game
