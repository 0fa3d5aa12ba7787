// How a lost life goes on: the revive offer (two revives for diamonds, a revive paid by an advertisement shown on the
// result, or decline), and the popup that follows an interstitial advertisement, whose close resumes play and
// restarts a run that was not cleared.
#pragma once

#include "engine/net/http_request.h"
#include "game/net/activity_wrapper.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class RevivePopup final : public BasePopupLayer, public NativeWrapper::ZelvanWrapperResult {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_16.csb";
  enum Button { kClose = 0, kBuy = 1, kAd = 2 };
  // Diamonds of a revive by day and by night; the shop record holds the same.
  static constexpr int kDayPrice = 2;
  static constexpr int kNightPrice = 5;
  // Chance, in hundred-thousandths, of the advertisement layout when an advertisement is available.
  static constexpr int kAdLayoutChance = 5001;
  // Chance of the interstitial offer when the revive is declined.
  static constexpr int kDeclineAdChance = 20000;
  static constexpr int kRevivesBought = 2;

  static RevivePopup* create() { return engine::Create<RevivePopup>(); }
  bool init() override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void onMenuClose();
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
  void onNativeResult(const char* /*json*/) override {}

  bool buy_busy() const { return buy_busy_; }
  bool ad_layout() const { return ad_layout_; }

 private:
  void Revived();
  // A purchase that came to nothing: the offer stands again over a paused run.
  void PurchaseFailed();

  engine::Node* root_ = nullptr;
  bool buy_busy_ = false;
  bool ad_layout_ = false;
};

class GameReStart final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_18.csb";

  static GameReStart* create() { return engine::Create<GameReStart>(); }
  bool init() override;
  void onExit() override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
};

}  // namespace game
