// The pair that picks a country: a board of sixteen flags, and the question that confirms the one tapped, whose Ok
// stores the choice and starts again from the loading scene. No screen of this build opens them.
#pragma once

#include <string>

#include "game/ui/base_popup_layer.h"

namespace game {

class CountryPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/option_language.csb";
  static constexpr int kFlags = 16;
  static constexpr const char* kQuestion = "Do you really want to change language?";

  static CountryPopup* create() { return engine::Create<CountryPopup>(); }
  bool init() override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

 private:
  enum Button { kClose = 0 };  // flags are tagged 1 to 16
};

class ContrySelectPopup final : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/popup/hespin_popup_04.csb";

  static ContrySelectPopup* create(const char* question) { return engine::Create<ContrySelectPopup>(question); }
  using BasePopupLayer::init;
  bool init(const char* question);
  // The country that Ok stores.
  void SelectCountry(int country) { country_ = country; }
  int country() const { return country_; }
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

 private:
  enum Button { kOk = 0, kCancel = 1 };
  int country_ = -1;
};

}  // namespace game
