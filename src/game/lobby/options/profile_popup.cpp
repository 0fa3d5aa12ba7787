/*
 * Builds the popup from its layout, after which a timer, the nickname field and the buttons work
 * on shared fields. The timer keeps selected_picture_ on the picture nearest the centre and starts
 * the snap once a drag has come to rest. An accepted nickname is staged in the UserManager's
 * new_nickname_ and in a hidden label. Check sends the request, and HttpRequestCallback commits
 * the name and picture when the server agrees.
 */
#include "game/lobby/options/profile_popup.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/options/edit_field.h"
#include "game/lobby/unable_popup.h"
#include "game/model/tables/text_keys.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr float kOpaque = 1.0f;
constexpr float kDimmed = 0.5f;
constexpr float kTick = 0.1f;     // seconds between two looks at the strip
constexpr float kSlide = 0.1f;    // seconds the strip takes to centre a picture
constexpr float kFarAway = 1000;  // points: a picture this far from the centre is not near it
constexpr int kSoundCheck = 10;
constexpr int kErrNicknameTaken = 110;
constexpr int kAbovePopup = 100;
constexpr engine::Size kEditSize{530, 48};

const LabelEntry kProfileLabels[] = {
    {"title_lb", text::kMyProfile},
    {"lb_01", text::kProfileImage},
    {"lb_02", text::kNickname},
    {"lb_04", text::kEnterNickname},
    {"lb_05", text::kCreateYourUniqueNickname},
    {"bt_01/lb", text::kCheck},
};

// Looks for a space or a tab, so "a b" is refused. An empty text gives false, which is why
// editBoxReturn tests for empty separately.
bool HasBlank(const std::string& text) { return text.find_first_of(" \t") != std::string::npos; }

UserManager& User() { return *UserManager::GetInstance(); }

}  // namespace

// The edit box holds this popup as its delegate; clearing it keeps a box that is still alive from
// calling back into a destroyed popup.
ProfilePopup::~ProfilePopup() {
  if (nickname_edit_) nickname_edit_->setDelegate(nullptr);
}

bool ProfilePopup::init() {
  if (!BasePopupLayer::init()) return false;
  UserManager& user = User();
  addChild(CreateDimBackground(user.intro_playing_ ? kOpaque : kDimmed));
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree, 1, kBaseName);
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree, "close", kClose, handler);
  AddButtonStudio(tree, "bt_01", kCheck, handler);
  nickname_label_ = AddTextStudio(tree, "lb_03", user.nickname_.c_str());
  user.new_nickname_ = user.nickname_;
  FillLayoutLabels(tree, kProfileLabels);
  hint_label_ = AddTextStudio(tree, "lb_05");
  BuildNicknameField(tree);
  // The edit box takes the label's place on screen. The hidden label still matters: it keeps the
  // last accepted entry for HttpRequestCallback.
  if (nickname_label_) nickname_label_->setVisible(false);
  BuildStrip(tree);
  FocusProfileImg(kOpeningPicture);
  schedule([this](float dt) { Update(dt); }, kTick, "profile strip");
  return true;
}

void ProfilePopup::ChangeLanguageLabel_hespin_profile() {
  if (auto* tree = getChildByName(kBaseName)) FillLayoutLabels(tree, kProfileLabels);
}

void ProfilePopup::BuildNicknameField(engine::Node* tree) {
  engine::Node* area = engine::LayoutChild(tree, "08");
  if (!area) return;
  nickname_edit_ = CreateGreenEditBox(kEditSize, kNicknameLength, this);
  nickname_edit_->setAnchorPoint({0.5f, 0.5f});
  const engine::Size size = area->getContentSize();
  nickname_edit_->setPosition({size.width / 2, size.height / 2});
  nickname_edit_->setText(User().nickname_);
  nickname_edit_->setName("nickname_edit");
  area->addChild(nickname_edit_);
}

void ProfilePopup::BuildStrip(engine::Node* tree) {
  picture_strip_ = engine::LayoutChild<engine::ScrollView>(tree, "scroll");
  if (!picture_strip_) return;
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  for (int n = 1; n <= kPictures; ++n) {
    // The buttons are named "1" to "6" and tagged 101 to 106. PictureX finds a picture again by
    // that name, ButtonTouch by that tag.
    AddButtonStudio(picture_strip_, fmt::format("{}", n).c_str(), kFirstPictureTag + n - 1, handler);
  }
  // Laid over the strip only to tell whether a finger is down on it.
  const engine::Size view = picture_strip_->getContentSize();
  touch_tracker_ = ShopScrollView::create(view);
  touch_tracker_->setDirection(engine::ScrollView::Direction::kHorizontal);
  const engine::Vec2 corner = picture_strip_->convertToWorldSpace({0, 0});
  touch_tracker_->setPosition(convertToNodeSpace(corner));
  // Touches must pass on to the strip beneath, or it could not be dragged nor its pictures tapped.
  touch_tracker_->setSwallowTouches(false);
  touch_tracker_->setName("touch_tracker");
  addChild(touch_tracker_, 2);
}

float ProfilePopup::StripX() const { return picture_strip_ ? picture_strip_->getInnerContainer()->getPositionX() : 0; }

float ProfilePopup::PictureX(int n) const {
  engine::Node* picture = picture_strip_ ? picture_strip_->getChildByName(fmt::format("{}", n)) : nullptr;
  return picture ? picture->getPositionX() : kFarAway * 10;
}

// The offset is the strip's centre minus the picture's position: a picture at x 400 needs 270 -
// 400 = -130. A number outside 1 to 6 is ignored and leaves the selection alone. The selection
// changes at once, before the slide ends.
void ProfilePopup::FocusProfileImg(int n) {
  engine::Log("FocusProfileImg no={}", n);
  if (n < 1 || n > kPictures) return;
  selected_picture_ = n;
  if (picture_strip_) picture_strip_->setContentOffsetInDuration({kStripCentre - PictureX(n), 0}, kSlide, false);
}

// Reverses the sum in FocusProfileImg to find which strip coordinate is now at the centre: with
// the container at -130 it is 270 + 130 = 400. Pictures at 300 and 500 are then both 100 away, and
// the strict comparison keeps the first one.
int ProfilePopup::FindScrollItem() const {
  const float centre = kStripCentre - StripX();
  int nearest = kNoPicture;
  float best = kFarAway;
  for (int n = 1; n <= kPictures; ++n) {
    const float distance = std::fabs(PictureX(n) - centre);
    if (distance < best) {
      best = distance;
      nearest = n;
    }
  }
  return nearest;
}

// Snaps only when a finger has been seen, is now up, and the strip stood still between two ticks.
// Positions of -180, -150 and -150 after the release snap on the third tick, so a strip that is
// still coasting is left alone.
void ProfilePopup::Update(float /*dt*/) {
  const int nearest = FindScrollItem();
  // A strip pulled past every picture has none near its centre: the last focused one stays chosen.
  if (nearest != nearest_picture_ && nearest != kNoPicture) {
    nearest_picture_ = nearest;
    selected_picture_ = nearest;
  }
  const bool finger_down = touch_tracker_ && touch_tracker_->getTouchState() != ShopScrollView::kIdle;
  if (finger_down) drag_seen_ = true;
  const float x = StripX();
  if (drag_seen_ && !finger_down && x == last_strip_x_ && nearest_picture_ != kNoPicture) {
    // Cleared before the snap, so that the slide it starts does not count as another drag and snap
    // again.
    drag_seen_ = false;
    FocusProfileImg(nearest_picture_);
  }
  last_strip_x_ = x;
}

void ProfilePopup::editBoxReturn(engine::EditBox* box) {
  if (User().intro_playing_) return;
  m_strInputNickname = box->getText();
  // Returning from here leaves new_nickname_ and the hidden label untouched, so a refused entry
  // replaces neither.
  if (HasBlank(m_strInputNickname)) {
    AddPopupLayer(UnablePopup::create(GetString(text::kYouCantUseBlankSpace), kMessagePlain), kSoundSmallPopupOpen);
    box->setText("");
    return;
  }
  // An emptied field sends the name as it was.
  if (m_strInputNickname.empty()) return;
  User().new_nickname_ = m_strInputNickname;
  if (nickname_label_) nickname_label_->setString(m_strInputNickname);
  box->setText(m_strInputNickname);
}

void ProfilePopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (User().intro_playing_ || type != engine::TouchEventType::kEnded) return;
  const auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return;
  const int tag = node->getTag();
  engine::Log("ButtonTouch tag={}", tag);
  if (tag == kClose) {
    SoundManager::GetInstance()->PlayEffect(kSoundClose);
    return removeFromParent();
  }
  if (tag == kCheck) return SendProfile();
  // Tag 103 gives 103 - 101 + 1, picture 3; a tag outside 101 to 106 does nothing.
  if (tag >= kFirstPictureTag && tag < kFirstPictureTag + kPictures) FocusProfileImg(tag - kFirstPictureTag + 1);
}

void ProfilePopup::SendProfile() {
  engine::Log("m_strInputNickname length={}", m_strInputNickname.size());
  SoundManager::GetInstance()->PlayEffect(kSoundCheck);
  UserManager& user = User();
  picture_before_ = user.profile_img_no_;
  // Lends the chosen picture to the UserManager just for the SendRequest call. This relies on the
  // request being composed before that call returns, as the old number goes back right after it.
  user.profile_img_no_ = selected_picture_;
  InProgress(true);
  Network().SendRequest(REQ_PROFILE, "", WhileAlive(this, &ProfilePopup::HttpRequestCallback, WhenGone::kDrop));
  // The request carries the picture; until the server agrees the player keeps the one they had.
  user.profile_img_no_ = picture_before_;
}

void ProfilePopup::Refused(const char* text) {
  if (auto* popup = UnablePopup::create(text, kMessagePlain)) addChild(popup, kAbovePopup);
}

void ProfilePopup::HttpRequestCallback(engine::HttpClient* /*client*/, engine::HttpResponse* response) {
  // Comes first, so that every return below ends the progress state SendProfile began.
  InProgress(false);
  Answer answer = NetworkManager::ReadAnswer(response);
  const std::string body = response ? response->getResponseData() : "";
  engine::Log("!!!!!!!!!result : {} bytes", body.size());
  switch (answer.result.status) {
    // Without a usable answer nothing is written and the popup stays open, so Check can be pressed
    // again.
    case ExchangeResult::kTransportFailed:
    case ExchangeResult::kEmpty: return engine::Log("server response error : response is empty!!");
    case ExchangeResult::kUnparsable:
    case ExchangeResult::kNotObject: return engine::Log("parse error:{}", body.substr(0, 64));
    case ExchangeResult::kServerError: {
      // Nothing changed on the server: the name and picture stay as they were.
      if (answer.result.errcode == kErrNicknameTaken) return Refused(GetString(text::kThatNicknameIsAlreadyIn));
      const auto message = answer.document.FindMember("errmsg");
      const bool has_message = message != answer.document.MemberEnd() && message->value.IsString();
      return Refused(has_message ? message->value.GetString() : GetString(text::kUnknownErrorTheresNoError));
    }
    case ExchangeResult::kOk: break;
  }
  UserManager& user = User();
  const rapidjson::Document& doc = answer.document;
  // SendProfile has already put the old picture back, so a missing or non-integer field keeps it
  // and leaves the icon unmarked.
  if (auto picture = doc.FindMember("profile-img-no"); picture != doc.MemberEnd() && picture->value.IsInt()) {
    user.profile_img_no_ = picture->value.GetInt();
    user.profile_icon_dirty_ = true;
    engine::Log("    profile_img_no : {}", user.profile_img_no_);
  }
  if (auto name = doc.FindMember("nickname"); name != doc.MemberEnd() && name->value.IsString()) {
    user.nickname_ = name->value.GetString();
    engine::Log("   nickname={}", user.nickname_);
  } else if (nickname_label_) {
    // The successful answer carried no name, so the last accepted entry is taken from the hidden
    // label.
    user.nickname_ = nickname_label_->getString();
  }
  SoundManager::GetInstance()->PlayEffect(kSoundClose);
  removeFromParent();
}

}  // namespace game
