/*
 * Runs the lobby's main menu: it builds the layouts once, binds the buttons by tag, and turns a
 * touch into a pushed menu, a popup, or a request to the game server or the account SDK. refresh
 * rebuilds the hero and starts a short repeating tick, which keeps the labels current and opens
 * the prompts that are waiting. TakeOff stops that tick but keeps the tree, so refresh has to run
 * again when the lobby returns. The tutorial state in the player model holds back both touches and
 * prompts. The gift popup at the end passes its shop to the tick through lobby_shop_pending_.
 */
#include "game/lobby/menu_main.h"

#include <ctime>

#include "engine/app/director.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/platform/message_box.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/equip_hespin_node.h"
#include "game/lobby/lobby_screens.h"
#include "game/lobby/menu_ids.h"
#include "game/lobby/menu_scene.h"
#include "game/lobby/options/code_entry_popups.h"
#include "game/lobby/quit_popup.h"
#include "game/lobby/unable_popup.h"
#include "game/model/artifact_mgr.h"
#include "game/model/game_manager.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/text_keys.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/net/request_ids.h"
#include "game/play_ui/rewarded_ad.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr float kUpdateSeconds = 0.1f;
constexpr const char* kUpdateKey = "lobby_update";
constexpr int kSoundMenuButton = 12;
constexpr int kSoundNone = -1;
constexpr engine::Vec2 kHeroAt{476, 115};
constexpr engine::Vec2 kPetAt{50, 200};
constexpr float kPetScale = 0.7f;
constexpr engine::Vec2 kNewMarkAt{83, 74};
constexpr int kSecondsPerDay = 86400;
// The endless mode opens with the first mission of chapter 1, stage 6.
constexpr int kEndlessChapter = 0;
constexpr int kEndlessStage = 5;
// Treasure slots that open with the account level.
struct SlotOpening {
  int slot;
  int level;
  int request;
};
// Tried in this order, one request per check. At level 30 with both slots locked, slot 1 is asked
// for and slot 2 waits for a later check; at level 20 with slot 1 already open, nothing is sent,
// as 20 is below 30.
constexpr SlotOpening kSlotOpenings[] = {{1, 15, REQ_OPEN_EQUIPMENT_SLOT_2}, {2, 30, REQ_OPEN_EQUIPMENT_SLOT_3}};
constexpr int kLockedSlot = -1;
// The main shop's third list starts a little in when the starter pack or the monthly pass opens it.
constexpr int kPackageListPreset = 2;
constexpr int kShopTabPackages = 2;
constexpr int kAdInvalidRewardType = 901;
// The other app of the studio that the planet button opens.
constexpr const char* kOtherAppPackage = "org.torvikan.stargazer";
constexpr const char* kEventMark = "etc/new_01.png";
constexpr const char* kGoogleList = "google_list";

// The three gift kinds of the tutorial's prompt: the skeleton it shows and where, and the shop it leads to.
struct GiftShow {
  int kind;
  const char* skeleton;
  const char* atlas;
  const char* skin;
  engine::Vec2 at;
  float time_scale;
  int shop;
};
// Rows are found by kind, so their order is free. An empty skin means that setSkin is not called
// and the skeleton keeps the look it was loaded with.
constexpr GiftShow kGiftShows[] = {
    {TUTO_DRAGON_GIFT,
     "spine_card/dragon_002_a.json",
     "spine_card/dragon_002_a.atlas",
     "",
     {640, 320},
     0.7f,
     MENU_SHOP_DRAGON},
    {TUTO_FAIRY_GIFT, "spine_card/pet_02.json", "spine_card/pet.atlas", "", {640, 325}, 1.0f, MENU_SHOP_PET},
    {TUTO_ARMOR_GIFT,
     "spine_card/armor.json",
     "spine_card/armor.atlas",
     "armor_short_sword_00",
     {640, 375},
     1.0f,
     MENU_SHOP_WEAPON},
};

// Returns a pointer into the constant table, or null for a kind that is no gift; both callers test
// for null.
const GiftShow* FindGift(int kind) {
  for (const GiftShow& gift : kGiftShows) {
    if (gift.kind == kind) return &gift;
  }
  return nullptr;
}

// A null tree or a path that the layout lacks is passed over without a log, so a misspelt path
// shows only as a node that never changes.
void SetVisible(engine::Node* tree, const char* path, bool on) {
  if (engine::Node* node = tree ? tree->findByPath(path) : nullptr) node->setVisible(on);
}

int Now() { return static_cast<int>(engine::WallClockSeconds()); }

// The event dungeon's menu is built the first time it is asked for, and kept in the menu map from then on.
void OpenEventDungeon() {
  UserManager& user = *UserManager::GetInstance();
  if (!user.menu_map_.count(MENU_EVENT_DUNGEON)) {
    const auto& menus = GetLobbyScreens().menus;
    const auto maker = menus.find(MENU_EVENT_DUNGEON);
    if (maker == menus.end() || !maker->second) return engine::Log("the event dungeon is not in this build");
    BaseMenuLayer* menu = maker->second();
    // Nothing is stored when the maker fails, so the next request tries to build the menu again.
    if (!menu) return;
    // The map has to take its reference before the maker's is released, or the count could fall to
    // zero and free the menu in between.
    user.menu_map_[MENU_EVENT_DUNGEON] = menu;  // the map's own reference
    menu->release();                            // the maker's
  }
  // Without a current menu scene nothing is pushed, but the menu stays in the map for the next
  // time.
  if (MenuScene* scene = MenuScene::Current()) scene->PushMenu(MENU_EVENT_DUNGEON, kShopTypePlay, 0);
}

}  // namespace

// The layer is not autoreleased: it starts with the single reference that is handed to the caller.
// A layer whose init fails has no other owner yet and is deleted here.
MenuMain* MenuMain::CreateForMenuMap() {
  auto* lobby = new MenuMain();
  if (!lobby->init("")) {
    delete lobby;
    return nullptr;
  }
  return lobby;
}

// The front, bottom and light layouts take order 1, so they stay above the base and main layouts
// and above the hero, which refresh adds later without an order of its own.
bool MenuMain::init(const char* title) {
  if (!BaseMenuLayer::init(title)) return false;
  setName("MenuMain");
  addChild(engine::LayoutReader::load(kBaseLayout));
  main_tree_ = engine::LayoutReader::load(kMainLayout);
  addChild(main_tree_);
  addChild(engine::LayoutReader::load(kFrontLayout), 1);
  bottom_tree_ = engine::LayoutReader::load(kBottomLayout);
  addChild(bottom_tree_, 1);
  // Has to follow the loading of the main and bottom trees, because the binding table copies both
  // pointers as they are at this moment.
  BindButtons();
  SetVisible(main_tree_, "black_event", false);
  SetVisible(main_tree_, "saleshop", UserManager::GetInstance()->sale_shop_open_);
  SetVisible(bottom_tree_, "bt_03", false);
  UpdateMonthlyPass();

  if (engine::Node* achievements = engine::LayoutChild(bottom_tree_, "bottom_bt_09")) {
    new_mark_ = engine::Sprite::create(kEventMark);
    if (new_mark_) {
      new_mark_->setPosition(kNewMarkAt);
      // Starts hidden; the tick then sets it from achieve_badge_flag_ each time it runs.
      new_mark_->setVisible(false);
      achievements->addChild(new_mark_);
    }
  }
  light_tree_ = engine::LayoutReader::load(kLightLayout);
  addChild(light_tree_, 1);
  // The timelines keep running while the lobby is off the scene: it is taken off without clean-up.
  engine::LayoutReader::playTimeline(bottom_tree_, "ani_main_01", true);
  engine::LayoutReader::playTimeline(main_tree_, "ani_main_02", true);
  engine::LayoutReader::playTimeline(light_tree_, "ani_main_light", true);
  // Tells the first refresh that there is no earlier tick or hero to clear away.
  refreshed_ = false;
  if (UserManager::GetInstance()->stage_max_up_buy_cnt[0] > 0) SetVisible(main_tree_, "starter", false);

  ChangeLanguageLabel_hespin_main();
  return true;
}

// The lobby's own texts.
void MenuMain::ChangeLanguageLabel_hespin_main() {
  AddTextStudio(main_tree_, "saleshop/lb_01", GetString(text::kDiscountShop));
  AddTextStudio(main_tree_, "saleshop/lb_03", GetString(text::kPurchaseNow));
  struct Caption {
    const char* button;
    int text;
  };
  static constexpr Caption kCaptions[] = {
      {"bottom_bt_01", text::kDragon},
      {"bottom_bt_02", text::kFairy},
      {"bottom_bt_03", text::kArmor},
      {"bottom_bt_08", text::kTreasure},
      {"bottom_bt_09", text::kAchievement},
      {"bottom_bt_10", text::kFriend},
      {"bottom_bt_11", text::kExplore},
      {"bt_01", text::kMyProfile},
      {"bt_02", text::kMonthlyFixed},
      {"bt_03", text::kFortune},
      {"bt_04", text::kEvent},
      {"bt_05", text::kAttendance},
      {"bt_06", text::kGiftBox76},
  };
  for (const Caption& caption : kCaptions) {
    // The path is put together from the button's name: bt_02 gives bt_02/lb. The remaining days of
    // the monthly pass stand in a node of their own, bt_02/lb_03, and are not touched here.
    AddTextStudio(bottom_tree_, fmt::format("{}/lb", caption.button).c_str(), GetString(caption.text));
  }
  AddTextStudio(bottom_tree_, "google_list/lb_01", GetString(text::kRank116));
  AddTextStudio(bottom_tree_, "google_list/lb_02", GetString(text::kAchievement));
}

void MenuMain::BindButtons() {
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  struct Binding {
    engine::Node* tree;
    const char* path;
    int tag;
  };
  // Paths repeat between the trees: bt_01 is the shop in the main tree and the profile in the
  // bottom one. After binding, only the tag tells the handler which was touched, so each tag has
  // to be unique across both trees.
  const Binding bindings[] = {
      {main_tree_, "bt_01", kShopButton},
      {main_tree_, "bt_02", kEndless},
      {main_tree_, "bt_03", kColosseum},
      {main_tree_, "bt_04", kStageMap},
      {main_tree_, "starter/bt", kStarter},
      {main_tree_, "saleshop", kSaleShop},
      {main_tree_, "black_event", kEventDungeon},
      {bottom_tree_, "bottom_bt_01", kDragonShop},
      {bottom_tree_, "bottom_bt_02", kFairyShop},
      {bottom_tree_, "bottom_bt_03", kArmorShop},
      {bottom_tree_, "bottom_bt_08", kTreasure},
      {bottom_tree_, "bottom_bt_09", kAchievements},
      {bottom_tree_, "bottom_bt_10", kFriends},
      {bottom_tree_, "bottom_bt_11", kExploreButton},
      {bottom_tree_, "bt_01", kProfile},
      {bottom_tree_, "bt_02", kMonthly},
      {bottom_tree_, "bt_03", kCoupon},
      {bottom_tree_, "bt_04", kNotice},
      {bottom_tree_, "bt_05", kAttendanceButton},
      {bottom_tree_, "bt_planet", kPlanet},
      {bottom_tree_, "google_bt", kGoogle},
      {bottom_tree_, "google_list/bt_01", kGoogleRanks},
      {bottom_tree_, "google_list/bt_02", kGoogleAchievements},
      {bottom_tree_, "bt_06", kGiftBox},
  };
  for (const Binding& binding : bindings) AddButtonStudio(binding.tree, binding.path, binding.tag, handler);
}

void MenuMain::onEnterTransitionDidFinish() {
  BaseMenuLayer::onEnterTransitionDidFinish();
  VellixSDK2::VellixSDKWrapper::getInstance()->gaSetScreenName("Screen:MenuMain");
  // A banner left up by the screen before (the pause menu of a run that was left) does not stay over the lobby.
  auto* activity = NativeWrapper::ZelvanWrapper::getInstance();
  if (activity->IsBannerShowing()) activity->sendEvent("ADMOBBANNER", "OFF");
}

// Called from init, refresh and each tick. The label is shown only while the pass is active,
// though its text is set in either case.
void MenuMain::UpdateMonthlyPass() {
  const UserManager& user = *UserManager::GetInstance();
  engine::Node* label = bottom_tree_ ? bottom_tree_->findByPath("bt_02/lb_03") : nullptr;
  if (!label) return;
  label->setVisible(user.monthly_pass_ >= 1);
  if (auto* text = dynamic_cast<engine::Text*>(label)) {
    // Whole days, with the rest dropped: 200000 seconds left give 2, and 80000 seconds give 0, so
    // the last day reads as 0.
    text->setString(FormatText(GetString(text::kDRemaining), (user.monthly_pass_end_ - Now()) / kSecondsPerDay));
  }
}

// Brings the lobby up to date and starts its tick, also after TakeOff has stopped it. It may run
// again while the tick is still going, since it first clears away what the previous call set up.
void MenuMain::refresh() {
  UserManager& user = *UserManager::GetInstance();
  if (refreshed_) {
    unschedule(kUpdateKey);
    // Without this a second hero would be put over the old one. The pet is a child of the hero and
    // goes with it, so only its pointer has to be cleared.
    if (hero_) hero_->removeFromParent();
    hero_ = nullptr;
    pet_ = nullptr;
  }
  // Repeated from init because the menu is kept and reused: the purchase count may have risen
  // since the layouts were built.
  if (user.stage_max_up_buy_cnt[0] > 0) SetVisible(main_tree_, "starter", false);

  hero_ = EquipHespinNode::create(user.equip_hespin_);
  if (hero_) {
    hero_->setPosition(kHeroAt);
    hero_->SetCard(user.equip_hespin_, 1);
    addChild(hero_);
    // The id indexes g_pet_data directly, so one outside 0 to kPetCount - 1 leaves the hero
    // without a pet instead of reading beyond the table.
    if (user.equip_pet_ >= 0 && user.equip_pet_ < kPetCount) {
      const _stPetData& pet = g_pet_data[user.equip_pet_];
      pet_ = engine::SkeletonAnimation::create(pet.skeleton, pet.atlas);
      if (pet_) {
        pet_->setAnimation(0, "idle", true);
        pet_->setPosition(kPetAt);
        pet_->setScale(kPetScale);
        // As a child of the hero the pet is placed in the hero's own space, so kPetAt is not a
        // position in the lobby.
        hero_->addChild(pet_);
      }
    }
  }

  refreshed_ = true;
  // This flag and the next each allow one look per refresh: one at the attendance rewards, one at
  // the tutorial's gift prompt.
  attendance_looked_ = false;
  gift_prompt_done_ = false;
  // A shop left pending from before would otherwise take the player out of the lobby on an early
  // tick.
  GameManager::GetInstance()->lobby_shop_pending_ = 0;

  // The sale button is set from the stored flag until this answer comes in; the callback then sets
  // it anew.
  Network().SendRequest(REQ_SHOW_LOBBY, "", WhileAlive(this, &MenuMain::HttpRequest_SaleShopCheck_Callback));
  UpdateMonthlyPass();
  CheckArtifactSlots();
  schedule([this](float dt) { Update(dt); }, kUpdateSeconds, kUpdateKey);
}

// Asks the server to open at most one treasure slot, and only after something has raised
// slot_check_pending_.
void MenuMain::CheckArtifactSlots() {
  UserManager& user = *UserManager::GetInstance();
  if (user.slot_check_pending_ <= 0) return;
  // Cleared before the search, so one raising of the flag gives one check, whether or not a slot
  // is found.
  user.slot_check_pending_ = 0;
  const auto& slots = ArtifactMgr::GetInstance()->m_pSelectArttifactSlotId;
  for (const SlotOpening& opening : kSlotOpenings) {
    auto found = slots.find(opening.slot);
    // Skips a slot the model does not list, one that holds anything but the locked value, -1, and
    // one whose level is not reached yet.
    if (found == slots.end() || found->second != kLockedSlot || user.level_ < opening.level) continue;
    InProgress(true);
    Network().SendRequest(opening.request, "", WhileAlive(this, &MenuMain::HttpRequestCallback));
    AddMsgBox(getScene() ? static_cast<engine::Node*>(getScene()) : this, GetString(text::kTreasureChestIsOpen),
              MSGBOX_CLOSE);
    return;
  }
}

// Splits r seconds into days, hours, minutes and seconds, each from the remainder of the larger
// unit. For 93784 that is 1 day, then 7384 / 3600 = 2 hours, 184 / 60 = 3 minutes and 4 seconds.
std::string MenuMain::SaleTimeText(int r) {
  return FormatText(GetString(text::kD), r / kSecondsPerDay, r % kSecondsPerDay / 3600, r % 3600 / 60, r % 60);
}

// One tick. The labels and the badge come first and are kept current even in the tutorial; the
// gate in the middle then holds back the gift prompt, the pending shop and the attendance popup.
void MenuMain::Update(float /*dt*/) {
  UserManager& user = *UserManager::GetInstance();
  GameManager& game = *GameManager::GetInstance();
  engine::Node* sale = main_tree_ ? main_tree_->getChildByName("saleshop") : nullptr;
  if (sale && sale->isVisible()) AddTextStudio(sale, "lb_04", SaleTimeText(game.sale_end_time_ - Now()).c_str());
  UpdateMonthlyPass();
  if (new_mark_) new_mark_->setVisible(user.achieve_badge_flag_);
  // Only the first tick after a refresh looks at the list. The reward is copied into the layer, so
  // it can wait through the tutorial gate, and one that is already waiting is not overwritten.
  if (!attendance_looked_ && !attendance_pending_ && !user.attendance_reward_list_.empty()) {
    attendance_reward_ = user.attendance_reward_list_.front();
    attendance_pending_ = true;
  }
  attendance_looked_ = true;

  const int state = user.GetTutoState();
  const int step = user.tuto_step_;
  // Guided steps keep the lobby free of prompts. In TUTO_ENDLESS_MODE, for example, step 2 still
  // returns here and step 3 goes on. The first comparison relies on the order of the tutorial
  // states.
  if ((state <= TUTO_STAGE_2 && step <= 1) ||
      ((state == TUTO_STAGE_3 || state == TUTO_STAGE_4 || state == TUTO_STAGE_5 || state == TUTO_ENDLESS_MODE ||
        state == TUTO_NIGHT_MODE) &&
       step <= 2)) {
    return;
  }
  if (!gift_prompt_done_) {
    // Set before the conditions are tested, so the first tick that passes the gate decides for
    // this visit even if no gift is due.
    gift_prompt_done_ = true;
    const int play_state = user.GetTutoPlayState();
    if (play_state != 0 && (state == TUTO_FAIRY_GIFT || state == TUTO_ARMOR_GIFT || state == TUTO_DRAGON_GIFT)) {
      // Only play state 1 asks the server for the reward; any other non-zero value shows the
      // prompt without a request.
      if (play_state == 1)
        Network().SendRequest(REQ_TUTORIAL_REWARD, "", WhileAlive(this, &MenuMain::HttpRequestCallback));
      user.SetTutoPlayState(0);
      // Moves to the state numbered next after the gift, so the order of the tutorial states
      // matters. The popup below still gets the old value from the local copy, as that is the kind
      // it looks up.
      user.SetTutoState(state + 1);
      if (auto* prompt = TutoPlayingPopup::create(state)) MenuScene::AddPopupLayer(prompt, kSoundPopupOpen);
    }
  }
  if (game.lobby_shop_pending_ != 0) {
    const int shop = game.lobby_shop_pending_;
    // Cleared before the shop opens, so the same choice is not acted on twice.
    game.lobby_shop_pending_ = 0;
    SoundManager::GetInstance()->PlayEffect(kSoundMenuButton);
    // Read before TakeOff, because the layer finds its scene through its parent and has none
    // afterwards.
    MenuScene* scene = dynamic_cast<MenuScene*>(getScene());
    TakeOff();
    if (scene && (shop == MENU_SHOP_DRAGON || shop == MENU_SHOP_PET || shop == MENU_SHOP_WEAPON)) {
      scene->PushMenu(shop, kShopTypePlay, 0);
    }
    // A waiting attendance reward is kept: refresh does not clear attendance_pending_, so its
    // popup comes once the lobby is back and ticking.
    return;
  }
  if (attendance_pending_) {
    attendance_pending_ = false;
    // The popup is given the copy held by the layer, so emptying the list first does not affect
    // it.
    user.attendance_reward_list_.clear();
    const auto& make = GetLobbyScreens().attendance;
    if (BasePopupLayer* popup = make ? make(&attendance_reward_) : nullptr) {
      MenuScene::AddPopupLayerBlackBg(popup, kSoundPopupOpen);
    }
  }
}

void MenuMain::TakeOff() {
  // Off the scene without clean-up, so that the timelines and the button bindings stay; the update starts again at
  // the next refresh.
  unschedule(kUpdateKey);
  // Removal gives up the parent's reference; the one made for the menu map keeps the layer alive
  // while the caller finishes its work.
  if (getParent()) removeFromParentAndCleanup(false);
}

bool MenuMain::EndlessOpen() const {
  return UserManager::GetInstance()->stage_mission_[kEndlessChapter][kEndlessStage][0];
}

// Decides whether a touch may act. In a guided step only the awaited button passes, and letting it
// pass also sets tuto_step_done_, so this is not a plain query: call it once for a finished touch.
bool MenuMain::TutorialAccepts(int tag) {
  UserManager& user = *UserManager::GetInstance();
  const int state = user.GetTutoState();
  const int step = user.tuto_step_;
  auto awaited = [&user, tag](int wanted) {
    // While the step's delay is still running even the right button is refused, and the step is
    // not marked as done.
    if (tag != wanted || user.tuto_step_delay_ > 0) return false;
    user.tuto_step_done_ = true;
    return true;
  };
  switch (state) {
    case TUTO_STAGE_1:
    case TUTO_STAGE_2:
      if (step == 0) return true;
      // Step 0 leaves all buttons free, step 1 takes only the stage map, and from step 2 on every
      // touch is refused.
      return step == 1 && awaited(kStageMap);
    case TUTO_STAGE_3:
    case TUTO_STAGE_4:
    // These three states do not look at the step: the stage map is the one button that works
    // throughout.
    case TUTO_STAGE_5: return awaited(kStageMap);
    case TUTO_ENDLESS_MODE:
      if (step == 0) return true;
      // Step 1 falls between the two tests and refuses every button; step 2 takes only the endless
      // mode.
      return step == 2 && awaited(kEndless);
    case TUTO_NIGHT_MODE:
      if (step == 0) return true;
      return step == 2 && awaited(kStageMap);
    default: return true;
  }
}

// Returns true only when the list was open and has now been closed, so a caller can tell whether
// the call changed anything.
bool MenuMain::HideGoogleList() {
  engine::Node* list = bottom_tree_ ? bottom_tree_->getChildByName(kGoogleList) : nullptr;
  if (!list || !list->isVisible()) return false;
  list->setVisible(false);
  return true;
}

void MenuMain::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  const int tag = button->getTag();
  UserManager& user = *UserManager::GetInstance();
  GameManager& game = *GameManager::GetInstance();
  engine::Log("ButtonTouch tag={} type={} tutostate={} step={}", tag, static_cast<int>(type), user.GetTutoState(),
              user.tuto_step_);
  // Stands after the test for a finished touch because it can complete a tutorial step; a press or
  // a move must not do that.
  if (!TutorialAccepts(tag)) return;
  MenuScene* scene = dynamic_cast<MenuScene*>(getScene());
  if (!scene) return;
  SoundManager& sounds = *SoundManager::GetInstance();
  const LobbyScreens& screens = GetLobbyScreens();
  auto coming_soon = [](int kind) {
    if (auto* popup = TempReadyPopup::create(kind)) MenuScene::AddPopupLayerBlackBg(popup, kSoundSmallPopupOpen);
  };
  auto* sdk = VellixSDK2::VellixSDKWrapper::getInstance();
  switch (tag) {
    case kShopButton:
      TakeOff();
      sounds.PlayEffect(kSoundMenuButton);
      return scene->PushMenu(MENU_SHOP_MAIN, kShopTypePlay, 0);
    case kStageMap:
      // Set here and in the endless case, so neither mode is entered with a reverse setting left
      // from before.
      game.reverse_mode_ = false;
      sounds.PlayEffect(kSoundMenuButton);
      return scene->PushMenu(MENU_STAGE_MODE, kShopTypePlay, 0);
    case kEndless:
      // The locked case leaves before the mode flag and the menu sound, so a refused touch changes
      // nothing in the game state.
      if (!EndlessOpen()) {
        auto* popup = UnablePopup::create(GetString(text::kNotEnoughStarsToEnter), kMessageCondition);
        if (popup) MenuScene::AddPopupLayerBlackBg(popup, kSoundSmallPopupOpen);
        return;
      }
      game.reverse_mode_ = false;
      sounds.PlayEffect(kSoundMenuButton);
      return scene->PushMenu(MENU_ENDLESS_MODE, kShopTypePlay, 0);
    case kColosseum: return coming_soon(0);
    case kStarter:
      // Set before the push, so that the flag is already there when the shop opens on its package
      // tab.
      game.shop_scroll_preset_[kPackageListPreset] = true;
      return scene->PushMenu(MENU_SHOP_MAIN, kShopTypePlay, kShopTabPackages);
    case kSaleShop:
      InProgress(true);
      // The discount shop is not pushed here; SaleShopCallback does that once the answer has come
      // back without an error.
      return Network().SendRequest(REQ_SALE_SHOP, "", WhileAlive(this, &MenuMain::SaleShopCallback));
    case kDragonShop:
    case kFairyShop:
    case kArmorShop:
      sounds.PlayEffect(kSoundMenuButton);
      TakeOff();
      // The offset between the tags picks the menu: the fairy button gives 13 + 1 = 14, the pet
      // shop, and the armor button 13 + 2 = 15, the weapon shop. The three tags have to stay
      // consecutive and in this order.
      return scene->PushMenu(MENU_SHOP_DRAGON + (tag - kDragonShop), kShopTypePlay, 0);
    case kTreasure:
      sounds.PlayEffect(kSoundMenuButton);
      return OpenLobbyPopup(screens.artifact_slot, false, kSoundNone);
    case kExploreButton: sounds.PlayEffect(kSoundMenuButton); return coming_soon(2);
    case kAchievements: {
      sounds.PlayEffect(kSoundMenuButton);
      auto cached = user.popup_map_.find(kAchievementPopupKey);
      auto* popup = cached == user.popup_map_.end() ? nullptr : dynamic_cast<BasePopupLayer*>(cached->second.get());
      // Null until the popup has been cached. One that still has a parent is already on show, and
      // a node cannot be added to a second parent.
      if (!popup || popup->getParent()) return;
      // The same popup object is shown each time, so its list has to be renewed before it appears.
      if (screens.refresh_achievements) screens.refresh_achievements(popup);
      return MenuScene::AddPopupLayerBlackBg(popup, kSoundNone);
    }
    case kFriends: return coming_soon(3);
    case kProfile: sounds.PlayEffect(kSoundMenuButton); return OpenLobbyPopup(screens.profile, false, kSoundPopupOpen);
    case kMonthly:
      game.shop_scroll_preset_[kPackageListPreset] = true;
      TakeOff();
      sounds.PlayEffect(kSoundMenuButton);
      return scene->PushMenu(MENU_SHOP_MAIN, kShopTypePlay, kShopTabPackages);
    case kCoupon:  // its button stays hidden in this build
      if (auto* popup = MenuOccult::create()) MenuScene::AddPopupLayerBlackBg(popup, kSoundNone);
      return;
    case kNotice: return sdk->requestShowNotice(this, VellixSDK2::REQ_ID_SHOW_NOTICE, false);
    case kAttendanceButton: {
      const auto& make = screens.attendance;
      BasePopupLayer* popup = make ? make(nullptr) : nullptr;
      if (popup) MenuScene::AddPopupLayerBlackBg(popup, kSoundPopupOpen);
      return;
    }
    case kPlanet:
      // Cleared before the event goes out, so this layer is no longer the registered receiver of
      // native results when the other app opens.
      NativeWrapper::ZelvanWrapper::getInstance()->setCallBack(nullptr);
      return NativeWrapper::ZelvanWrapper::getInstance()->sendEvent("OPENAPP", kOtherAppPackage);
    case kGoogle:
      // A connected account opens and closes the small list with the same button; without one the
      // touch leads to the popup that offers the connection.
      if (sdk->isSocialConnected(VellixSDK2::ACCOUNT_GOOGLE)) {
        if (engine::Node* list = bottom_tree_->getChildByName(kGoogleList)) list->setVisible(!list->isVisible());
        return;
      }
      return OpenLobbyPopup(screens.google_login, false, kSoundPopupOpen);
    case kGoogleRanks: return sdk->requestLaunchSocialFunc(this, 20, 1, nullptr);
    case kGoogleAchievements: return sdk->requestLaunchSocialFunc(this, 21, 2, nullptr);
    case kGiftBox:
      user.adwatch_type_ = kAdwatch_RandomBox;
      InProgress(true);
      return Network().SendRequest(REQ_IS_ADWATCH_LIMIT, "",
                                   WhileAlive(this, &MenuMain::AdLimitCallback, WhenGone::kDrop));
    case kEventDungeon: return OpenEventDungeon();  // its button stays hidden in this build
    default: return;
  }
}

// The outcome arrives in onVellixSDKResult under the same request id and is told there in a
// message box.
void MenuMain::onPopupGoogleLoginOk() {
  VellixSDK2::VellixSDKWrapper::getInstance()->requestConnectSocial(this, VellixSDK2::REQ_ID_CONNECT_GOOGLE_PLUS,
                                                                    VellixSDK2::ACCOUNT_GOOGLE, 50, 50);
}

// For requests after which the lobby has nothing of its own to do: the answer is passed on and its
// result is not looked at.
void MenuMain::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  Network().HttpRequestCallback(client, response);
}

void MenuMain::HttpRequest_SaleShopCheck_Callback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  Network().HttpRequestCallback(client, response);
  // Read after the network manager has handled the answer, which may have changed the flag. If the
  // answer left it alone, the button keeps showing the previous state.
  SetVisible(main_tree_, "saleshop", UserManager::GetInstance()->sale_shop_open_);
}

void MenuMain::SaleShopCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  // The discount shop opens on what the answer brought; a refusal leaves the lobby where it is.
  if (!Network().HttpRequestCallback(client, response).ok()) return;
  // The player may have left the lobby while the request was under way; without a scene the menu
  // is not pushed.
  if (MenuScene* scene = dynamic_cast<MenuScene*>(getScene())) scene->PushMenu(MENU_SALE_SHOP, kShopTypePlay, 0);
}

// Reads the answer itself, because it needs fields of the body to open the gift box. Every failure
// ends here with a message or a log, so the popup is made only from a JSON object whose errcode is
// 0.
void MenuMain::AdLimitCallback(engine::HttpClient* /*client*/, engine::HttpResponse* response) {
  InProgress(false);
  Answer answer = NetworkManager::ReadAnswer(response);
  switch (answer.result.status) {
    case ExchangeResult::kTransportFailed:
      return engine::MessageBox("", fmt::format("Network error code : {}", answer.result.http_code));
    case ExchangeResult::kEmpty: return engine::Log("server response error : response is empty!!");
    case ExchangeResult::kUnparsable:
    case ExchangeResult::kNotObject: return engine::Log("parse error: the advertisement check is not an object");
    default: break;
  }
  // Tested ahead of the general check, which would otherwise catch this code too and show the
  // common message.
  if (answer.result.errcode == kAdInvalidRewardType) {
    if (auto* popup = UnablePopup::create("ERR_ADWATCH_INVALID_REWARD_TYPE", kMessagePlain)) addChild(popup, 100);
    return;
  }
  if (answer.result.errcode != 0) {
    if (auto* popup = UnablePopup::create(GetString(text::kFreeRefillIsNotAvailable), kMessagePlain))
      addChild(popup, 100);
    return;
  }
  const rapidjson::Document& body = answer.document;
  // A field that is missing or not a boolean counts as false, and cooltime falls back to 0 in the
  // same way. The type is tested first because rapidjson asserts on a missing member or a wrong
  // type.
  auto flag = [&body](const char* key) { return body.HasMember(key) && body[key].IsBool() && body[key].GetBool(); };
  const int cooltime = body.HasMember("cooltime") && body["cooltime"].IsInt() ? body["cooltime"].GetInt() : 0;
  const auto& make = GetLobbyScreens().gift_box;
  BasePopupLayer* popup = make ? make(flag("is-daily-limit"), flag("is-cooltime"), cooltime) : nullptr;
  if (!popup) return engine::Log("lobby: the gift box is not in this build");
  MenuScene::AddPopupLayerBlackBg(popup, kSoundPopupOpen);
}

// Undoes together what can be left on around an advertisement: the stopped director, the game's
// pause flag and the spinner.
void MenuMain::Resume() {
  engine::Director::getInstance()->resume();
  GameManager::GetInstance()->set_pause(false);
  InProgress(false);
}

void MenuMain::onNativeResult(const char* json) {
  const AdResult result = ReadAdResult(json);
  // A layer that is off the scene has no parent, so the message box then falls back to the layer
  // itself.
  engine::Node* parent = getParent() ? getParent() : this;
  switch (result.kind) {
    case AdResult::kReward:
      // Runs before the amount is looked at, so the game is going again whichever way the reward
      // turns out. It also lowers the spinner, which is why the request below raises it
      // afterwards.
      Resume();
      if (result.name == AdwatchName(kAdwatch_RandomBox))
        UserManager::GetInstance()->adwatch_type_ = kAdwatch_RandomBox;
      // An amount of 0 or less is treated as a failed refill: no reward is requested and the
      // player is told.
      if (result.amount > 0) {
        InProgress(true);
        Network().SendRequest(REQ_ADWATCH, "", WhileAlive(this, &MenuMain::AdRewardCallback));
        return;
      }
      return AddMsgBox(parent, GetString(text::kFreeRefillHasFailedPlease), "", MSGBOX_CLOSE);
    case AdResult::kShowFailed:
      Resume();
      return AddMsgBox(parent, GetString(text::kFreeRefillIsNotAvailable), "", MSGBOX_CLOSE);
    // A result that cannot be read still has to end the pause, or the lobby would stay frozen; no
    // message is shown for it.
    case AdResult::kUnreadable: return Resume();
    case AdResult::kOther:
      // A confirmed answer to something else leaves the lobby as it is.
      if (!result.confirmed) Resume();
      return;
  }
}

void MenuMain::AdRewardCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  const bool ok = Network().HttpRequestCallback(client, response).ok();
  engine::Node* parent = getParent() ? getParent() : this;
  // Success is only told for an answer that carried no error.
  AddMsgBox(parent, GetString(ok ? text::kFreeRefillSuccessfulYouGot546 : text::kFreeRefillHasFailedPlease),
            MSGBOX_CLOSE);
}

void MenuMain::onVellixSDKResult(int reqId, int procResCode, int reqResCode, int /*iabResCode*/, const char* /*msg*/,
                                 const Json::Value* /*result*/) {
  // The box goes on the scene when there is one, so it does not disappear with this layer if the
  // lobby is taken off.
  engine::Node* parent = getScene() ? static_cast<engine::Node*>(getScene()) : this;
  switch (reqId) {
    case VellixSDK2::REQ_ID_CONNECT_GOOGLE_PLUS:
      // Both codes have to be 1 for the success message; any other pair is told as a failed login.
      if (procResCode == 1 && reqResCode == 1) return AddMsgBox(parent, "Login Success!", MSGBOX_CLOSE);
      return AddMsgBox(parent, "Google Play Game Service Login Failed", MSGBOX_CLOSE);
    case VellixSDK2::REQ_ID_SHOW_NOTICE:
      if (procResCode != 1 && reqResCode != 1) AddMsgBox(parent, GetString(text::kNoEventAvailable), MSGBOX_CLOSE);
      return;
    default: return;
  }
}

bool TutoPlayingPopup::init(int kind) {
  if (!BasePopupLayer::init()) return false;
  kind_ = kind;
  addChild(CreateDimBackground(0.7f), 0, kDimTag);
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree);
  ChangeLanguageLabel_hespin_popup_14(tree);
  // Emptied first, so a kind without a row in the gift table still gives a usable popup: no
  // skeleton and no name, but a working button, and init succeeds.
  AddTextStudio(tree, "lb_02", "");
  AddButtonStudio(tree, "bt_01", 0,
                  [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  const GiftShow* gift = FindGift(kind);
  if (!gift) return true;
  if (auto* skeleton = engine::SkeletonAnimation::create(gift->skeleton, gift->atlas)) {
    if (*gift->skin) skeleton->setSkin(gift->skin);
    skeleton->setAnimation(0, "idle", true);
    skeleton->setPosition(gift->at);
    skeleton->setTimeScale(gift->time_scale);
    // Added to the layout and not to the popup, so the position from the table is measured in the
    // layout's space.
    tree->addChild(skeleton);
  }
  std::string_view name;
  // The names come from entry 1 of each table. FindGift has already turned away every kind without
  // a row, so the default case is reached only for the armor gift.
  switch (kind) {
    case TUTO_DRAGON_GIFT: name = GetString(g_hespin_data[1].name_text); break;
    case TUTO_FAIRY_GIFT: name = GetString(g_pet_data[1].name_text); break;
    default: name = GetString(g_weapon_data[1].name_text); break;
  }
  // Copied into a string first, because a string_view does not promise the closing zero that c_str
  // gives.
  AddTextStudio(tree, "lb_02", std::string(name).c_str());
  SetVisible(tree, "class_c", true);
  return true;
}

void TutoPlayingPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button || button->getTag() != 0) return;
  SoundManager::GetInstance()->PlayEffect(kSoundClose);
  // The shop is only noted here. The lobby's next tick, about a tenth of a second later, takes the
  // lobby off and pushes that menu.
  if (const GiftShow* gift = FindGift(kind_)) GameManager::GetInstance()->lobby_shop_pending_ = gift->shop;
  // Has to stay last: removal can drop the final reference and free the popup, so no member may be
  // used after it.
  removeFromParent();
}

}  // namespace game
