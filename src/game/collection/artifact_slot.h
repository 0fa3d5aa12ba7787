// The treasure screen: the three artifact equip slots with their artifacts' icons, names and effects, the
// owned/capacity counter, and the buttons that open every other artifact screen. Answers that change the slots or
// add artifacts refresh it while it is open.
#pragma once

#include "engine/net/http_request.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/collection/artifact_popup_base.h"

namespace game {

class ArtifactSlot final : public ArtifactPopupBase {
 public:
  static constexpr const char* kLayout = "ui/artifact/artifact_main.csb";
  static constexpr const char* kTreeName = "Base_artifact_main";
  // Account levels at which the slots unlock, and the prices of the second and third.
  static constexpr int kUnlockLevels[3] = {1, 15, 30};
  static constexpr int kSlotPrices[3] = {0, 50, 75};

  static ArtifactSlot* create();
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void close() override;
  void refresh() override;

  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
  // Fills one slot from the artifact of server id `sid` (0: empty).
  void SetArtifact(int sid, int slot);
  static void ChangeLanguageLabel_artifact_main(engine::Node* tree);

 private:
  enum Button {
    kInventory = 1,
    kMaterials = 2,
    kGacha = 3,
    kUpgrade = 4,
    kEvolve = 5,
    kTeams = 6,
    kCatalog = 7,
    kSelectFirst = 8,   // 8..10
    kRemoveFirst = 11,  // 11..13
    kUnlockFirst = 14,  // 14..16
    kButtonCount = 16,
  };
  struct SlotPanel {
    engine::Node* icon_base = nullptr;
    engine::Text* name = nullptr;
    engine::Text* effect = nullptr;
    engine::Text* equip_hint = nullptr;
    engine::Text* unlock_level = nullptr;
    engine::Node* lock = nullptr;
  };

  void PanelArtifact(engine::Node* panel, int slot);
  void OpenChild(BasePopupLayer* popup);
  void OpenCatalog();

  engine::Node* tree_ = nullptr;  // a child
  engine::Widget* buttons_[kButtonCount + 1] = {};
  SlotPanel slots_[3];
};

}  // namespace game
