// The profile popup: one of six pictures on a strip that snaps to the picture nearest its centre, and a nickname of
// at most 8 characters without blanks; "Check" sends both. The popup reads the server's answer itself: only a
// success changes the player's name and picture, and an error leaves the old ones and keeps the popup open. While the
// first-start intro plays, the popup lies opaque under the cartoon and ignores its buttons and the name field.
#pragma once

#include <string>

#include "engine/net/http_client.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/lobby/shop_scroll_view.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class ProfilePopup final : public BasePopupLayer, public engine::EditBoxDelegate {
 public:
  static constexpr const char* kLayout = "ui/general_ui/hespin_profile.csb";
  static constexpr const char* kBaseName = "Base_hespin_profile";
  static constexpr int kPictures = 6;
  static constexpr int kFirstPictureTag = 101;
  // The picture the strip centres when the popup opens.
  static constexpr int kOpeningPicture = 3;
  static constexpr int kNicknameLength = 8;  // characters
  // The strip's centre, in its own coordinates: the focused picture stands there.
  static constexpr float kStripCentre = 270;
  static constexpr int kNoPicture = -1;

  enum Button { kClose = 0, kCheck = 1 };

  static ProfilePopup* create() { return engine::Create<ProfilePopup>(); }
  ~ProfilePopup() override;
  bool init() override;
  void ChangeLanguageLabel_hespin_profile();

  // Slides the strip in 0.1 s so that picture `n` (1 to 6) stands at its centre, and selects it.
  void FocusProfileImg(int n);
  // The picture nearest the strip's centre, ties to the lower number; kNoPicture when none is within 1000 points.
  int FindScrollItem() const;
  void Update(float dt);
  void editBoxReturn(engine::EditBox* box) override;
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);

  int selected_picture() const { return selected_picture_; }
  int nearest_picture() const { return nearest_picture_; }
  engine::ScrollView* picture_strip() const { return picture_strip_; }
  engine::EditBox* nickname_edit() const { return nickname_edit_; }
  engine::Text* nickname_label() const { return nickname_label_; }
  const std::string& input_nickname() const { return m_strInputNickname; }

 private:
  void BuildStrip(engine::Node* tree);
  void BuildNicknameField(engine::Node* tree);
  void SendProfile();
  // The answer was refused: the player keeps the picture they had, and the popup stays.
  void Refused(const char* text);
  float StripX() const;
  float PictureX(int n) const;

  engine::Text* nickname_label_ = nullptr;
  engine::Text* hint_label_ = nullptr;
  engine::EditBox* nickname_edit_ = nullptr;
  std::string m_strInputNickname;
  engine::ScrollView* picture_strip_ = nullptr;
  ShopScrollView* touch_tracker_ = nullptr;
  int selected_picture_ = kOpeningPicture;
  int nearest_picture_ = kNoPicture;
  bool drag_seen_ = false;
  float last_strip_x_ = -1;
  int picture_before_ = 0;  // the player's picture when request 46 went out
};

}  // namespace game
