/*
 * Lets the player choose a country by its flag and confirm the choice. A tapped flag opens a
 * question popup as a child of the flag popup and hands it the flag's number; OK stores that
 * number in the language singleton and restarts from loading, while cancel closes the question.
 */
#include "game/lobby/options/country_popups.h"

#include <fmt/format.h>

#include "engine/action/transform_actions.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/lobby_singletons.h"
#include "game/lobby/options/option_popup.h"
#include "game/model/tables/text_keys.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// Above the flag layout, which is added at z 0.
constexpr int kQuestionZ = 2;
constexpr float kGrowFromScale = 0.1f;
constexpr float kGrowSeconds = 0.1f;

}  // namespace

bool CountryPopup::init() {
  if (!BasePopupLayer::init()) return false;
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree);
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  // The flag's number serves as layout name, button tag and country number at once: "flag_07" has
  // tag 7 and selects country 7.
  for (int flag = 1; flag <= kFlags; ++flag)
    AddButtonStudio(tree, fmt::format("flag_{:02d}", flag).c_str(), flag, handler);
  AddButtonStudio(tree, "close", kClose, handler);
  return true;
}

void CountryPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (type != engine::TouchEventType::kEnded || !button) return;
  const int tag = button->getTag();
  if (tag == kClose) return close();
  // Keeps any tag that is not a flag's number from reaching the question popup.
  if (tag < 1 || tag > kFlags) return;
  ContrySelectPopup* question = ContrySelectPopup::create(kQuestion);
  if (!question) return;
  // Set before the question is shown, so OK has a country to store.
  question->SelectCountry(tag);
  // Starts at a tenth of its size and grows to full size within a tenth of a second.
  question->setScale(kGrowFromScale);
  question->runAction(engine::ScaleTo::create(kGrowSeconds, 1.0f));
  addChild(question, kQuestionZ);
}

bool ContrySelectPopup::init(const char* question) {
  if (!BasePopupLayer::init()) return false;
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree);
  ChangeLanguageLabel_hespin_popup_04(tree);
  // A null question is shown as an empty text.
  if (auto* text = AddTextStudio(tree, "lb_01", question ? question : "")) {
    text->setTextHorizontalAlignment(engine::TextHAlignment::kCenter);
  }
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree, "bt_01", kOk, handler);
  AddButtonStudio(tree, "bt_02", kCancel, handler);
  AddTextStudio(tree, "bt_01/lb", GetString(text::kOk));
  AddTextStudio(tree, "bt_02/lb", GetString(text::kCancel));
  return true;
}

void ContrySelectPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (type != engine::TouchEventType::kEnded || !button) return;
  switch (button->getTag()) {
    // The order matters: the country has to be stored before the restart begins.
    case kOk: languageSingleton::GetInstance()->SetCountryNum(country_); return RestartFromLoading();
    case kCancel: return close();  // with its close sound
    default: return;
  }
}

}  // namespace game
