/*
 * Drives the lobby's menu stack through return codes, pushes, pops and the back key, and checks
 * what is left standing. The results are read from three places: the history of menu ids, the
 * user's current menu index, and the tagged popups, boxes and dims among the scene's children. The
 * menus are built once by the fixture, before a test makes a scene, so they are looked up by id
 * and outlive the scene that shows them. Where a popup or box is closed, frames are run before its
 * absence is checked.
 */
#include <gtest/gtest.h>

#include "game/lobby/lobby_fixture.h"
#include "game/lobby/quit_popup.h"
#include "game/model/game_manager.h"
#include "game/ui/message_box_popup.h"

namespace game {
namespace {

// At namespace scope the list's backing array has static storage, so the list can be passed on by
// value without dangling.
constexpr std::initializer_list<int> kAllMenus = {MENU_MAIN,        MENU_STAGE_MODE,  MENU_ENDLESS_MODE,
                                                  MENU_READY,       MENU_SHOP_DRAGON, MENU_SHOP_PET,
                                                  MENU_SHOP_WEAPON, MENU_SHOP_MAIN,   MENU_SALE_SHOP};

class MenuSceneTest : public LobbyTest {
 protected:
  MenuSceneTest() { BuildMenus(kAllMenus); }
};

TEST_F(MenuSceneTest, ReturnCodesRebuildTheMenuStack) {
  struct Case {
    int code;
    // The mode decides which menu lies under the ready screen: stage mode puts MENU_STAGE_MODE
    // there, endless mode MENU_ENDLESS_MODE, and the event dungeon nothing but the main menu. The
    // plain shop code ignores it: its endless case still expects MENU_STAGE_MODE below the shop.
    int mode;
    std::vector<int> history;
    int code_after;
  };
  const Case cases[] = {
      {NEXT_MENU_NONE, GAME_MODE_STAGE, {MENU_MAIN}, NEXT_MENU_NONE},
      {NEXT_MENU_READY, GAME_MODE_STAGE, {MENU_MAIN, MENU_STAGE_MODE, MENU_READY}, NEXT_MENU_NONE},
      {NEXT_MENU_READY, GAME_MODE_ENDLESS, {MENU_MAIN, MENU_ENDLESS_MODE, MENU_READY}, NEXT_MENU_NONE},
      {NEXT_MENU_READY, GAME_MODE_EVENT_DUNGEON, {MENU_MAIN, MENU_READY}, NEXT_MENU_NONE},
      {NEXT_MENU_SHOP, GAME_MODE_ENDLESS, {MENU_MAIN, MENU_STAGE_MODE, MENU_SHOP_MAIN}, NEXT_MENU_NONE},
      {NEXT_MENU_SHOP_TAB_1, GAME_MODE_STAGE, {MENU_MAIN, MENU_SHOP_MAIN}, NEXT_MENU_NONE},
      {NEXT_MENU_READY_SALE_SHOP,
       GAME_MODE_ENDLESS,
       {MENU_MAIN, MENU_ENDLESS_MODE, MENU_READY, MENU_SALE_SHOP},
       NEXT_MENU_NONE},
      // The treasure screen opens on entry and clears its own code; an unknown code stays.
      {NEXT_MENU_ARTIFACT_SLOT, GAME_MODE_STAGE, {MENU_MAIN}, NEXT_MENU_ARTIFACT_SLOT},
      {99, GAME_MODE_STAGE, {MENU_MAIN}, 99},
  };
  // The cases share one run state, so code and mode are both set anew each time, before create(),
  // which reads them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    run().m_NextMenu = c.code;
    run().game_mode_ = c.mode;
    // The scene is created but not run here, so a code that is cleared on entry is still set when
    // the case checks it.
    MenuScene* lobby = MenuScene::create();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(History(lobby), c.history);
    EXPECT_EQ(run().m_NextMenu, c.code_after);
    EXPECT_EQ(user().menu_index_, c.history.back());
  }
}

TEST_F(MenuSceneTest, PushRefreshesAndPopReturnsToTheMenuBefore) {
  MenuScene* lobby = StartLobby();
  // Taken after the lobby has opened, so refreshes made by the opening do not count. The two
  // pushes and two pops below may add just one.
  const int refreshes = Menu(MENU_MAIN)->refreshes;
  lobby->PushMenu(MENU_STAGE_MODE, 0, 0);
  lobby->PushMenu(MENU_READY, 0, 0);
  // A covered menu leaves the scene tree instead of being hidden, yet it must stay alive, since
  // the pops bring the same object back.
  EXPECT_EQ(Menu(MENU_MAIN)->getParent(), nullptr);
  EXPECT_EQ(Menu(MENU_READY)->getParent(), lobby);
  lobby->PopMenu();
  lobby->PopMenu();
  EXPECT_EQ(History(lobby), std::vector<int>{MENU_MAIN});
  EXPECT_EQ(Menu(MENU_MAIN)->refreshes, refreshes + 1);
  // Two pops only walk back down to the main menu. Finding no popup here shows that the quit
  // question below comes from the third.
  EXPECT_EQ(lobby->getChildByTag(kPopupTag), nullptr);
  // Back on the lobby itself asks whether to quit.
  lobby->PopMenu();
  EXPECT_NE(dynamic_cast<QuitPopup*>(lobby->GetLastPopupMenu()), nullptr);
}

TEST_F(MenuSceneTest, PushingTheShopOnTheShopKeepsTheHistory) {
  MenuScene* lobby = StartLobby();
  lobby->PushMenu(MENU_SHOP_MAIN, 0, 1);
  // Only the last argument differs from the first push. The shop must appear once in the history,
  // or the player would have to go back twice to leave it.
  lobby->PushMenu(MENU_SHOP_MAIN, 0, 2);
  EXPECT_EQ(History(lobby), (std::vector<int>{MENU_MAIN, MENU_SHOP_MAIN}));
}

TEST_F(MenuSceneTest, BackClosesTheMessageBoxThenThePopupThenTheMenu) {
  MenuScene* lobby = StartLobby();
  lobby->PushMenu(MENU_STAGE_MODE, 0, 0);
  MenuScene::AddPopupLayerBlackBg(TempReadyPopup::create(0), 0);
  AddMsgBox(lobby, "notice", MSGBOX_CLOSE);
  Steps(1);
  lobby->OnBackKey();
  Steps(1);
  EXPECT_EQ(lobby->getChildByTag(kMessageBoxTag), nullptr);
  // One press may close one layer only: the box is gone, the popup under it still stands.
  EXPECT_NE(lobby->GetLastPopupMenu(), nullptr);
  lobby->OnBackKey();
  Steps(1);
  EXPECT_EQ(lobby->GetLastPopupMenu(), nullptr);
  EXPECT_EQ(lobby->getChildByTag(kDimTag), nullptr);
  EXPECT_EQ(user().menu_index_, MENU_STAGE_MODE);
  // The menu index changes within the call, so no frame is run before it is checked.
  lobby->OnBackKey();
  EXPECT_EQ(user().menu_index_, MENU_MAIN);
}

TEST_F(MenuSceneTest, BackClosesTheNewestOfTwoBoxesWithItsOwnDim) {
  MenuScene* lobby = StartLobby();
  AddMsgBox(lobby, "first", MSGBOX_CLOSE);
  AddMsgBox(lobby, "second", MSGBOX_CLOSE);
  Steps(1);
  // Each comparison adds 0 or 1, so this counts the dims that are direct children of the scene.
  auto dims = [&] {
    int n = 0;
    for (const auto& child : lobby->getChildren()) n += child->getTag() == kDimTag;
    return n;
  };
  ASSERT_EQ(dims(), 2);
  // Holding a reference keeps the node's address from being reused, so the pointer comparison
  // after the first press really proves that the older box survived.
  engine::RefPtr<engine::Node> first(lobby->getChildByTag(kMessageBoxTag));
  lobby->OnBackKey();
  Steps(1);
  EXPECT_EQ(lobby->getChildByTag(kMessageBoxTag), first.get());
  EXPECT_EQ(dims(), 1);
  lobby->OnBackKey();
  Steps(1);
  EXPECT_EQ(lobby->getChildByTag(kMessageBoxTag), nullptr);
  EXPECT_EQ(dims(), 0);
}

TEST_F(MenuSceneTest, BackWaitsWhileARequestOrAnAnimationRuns) {
  MenuScene* lobby = StartLobby();
  lobby->PushMenu(MENU_STAGE_MODE, 0, 0);
  run().shop_anim_lock_ = true;
  lobby->OnBackKey();
  EXPECT_EQ(user().menu_index_, MENU_STAGE_MODE);
  // Released first, so that the tutorial state alone has to hold back the second press.
  run().shop_anim_lock_ = false;
  user().tuto_state_ = TUTO_STAGE_3;
  user().tuto_step_ = 2;
  lobby->OnBackKey();
  EXPECT_EQ(user().menu_index_, MENU_STAGE_MODE);
}

TEST_F(MenuSceneTest, ATouchLockRunsOutWhenItsMenuIsLeft) {
  MenuScene* lobby = StartLobby();
  lobby->PushMenu(MENU_STAGE_MODE, 0, 0);
  // No frame runs between this and the check, so it is leaving the menu that turns 3 into 0, not
  // time passing.
  user().shop_touch_lock_ = 3.0f;
  lobby->OnBackKey();
  EXPECT_EQ(user().shop_touch_lock_, 0);
}

TEST_F(MenuSceneTest, PrebuiltMenusKeepTheirSchedulesAcrossLobbyScenes) {
  MenuScene* first = StartLobby();
  first->PushMenu(MENU_STAGE_MODE, 0, 0);
  int ticks = 0;
  Menu(MENU_STAGE_MODE)->schedule([&ticks](float) { ++ticks; }, 0, "tick");
  // Makes the second lobby open on the stage menu again, so the same prebuilt object moves from
  // one scene to the next.
  run().m_NextMenu = NEXT_MENU_STAGE;
  run().game_mode_ = GAME_MODE_STAGE;
  StartLobby();
  EXPECT_TRUE(Menu(MENU_STAGE_MODE)->isScheduled("tick"));
  // Counted from after the change of scene, so ticks made under the first lobby cannot satisfy the
  // check.
  const int before = ticks;
  Steps(3);
  EXPECT_GT(ticks, before);
}

TEST_F(MenuSceneTest, ALostLoginIsToldOnceWithAWayBack) {
  user().user_id_ = -1;
  MenuScene* lobby = StartLobby();
  // Several frames, so that a notice raised again on each frame would show up as more than one
  // box.
  Steps(5);
  int boxes_shown = 0;
  for (const auto& child : lobby->getChildren()) boxes_shown += child->getTag() == kMessageBoxTag;
  EXPECT_EQ(boxes_shown, 1);
  auto* box = dynamic_cast<MessageBoxPopup*>(lobby->getChildByTag(kMessageBoxTag));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetType(), MSGBOX_RELOAD);
  // Its Ok is the only way on: the back key leaves it standing, else the lobby would sit with no login for good.
  lobby->OnBackKey();
  Steps(5);
  // Compares with the same pointer: a box closed and replaced by a new one would not do.
  EXPECT_EQ(lobby->getChildByTag(kMessageBoxTag), box);
}

TEST_F(MenuSceneTest, BackLeavesStandingEveryBoxWhoseOkReloadsOrQuits) {
  MenuScene* lobby = StartLobby();
  for (const int type : {MSGBOX_RELOAD, MSGBOX_QUIT}) {
    AddMsgBox(lobby, "one way on", type);
    Steps(1);
    lobby->OnBackKey();
    Steps(1);
    ASSERT_NE(lobby->getChildByTag(kMessageBoxTag), nullptr) << type;
    // Back does not close these boxes, so each is removed by hand. Otherwise the second type's
    // check could be met by the first type's box.
    lobby->getChildByTag(kMessageBoxTag)->removeFromParent();
  }
}

TEST_F(MenuSceneTest, TheQuitQuestionTakesTheBannerAlongWhicheverWayItGoes) {
  MenuScene* lobby = StartLobby();
  lobby->PopMenu();
  // Without exactly one ON first, the single OFF below would not show that the question took its
  // banner down.
  ASSERT_EQ(activity.Count("\"ON\""), 1);
  // The back key closes it without its buttons.
  lobby->OnBackKey();
  Steps(1);
  EXPECT_EQ(activity.Count("\"OFF\""), 1);
}

}  // namespace
}  // namespace game
