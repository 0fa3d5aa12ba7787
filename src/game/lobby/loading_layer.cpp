/*
 * Drives start-up as a state machine that does one step a frame, so the bar can redraw between
 * steps. After the login popup lets it go, it loads sounds and icon sheets, logs in to the game
 * server, loads the user data, builds the menus and the cached popup, and stops at the title. Only
 * the server login waits for an answer, which HttpRequestCallback turns into the next state. Menus
 * and popups go into the user manager's maps and outlive this scene. load_index_ is shared by the
 * sound, user data and menu phases, and each sets it to 0 first.
 */
#include "game/lobby/loading_layer.h"

#include "engine/app/director.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/scene/transition.h"
#include "engine/sprite/sprite_frame.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/account_reset.h"
#include "game/lobby/lobby_screens.h"
#include "game/lobby/login_popup.h"
#include "game/lobby/menu_ids.h"
#include "game/lobby/menu_scene.h"
#include "game/lobby/quit_popup.h"
#include "game/model/artifact_mgr.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/tables/sounds.h"
#include "game/model/tables/text_keys.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/net/request_ids.h"
#include "game/net/sdk_wrapper.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr float kFadeSeconds = 1.5f;
constexpr int kQuitPopupZ = 10;
// Must equal the number of STATE_USER_DATA cases in Step; the bar then runs 25, 50, 75, 100.
constexpr int kUserDataSteps = 4;
constexpr const char* kIntroMusic = "sound_music/vek_bgm_Intro_02.mp3";

// The icon sheets that every menu uses, loaded in one frame.
constexpr const char* kSheets[] = {
    "item_icon_plist.plist",   "icon_profile_plist.plist", "icon_fairy_plist.plist",
    "icon_weapon_plist.plist", "icon_dragon_plist.plist",  "db_hespin_shop_plist_02.plist",
};

// The menus in the order they are built, one a frame.
constexpr int kMenuOrder[LoadingLayer::kMenuSteps] = {
    MENU_SHOP_DRAGON, MENU_SHOP_WEAPON, MENU_SHOP_MAIN,  MENU_READY,     MENU_ENDLESS_MODE,
    MENU_MAIN,        MENU_SHOP_PET,    MENU_STAGE_MODE, MENU_SALE_SHOP,
};

}  // namespace

// Returns null when the layer cannot be made, and the intro then keeps its own scene.
engine::Scene* LoadingLayer::createScene() {
  LoadingLayer* layer = create();
  if (!layer) return nullptr;
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(layer);
  return scene;
}

bool LoadingLayer::init() {
  if (!BaseLayer::init()) return false;
  setName("LoadingLayer");
  title_node_ = engine::LayoutReader::load(kTitleLayout);
  addChild(title_node_);
  download_panel_ = engine::LayoutChild(title_node_, "download");
  if (download_panel_) download_panel_->setVisible(true);
  bar_base_ = engine::LayoutChild(download_panel_, "title_bar_base");
  progress_bar_ = engine::LayoutChild<engine::LoadingBar>(bar_base_, "title_bar");
  if (progress_bar_) progress_bar_->setPercent(0);
  status_label_ = engine::LayoutChild<engine::Text>(download_panel_, "lb_01");
  if (status_label_) status_label_->setString("0/100%");
  touch_node_ = engine::LayoutChild(title_node_, "touch");
  if (touch_node_) {
    AddTextStudio(touch_node_, "title_touch", GetString(text::kTouchTheScreen));
    touch_node_->setVisible(false);
  }
  // Cleared here and raised in onEnterTransitionDidFinish; update is not scheduled in between, so
  // the low value starts nothing.
  UserManager::GetInstance()->login_wait_ = false;
  title_touched_ = false;
  title_intro_playing_ = false;

  logo_ = engine::LayoutReader::load(kLogoLayout);
  addChild(logo_, 0, "gui_logo");
  engine::LayoutReader::playTimeline(logo_, "ani_title_logo", true);
  if (engine::Node* opening = engine::LayoutChild(logo_, "opening")) {
    AddTextStudio(opening, "lb", GetString(text::kReplayOpening));
    // Hidden until ShowTitle, since ButtonTouch ignores the replay button before STATE_TITLE.
    opening->setVisible(false);
  }
  // Both buttons share this handler, and ButtonTouch tells them apart by the tags kOpening and
  // kBlank.
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(logo_, "opening", kOpening, handler);
  AddButtonStudio(logo_, "blank", kBlank, handler);
  return true;
}

void LoadingLayer::onEnterTransitionDidFinish() {
  engine::Log("LoadingLayer::onEnterTransitionDidFinish()");
  // Raised before update is scheduled, so that no loading step can run ahead of the login popup.
  UserManager::GetInstance()->login_wait_ = true;
  if (LoginPopup* login = LoginPopup::create()) addChild(login);
  VellixSDK2::VellixSDKWrapper::getInstance()->gaSetScreenName("Screen:Loading");
  auto* listener = engine::EventListenerKeyboard::create();
  listener->onKeyReleased = [this](engine::KeyCode key, engine::Node*) {
    if (key == engine::KeyCode::kBack) OnBackKey();
  };
  engine::Director::getInstance()->getEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, this);
  scheduleUpdate();
}

// Works as a toggle: the back key opens the quit popup, and pressed again it closes it. The name
// given to the child is what finds it the second time.
void LoadingLayer::OnBackKey() {
  if (getChildByName(QuitPopup::kName)) {
    removeChildByName(QuitPopup::kName);
    return;
  }
  if (QuitPopup* popup = QuitPopup::create()) addChild(popup, kQuitPopupZ, QuitPopup::kName);
}

// A null text keeps the present caption and moves only the bar, which the per-item steps rely on.
void LoadingLayer::SetStatus(const char* text, float percent) {
  if (status_label_ && text) status_label_->setString(text);
  if (progress_bar_) progress_bar_->setPercent(percent);
}

void LoadingLayer::update(float dt) {
  BaseLayer::update(dt);
  if (UserManager::GetInstance()->login_wait_) return;
  Step();
}

// Performs the work of the current state and usually moves on by one. A state that does not call
// NextState is entered again on the next frame, which is how the sound state repeats and the login
// state waits.
void LoadingLayer::Step() {
  UserManager& user = *UserManager::GetInstance();
  const int state = GetState();
  switch (state) {
    case STATE_START:
      if (download_panel_) download_panel_->setVisible(true);
      SetStatus("Loading...", 0);
      load_index_ = 0;
      load_count_ = SND_COUNT;
      return NextState();
    case STATE_SOUND:
      // One sound a frame, staying in this state until the index reaches SND_COUNT.
      if (load_index_ < SND_COUNT) {
        SoundManager::GetInstance()->PreloadSound(static_cast<unsigned>(load_index_));
        ++load_index_;
        // The division is between integers: with 200 sounds, the third gives 3 * 100 / 200 = 1
        // percent.
        return SetStatus(nullptr, static_cast<float>(load_index_ * 100 / SND_COUNT));
      }
      SetStatus(nullptr, 100);
      // The options are loaded before the title music starts, so that the music does not begin
      // ahead of them.
      user.LoadSoundOption();
      SoundManager::GetInstance()->PlayMusic(sound::kBgmTi01);
      return NextState();
    case STATE_IMAGE: {
      SetStatus("Loading...", 0);
      auto* files = engine::FileUtils::getInstance();
      for (const char* sheet : kSheets) {
        // Sheets that the package does not carry yet are left out; their icons report themselves when asked for.
        if (files->isFileExist(sheet)) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
      }
      // The treasures' too: otherwise the first screen to show a treasure icon (the starter package's contents, the
      // treasure screens) decodes their three large sheets while it opens, a pause of half a second.
      ArtifactMgr::GetInstance()->LoadIconSheets();
      return NextState();
    }
    case STATE_LOGIN_READY: return NextState();
    case STATE_LOGIN:
      // The model starts empty for every login: a failed one leaves no user id, another account nothing of the
      // last one's.
      ResetAccountData();
      InProgress(true);
      // The state moves on before the request is sent, because HttpRequestCallback accepts the
      // login answer only in STATE_LOGIN_END.
      NextState();
      return Network().SendRequest(REQ_LOGIN, "", WhileAlive(this, &LoadingLayer::HttpRequestCallback));
    // Nothing happens here until HttpRequestCallback advances the state.
    case STATE_LOGIN_END: return;
    case STATE_USER_DATA:
      SetStatus("UserData...", 0);
      load_index_ = 0;
      // The first state also does the first load, so four states call LoadUserDefault with 0 to 3.
      [[fallthrough]];
    case STATE_USER_DATA + 1:
    case STATE_USER_DATA + 2:
    case STATE_USER_DATA + 3:
      SetStatus(nullptr, static_cast<float>((load_index_ + 1) * 100 / kUserDataSteps));
      user.LoadUserDefault(load_index_);
      ++load_index_;
      return NextState();
    case STATE_MENU_START:
      load_index_ = 0;
      load_count_ = 5;
      SetStatus("Menu Loading...", 0);
      NextState();
      // The menus survive from an earlier visit to this scene, for instance before a second login.
      // In that case the title state replaces the one just set, and the menu and popup steps are
      // skipped. The spinner is lowered here because STATE_POPUP_START, which otherwise does it,
      // is passed over.
      if (!user.menu_map_.empty()) {
        SetState(STATE_TITLE);
        InProgress(false);
      }
      return;
    case STATE_POPUP_START:
      SetStatus("Popup Loading...", 10);
      InProgress(false);
      return NextState();
    case STATE_POPUP_BUILD: {
      const auto& make = GetLobbyScreens().achievement;
      // A popup cached earlier is kept, and with no maker registered the step just moves on.
      if (!user.popup_map_.count(kAchievementPopupKey) && make) {
        if (BasePopupLayer* popup = make()) user.popup_map_[kAchievementPopupKey] = popup;
      }
      SetStatus(nullptr, 70);
      return NextState();
    }
    case STATE_POPUP_END: SetStatus(nullptr, 100); return NextState();
    case STATE_LOAD_END: return NextState();
    case STATE_TITLE: return ShowTitle();
    default:
      // These states form a run of kMenuSteps values, one menu for each; load_index_ counts along
      // with them from the 0 set in STATE_MENU_START.
      if (state >= STATE_MENU_BUILD && state < STATE_MENU_BUILD + kMenuSteps) {
        SetStatus(nullptr, static_cast<float>((load_index_ + 1) * 12.5));
        CreateMenuScene(load_index_);
        ++load_index_;
        return NextState();
      }
      return;
  }
}

void LoadingLayer::CreateMenuScene(int step) {
  engine::Log("step={}", step);
  if (step < 0 || step >= kMenuSteps) return;
  const int id = kMenuOrder[step];
  UserManager& user = *UserManager::GetInstance();
  // A menu already in the map is kept, since the map is meant to hold one for each id.
  if (user.menu_map_.count(id)) return;
  const auto& menus = GetLobbyScreens().menus;
  auto maker = menus.find(id);
  if (maker == menus.end() || !maker->second) return engine::Log("menu {} is not in this build", id);
  BaseMenuLayer* menu = maker->second();
  if (!menu) return;
  // The map has to take its reference before the release below; in the other order the count would
  // fall to zero and the map would hold a destroyed menu.
  user.menu_map_[id] = menu;  // the map's own reference
  menu->release();            // the maker's
}

void LoadingLayer::ShowTitle() {
  SetStatus("", 100);
  if (touch_node_) touch_node_->setVisible(true);
  engine::LayoutReader::playTimeline(title_node_, "idle", true);
  if (download_panel_) download_panel_->setVisible(false);
  if (engine::Node* opening = logo_ ? logo_->getChildByName("opening") : nullptr) opening->setVisible(true);
  NativeWrapper::ZelvanWrapper::getInstance()->sendEvent("SHOWLOFTMEREAD", "OFF");
  // Ends the stepping while the state stays at STATE_TITLE, which ButtonTouch needs in order to
  // accept taps.
  unscheduleUpdate();
}

void LoadingLayer::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  // The network manager handles the answer before the state moves on, so the user data steps start
  // after the login answer has been processed.
  Network().HttpRequestCallback(client, response);
  // Both conditions are needed: an answer to another request, or one arriving in another state,
  // must not push the machine forward.
  if (GetState() == STATE_LOGIN_END && Network().req_id == REQ_LOGIN) {
    engine::Log("(state_ == STATE_LOGIN_END && g_NetMgr->req_id == REQ_LOGIN)");
    NextState();
  }
  UserManager::GetInstance()->CheckBuyAbleEquipment();
}

void LoadingLayer::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  switch (button->getTag()) {
    case kBlank:
      if (GetState() == STATE_EXIT) return engine::Director::getInstance()->end();
      // The layer still receives touches during the 1.5 second fade, so title_touched_ keeps a
      // second tap from creating another menu scene.
      if (GetState() != STATE_TITLE || title_touched_) return;
      title_touched_ = true;
      SoundManager::GetInstance()->PlayEffect(sound::kSeUi01);
      if (MenuScene* menus = MenuScene::create()) {
        engine::Director::getInstance()->replaceScene(
            engine::TransitionFade::create(kFadeSeconds, menus, engine::Color3B::kWhite));
      }
      return;
    case kOpening: {
      if (GetState() != STATE_TITLE) return;
      const auto& make = GetLobbyScreens().opening;
      engine::Node* opening = make ? make() : nullptr;
      // Checked before the music changes, so that without a cartoon the title music plays on.
      if (!opening) return engine::Log("the opening cartoon is not in this build");
      engine::AudioEngine::getInstance()->playBackgroundMusic(kIntroMusic, true);
      addChild(opening);
      return;
    }
    default: return;
  }
}

}  // namespace game
