/*
 * Two small popups that act when a button is released. QuitPopup switches the banner on at the end
 * of init and off through BannerOff, which both buttons and onExit call, so that one ON is
 * answered by one OFF. TempReadyPopup picks a layout and a text set by its kind and has a single
 * Ok button that removes it.
 */
#include "game/lobby/quit_popup.h"

#include "engine/app/director.h"
#include "engine/ui/layout_reader.h"
#include "game/model/tables/text_keys.h"
#include "game/net/activity_wrapper.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr const char* kBannerEvent = "ADMOBBANNER";

void SendBanner(const char* value) { NativeWrapper::ZelvanWrapper::getInstance()->sendEvent(kBannerEvent, value); }

struct ComingSoon {
  const char* layout;
  int text_set;
};
// Indexed by the popup's kind. Kinds 0 and 1 differ in layout but share text set 0, so kind 3
// loads the fourth layout with set 2.
constexpr ComingSoon kComingSoon[] = {
    {"ui/popup/hespin_comingsoon_01.csb", 0},
    {"ui/popup/hespin_comingsoon_02.csb", 0},
    {"ui/popup/hespin_comingsoon_03.csb", 1},
    {"ui/popup/hespin_comingsoon_04.csb", 2},
};

}  // namespace

bool QuitPopup::init() {
  if (!BasePopupLayer::init()) return false;
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree);
  ChangeLanguageLabel_hespin_popup_02(tree);
  AddTextStudio(tree, "lb_01", GetString(text::kDoYouWantToExit));
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  struct Labelled {
    const char* name;
    int tag;
    int text;
  };
  for (const Labelled& button : {Labelled{"bt_01", kOk, text::kOk}, Labelled{"bt_02", kCancel, text::kCancel}}) {
    if (engine::Widget* widget = AddButtonStudio(tree, button.name, button.tag, handler)) {
      widget->setVisible(true);
      AddTextStudio(widget, "lb", GetString(button.text));
    }
  }
  SendBanner("ON");
  banner_on_ = true;
  return true;
}

// Does nothing unless an ON is still open, so callers need not know who came first. On Cancel the
// button sends the OFF, and the onExit that follows the removal stops at the flag.
void QuitPopup::BannerOff() {
  if (!banner_on_) return;
  banner_on_ = false;
  SendBanner("OFF");
}

void QuitPopup::onExit() {
  // The back key and the loading scene take the question away without a button.
  BannerOff();
  BasePopupLayer::onExit();
}

void QuitPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  switch (button->getTag()) {
    // The OFF goes out before the director is told to end, so it does not depend on onExit running
    // during shutdown.
    case kOk: BannerOff(); return engine::Director::getInstance()->end();
    case kCancel:
      BannerOff();
      SoundManager::GetInstance()->PlayEffect(kSoundClose);
      return removeFromParent();  // its dim goes with it
    default: return;
  }
}

bool TempReadyPopup::init(int kind) {
  if (!BasePopupLayer::init()) return false;
  // A kind outside 0 to 3 still counts as a successful init, but returns before a layout, text or
  // button is added.
  if (kind < 0 || kind >= static_cast<int>(std::size(kComingSoon))) return true;
  engine::Node* tree = engine::LayoutReader::load(kComingSoon[kind].layout);
  addChild(tree);
  ChangeLanguageLabel_Comingsoon(tree, kComingSoon[kind].text_set);
  AddButtonStudio(tree, "bt_01", 0,
                  [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  return true;
}

// Each set fills just the labels named in its case: set 1 writes "lb_01" and "lb_03" and leaves
// "lb_02" alone. An unknown set returns before the Ok label is written.
void TempReadyPopup::ChangeLanguageLabel_Comingsoon(engine::Node* tree, int set) {
  switch (set) {
    case 0:
      AddTextStudio(tree, "lb_01", GetString(text::kWhosTheMostPowerfulDragon));
      AddTextStudio(tree, "lb_02", GetString(text::kColosseumIsCurrentlyUnderConstruction));
      break;
    case 1:
      AddTextStudio(tree, "lb_01", GetString(text::kExploreTeaser));
      AddTextStudio(tree, "lb_03", GetString(text::kExplore));
      break;
    case 2:
      AddTextStudio(tree, "lb_01", GetString(text::kFriendsTeaser));
      AddTextStudio(tree, "lb_02", GetString(text::kIllSeeYouSoon));
      AddTextStudio(tree, "lb_03", GetString(text::kFriend));
      break;
    default: return;
  }
  AddTextStudio(tree, "bt_01/lb", GetString(text::kOk));
}

void TempReadyPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (button && button->getTag() == 0) removeFromParent();
}

}  // namespace game
