// The main lobby: the equipped hero with its pet, and the roads into the game — the stage map, the endless mode, the
// shops, the treasure screen, achievements, profile, attendance, the event notice, the game-service lists, the
// advertisement gift box and the discount shop. Its refresh also runs two one-off flows: the tutorial's gift prompt
// after the gift stages, and the opening of the second and third treasure slots at levels 15 and 30.
#pragma once

#include <optional>

#include "engine/net/http_request.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/widget.h"
#include "game/lobby/base_menu_layer.h"
#include "game/model/goods.h"
#include "game/net/activity_wrapper.h"
#include "game/net/sdk_wrapper.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class EquipHespinNode;

class MenuMain final : public BaseMenuLayer,
                       public VellixSDK2::IonVellixSDKResult,
                       public NativeWrapper::ZelvanWrapperResult {
 public:
  static constexpr const char* kBaseLayout = "ui/general_ui/hespin_main_base.csb";
  static constexpr const char* kMainLayout = "ui/general_ui/hespin_main.csb";
  static constexpr const char* kFrontLayout = "ui/general_ui/hespin_main_front.csb";
  static constexpr const char* kBottomLayout = "ui/general_ui/hespin_main_bottom.csb";
  static constexpr const char* kLightLayout = "ui/general_ui/hespin_light.csb";

  // Buttons by tag.
  enum Button {
    kShopButton = 1,
    kStageMap = 2,
    kEndless = 3,
    kColosseum = 4,
    kStarter = 5,
    kSaleShop = 6,
    kDragonShop = 7,
    kFairyShop = 8,
    kArmorShop = 9,
    kTreasure = 10,
    kExploreButton = 11,
    kAchievements = 12,
    kFriends = 13,
    kProfile = 14,
    kMonthly = 15,
    kCoupon = 16,
    kNotice = 17,
    kAttendanceButton = 18,
    kPlanet = 19,
    kGoogle = 20,
    kGoogleRanks = 21,
    kGoogleAchievements = 22,
    kGiftBox = 23,
    kEventDungeon = 24,
  };

  // A new lobby with one reference of its own, for the menu map.
  static MenuMain* CreateForMenuMap();

  using BaseMenuLayer::init;
  bool init(const char* title) override;
  void onEnterTransitionDidFinish() override;
  void refresh() override;
  // Fills the lobby's texts in the language of the moment.
  void ChangeLanguageLabel_hespin_main();
  void Update(float dt);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  // Hides the game-service list when it is open; false when it was not.
  bool HideGoogleList();
  void onPopupGoogleLoginOk();

  void onVellixSDKResult(int reqId, int procResCode, int reqResCode, int iabResCode, const char* msg,
                         const Json::Value* result) override;
  void onNativeResult(const char* json) override;

  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
  void HttpRequest_SaleShopCheck_Callback(engine::HttpClient* client, engine::HttpResponse* response);
  void SaleShopCallback(engine::HttpClient* client, engine::HttpResponse* response);
  void AdLimitCallback(engine::HttpClient* client, engine::HttpResponse* response);
  void AdRewardCallback(engine::HttpClient* client, engine::HttpResponse* response);

  // "%d D %02d:%02d:%02d" of what is left of the discount shop.
  static std::string SaleTimeText(int seconds_left);
  // Whether the tutorial lets button `tag` through now; a let-through awaited touch marks the step done.
  static bool TutorialAccepts(int tag);

  engine::Node* main_tree() const { return main_tree_; }
  engine::Node* bottom_tree() const { return bottom_tree_; }
  EquipHespinNode* hero() const { return hero_; }

 private:
  void BindButtons();
  void UpdateMonthlyPass();
  void CheckArtifactSlots();
  void TakeOff();
  void Resume();
  bool EndlessOpen() const;

  engine::Node* bottom_tree_ = nullptr;
  engine::Node* main_tree_ = nullptr;
  engine::Node* light_tree_ = nullptr;
  bool refreshed_ = false;
  EquipHespinNode* hero_ = nullptr;
  engine::SkeletonAnimation* pet_ = nullptr;
  engine::Sprite* new_mark_ = nullptr;
  bool attendance_looked_ = false;
  bool attendance_pending_ = false;
  bool gift_prompt_done_ = false;
  _stRewardData attendance_reward_{};
};

// The tutorial's gift prompt, after the fairy (6), armour (7) or dragon (8) gift stage: the gift with its grade, and
// an Ok that sends the player to that shop.
class TutoPlayingPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_14.csb";
  static TutoPlayingPopup* create(int kind) { return engine::Create<TutoPlayingPopup>(kind); }
  using BasePopupLayer::init;
  bool init(int kind);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

 private:
  int kind_ = 0;
};

}  // namespace game
