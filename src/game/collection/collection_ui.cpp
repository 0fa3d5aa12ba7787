/*
 * Gives the artifact screens their common steps, working on the player, holdings and network
 * singletons and keeping no state of its own. Refusals and pending server errors end as a
 * one-button popup, on the running scene or on a given host. AnswerOk and TreasureTutoAdmits look
 * like plain questions but change state, the first by consuming the pending error, the second by
 * completing a tutorial step, so call them once per answer or touch.
 */
#include "game/collection/collection_ui.h"

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "game/lobby/lobby_screens.h"
#include "game/lobby/menu_scene.h"
#include "game/lobby/unable_popup.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/ui/base_popup_layer.h"
#include "game/ui/get_string.h"
#include "game/ui/rscroll_view_item.h"

namespace game {

ArtifactMgr& Holdings() { return *ArtifactMgr::GetInstance(); }
UserManager& Player() { return *UserManager::GetInstance(); }

// A null popup is ignored, so callers can pass the result of a create call straight in.
void ShowOnScene(BaseLayer* popup, int sound) {
  if (popup) MenuScene::AddPopupLayer(popup, sound);
}

void ShowRefusal(int text_id) {
  engine::Log("refused: {}", GetString(text_id));
  ShowOnScene(UnablePopup::create(GetString(text_id), kMessagePlain), kSoundSmallPopupOpen);
}

// Without a host this falls back to the running scene. The sound id is passed only on that path;
// adding to a host passes none.
void ShowRefusalOn(engine::Node* host, int text_id, int z) {
  if (!host) return ShowRefusal(text_id);
  engine::Log("refused: {}", GetString(text_id));
  if (auto* popup = UnablePopup::create(GetString(text_id), kMessagePlain)) host->addChild(popup, z, kPopupTag);
}

bool AnswerOk(const ExchangeResult& result) {
  if (result.ok()) return true;
  NetworkManager& net = Network();
  // The flag and text are cleared as they are read, so one server error gives one popup. The
  // message is copied before the clear; an empty one becomes, for errcode 512, "errcode 512".
  if (result.status == ExchangeResult::kServerError && net.error_flag_) {
    net.error_flag_ = false;
    const std::string message = net.error_msg_.empty() ? fmt::format("errcode {}", result.errcode) : net.error_msg_;
    net.error_msg_.clear();
    ShowOnScene(UnablePopup::create(message.c_str(), kMessagePlain), kSoundSmallPopupOpen);
  }
  return false;
}

// The overlay sits above the popups.
void AddTutorialOverlay() {
  constexpr int kOverlayZ = 1000;
  // The factory may be unset; then there is no overlay and nothing is added.
  const auto& make = GetLobbyScreens().tutorial_overlay;
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  engine::Node* overlay = make ? make() : nullptr;
  if (scene && overlay) scene->addChild(overlay, kOverlayZ, kTutorialOverlayName);
}

// With a base box from (10, 20) to (110, 120) the item size is 100 by 100 and the content size 110
// by 120. Without a base, both take the tree's size.
void FitCell(RScrollViewItem* cell, engine::Node* tree) {
  engine::Node* base = tree->getChildByName("icon_base");
  if (!base) {
    cell->setContentSize(tree->getContentSize());
    cell->setItemContentSize(tree->getContentSize());
    return;
  }
  const engine::Rect box = base->getBoundingBox();
  cell->setItemContentSize(box.size);
  cell->setContentSize({box.getMaxX(), box.getMaxY()});
}

// Calling it twice does no harm, which lets a popup use it in both close() and its destructor.
void Forget(engine::Weak<engine::Node>& handle, const engine::Node* self) {
  if (handle.get() == self) handle.reset();
}

bool InTreasureTuto() { return Player().GetTutoState() == TUTO_TREASURE; }

bool TreasureTutoAdmits(int step) {
  UserManager& user = Player();
  if (!InTreasureTuto()) return true;
  // A touch at the wrong step or during the delay is refused without changing anything.
  if (user.tuto_step_ != step || user.tuto_step_delay_ > 0) return false;
  user.tuto_step_done_ = true;
  return true;
}

std::string ArtifactEffectLines(const _stArtifactData& record, int level) {
  const UserManager& user = Player();
  const auto line = [&](int id, float min, float max) {
    return id != 0 ? user.GetAbilityDescription(id, min, max, level, kArtifactAbilityKind) : std::string();
  };
  // The line break stays even when an ability is absent: with only a first ability the result is
  // its text followed by an empty line.
  return line(record.ability1_id, record.ability1_min, record.ability1_max) + "\n" +
         line(record.ability2_id, record.ability2_min, record.ability2_max);
}

// Level 0 reads "LV.1".
std::string LevelText(int level) { return fmt::format("LV.{}", level + 1); }

// Takes a table row, not an artifact id; the range test comes before the table is indexed.
std::string ArtifactName(int row) {
  if (row < 0 || row >= kArtifactCount) return {};
  return GetString(g_artifact_data[row].name_text);
}

std::string MaterialName(int row) {
  if (row < 0 || row >= kMaterialCount) return {};
  return GetString(g_material_data[row].name_text);
}

}  // namespace game
