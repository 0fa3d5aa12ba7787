/*
 * Swaps the lobby's prebuilt menus in and out of one scene and handles the back key, popups, SDK
 * answers and network errors around them. PushMenu takes a menu from UserManager's menu_map_,
 * shows it under the top bar and records its id in menu_index_ and menu_history_, which PopMenu
 * walks backwards. init pushes the main menu and then the path requested in GameManager's
 * m_NextMenu, while popups and music wait for onEnterTransitionDidFinish. Successive lobby scenes
 * share the menus, so a scene detaches them without cleanup and only while they are still its
 * children. update polls flags in the managers every frame.
 */
#include "game/lobby/menu_scene.h"

#include <algorithm>

#include <json/value.h>

#include "engine/app/director.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/scene/transition.h"
#include "game/lobby/lobby_screens.h"
#include "game/lobby/menu_main.h"
#include "game/lobby/menu_top_bar.h"
#include "game/lobby/quit_popup.h"
#include "game/model/game_manager.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/tables/text_keys.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/net/request_ids.h"
#include "game/ui/base_popup_layer.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/sound_manager.h"

namespace game {
namespace {

// Menus are swapped at z 0 long after the bar was added, so the bar needs the higher z to stay on
// top of each new one.
constexpr int kTopBarZ = 1;
constexpr int kMenuZ = 0;
constexpr const char* kIntroMusic = "sound_music/vek_bgm_Intro_02.mp3";
// The SDK's own quit dialog answers with this id.
constexpr int kSdkQuitDialog = 99;

// Whether a new lobby scene shows the tutorial overlay: through the first five stages, and at the steps where a
// later tutorial waits in the lobby.
bool TutorialNeedsOverlay(int state, int step) {
  if (state <= TUTO_STAGE_5) return true;
  struct Waiting {
    int state, step;
  };
  // State and step must both match: TUTO_SHOP_HELP at step 2 gives true, while at step 1 it runs
  // through the table and gives false.
  static constexpr Waiting kWaiting[] = {{TUTO_SHOP_HELP, 2},   {TUTO_FAIRY_GIFT, 4},   {TUTO_ARMOR_GIFT, 3},
                                         {TUTO_DRAGON_GIFT, 3}, {TUTO_ENDLESS_MODE, 2}, {TUTO_NIGHT_MODE, 2}};
  for (const Waiting& waiting : kWaiting) {
    if (waiting.state == state && waiting.step == step) return true;
  }
  return false;
}

// During a transition the director's running scene is the transition itself, which goes away when
// it ends. Popups have to hang on the incoming scene instead, or they would vanish with it. Null
// when nothing runs yet.
engine::Scene* RunningScene() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (auto* fade = dynamic_cast<engine::TransitionScene*>(scene)) return fade->getInScene();
  return scene;
}

void PlaySound(int sound) {
  // Zero or a negative id means no sound; without the test a negative one would turn into a huge
  // unsigned id.
  if (sound >= 1) SoundManager::GetInstance()->PlayEffect(static_cast<unsigned>(sound));
}

}  // namespace

// Null whenever the running or incoming scene is not a lobby, so callers have to test the result.
MenuScene* MenuScene::Current() { return dynamic_cast<MenuScene*>(RunningScene()); }

bool MenuScene::init() {
  if (!Scene::init()) return false;
  cur_menu_.reset();
  login_fail_shown_ = false;
  // The main menu goes first so that menu_history_ has it at the bottom, and whatever
  // ApplyNextMenu pushes can be left step by step back to it.
  PushMenu(MENU_MAIN, kShopTypePlay, 0);
  ApplyNextMenu();

  top_bar_ = MenuTopBar::create();
  if (top_bar_) addChild(top_bar_, kTopBarZ);
  scheduleUpdate();
  AddTutorialOverlay();

  UserManager& user = *UserManager::GetInstance();
  auto* sdk = VellixSDK2::VellixSDKWrapper::getInstance();
  user.event_code_key_ = sdk->getEventCodeKey(user.user_id_);
  // The key is a credential of the cross-promotion; only its presence is logged.
  engine::Log("MenuScene user_id={} event key {}", user.user_id_, user.event_code_key_.empty() ? "absent" : "present");
  // The answer arrives in onVellixSDKResult under the same request id.
  sdk->requestCheckRewardCrossEvent(this, VellixSDK2::REQ_ID_CHECK_REWARD_CROSS_EVENT, user.event_code_key_.c_str());
  return true;
}

// Turns the requested destination into a chain of pushes, so that the back key later retraces a
// natural path. NEXT_MENU_SHOP, for example, leaves the history as main, stage, shop. A handled
// code is reset to NEXT_MENU_NONE so that the next lobby scene does not follow it again.
void MenuScene::ApplyNextMenu() {
  GameManager& game = *GameManager::GetInstance();
  const int code = game.m_NextMenu;
  const int mode_menu = game.game_mode_ == GAME_MODE_STAGE ? MENU_STAGE_MODE : MENU_ENDLESS_MODE;
  bool applied = true;
  switch (code) {
    case NEXT_MENU_STAGE: PushMenu(MENU_STAGE_MODE, kShopTypePlay, 0); break;
    case NEXT_MENU_ENDLESS: PushMenu(MENU_ENDLESS_MODE, kShopTypePlay, 0); break;
    case NEXT_MENU_READY:
      if (game.game_mode_ == GAME_MODE_STAGE) PushMenu(MENU_STAGE_MODE, kShopTypePlay, 0);
      if (game.game_mode_ == GAME_MODE_ENDLESS) PushMenu(MENU_ENDLESS_MODE, kShopTypePlay, 0);
      PushMenu(MENU_READY, kShopTypePlay, 0);
      break;
    case NEXT_MENU_SHOP_DRAGON:
    case NEXT_MENU_SHOP_PET:
    // The code itself serves as the menu id here, so these three NEXT_MENU values must stay equal
    // to their menu_map_ keys.
    case NEXT_MENU_SHOP_WEAPON: PushMenu(code, kShopTypePlay, 0); break;
    case NEXT_MENU_SHOP:
      PushMenu(MENU_STAGE_MODE, kShopTypePlay, 0);
      PushMenu(MENU_SHOP_MAIN, kShopTypePlay, 0);
      break;
    case NEXT_MENU_SHOP_TAB_0:
    case NEXT_MENU_SHOP_TAB_1:
    // The tab is the distance from the first tab code, so the three codes must be consecutive:
    // NEXT_MENU_SHOP_TAB_2 gives 2.
    case NEXT_MENU_SHOP_TAB_2: PushMenu(MENU_SHOP_MAIN, kShopTypePlay, code - NEXT_MENU_SHOP_TAB_0); break;
    case NEXT_MENU_READY_SHOP_DRAGON:
    case NEXT_MENU_READY_SHOP_PET:
    case NEXT_MENU_READY_SHOP_WEAPON:
    case NEXT_MENU_READY_SALE_SHOP: {
      // Indexed by the distance from NEXT_MENU_READY_SHOP_DRAGON, so the order must follow the
      // four case codes: the pet code gives 1 and picks MENU_SHOP_PET.
      static constexpr int kShops[] = {MENU_SHOP_DRAGON, MENU_SHOP_PET, MENU_SHOP_WEAPON, MENU_SALE_SHOP};
      PushMenu(mode_menu, kShopTypePlay, 0);
      PushMenu(MENU_READY, kShopTypePlay, 0);
      PushMenu(kShops[code - NEXT_MENU_READY_SHOP_DRAGON], kShopTypePlay, 0);
      break;
    }
    case NEXT_MENU_HIDDEN_SHOP: PushMenu(MENU_SHOP_MAIN, kShopTypeHidden, 0); break;
    default: applied = false;  // none, the artifact screen (on entry) and unknown codes stay
  }
  if (applied) game.m_NextMenu = NEXT_MENU_NONE;
}

void MenuScene::AddTutorialOverlay() {
  UserManager& user = *UserManager::GetInstance();
  const int state = user.GetTutoState();
  if (TutorialNeedsOverlay(state, user.tuto_step_)) {
    const auto& make = GetLobbyScreens().tutorial_overlay;
    // OnBackKey finds the overlay by this name. If no overlay can be made, the method still
    // returns, leaving the tutorial's state as it was.
    if (engine::Node* overlay = make ? make() : nullptr) addChild(overlay, kTutorialOverlayZ, kTutorialOverlayName);
    return;
  }
  // An event tutorial that was left half-way counts as done, as its own end would leave it: marked done, so that
  // it cannot come back later and end on the wrong state, and the night lesson hands over to the armour gift.
  if (state >= TUTO_ENDLESS_MODE && state <= TUTO_EXPLORE) {
    user.EventTutoDone(state);
    user.SetTutoState(state == TUTO_NIGHT_MODE ? TUTO_ARMOR_GIFT : TUTO_DONE);
  }
}

void MenuScene::onEnterTransitionDidFinish() {
  Scene::onEnterTransitionDidFinish();
  AddBackKeyListener();

  UserManager& user = *UserManager::GetInstance();
  GameManager& game = *GameManager::GetInstance();
  if (user.intro_playing_) {
    engine::AudioEngine::getInstance()->playBackgroundMusic(kIntroMusic, true);
  } else if (user.menu_index_ == MENU_SHOP_MAIN || user.menu_index_ == MENU_MAIN) {
    SoundManager::GetInstance()->PlayMusic(sound::kBgmMe01);
  }
  if (game.notice_pending_) {
    // Cleared before the request, so the notice is asked for once and not again on a later lobby
    // entry.
    game.notice_pending_ = false;
    VellixSDK2::VellixSDKWrapper::getInstance()->requestShowNotice(this, VellixSDK2::REQ_ID_SHOW_NOTICE, false);
  }
  // ApplyNextMenu leaves this code in place for this point, because the artifact screen is a popup
  // over the lobby and not a menu in menu_map_.
  if (game.m_NextMenu == NEXT_MENU_ARTIFACT_SLOT) {
    game.m_NextMenu = NEXT_MENU_NONE;
    const auto& make = GetLobbyScreens().artifact_slot;
    if (BasePopupLayer* screen = make ? make() : nullptr) AddPopupLayer(screen, kSoundPopupOpen);
  }
  if (top_bar_) top_bar_->ChangeLanguageLabel_hespin_top();
}

void MenuScene::onExitTransitionDidStart() { Scene::onExitTransitionDidStart(); }

void MenuScene::cleanup() {
  // The prebuilt menus outlive the scene: take the current one off first, so that its schedules and timelines are
  // not dropped with the scene's.
  DetachCurrentMenu();
  Scene::cleanup();
}

void MenuScene::AddBackKeyListener() {
  // A second listener would make one key release step back twice, so repeated calls add nothing.
  if (back_listener_added_) return;
  back_listener_added_ = true;
  auto* listener = engine::EventListenerKeyboard::create();
  listener->onKeyReleased = [this](engine::KeyCode key, engine::Node*) {
    if (key == engine::KeyCode::kBack) OnBackKey();
  };
  engine::Director::getInstance()->getEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, this);
}

// Removal without cleanup keeps the menu's schedules and timelines, and menu_map_ keeps the menu
// itself alive once this scene drops its reference.
void MenuScene::DetachCurrentMenu() {
  // A newer lobby scene may have taken the menu over already; then it is that scene's.
  if (cur_menu_ && cur_menu_->getParent() == this) cur_menu_->removeFromParentAndCleanup(false);
  cur_menu_.reset();
}

// Shows the menu with this id and makes it the top of the history. shop_type and tab matter only
// for MENU_SHOP_MAIN. The goods request goes out on each call, even when the shop merely changes
// its tab or the menu turns out not to be built.
void MenuScene::PushMenu(int id, int shop_type, int tab) {
  UserManager& user = *UserManager::GetInstance();
  Network().SendRequest(REQ_SHOW_TIME_GOODS, "", WhileAlive(this, &MenuScene::HttpRequestCallback));
  // A shop already on screen only switches type and tab, so the history gets no second shop entry
  // and one back step still leaves it. cur_menu_ is tested too because menu_index_ lives in
  // UserManager and can outlast the scene that set it.
  if (user.menu_index_ == MENU_SHOP_MAIN && id == MENU_SHOP_MAIN && cur_menu_) {
    cur_menu_->ChangeShopType(shop_type, 1);
    cur_menu_->ChangeTap(tab, 1);
    return;
  }
  auto found = user.menu_map_.find(id);
  auto* next = found == user.menu_map_.end() ? nullptr : dynamic_cast<BaseMenuLayer*>(found->second.get());
  if (!next) {
    // Only menus that the loading scene built can be shown; the one on screen stays.
    engine::ReportContentFault(fmt::format("menu {} was pushed but is not built", id));
    return;
  }
  DetachCurrentMenu();
  // A touch lock belongs to the menu that set it: it runs out when that menu is left.
  user.shop_touch_lock_ = 0;
  // The menu may still stand in the lobby scene that this one replaces.
  if (next->getParent()) next->removeFromParentAndCleanup(false);
  cur_menu_ = next;
  // refresh() runs while the menu has no parent and menu_index_ still names the menu being left,
  // so it must not rely on either.
  cur_menu_->refresh();
  if (id == MENU_SHOP_MAIN) {
    cur_menu_->ChangeShopType(shop_type, 1);
    cur_menu_->ChangeTap(tab, 1);
  }
  addChild(cur_menu_.get(), kMenuZ);
  user.menu_index_ = id;
  // Returning to the main menu drops the whole path, which keeps the main menu at the bottom and
  // stops the history from growing in circles.
  if (id == MENU_MAIN) menu_history_.clear();
  menu_history_.push_back(id);
}

// Steps back one menu, or offers to quit when there is nothing to go back to.
void MenuScene::PopMenu() {
  UserManager& user = *UserManager::GetInstance();
  if (user.menu_index_ == MENU_MAIN || menu_history_.size() < 2) {
    if (auto* popup = QuitPopup::create()) AddPopupLayerBlackBg(popup, kSoundSmallPopupOpen);
    return;
  }
  menu_history_.pop_back();
  const int pre = menu_history_.back();
  // The target is taken off as well because PushMenu adds it again. From main, stage, ready the
  // two pops leave main, and the push makes it main, stage.
  menu_history_.pop_back();
  engine::Log("index_now={} pre={}", user.menu_index_, pre);
  PushMenu(pre, kShopTypePlay, 0);
  if (pre == MENU_MAIN) SoundManager::GetInstance()->PlayMusic(sound::kBgmMe01);
}

// The back key is dead during a network request, a locked shop animation, and any guided tutorial
// past step 0, where leaving the menu would break the guided sequence.
bool MenuScene::BackKeyBlocked() const {
  const UserManager& user = *UserManager::GetInstance();
  if (Network().in_progress_ || GameManager::GetInstance()->shop_anim_lock_) return true;
  return user.tuto_step_ != 0 && IsGuidedTutorial(user.GetTutoState());
}

// One release undoes one thing, tried in order: tutorial overlay, input held by the menu, message
// box, popup, game-service list, and last the menu itself. Each branch returns, so a single press
// cannot close two layers.
void MenuScene::OnBackKey() {
  if (BackKeyBlocked()) return;
  UserManager& user = *UserManager::GetInstance();
  if (engine::Node* overlay = getChildByName(kTutorialOverlayName)) {
    if (user.intro_playing_) {
      if (auto* skipper = dynamic_cast<IntroSkipper*>(overlay)) skipper->IntroSkip();
      return;
    }
    if (engine::Node* nickname = overlay->getChildByName("IntroNickName")) {
      nickname->removeFromParent();
      return;
    }
  }
  if (cur_menu_ && cur_menu_->HoldsInput()) return;
  // The newest box goes first, and leaves with its own dim.
  const auto& children = getChildren();
  const auto box = std::find_if(children.rbegin(), children.rend(),
                                [](const auto& child) { return child->getTag() == kMessageBoxTag; });
  if (box != children.rend()) {
    // A box whose Ok reloads or ends the game has no other answer: closed by the back key, a lost login would leave
    // a lobby that can do nothing for good.
    if (const auto* message = dynamic_cast<const MessageBoxPopup*>(&**box);
        message && message->GetType() != MSGBOX_CLOSE)
      return;
    (*box)->removeFromParent();
    return;
  }
  if (auto* popup = dynamic_cast<BasePopupLayer*>(GetLastPopupMenu())) {
    popup->close();
    return;
  }
  if (auto* lobby = dynamic_cast<MenuMain*>(cur_menu_.get()); lobby && lobby->HideGoogleList()) return;
  PopMenu();
}

void MenuScene::update(float /*dt*/) {
  GameManager& game = *GameManager::GetInstance();
  UserManager& user = *UserManager::GetInstance();
  NetworkManager& network = Network();
  // Lets code without access to this scene ask for the shop; the flag is cleared first so that the
  // push happens once.
  if (game.shop_open_pending_) {
    game.shop_open_pending_ = false;
    PushMenu(MENU_SHOP_MAIN, kShopTypePlay, 0);
  }
  // A negative id means the login failed. The box is shown once per scene, and while the id stays
  // negative a network error is left pending.
  if (user.user_id_ < 0) {
    if (login_fail_shown_) return;
    login_fail_shown_ = true;
    AddMsgBox(this, "Login Fail", MSGBOX_RELOAD);
  } else if (network.error_flag_) {
    // Copied before the manager's text is cleared, since the box still needs it; resetting the
    // flag keeps the next frame from adding another box.
    const std::string message = network.error_msg_;
    network.error_flag_ = false;
    network.error_msg_.clear();
    AddMsgBox(this, message.c_str(), MSGBOX_RELOAD);
  }
}

// Adds to the running scene, which need not be this one. The tag is what GetLastPopupMenu looks
// for, so it makes the popup reachable for the back key. A null popup is ignored without a sound.
void MenuScene::AddPopupLayer(BaseLayer* popup, int sound) {
  engine::Scene* scene = RunningScene();
  if (!popup || !scene) return;
  PlaySound(sound);
  scene->addChild(popup, kPopupOnSceneZ, kPopupTag);
}

void MenuScene::AddPopupLayerBlackBg(BaseLayer* popup, int sound) {
  engine::Scene* scene = RunningScene();
  if (!popup || !scene) return;
  PlaySound(sound);
  // The dim shares the popup's z, so it has to be added first to be drawn beneath it.
  AddOwnedDim(scene, kPopupOnSceneZ, popup);
  scene->addChild(popup, kPopupOnSceneZ, kPopupTag);
}

// At most one popup per name: an older one is removed first. It is added by name instead of with
// kPopupTag, so GetLastPopupMenu does not find it through that tag.
void MenuScene::AddPopupLayerC(BaseLayer* popup, std::string_view name, int sound) {
  engine::Scene* scene = RunningScene();
  if (!popup || !scene) return;
  scene->removeChildByName(name);
  PlaySound(sound);
  scene->addChild(popup, kNamedPopupZ, name);
}

BaseLayer* MenuScene::GetLastPopupMenu() {
  engine::Scene* scene = RunningScene();
  if (!scene) return nullptr;
  const auto& children = scene->getChildren();
  // Walks from the last child, so the popup on top is found first. The search ends at the first
  // tagged child, giving null if that is not a BaseLayer.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if ((*it)->getTag() == kPopupTag) return dynamic_cast<BaseLayer*>(it->get());
  }
  return nullptr;
}

void MenuScene::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  Network().HttpRequestCallback(client, response);
}

void MenuScene::onVellixSDKResult(int reqId, int procResCode, int reqResCode, int /*iabResCode*/, const char* /*msg*/,
                                  const Json::Value* result) {
  const bool success = procResCode == 1 && reqResCode == 1;
  switch (reqId) {
    case VellixSDK2::REQ_ID_CHECK_REWARD_CROSS_EVENT: {
      if (!success || !result) return;
      const Json::Value& data = (*result)["data"];
      // A missing "data" reads as a JSON null and ends here, before the lookups by name that need
      // an object.
      if (!data.isObject()) return;
      if (data["reward"].isString() && data["reward"].asString() == "Y") {
        const Json::Value& codes = data["serviceCode"];
        engine::Log("cross event reward: {} service codes", codes.isArray() ? codes.size() : 0);
        if (codes.isArray()) {
          for (const Json::Value& code : codes) {
            // asString() throws on an array or object, so a code that is not a string is logged as
            // JSON text.
            engine::Log("service code {}", code.isString() ? code.asString() : code.toStyledString());
          }
        }
      }
      return;
    }
    case VellixSDK2::REQ_ID_SHOW_NOTICE:
      if (procResCode != 1 && reqResCode != 1) AddMsgBox(this, GetString(text::kNoEventAvailable), MSGBOX_CLOSE);
      return;
    case kSdkQuitDialog:
      if (procResCode == 1) {
        VellixSDK2::VellixSDKWrapper::getInstance()->gaSetEvent("UX", "Exit App", nullptr, false, 0);
        engine::Director::getInstance()->end();
        return;
      }
      engine::Log("quit popup user canceled.");
      if (reqResCode == -1) engine::Director::getInstance()->end();
      return;
    default: return;
  }
}

}  // namespace game
