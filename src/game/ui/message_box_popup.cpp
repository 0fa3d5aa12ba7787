/*
 * Shows a one-button message box over a parent node and acts on its type when the button is
 * released: quit the game, reload through the loading scene, or just close. AddMsgBox is the entry
 * point; it creates the box, puts a dim behind it and plays the opening animation. The two-text
 * form only joins its texts and passes them on.
 */
#include "game/ui/message_box_popup.h"

#include <fmt/format.h>

#include "engine/action/transform_actions.h"
#include "engine/app/director.h"
#include "engine/scene/transition.h"
#include "engine/ui/layout_reader.h"
#include "game/model/game_manager.h"
#include "game/model/tables/texts.h"
#include "game/ui/get_string.h"
#include "game/ui/screen_link.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr int kSoundOpen = kSoundSmallPopupOpen;
constexpr float kGrowFrom = 0.1f;
constexpr float kGrowSeconds = 0.1f;
constexpr float kReloadFadeSeconds = 1.5f;
// The two-text form is cut to what the box has always held.
constexpr size_t kMaxTextBytes = 511;

}  // namespace

bool MessageBoxPopup::init(const char* text, const int& type) {
  if (!BasePopupLayer::init()) return false;
  type_ = type;
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree);
  // The label pass comes before the message is set, since an entry that empties lb_01 would
  // otherwise wipe it.
  ChangeLanguageLabel_hespin_popup_01(tree);
  AddTextStudio(tree, "lb_01", text);
  AddButtonStudio(tree, "bt_01", kOk,
                  [this](engine::Ref* sender, engine::TouchEventType touch) { ButtonTouch(sender, touch); });
  AddTextStudio(tree, "bt_01/lb", GetString(text::kOk));
  return true;
}

void MessageBoxPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button || button->getTag() != kOk) return;
  switch (type_) {
    case MSGBOX_QUIT: return engine::Director::getInstance()->end();
    case MSGBOX_RELOAD: return Reload();
    default:
      // Leaving the parent takes this box's own dim along, whichever boxes stand above or below it.
      SoundManager::GetInstance()->PlayEffect(kSoundClose);
      return removeFromParent();
  }
}

void MessageBoxPopup::Reload() {
  engine::Scene* loading = GetUiScreenLink().CreateLoadingScene();
  // Without a loading scene the current one stays, with the box still open.
  if (!loading) return;
  engine::Director::getInstance()->replaceScene(
      engine::TransitionFade::create(kReloadFadeSeconds, loading, engine::Color3B::kWhite));
}

void AddMsgBox(engine::Node* parent, const char* text, const int& type) {
  SoundManager::GetInstance()->PlayEffect(kSoundOpen);
  auto* box = MessageBoxPopup::create(text, type);
  // Checked before the dim is added, so a failed box leaves no dim behind.
  if (!box) return;
  GameManager::GetInstance()->PushBlackBg(AddOwnedDim(parent, kMessageBoxDimZ, box));
  parent->addChild(box, kMessageBoxZ, kMessageBoxTag);
  // Starts at a tenth of its size and grows to full size in 0.1 s.
  box->setScale(kGrowFrom);
  box->runAction(engine::ScaleTo::create(kGrowSeconds, 1.0f));
}

void AddMsgBox(engine::Node* parent, const char* title, const char* text, const int& type) {
  std::string joined = fmt::format("{}:{}", title, text);
  if (joined.size() > kMaxTextBytes) {
    // Cut before a character, not inside one.
    size_t end = kMaxTextBytes;
    while (end > 0 && (static_cast<unsigned char>(joined[end]) & 0xC0) == 0x80) --end;
    // If a three-byte character fills bytes 510 to 512, end steps back from 511 to 510 and the
    // whole character is dropped.
    joined.resize(end);
  }
  AddMsgBox(parent, joined.c_str(), type);
}

}  // namespace game
