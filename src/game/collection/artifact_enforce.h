// The upgrade popup: the artifact picked in the chooser with its level and effects now and after, and its two
// prices. A normal upgrade (coins) succeeds by chance, a premium one (diamonds) always; either plays a 3 s effect and
// then sends request 27, whose answer opens the success or failure popup over this one.
#pragma once

#include "engine/net/http_request.h"
#include "engine/ui/text.h"
#include "game/collection/artifact_popup_base.h"

namespace game {

class ArtifactEnforce final : public ArtifactPopupBase {
 public:
  static constexpr const char* kLayout = "ui/artifact/artifact_enhanced.csb";
  static constexpr const char* kTreeName = "Base_artifact_enhanced";

  static ArtifactEnforce* create();
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void close() override;
  void refresh() override;
  void UpdateInterfaceThroughServerData() override;

  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
  void UpdateInfo(int sid);
  void UpdateLvLabel(int level);
  void Update(float dt);
  // The artifact on show, 0 when none.
  int ShownSid() const { return shown_sid_; }
  float Countdown() const { return countdown_; }

 private:
  enum Button { kChoose = 0, kNormal = 1, kPremium = 2 };

  engine::Node* tree_ = nullptr;  // a child
  engine::Text* coin_price_ = nullptr;
  engine::Text* diamond_price_ = nullptr;
  int shown_sid_ = 0;
  int mode_ = 0;
  float countdown_ = 0;
};

// The result of an upgrade over the upgrade popup: the artifact before and after, or the failure.
class ArtifactEnforceSuccess final : public ArtifactPopupBase {
 public:
  static constexpr const char* kLayout = "ui/artifact/artifact_enhanced_result_01.csb";
  static ArtifactEnforceSuccess* create() { return engine::Create<ArtifactEnforceSuccess>(); }
  bool init() override;
  void close() override;
};

class ArtifactEnforceFail final : public ArtifactPopupBase {
 public:
  static constexpr const char* kLayout = "ui/artifact/artifact_enhanced_result_02.csb";
  static ArtifactEnforceFail* create() { return engine::Create<ArtifactEnforceFail>(); }
  bool init() override;
  void close() override;
};

}  // namespace game
