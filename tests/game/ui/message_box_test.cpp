// The message box: its layout and texts, what its button does by type, and the dims of several boxes.
#include <gtest/gtest.h>

#include "engine/scene/transition.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "game/model/heart_manager.h"
#include "game/ui/message_box_popup.h"
#include "ui_fixture.h"

namespace game {
namespace {

// Opens message boxes on the test scene and checks what they show and what pressing their button
// leads to. AddMsgBox puts a box and a dim on the scene as siblings, and the fixture finds them
// again by tag or by type. Presses go either through PressOk, a real tap after the opening
// animation, or straight into ButtonTouch. The class here supplies the scene that a reload fades
// to and remembers it, so that a test can compare pointers.
class LoadingScreens final : public UiScreenLink {
 public:
  engine::Scene* CreateLoadingScene() override { return loading = engine::Scene::create(); }
  engine::Scene* loading = nullptr;
};

class MessageBoxTest : public UiTest {
 protected:
  // Finds one box by tag, and gives null if there is none. With two boxes open it is relied on
  // only before the second is added, and Newest serves after that.
  MessageBoxPopup* Box() { return dynamic_cast<MessageBoxPopup*>(scene()->getChildByTag(kMessageBoxTag)); }
  // Keeps the last match in child order, so with several boxes open it gives the one added last,
  // or null when there is none.
  MessageBoxPopup* Newest() {
    MessageBoxPopup* newest = nullptr;
    for (const auto& child : scene()->getChildren()) {
      if (auto* box = dynamic_cast<MessageBoxPopup*>(child.get())) newest = box;
    }
    return newest;
  }
  // Counts direct children of the scene only. Each comparison adds 0 or 1.
  int Dims() {
    int n = 0;
    for (const auto& child : scene()->getChildren()) n += child->getTag() == kDimTag;
    return n;
  }
  // The texts live in the layout tree, which is one child of the box, so that tree is looked up by
  // type before the path is followed. A path that leads to no text gives "(missing)", which
  // differs from a label that is present but empty.
  std::string Label(MessageBoxPopup* box, const char* path) {
    engine::Node* tree = nullptr;
    for (const auto& child : box->getChildren()) {
      if (dynamic_cast<engine::LayoutRoot*>(child.get())) tree = child.get();
    }
    auto* text = engine::LayoutChild<engine::Text>(tree, path);
    return text ? text->getString() : "(missing)";
  }
  // Presses the box's button where it is drawn.
  void PressOk() {
    // The box opens at a tenth of its size. The wait lets it reach full scale, because the button
    // lies at the tapped point only then.
    Seconds(0.2f);
    Tap({640, 256});
  }
};

TEST_F(MessageBoxTest, ShowsTheTextAndOneOkOverItsDim) {
  bool opened = Plays(kSoundSmallPopupOpen, [&] { AddMsgBox(scene(), "Network error", MSGBOX_CLOSE); });
  EXPECT_TRUE(opened);
  MessageBoxPopup* box = Box();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getLocalZOrder(), kMessageBoxZ);
  // Read before any time passes, so this is the start of the opening animation. The check after
  // 0.2 seconds sees its end.
  EXPECT_FLOAT_EQ(box->getScale(), 0.1f);
  EXPECT_EQ(scene()->getChildByTag(kDimTag)->getLocalZOrder(), kMessageBoxDimZ);
  EXPECT_EQ(run().BlackBgCount(), 1u);
  EXPECT_EQ(Label(box, "lb_01"), "Network error");
  EXPECT_EQ(Label(box, "lb_02"), "");
  EXPECT_EQ(Label(box, "lb_03"), "");
  EXPECT_EQ(Label(box, "bt_01/lb"), "Ok");
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(box->getScale(), 1.0f);
  EXPECT_TRUE(faults.empty()) << faults.front();

  // The first box is still open, so this one has to be read through Newest. Title and text are
  // joined by a colon into the first label.
  AddMsgBox(scene(), "Title", "text", MSGBOX_CLOSE);
  EXPECT_EQ(Label(Newest(), "lb_01"), "Title:text");
}

TEST_F(MessageBoxTest, TouchesOnTheDimDoNothing) {
  int presses = 0;
  auto* button = engine::Button::create("theme/button_plain.png");
  button->setPosition(100, 100);
  // Counts touch events of any type, so even a press that begins and never ends would show up.
  button->addTouchEventListener([&](engine::Ref*, engine::TouchEventType) { ++presses; });
  scene()->addChild(button);
  AddMsgBox(scene(), "Busy", MSGBOX_CLOSE);
  Seconds(0.2f);
  Tap({100, 100});
  EXPECT_EQ(presses, 0);
  ASSERT_NE(Box(), nullptr);
}

TEST_F(MessageBoxTest, OkClosesTheBoxWithItsDim) {
  AddMsgBox(scene(), "Closed", MSGBOX_CLOSE);
  EXPECT_TRUE(Plays(kSoundClose, [&] { PressOk(); }));
  EXPECT_EQ(Box(), nullptr);
  EXPECT_EQ(Dims(), 0);
  // The dim node is gone at once, but the count of dark backgrounds is read only after a further
  // frame.
  Steps(1);
  EXPECT_EQ(run().BlackBgCount(), 0u);
}

// Runs both closing orders. If a box removed whichever dim was found first, the number would still
// be right, so the pass that closes the older box also checks which dim is left. Both boxes are
// gone at the end of a pass, which lets Box find the new first one in the next.
TEST_F(MessageBoxTest, EachBoxTakesItsOwnDimInAnyOrder) {
  for (const bool newest_first : {true, false}) {
    AddMsgBox(scene(), "first", MSGBOX_CLOSE);
    MessageBoxPopup* first = Box();
    AddMsgBox(scene(), "second", MSGBOX_CLOSE);
    MessageBoxPopup* second = Newest();
    ASSERT_NE(first, second);
    engine::Node* second_dim = second->GetOwnDim();
    auto* ok = engine::Button::create();
    // The handler is called directly with a button of tag 0, so no waiting for the animation and
    // no hit testing are involved.
    ok->setTag(0);
    (newest_first ? second : first)->ButtonTouch(ok, engine::TouchEventType::kEnded);
    EXPECT_EQ(Dims(), 1);
    if (!newest_first) {
      EXPECT_EQ(scene()->getChildByTag(kDimTag), second_dim);
    }
    (newest_first ? first : second)->ButtonTouch(ok, engine::TouchEventType::kEnded);
    EXPECT_EQ(Dims(), 0);
    Steps(1);
    EXPECT_EQ(run().BlackBgCount(), 0u);
  }
}

TEST_F(MessageBoxTest, QuitEndsTheGame) {
  AddMsgBox(scene(), "Bye", MSGBOX_QUIT);
  PressOk();
  Steps(1);
  EXPECT_TRUE(director().hasEnded());
}

TEST_F(MessageBoxTest, ReloadFadesThroughWhiteIntoTheLoadingScene) {
  LoadingScreens screens;
  SetUiScreenLink(&screens);
  AddMsgBox(scene(), "Reconnect", MSGBOX_RELOAD);
  PressOk();
  Steps(1);
  auto* fade = dynamic_cast<engine::TransitionFade*>(director().getRunningScene());
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->getDuration(), 1.5f);
  EXPECT_EQ(fade->getInScene(), screens.loading);
  // Just longer than the 1.5 second fade, after which the loading scene itself must be running and
  // no longer the transition.
  Seconds(1.6f);
  EXPECT_EQ(director().getRunningScene(), screens.loading);
}

// The test sets no LoadingScreens of its own. The press must then leave the box up, so the player
// is not left without a message.
TEST_F(MessageBoxTest, ReloadWithoutALoadingSceneKeepsTheBox) {
  AddMsgBox(scene(), "Reconnect", MSGBOX_RELOAD);
  PressOk();
  EXPECT_NE(Box(), nullptr);
}

// Spending is all or nothing: 3 from 2 changes nothing and shows a notice, while 2 from 2 leaves 0
// and shows none.
TEST_F(MessageBoxTest, TicketNoticesSpeakOverTheRunningScene) {
  HeartMananger& hearts = *HeartMananger::GetInstance();
  hearts.heart_cnt_ = 2;
  hearts.SubstractHeart(3);
  EXPECT_EQ(hearts.heart_cnt_, 2);
  ASSERT_NE(Newest(), nullptr);
  EXPECT_EQ(Label(Newest(), "lb_01"), "YouNeedMoreHeart");
  hearts.SubstractHeart(2);
  EXPECT_EQ(hearts.heart_cnt_, 0);
  // Pointers to member functions let one loop call each notice and compare its text.
  struct Case {
    void (HeartMananger::*notice)();
    const char* text;
  } cases[] = {
      {&HeartMananger::InformMsgThatDontGetMoreHeart, "DontGetMoreHeart"},
      {&HeartMananger::InformMsgThatDontReciveMoreHeart, "DontReciveMoreHeart"},
      {&HeartMananger::LevelUpEvent, "Level Up"},
  };
  for (const Case& c : cases) {
    (hearts.*c.notice)();
    EXPECT_EQ(Label(Newest(), "lb_01"), c.text);
  }
  // No box is closed in this test, so they pile up: one from the refused spending and three from
  // the loop make 4 dims.
  EXPECT_EQ(Dims(), 4);
}

}  // namespace
}  // namespace game
