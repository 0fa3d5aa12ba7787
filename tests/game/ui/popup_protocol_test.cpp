// The popup protocol: touches, showing with and without a dim, closing (also in the artifact tutorial), refreshing
// the opener, the scroll bar, the result popups reached through the screens, and the multi-select request.
#include <gtest/gtest.h>

#include "engine/app/director.h"
#include "engine/ui/button.h"
#include "game/ui/base_popup_layer.h"
#include "ui_fixture.h"

namespace game {
namespace {

// Drives the popup base class through a subclass that counts the calls to its two overridable
// hooks. Popups are put on a host popup, which is itself a child of the scene, and each test
// closes or refreshes them and checks what stays on the host. Work that leaves the popup goes
// through two links: the screens, which create other popups, and the network, which carries the
// multi-select request. Both are replaced by recorders here, so the tests read the requests
// instead of real screens or a server.
class CountingPopup final : public BasePopupLayer {
 public:
  static CountingPopup* create() { return engine::Create<CountingPopup>(); }
  void refresh() override { ++refreshes; }
  void SelectReset() override { ++resets; }
  int refreshes = 0;
  int resets = 0;
};

// A listener on a full-screen node that counts the touches reaching it.
struct TouchCounter {
  // The node is added at z -1, beneath the other children, so with scene graph priority its
  // listener is asked after the popups above it. The count grows only when none of them has taken
  // the touch.
  explicit TouchCounter(engine::Node* under) {
    auto* node = engine::Layer::create();
    under->addChild(node, -1);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch. The lambda holds this object's address, so the counter must
    // not be moved while touches are delivered.
    listener->onTouchBegan = [this](engine::Touch*, engine::Node*) { return ++touches, true; };
    engine::Director::getInstance()->getEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, node);
  }
  int touches = 0;
};

// Remembers what the popup base asked of the screens.
class RecordingScreens final : public UiScreenLink {
 public:
  // Used for a single reward, which is appended, so the size also shows how often it was called.
  // The title mode is checked on the spot.
  BasePopupLayer* CreateShopBuyCompletePopup(const _stRewardData& reward, int title_mode) override {
    single.push_back(reward);
    EXPECT_EQ(title_mode, 0);
    return Made();
  }
  // Used for several rewards. The list is replaced, not appended, so it holds the latest call
  // only.
  BasePopupLayer* CreateGachaArtifactsCompletePopup(const std::vector<_stRewardData>& rewards) override {
    several = rewards;
    return Made();
  }
  // Only notes the popup and its sound and does not add it to a node.
  void AddPopupLayerOnMenu(BaseLayer* popup, int sound) override {
    shown.push_back(popup);
    sounds.push_back(sound);
  }

  std::vector<_stRewardData> single;
  std::vector<_stRewardData> several;
  std::vector<BaseLayer*> shown;
  std::vector<int> sounds;
  // Nothing here gives the created popup a parent or a kept reference, so read it before the next
  // frame step.
  BasePopupLayer* last = nullptr;

 private:
  BasePopupLayer* Made() { return last = CountingPopup::create(); }
};

class PopupTest : public UiTest {
 protected:
  // Registers the recorder before a test makes its popups, so their requests for screens end up in
  // screens_.
  PopupTest() { SetUiScreenLink(&screens_); }

  CountingPopup* Host() {
    auto* host = CountingPopup::create();
    scene()->addChild(host);
    return host;
  }
  // Looks at direct children only, so dims that belong to a popup deeper down are not counted.
  int ChildrenTagged(engine::Node* node, int tag) {
    int n = 0;
    for (const auto& child : node->getChildren()) n += child->getTag() == tag;
    return n;
  }

  RecordingScreens screens_;
};

// One tap is near a corner and one in the middle, which shows that the whole canvas is covered and
// not just the popup's picture. Hidden, the same popup lets the second point through.
TEST_F(PopupTest, AVisiblePopupTakesEveryTouchAndAHiddenOneNone) {
  TouchCounter beneath(scene());
  CountingPopup* popup = Host();
  Tap({20, 700});
  Tap({640, 360});
  EXPECT_EQ(beneath.touches, 0);
  popup->setVisible(false);
  Tap({640, 360});
  EXPECT_EQ(beneath.touches, 1);
}

TEST_F(PopupTest, PopupsOnAPopupWithAndWithoutDim) {
  CountingPopup* host = Host();
  auto* plain = CountingPopup::create();
  // With the silent value no opening sound may start. The dimmed popup below is the opposite case.
  EXPECT_FALSE(Plays(kSoundPopupOpen, [&] { host->AddPopupLayer(plain, kSoundSilent); }));
  EXPECT_EQ(plain->getTag(), kPopupTag);
  EXPECT_EQ(plain->getLocalZOrder(), kPopupOnPopupZ);
  EXPECT_EQ(ChildrenTagged(host, kDimTag), 0);

  auto* dimmed = CountingPopup::create();
  EXPECT_TRUE(Plays(kSoundPopupOpen, [&] { host->AddPopupLayerBlackBg(dimmed, kSoundPopupOpen); }));
  ASSERT_EQ(ChildrenTagged(host, kDimTag), 1);
  EXPECT_EQ(host->getChildByTag(kDimTag)->getLocalZOrder(), kPopupOnPopupZ);
  EXPECT_EQ(dimmed->getLocalZOrder(), kPopupOnPopupZ);
  // Only the start of the opening animation is visible here, as no frame has run. A tenth of a
  // second and one frame later the scale is 1.
  EXPECT_FLOAT_EQ(dimmed->getScale(), 0.1f);
  Seconds(0.1f);
  Steps(1);
  EXPECT_FLOAT_EQ(dimmed->getScale(), 1.0f);
  // The dim covers the whole canvas.
  const engine::Rect cover = host->getChildByTag(kDimTag)->getBoundingBox();
  EXPECT_TRUE(cover.containsPoint({0, 0}) && cover.containsPoint({1280, 720}));
}

TEST_F(PopupTest, ADimmedPopupTakesItsOwnDimOnEveryWayOut) {
  // Each way gets the host and the popup that should leave. The by-tag way ignores the popup, as
  // both carry kPopupTag, and relies on the older one being found first.
  const std::vector<std::pair<const char*, std::function<void(CountingPopup*, CountingPopup*)>>> ways = {
      {"close", [](CountingPopup*, CountingPopup* popup) { popup->close(); }},
      {"back key", [](CountingPopup*, CountingPopup* popup) { popup->removeFromParent(); }},
      {"by tag", [](CountingPopup* host, CountingPopup*) { host->removeChildByTag(kPopupTag); }},
      {"refresh close", [](CountingPopup*, CountingPopup* popup) { popup->PopUpRefreshClose(); }},
  };
  for (const auto& [way, leave] : ways) {
    CountingPopup* host = Host();
    auto* older = CountingPopup::create();
    auto* newer = CountingPopup::create();
    host->AddPopupLayerBlackBg(older, kSoundSilent);
    host->AddPopupLayerBlackBg(newer, kSoundSilent);
    // Remembered before anything closes, so that the dim which stays can be told from the one that
    // should have gone. A count of 1 alone would not show a mix-up.
    engine::Node* newer_dim = newer->GetOwnDim();
    // The older one leaves first: the newer one keeps its dim.
    leave(host, older);
    EXPECT_EQ(ChildrenTagged(host, kDimTag), 1) << way;
    EXPECT_EQ(host->getChildByTag(kDimTag), newer_dim) << way;
    leave(host, newer);
    EXPECT_EQ(ChildrenTagged(host, kDimTag), 0) << way;
    host->removeFromParent();
  }
}

// Closing with a refresh has to work in two situations. With a living opener its refresh runs
// exactly once. With an opener already freed the popup must still close, so opener_ cannot be
// followed blindly.
TEST_F(PopupTest, CloseSoundsAndRefreshesTheOpenerWhileItIsThere) {
  CountingPopup* opener = Host();
  auto* popup = CountingPopup::create();
  popup->opener_ = opener;
  opener->AddPopupLayer(popup, kSoundSilent);
  EXPECT_TRUE(Plays(kSoundClose, [&] { popup->PopUpRefreshClose(); }));
  EXPECT_EQ(opener->refreshes, 1);
  EXPECT_EQ(popup->getParent(), nullptr);

  engine::RefPtr<CountingPopup> orphan = CountingPopup::create();  // looked at after it has closed
  auto* gone = CountingPopup::create();
  // This opener is never added to a parent and no reference is kept, so the frame step below ends
  // its life while opener_ was set from it.
  orphan->opener_ = gone;
  scene()->addChild(orphan);
  Steps(1);  // the opener was never kept and is freed
  orphan->PopUpRefreshClose();
  EXPECT_EQ(orphan->getParent(), nullptr);
}

// In the artifact tutorial the close button works only at step 7, and using it there also marks
// the step done. Step 3 shows the blocked case. Outside the tutorial the step number does not
// matter and the flag stays false. In both states a button with another tag closes nothing.
TEST_F(PopupTest, TheCloseButtonWaitsForStepSevenOfTheArtifactTutorial) {
  struct Case {
    int state, step, tag;
    bool closes;
  } cases[] = {
      {TUTO_TREASURE, 3, kCloseButtonTag, false},
      {TUTO_TREASURE, 7, kCloseButtonTag, true},
      {TUTO_TREASURE, 7, 2, false},
      {TUTO_DONE, 3, kCloseButtonTag, true},
      {TUTO_DONE, 3, 2, false},
  };
  for (const Case& c : cases) {
    user().tuto_state_ = c.state;
    user().tuto_step_ = c.step;
    // The flag lives in the user data and outlasts a popup, so a true left by the second case
    // would spoil the third.
    user().tuto_step_done_ = false;
    CountingPopup* popup = Host();
    auto* button = engine::Button::create("theme/close.png");
    button->setTag(c.tag);
    // The start of a touch must not close the popup, even in the cases where its end does.
    popup->CloseButtonTouch(button, engine::TouchEventType::kBegan);
    EXPECT_NE(popup->getParent(), nullptr);
    popup->CloseButtonTouch(button, engine::TouchEventType::kEnded);
    EXPECT_EQ(popup->getParent() == nullptr, c.closes) << c.state << " " << c.step << " " << c.tag;
    EXPECT_EQ(user().tuto_step_done_, c.state == TUTO_TREASURE && c.closes);
    if (popup->getParent()) popup->removeFromParent();
  }
}

TEST_F(PopupTest, TheCloseChildOfALayoutIsBoundAndAMissingOneIgnored) {
  engine::RefPtr<CountingPopup> popup = Host();  // looked at after it has closed
  auto* tree = engine::Node::create();
  auto* close = engine::Button::create("theme/close.png");
  close->setName("close");
  close->setPosition(1200, 650);
  tree->addChild(close);
  popup->addChild(tree);
  // A node without a child named "close" must be passed over without effect. The call after it,
  // with the real tree, still binds the button.
  popup->SetClose(engine::Node::create());
  popup->SetClose(tree);
  // SetClose gives the button the tag that CloseButtonTouch looks for, so the layout need not set
  // it.
  EXPECT_EQ(close->getTag(), kCloseButtonTag);
  Tap({1200, 650});
  EXPECT_EQ(popup->getParent(), nullptr);
}

// The list's offset runs from -600 at its top (300 of view less 900 of content) to 0 at its
// bottom. The thumb's y runs the other way, from 300, the track's height, down to 60, its own
// height. Halfway, at -300, it stands at 0.5 * (300 - 60) + 60 = 180.
TEST_F(PopupTest, TheScrollBarThumbFollowsTheList) {
  CountingPopup* popup = Host();
  auto* list = RScrollViewController::create();
  list->setScrollDirection(SCROLL_DIRECTION_VERTICAL);
  list->setScrollViewSize({400, 300});
  list->setScrollViewContentSize({400, 900});
  popup->addChild(list->getScrollView());
  popup->SetListController(1, list);
  auto* track = engine::Node::create();
  track->setContentSize({20, 300});
  auto* thumb = engine::Node::create();
  thumb->setContentSize({20, 60});
  track->addChild(thumb);
  popup->addChild(track);
  popup->SetScrollBar1(track);
  popup->SerScrollBar2(thumb);

  popup->StartUpdateScrollBar();
  // The list was stored in slot 1, and it has to be the active one for the scroll bar to follow
  // it.
  EXPECT_EQ(popup->GetActiveList(), list);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(list->getScrollViewContainerOffset().y, -600);
  EXPECT_FLOAT_EQ(thumb->getPositionY(), 300);  // the list shows its top
  list->scrollToBottom(false);
  Steps(1);
  EXPECT_FLOAT_EQ(thumb->getPositionY(), 60);
  list->setScrollViewContainerOffset({0, -300});
  Steps(1);
  EXPECT_FLOAT_EQ(thumb->getPositionY(), 0.5f * 240 + 60);
}

TEST_F(PopupTest, GachaResultsShowOneOrSeveralOnTheMenu) {
  CountingPopup* popup = Host();
  // The values stand in the order type, data, id, from: the checks below read 1 as data and 10501
  // as id.
  popup->CreateGachaArtifactsCompletePopUp({{kGoodsArtifact, 1, 10501, 0}});
  ASSERT_EQ(screens_.single.size(), 1u);
  EXPECT_EQ(screens_.single[0].type, kGoodsArtifact);
  EXPECT_EQ(screens_.single[0].id, 10501);
  EXPECT_EQ(screens_.single[0].data, 1);
  // The result popup gets the asking popup as its opener, which allows that one to be refreshed
  // when the result closes.
  EXPECT_EQ(screens_.last->opener_.get(), popup);

  popup->CreateGachaArtifactsCompletePopUp({{kGoodsArtifact, 1, 10501, 2}, {kGoodsArtifact, 1, 10602, 2}});
  ASSERT_EQ(screens_.several.size(), 2u);
  EXPECT_EQ(screens_.several[1].id, 10602);
  EXPECT_EQ(screens_.several[1].from, 2);
  EXPECT_EQ(screens_.last->opener_.get(), popup);
  EXPECT_EQ(screens_.shown.size(), 2u);
  EXPECT_EQ(screens_.sounds, (std::vector<int>{kSoundPopupOpen, kSoundPopupOpen}));
}

class MultiSelectLink final : public NetworkLink {
 public:
  void SetInProgress(bool on) override { busy = on; }
  bool IsInProgress() const override { return busy; }
  // An arbitrary number that the test finds again in link_.sent, showing that the request came
  // from this link.
  int MultiSelectRequest() const override { return 41; }
  bool busy = false;
};

// The busy flag is what stops a second request: the first confirm sends 41 and sets it, and the
// second confirm finds it set and sends nothing. The answer clears the flag and the spinner, after
// which a third confirm sends again and brings the total to 2.
TEST_F(PopupTest, TheMultiSelectPanelSendsOnceUntilAnswered) {
  MultiSelectLink network;
  SetNetworkLink(&network);
  CountingPopup* popup = Host();
  auto* reset = engine::Button::create("theme/button_plain.png");
  reset->setTag(0);
  auto* confirm = engine::Button::create("theme/button_plain.png");
  confirm->setTag(1);
  popup->MultipleSelectBaseButtonTouch(reset, engine::TouchEventType::kEnded);
  EXPECT_EQ(popup->resets, 1);
  popup->MultipleSelectBaseButtonTouch(confirm, engine::TouchEventType::kEnded);
  popup->MultipleSelectBaseButtonTouch(confirm, engine::TouchEventType::kEnded);
  EXPECT_EQ(link_.sent, std::vector<int>{41});
  EXPECT_TRUE(network.busy);
  EXPECT_TRUE(popup->HasSpinner());
  link_.Answer();
  EXPECT_FALSE(network.busy);
  EXPECT_FALSE(popup->HasSpinner());
  popup->MultipleSelectBaseButtonTouch(confirm, engine::TouchEventType::kEnded);
  EXPECT_EQ(link_.sent.size(), 2u);
  // An answer to a popup that has gone reaches nothing.
  popup->removeFromParent();
  // A removed popup is freed with the frame, so the answer below arrives when its receiver no
  // longer exists.
  Steps(1);
  link_.Answer();
}

}  // namespace
}  // namespace game
