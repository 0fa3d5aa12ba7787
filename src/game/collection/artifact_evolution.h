// Evolution: the target picked in the selection with what it becomes, the three materials it needs and the two
// prices; a 3 s effect, then request 30, normal (coins) or premium (diamonds), whose answer opens the success or
// failure popup. The selection lists the owned artifacts, locks those that cannot evolve, counts the materials and
// offers to craft a missing one from magic powder (request 37).
#pragma once

#include "engine/net/http_request.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/collection/artifact_box_select.h"

namespace game {

// Coins and diamonds of an evolution by the target's rarity (3 and above share the last row).
struct EvolutionPrice {
  int coins = 0;
  int diamonds = 0;
};
EvolutionPrice EvolutionPriceOf(int rarity);
// Magic powder that crafting one material of `rarity` costs.
int CraftCost(int rarity);

class ArtifactEvolution final : public ArtifactPopupBase {
 public:
  static constexpr const char* kLayout = "ui/artifact/artifact_evolution.csb";

  static ArtifactEvolution* create();
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void close() override;
  void refresh() override;
  void UpdateInterfaceThroughServerData() override;

  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
  void Update(float dt);
  float Countdown() const { return countdown_; }

 private:
  enum Button { kChoose = 0, kNormal = 1, kPremium = 2 };

  engine::Node* tree_ = nullptr;  // a child
  engine::Node* icon_bases_[4] = {};
  engine::Text* coin_label_ = nullptr;
  engine::Text* diamond_label_ = nullptr;
  EvolutionPrice price_;
  int shown_sid_ = 0;  // the target on show, 0 when none
  bool sending_ = false;
  float countdown_ = 0;
};

class ArtifactEvolutionSelect final : public ArtifactPopUpParent {
 public:
  static constexpr const char* kLayout = "ui/artifact/artifact_evolution_select.csb";
  static constexpr const char* kTreeName = "Base_artifact_evolution_select";

  static ArtifactEvolutionSelect* create();
  bool init() override;
  void onExit() override;
  void refresh() override { UpdateButtons(); }
  void UpdateButtons() override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void Update(float dt);
  bool SelectShown() const;

 private:
  enum Button { kClose = 0, kSelect = 1, kCraftFirst = 2 };

  engine::Node* tree_ = nullptr;  // a child
  engine::Widget* select_ = nullptr;
  engine::Widget* craft_[3] = {};
  engine::Text* counts_[3] = {};
  bool confirmed_ = false;
};

class CreateMaterialPopup final : public ArtifactPopupBase {
 public:
  static constexpr const char* kLayout = "ui/artifact/artifact_info_03.csb";

  static CreateMaterialPopup* create(int slot);
  using ArtifactPopupBase::init;
  bool init(int slot);
  void close() override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
  int Cost() const { return cost_; }

 private:
  enum Button { kClose = 0, kCraft = 1 };
  void SendCraft();
  int cost_ = 0;
};

class ArtifactEvolutionSuccess : public ArtifactPopupBase {
 public:
  static ArtifactEvolutionSuccess* create();
  bool init() override;
  void close() override;
};

class ArtifactEvolutioneFail final : public ArtifactEvolutionSuccess {
 public:
  static ArtifactEvolutioneFail* create();
  bool init() override;
};

}  // namespace game
