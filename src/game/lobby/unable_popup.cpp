/*
 * Fills a one-message popup from the layout and closes it through its Ok button. Setup loads the
 * tree, writes the texts that the variant asks for and registers the button; a finished touch then
 * plays the sound, drops the dim and hands over to the virtual OnOk. The countdown runs beside
 * this: a scheduled tick reads the stored cool-time fields and shows or hides the label, which is
 * hidden until a running cool time is set.
 */
#include "game/lobby/unable_popup.h"

#include <fmt/format.h>

#include "engine/app/director.h"
#include "engine/base/clock.h"
#include "engine/ui/layout_reader.h"
#include "game/model/tables/text_keys.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr float kTickSeconds = 0.1f;
constexpr long kHour = 3600;
constexpr const char* kTickKey = "cool_time";
// The condition of a purchase that needs level 5 or higher.
constexpr const char* kLevelCondition = "[LV.5 이상 구입가능]";

void Show(engine::Node* node, bool on) {
  if (node) node->setVisible(on);
}

}  // namespace

bool OkMessagePopup::init(const char* text, int variant, bool named_base) {
  if (!BasePopupLayer::init()) return false;
  // Any other number still counts as success, but no tree is loaded, so there is neither text nor
  // an Ok button.
  if (variant < kMessagePlain || variant > kMessageLevel) return true;  // the bare popup
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  // update finds the tree by this name; in the other variants its lookup gives null and the tick
  // does nothing.
  if (named_base && variant == kMessagePlain) {
    addChild(tree, 0, kBaseName);
  } else {
    addChild(tree);
  }
  ChangeLanguageLabel_hespin_popup_03(tree);
  // A null text becomes an empty message, so the formatting below has a valid string.
  const std::string message = text ? text : "";
  switch (variant) {
    case kMessagePlain: AddTextStudio(tree, "lb_01", message.c_str()); break;
    case kMessageCondition:
      Show(tree->getChildByName("lb_01"), false);
      Show(engine::LayoutChild(tree, "base1"), true);
      AddTextStudio(tree, "base1/lb_01", message.c_str());
      AddTextStudio(tree, "base1/lb_02", GetString(text::kClearChapter16));
      break;
    case kMessageBracketed:
      Show(tree->getChildByName("lb_01"), false);
      Show(AddTextStudio(tree, "lb_02", GetString(text::kYouDontMeetTheCondition)), true);
      Show(AddTextStudio(tree, "lb_03", fmt::format("[{}]", message).c_str()), true);
      break;
    case kMessageLevel:
      Show(tree->getChildByName("lb_01"), false);
      Show(AddTextStudio(tree, "lb_02", message.c_str()), true);
      Show(AddTextStudio(tree, "lb_03", kLevelCondition), true);
      break;
  }
  AddButtonStudio(tree, "bt_01", kOk,
                  [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  return true;
}

void OkMessagePopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button || button->getTag() != kOk) return;
  // Sound and dim come before OnOk, which removes the popup and may release it; members must not
  // be touched afterwards.
  SoundManager::GetInstance()->PlayEffect(kSoundClose);
  // The dim under this popup is its own and leaves with it.
  if (engine::Node* dim = GetOwnDim()) dim->removeFromParent();
  OnOk();
}

bool UnablePopup::init(const char* text, int variant) {
  if (!OkMessagePopup::init(text, variant, true)) return false;
  schedule([this](float dt) { update(dt); }, kTickSeconds, kTickKey);
  return true;
}

void UnablePopup::setAddRewardCheckInfo(bool daily_limit, bool cooltime_running, unsigned cooltime_end) {
  daily_limit_ = daily_limit;
  cooltime_running_ = cooltime_running;
  cooltime_end_ = cooltime_end;
}

std::string UnablePopup::CoolTimeText(long remaining) {
  // 3725 s gives 125 / 60 = 2 minutes and 5 seconds, "02:05"; exactly 3600 s takes the other
  // branch and gives "60:00".
  const long minutes = remaining > kHour ? remaining % kHour / 60 : remaining / 60;
  return fmt::format("{:02d}:{:02d}", minutes, remaining % 60);
}

void UnablePopup::update(float /*dt*/) {
  engine::Node* base = getChildByName(kBaseName);
  engine::Node* countdown = base ? base->getChildByName("limited_a") : nullptr;
  if (!countdown) return;
  countdown->setVisible(cooltime_running_);
  if (!cooltime_running_) return;
  // Subtracting as signed values makes a passed end negative, which is then shown as "00:00".
  const long remaining = static_cast<long>(cooltime_end_) - static_cast<long>(engine::WallClockSeconds());
  if (auto* label = dynamic_cast<engine::Text*>(countdown))
    label->setString(CoolTimeText(remaining < 0 ? 0 : remaining));
}

void ClientClosePopup::OnOk() {
  engine::Director::getInstance()->end();
  removeFromParent();
}

}  // namespace game
