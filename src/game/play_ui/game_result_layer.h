// The popup that closes a run. While the run is played the play layer asks it to judge the missions and count the
// stars; the answer to the end request either restarts a failed stage run in place or fills and shows the result,
// whose 0.1 s update plays the stars, the rank stamp and the experience, and chains the follow-ups: rewards,
// level-up, new achievement, the three-star reward and the interstitial offer. Its buttons leave a return code and
// go back to the menus.
#pragma once

#include <array>

#include "engine/net/http_request.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/timeline.h"
#include "game/net/activity_wrapper.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class GameResultLayer final : public BasePopupLayer, public NativeWrapper::ZelvanWrapperResult {
 public:
  static constexpr const char* kLayout = "ui/general_ui/hespin_result.csb";
  static constexpr const char* kMarkLayout = "ui/general_ui/hespin_result_lb.csb";
  static constexpr const char* kThreeStarName = "3star";
  // Seconds after the result is filled before Again acts.
  static constexpr float kAgainDelay = 1.0f;

  enum Button {
    kAgain = 0,
    kOk = 1,
    kReady = 3,
    kBonus = 4,
    kShopDragon = 5,
    kShopFairy = 6,
    kShopArmor = 7,
    kTreasure = 8,
    kSaleShop = 9,
    kFacebook = 10,
    kHiddenShopGo = 11,
    kHiddenShopClose = 12,
  };

  static GameResultLayer* create() { return engine::Create<GameResultLayer>(); }
  bool init() override;
  void refresh() override {}

  // --- What the play layer asks while the run ends
  bool CheckMissionClear(int mission) const;
  void Star3Check();
  // The end request's answer, after the common handler has applied it.
  void OnEndAnswered(bool cleared);

  void SetResult();
  void Update(float dt);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void MenuOk();
  void BtnBlock();
  void SetEndlessInfo();
  void SetGameOverScript(bool hide);

  void onNativeResult(const char* json) override;
  void HttpStarRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
  void HttpRequest_ADRrwardCheck_Callback(engine::HttpClient* client, engine::HttpResponse* response);
  void HttpRequest_ADRrward_Callback(engine::HttpClient* client, engine::HttpResponse* response);
  void HttpRequest_ADRrward_Reveve_Callback(engine::HttpClient* client, engine::HttpResponse* response);
  void HttpRequest_SaleShopCheck_Callback(engine::HttpClient* client, engine::HttpResponse* response);
  void HttpRequest_SaleShop_Callback(engine::HttpClient* client, engine::HttpResponse* response);

  // --- What tests and the display read
  engine::Node* root() const { return result_root_; }
  int new_star_count() const { return new_star_count_; }
  int shown_star_count() const { return shown_star_count_; }
  int old_star_count() const { return old_star_count_; }
  const std::array<int, 3>& new_missions() const { return new_missions_; }
  bool StarsPending() const { return shown_star_count_ < new_star_count_; }
  float elapsed() const { return elapsed_; }

 private:
  void BuildTexts();
  void BuildButtons();
  void BuildEquipment();
  void SetExperience(int level, int exp);
  void DecideResultTutorial(bool cleared);
  void UpdateSaleCountdown();
  void UpdateStars(float dt);
  void UpdateExperience();
  void UpdateRankStamp(float dt);
  void UpdateFollowUps();
  void Again();
  void RemoveGuide();
  void RequestAdCheck(int kind);
  bool TutorialGateAllows(int tag);

  engine::Node* result_root_ = nullptr;
  engine::SkeletonAnimation* top_spn_ = nullptr;
  engine::Node* mark_root_ = nullptr;
  engine::Text* clear_mark_ = nullptr;
  engine::Text* fail_mark_ = nullptr;
  engine::Node* star_node_ = nullptr;
  engine::Node* hidden_shop_notice_ = nullptr;
  engine::Node* endless_panel_ = nullptr;
  engine::Timeline* rank_timeline_ = nullptr;
  engine::Text* level_label_ = nullptr;
  engine::Text* exp_label_ = nullptr;
  engine::LoadingBar* exp_bar_ = nullptr;
  engine::SkeletonAnimation* tip_spn_ = nullptr;
  engine::SkeletonAnimation* tip_spn_2_ = nullptr;

  int old_star_count_ = 0;
  int new_star_count_ = 0;
  std::array<int, 3> new_missions_ = {-1, -1, -1};
  int shown_star_count_ = 0;
  float star_timer_ = 0;
  bool star_animating_ = false;  // stars remain to be shown, or the last one has not settled
  bool rank_shown_ = false;
  float rank_timer_ = 0;
  bool stamp_sounded_ = false;
  bool level_up_pending_ = false;
  int old_endless_rank_ = 0;
  int new_endless_rank_ = 0;
  bool endless_result_before_ = false;
  float elapsed_ = 0;
  bool elapsed_running_ = false;
  bool cleared_ = false;
  bool result_tuto_ = false;  // a tutorial overlay runs on this result
  // The guide of this result's lesson. It stands on the display above the result's reward popups and notices, so
  // the result takes it away with itself.
  engine::Weak<engine::Node> guide_;
};

}  // namespace game
