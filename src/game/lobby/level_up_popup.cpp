/*
 * Fills the level-up part of a reward layout, hides the parts it does not need and plays one
 * timeline. Set-up also leaves the new level in slot_check_pending_ for the lobby. The effects
 * wait for onEnterTransitionDidFinish, and Ok reports back through reward_step_done_ in the user
 * manager rather than through a callback.
 */
#include "game/lobby/level_up_popup.h"

#include <fmt/format.h>

#include "engine/ui/layout_reader.h"
#include "game/model/goods.h"
#include "game/model/tables/text_keys.h"
#include "game/model/user_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr float kDimAlpha = 0.7f;
constexpr int kLayoutZ = 1;
constexpr engine::Vec2 kEffectsAt{640, 360};
// The z value is relative to kLayoutZ: at 0 an effect draws behind the layout but over the dim,
// which has the same z and is added earlier; at 2 it draws in front of the layout.
struct Effect {
  int id;
  int z;
  bool loop;
};
// The burst, the glow that stays, and the sparkle in front.
constexpr Effect kEffects[] = {{268, 0, false}, {269, 0, true}, {270, 2, false}};

// A path that the layout does not contain is skipped, so a changed layout does not stop the popup.
void Show(engine::Node* tree, const char* path, bool on) {
  if (engine::Node* node = engine::LayoutChild(tree, path)) node->setVisible(on);
}

}  // namespace

bool LevelUpPopup::init(const int& old_level, const int& new_level) {
  if (!BasePopupLayer::init()) return false;
  addChild(CreateDimBackground(kDimAlpha), 0, kDimTag);
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree, kLayoutZ);
  ChangeLanguageLabel_hespin_result_reward(tree);
  UserManager& user = *UserManager::GetInstance();
  AddTextStudio(tree, "lb_01", GetString(text::kCongratulations));
  Show(tree, "01", false);
  Show(tree, "lb_02", false);
  Show(tree, "levelup", true);
  AddTextStudio(tree, "levelup/lb_01", GetString(text::kYouHaveLeveledUp));
  AddTextStudio(tree, "levelup/lb_02", user.nickname_.c_str());
  AddTextStudio(tree, "levelup/lb_03", fmt::format("LV.{}", old_level).c_str());
  AddTextStudio(tree, "levelup/lb_04", fmt::format("LV.{}", new_level).c_str());
  // The button gets tag 0, the value ButtonTouch compares with; the caption is added only if the
  // button was found.
  if (engine::Widget* ok = AddButtonStudio(
          tree, "bt_03", 0, [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); })) {
    AddTextStudio(ok, "lb", GetString(text::kOk));
  }
  AddTextStudio(tree, "levelup/reward1/lb", "MAX");
  // Both reward amounts are asked for with the new level; the old level appears only in its own
  // label.
  AddTextStudio(tree, "levelup/reward2/lb",
                fmt::format("+{}", user.GetUserLevelUpRewardCnt(new_level, GOODS_GOLD)).c_str());
  AddTextStudio(tree, "levelup/reward3/lb",
                fmt::format("+{}", user.GetUserLevelUpRewardCnt(new_level, GOODS_DIAMOND)).c_str());
  engine::LayoutReader::playTimeline(tree, "ani_levelup_1", false);
  // The next lobby refresh checks the treasure slots that the new level opens.
  user.slot_check_pending_ = new_level;
  return true;
}

void LevelUpPopup::onEnterTransitionDidFinish() {
  // The base's own hook is not wanted here; the effects start when the popup is shown.
  for (const Effect& effect : kEffects) {
    AddEffect(this, effect.id, kEffectsAt.x, kEffectsAt.y, effect.z, effect.loop, 1, 0);
  }
}

void LevelUpPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  // Touch events other than the release are ignored, so one press closes the popup once.
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (button && button->getTag() == 0) MenuOk();
}

void LevelUpPopup::MenuOk() {
  SoundManager::GetInstance()->PlayEffect(kSoundClose);
  UserManager::GetInstance()->reward_step_done_ = true;
  // Comes last because leaving the parent can drop the final reference and destroy the popup.
  removeFromParent();
}

}  // namespace game
