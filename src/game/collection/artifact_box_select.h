// The chooser of one artifact: a grid of the owned artifacts with an info panel for the touched one. Opened from an
// equip slot, its Select button puts the choice into the slot (request 11); opened by the level-up popup, it hands
// the choice back to it.
#pragma once

#include "engine/net/http_request.h"
#include "engine/ui/text.h"
#include "game/collection/artifact_popup_base.h"

namespace game {

// The base of the choosers: the icon base and the scroll bar of their layout.
class ArtifactPopUpParent : public ArtifactPopupBase {
 public:
  using ArtifactPopupBase::init;
  bool init(engine::Node* tree);
};

class ArtifactBoxSelect final : public ArtifactPopUpParent {
 public:
  static constexpr const char* kLayout = "ui/artifact/artifact_box_select.csb";
  static constexpr const char* kTreeName = "Base_artifact_box_select";

  static ArtifactBoxSelect* create();
  bool init() override;
  void onEnter() override;
  void close() override;
  void onExit() override;

  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);

 private:
  enum Button { kSelect = 0 };
  void ClearSelection();

  engine::Node* tree_ = nullptr;  // a child
  bool busy_ = false;
};

}  // namespace game
