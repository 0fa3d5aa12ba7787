// The treasure draw: four chests bought with coins, diamonds or a treasure ticket of the chest's grade. A purchase
// plays the chest's effect for 2 s, then sends request 13; the drawn artifacts come back as rewards and open the
// gacha result over this popup. It also leads to the inventory and the catalogue.
#pragma once

#include "engine/net/http_request.h"
#include "game/collection/artifact_popup_base.h"

namespace game {

class ArtifactGacha final : public ArtifactPopupBase {
 public:
  static constexpr const char* kLayout = "ui/artifact/artifact_lottery.csb";
  static constexpr const char* kTreeName = "Base_artifact_lottery";
  static constexpr int kChests = 4;
  // The 6+1 chest draws seven at once.
  static constexpr int kSevenChest = 3;
  static constexpr int kSevenDraws = 7;

  static ArtifactGacha* create();
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void close() override;
  void refresh() override;
  void update(float dt) override;

  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void SelectButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
  float Countdown() const { return countdown_; }

 private:
  enum SelectButton { kInventory = 0, kCatalog = 1 };
  void ChangeLanguageLabel_artifact_lottery();

  engine::Node* tree_ = nullptr;  // a child
  float countdown_ = 0;
  bool drawing_ = false;  // a purchase is between its touch and its answer
};

}  // namespace game
