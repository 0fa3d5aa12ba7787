// The kit drawn for real with the packaged theme: a message box, the mail list and a popup whose scroll bar follows
// its list. Set TORVIKAN_TEST_PICTURES to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/base/clock.h"
#include "engine/files/file_utils.h"
#include "engine/render/clipping_node.h"
#include "engine/sprite/scale9_sprite.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "game/model/model_fixture.h"
#include "game/ui/mail_list_view.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/ui_helpers.h"
#include "support/render_fixture.h"

namespace game {
namespace {

// Renders message box, mail list and scroll bar scenes and judges them by a few pixels and by the
// boxes of their texts. The fixture loads the theme and fixes the wall clock, each test builds its
// scene, lets some frames pass and then takes a picture with Frame(). This colour lies behind
// every scene, so the pixel checks measure against it.
constexpr engine::Color4B kBackdrop{120, 170, 200, 255};

class UiPicturesTest : public test::RenderTest {
 protected:
  // The purge comes before loadTheme() so that layouts cached by an earlier test don't carry over.
  // The clock is pinned to kNow because the mail rows show the time left until they expire.
  UiPicturesTest() {
    engine::FileUtils::getInstance()->addSearchPath(TORVIKAN_PACKAGE_DIR, true);
    engine::LayoutReader::purgeCache();
    engine::LayoutReader::loadTheme();
    SetModelLink(&link_);
    engine::SetWallClockBase(kNow);
  }
  // The clock, the model link and the layout cache are global, so they are put back here;
  // otherwise the next test would run at kNow with a link to a destroyed object.
  ~UiPicturesTest() override {
    engine::SetWallClockBase(0);
    DestroySingletons();
    SetModelLink(nullptr);
    engine::LayoutReader::purgeCache();
  }
  engine::Scale9Sprite* Panel(engine::Vec2 centre, engine::Size size) {
    auto* panel = engine::Scale9Sprite::create("theme/panel.png");
    panel->setContentSize(size);
    panel->setPosition(centre);
    scene()->addChild(panel);
    return panel;
  }
  // Every text of `tree` lies inside `area` and fits its own box.
  void ExpectTextsInside(engine::Node* tree, const engine::Rect& area) {
    tree->walkInDrawOrder([&](engine::Node* node) {
      auto* text = dynamic_cast<engine::Text*>(node);
      // Empty and hidden texts are passed over, as their boxes say nothing about what the player
      // sees.
      if (!text || text->getString().empty() || !text->isVisibleOnScreen()) return;
      const engine::Rect box =
          engine::AffineTransform(node->getNodeToWorldTransform()).Apply(engine::Rect{{0, 0}, text->getContentSize()});
      // The box is turned into world coordinates first, so `area` is given in scene units. Both
      // its origin and its far corner must lie inside.
      EXPECT_TRUE(area.containsPoint(box.origin) && area.containsPoint({box.getMaxX(), box.getMaxY()}))
          << text->getName() << " \"" << text->getString() << "\"";
      const engine::Size laid = text->getVirtualRenderer()->getTextSize();
      // A text area width of 0 is skipped, since there is no fixed box to overflow. Otherwise the
      // laid-out height may exceed the area by one unit, which leaves room for rounding.
      if (text->getTextAreaSize().width > 0) {
        EXPECT_LE(laid.height, text->getTextAreaSize().height + 1) << text->getName() << " is cut";
      }
    });
  }

  static constexpr int kNow = 1'700'000'000;
  RecordingLink link_;
};

TEST_F(UiPicturesTest, MessageBox) {
  AddMsgBox(scene(),
            "The connection to the server was lost. Check your network and try again; your progress is kept "
            "safe.",
            MSGBOX_CLOSE);
  Seconds(0.3f);
  const test::Picture picture = Frame("ui_message_box", kBackdrop);
  // The dim darkens the corners; the panel and the button stand in the middle.
  const engine::Color4B corner = picture.At(20, 20);
  // The backdrop's channels add up to 120 + 170 + 200 = 490, so the dimmed corner has to come out
  // below 340.
  EXPECT_LT(corner.r + corner.g + corner.b, kBackdrop.r + kBackdrop.g + kBackdrop.b - 150);
  EXPECT_TRUE(picture.Marked(640, 256, corner));
  auto* box = scene()->getChildByTag(kMessageBoxTag);
  ASSERT_NE(box, nullptr);
  ExpectTextsInside(box, {310, 160, 660, 400});
}

TEST_F(UiPicturesTest, MailList) {
  auto& mails = UserManager::GetInstance()->mail_maps_[0];
  const char* senders[] = {"Ranking Office", "Lumi", "Event Team", "A very long sender name that goes on and on"};
  // Three days, five hours, 40 minutes and 50 seconds, so that the rows cover time left on very
  // different scales.
  const int left[] = {3 * 86400, 5 * 3600, 2400, 50};
  for (int key = 0; key < 4; ++key) {
    _stMailData mail;
    mail.id = 100 + key;
    mail.nickname = senders[key];
    mail.message = key == 3 ? "A gift with a message long enough to need more than one line in the row of the list"
                            : "Thanks for playing!";
    // Expiry is an absolute time, so it is built from the same kNow that the fixture gave the
    // clock.
    mail.expire_time = kNow + left[key];
    mail.goods_type[0] = 2;
    mail.goods_cnt[0] = 500;
    mails[key] = mail;
  }
  Panel({640, 360}, {1180, 520});
  auto* list = MailListView::create();
  list->SetListView({list->GetCellSize().width, 330}, list->CreateNodeLayer());
  list->setPosition(70, 175);
  // The offset depends on the view and content sizes, so it is set only after SetListView() has
  // fixed them.
  list->setContentOffset(list->minContainerOffset());
  scene()->addChild(list);
  list->StartExpireTime();
  Steps(2);
  Frame("ui_mail_list", kBackdrop);
  // The area is as tall as the screen, since rows scroll past the list's edges; in effect the
  // check is that no text leaves the list sideways, between x 70 and 1110.
  ExpectTextsInside(list->getContainer(), {70, 0, 1040, 720});
}

class RowItem final : public RScrollViewItem {
 public:
  static RowItem* create(int n) { return engine::Create<RowItem>(n); }
  using RScrollViewItem::init;
  bool init(int n) {
    if (!RScrollViewItem::init()) return false;
    setContentSize({520, 64});
    // The item has a size as a node and another as a scroll item; both are set to the same 520 by
    // 64, which is also the row pitch that the popup test uses.
    setItemContentSize({520, 64});
    auto* row = engine::Scale9Sprite::create("theme/list_row.png");
    row->setContentSize({510, 58});
    row->setPosition(260, 32);
    addChild(row);
    auto* label = AddLabelTTF(this, fmt::format("Row {}", n + 1).c_str(), 24, {30, 32});
    label->setAnchorPoint({0, 0.5f});
    label->setTextColor({70, 44, 56, 255});
    return true;
  }
};

TEST_F(UiPicturesTest, PopupWithScrollBar) {
  Panel({360, 555}, {640, 270});
  auto* popup = engine::Create<BasePopupLayer>();
  scene()->addChild(popup);
  auto* list = RScrollViewController::create();
  list->setScrollDirection(SCROLL_DIRECTION_VERTICAL);
  list->setScrollViewSize({520, 200});
  constexpr int kRows = 10;
  // Ten rows of 64 make 640 units of content behind a window of 200, so there is something to
  // scroll.
  list->setScrollViewContentSize({520, 64 * kRows});
  for (int i = 0; i < kRows; ++i) {
    auto* row = RowItem::create(i);
    // y grows upwards, so the order is reversed: row 0 sits at 576 and the last row at 0.
    row->setPosition(0, 64.0f * (kRows - 1 - i));
    list->addScrollViewItem(row);
  }
  auto* clip = engine::ClippingNode::create();
  // The clip covers the same rectangle as the scroll view, which is placed at its lower left
  // corner, so rows outside the window are not drawn over the panel.
  clip->setClippingRect({65, 460, 520, 200});
  clip->addChild(list->getScrollView());
  list->getScrollView()->setPosition(65, 460);
  popup->addChild(clip);
  popup->SetListController(0, list);

  auto* track = engine::Scale9Sprite::create("theme/panel_inner.png");
  track->setContentSize({24, 200});
  track->setAnchorPoint({0, 0});
  track->setPosition(610, 460);
  popup->addChild(track);
  auto* thumb = engine::Scale9Sprite::create("theme/plate_dark.png");
  thumb->setContentSize({24, 60});
  // Half of the track's width of 24. Only x is set here; the scroll bar update moves the thumb up
  // and down.
  thumb->setPositionX(12);
  track->addChild(thumb);
  popup->SetScrollBar1(track);
  popup->SerScrollBar2(thumb);
  // Started after the list, track and thumb are all in place, since the update ties the three
  // together.
  popup->StartUpdateScrollBar();
  Seconds(0.5f);
  const test::Picture top = Frame("ui_scroll_bar_top", kBackdrop);
  // At the top the thumb fills the upper end of the track.
  EXPECT_TRUE(top.Marked(622, 630, top.At(622, 480)));
  list->scrollToBottom(false);
  Steps(2);
  const test::Picture bottom = Frame("ui_scroll_bar_bottom", kBackdrop);
  // The track runs from y 460 to 660 and the thumb is 60 high, so at the bottom it covers 460 to
  // 520 and at the top 600 to 660. The points at 480 and 630 fall in one range each, and each is
  // compared with the other in the same picture.
  EXPECT_TRUE(bottom.Marked(622, 480, bottom.At(622, 630)));
}

}  // namespace
}  // namespace game
