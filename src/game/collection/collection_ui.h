// What the artifact and material screens share beyond the popup base: showing a popup or a refusal on the running
// scene, the treasure tutorial's gate, and the effect lines of an artifact at a level.
#pragma once

#include <string>
#include <utility>

#include "game/model/artifact_mgr.h"
#include "game/model/tables/equipment.h"
#include "game/ui/base_layer.h"

namespace game {

// Steps of the treasure tutorial at which a screen of this folder takes its one touch.
inline constexpr int kTutoStepGacha = 3;       // the main screen's Gacha button
inline constexpr int kTutoStepChest = 4;       // the normal chest
inline constexpr int kTutoStepClose = 7;       // a close button (the popup base's)
inline constexpr int kTutoStepSlotSelect = 8;  // the first slot's Select button
inline constexpr int kTutoStepCell = 9;        // a cell of the chooser's grid
inline constexpr int kTutoStepChooserOk = 10;  // the chooser's Select button
// The event tutorial that the artifact screens run, by its type.
inline constexpr int kTreasureEventTuto = 13;

// Effects and their waits, in seconds: the request goes out when the wait is over.
inline constexpr float kChestSeconds = 2.0f;
inline constexpr float kExtractSeconds = 2.0f;
inline constexpr float kUpgradeSeconds = 3.0f;
inline constexpr float kEvolveSeconds = 3.0f;
// How often the screens' countdowns and labels are updated.
inline constexpr float kTickSeconds = 0.1f;
// Where result effects play.
inline constexpr float kEffectX = 640;
inline constexpr float kEffectY = 360;
// The tag of an icon put into an icon base.
inline constexpr int kIconTag = 1000;
// The key of the catalogue in the player model's popup map.
inline constexpr int kCatalogPopupKey = 10002;
// Ability descriptions of artifacts.
inline constexpr int kArtifactAbilityKind = 1;

// Shows `popup` over the running scene (z 18, tag 18), playing `sound` when it is 1 or more.
void ShowOnScene(BaseLayer* popup, int sound);
// The one-button refusal with text `text_id` on the running scene.
void ShowRefusal(int text_id);
// The same, added to `host` at `z` instead.
void ShowRefusalOn(engine::Node* host, int text_id, int z);

// Whether a touch may pass while the treasure tutorial runs: outside it always; inside it only at `step`, once the
// step's delay is over, and then it marks the step done.
bool TreasureTutoAdmits(int step);
// Whether the treasure tutorial is running.
bool InTreasureTuto();

// "first\nsecond": the artifact's two effects at a 0-based level; an ability id of 0 gives an empty line.
std::string ArtifactEffectLines(const _stArtifactData& record, int level);
// "LV.n" of a 0-based level.
std::string LevelText(int level);
// The English name of an artifact or material table row; "" outside the tables.
std::string ArtifactName(int row);
std::string MaterialName(int row);

// Whether an answer came back without error. A server refusal the common handler left pending is shown here and
// cleared; a failed exchange has its message box already.
struct ExchangeResult;
bool AnswerOk(const ExchangeResult& result);
// Adds the tutorial overlay to the running scene.
void AddTutorialOverlay();

// Sizes a grid cell from its tree's "icon_base": taps land on the icon base's size, and the drawn area reaches from
// the cell's corner to the base's far corner, so that the list's visibility test sees where the icon is drawn.
class RScrollViewItem;
void FitCell(RScrollViewItem* cell, engine::Node* tree);

// The create pattern for popups that the holdings must know while they are built: `enlist` records the new popup
// (as the current popup and the like) before its init runs.
template <class Popup, class Enlist, class... Args>
Popup* CreateEnlisted(Enlist enlist, Args&&... args) {
  auto* popup = new Popup();
  enlist(popup);
  if (!popup->init(std::forward<Args>(args)...)) {
    delete popup;
    return nullptr;
  }
  popup->autorelease();
  return popup;
}
// Clears `handle` when it names `self`, so that a popup closing never drops another one's place.
void Forget(engine::Weak<engine::Node>& handle, const engine::Node* self);

// The artifact holdings and the player model.
ArtifactMgr& Holdings();
class UserManager;
UserManager& Player();

}  // namespace game
