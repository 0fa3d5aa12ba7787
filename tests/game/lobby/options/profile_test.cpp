// The profile popup against the local server: the name and picture change only when the server agrees.
#include <gtest/gtest.h>

#include "game/lobby/options/profile_popup.h"
#include "game/model/tables/text_keys.h"
#include "game/ui/get_string.h"
#include "options_fixture.h"

namespace game {
namespace {

// Each test starts logged in as "Oldname" with picture 2. The picture differs from the one the
// popup opens on, so a test can tell an accepted change from an untouched player.
class ProfileTest : public OptionsTest {
 protected:
  ProfileTest() {
    StartServer();
    Login();
    // Set after Login, so these values stand whatever the login itself wrote to the player.
    user().nickname_ = "Oldname";
    user().profile_img_no_ = 2;
  }
  ProfilePopup* Open() {
    popup_ = ProfilePopup::create();
    scene()->addChild(popup_.get(), kPopupOnSceneZ);
    Steps(2);
    return popup_.get();
  }
  float StripX() const { return popup_->picture_strip()->getInnerContainer()->getPositionX(); }
  // Each picture is a child of the strip named by its number, so PictureX(3) finds the child "3".
  float PictureX(int n) const { return popup_->picture_strip()->getChildByName(std::to_string(n))->getPositionX(); }
  // Turns seconds into frames at 60 a second. The extra frame makes up for the cast cutting off a
  // fraction: Run(0.5f) takes 31 steps and Run(3) takes 181.
  void Run(float seconds) { Steps(static_cast<int>(seconds * 60) + 1); }

  engine::RefPtr<ProfilePopup> popup_;
};

TEST_F(ProfileTest, OpensOnPictureThreeAndCheckSendsTheNameAsItStands) {
  Open();
  Run(0.3f);
  EXPECT_EQ(popup_->selected_picture(), ProfilePopup::kOpeningPicture);
  // A picture is centred when the container's x plus the picture's own x equals kStripCentre, so
  // the expected container position is the difference.
  EXPECT_FLOAT_EQ(StripX(), ProfilePopup::kStripCentre - PictureX(3));
  EXPECT_EQ(popup_->nickname_edit()->getText(), "Oldname");

  Press(popup_.get(), ProfilePopup::kCheck);
  Deliver();
  const Json::Value sent = Sent().back();
  EXPECT_EQ(sent["cmd"].asString(), "profile");
  EXPECT_EQ(sent["nickname"].asString(), "Oldname");
  EXPECT_EQ(sent["profile_img_no"].asInt(), 3);
  // The player had picture 2 and touched nothing, yet 3 is stored: check sends the picture the
  // popup stands on, not the one the player had.
  EXPECT_EQ(user().profile_img_no_, 3);
  EXPECT_TRUE(user().profile_icon_dirty_);
  EXPECT_EQ(popup_->getParent(), nullptr) << "a success closes the popup";
}

TEST_F(ProfileTest, ANewNameAndATappedPictureReachTheServerAndThePlayer) {
  Open();
  Run(0.3f);
  // Picture tags count from kFirstPictureTag for picture 1, so an offset of 3 taps picture 4.
  Press(popup_.get(), ProfilePopup::kFirstPictureTag + 3);
  Run(0.3f);
  EXPECT_EQ(popup_->selected_picture(), 4);
  EXPECT_FLOAT_EQ(StripX(), ProfilePopup::kStripCentre - PictureX(4));
  Type(popup_->nickname_edit(), "Mira");
  Press(popup_.get(), ProfilePopup::kCheck);
  Deliver();
  EXPECT_EQ(user().nickname_, "Mira");
  EXPECT_EQ(user().profile_img_no_, 4);
}

TEST_F(ProfileTest, ANameWithABlankIsRefusedAndALongOneCut) {
  Open();
  // A blank empties the field, but the name to be sent stays the old one, so the refused text
  // cannot go out with a later check.
  Type(popup_->nickname_edit(), "Two words");
  EXPECT_TRUE(Shows(popup_.get(), GetString(text::kYouCantUseBlankSpace)));
  EXPECT_EQ(popup_->nickname_edit()->getText(), "");
  EXPECT_EQ(user().new_nickname_, "Oldname");

  // Eleven letters go in and the first eight remain, both in the field and in the name to be sent.
  Type(popup_->nickname_edit(), "Abcdefghijk");
  EXPECT_EQ(popup_->nickname_edit()->getText(), "Abcdefgh");
  EXPECT_EQ(user().new_nickname_, "Abcdefgh");
}

// Every refusal leaves the old name and picture, keeps the popup open and says why.
TEST_F(ProfileTest, ARefusedAnswerKeepsTheOldNameAndPicture) {
  // Another account takes the name first, on the real server.
  user().new_nickname_ = "Taken";
  // A second account claims "Taken" with a bare request whose answer is ignored. The fixture then
  // logs back in and sets the old name and picture again, so the loop starts from known values.
  Login(VellixSDK2::ACCOUNT_FACEBOOK);
  Network().SendRequest(REQ_PROFILE, "", [](engine::HttpClient*, engine::HttpResponse*) {});
  Deliver();
  Login();
  user().nickname_ = "Oldname";
  user().profile_img_no_ = 2;

  // The first case runs before any override is set, so the refusal is the server's own. The second
  // shows the errmsg as sent. The third carries a name and a picture 6 beside its error code, and
  // neither may reach the player.
  const struct {
    const char* override_body;  // null: the server's own answer
    std::string shown;
  } cases[] = {
      {nullptr, GetString(text::kThatNicknameIsAlreadyIn)},
      {R"({"errcode":111,"errmsg":"Unknown profile picture."})", "Unknown profile picture."},
      {R"({"errcode":500,"nickname":"Ghost","profile-img-no":6})", GetString(text::kUnknownErrorTheresNoError)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    if (c.override_body) Override("profile", c.override_body);
    // Cleared for each case, so a true value afterwards could only come from this round's answer.
    user().profile_icon_dirty_ = false;
    Open();
    Press(popup_.get(), ProfilePopup::kFirstPictureTag);
    Type(popup_->nickname_edit(), "Taken");
    Press(popup_.get(), ProfilePopup::kCheck);
    Deliver();
    EXPECT_EQ(user().nickname_, "Oldname");
    EXPECT_EQ(user().profile_img_no_, 2);
    EXPECT_FALSE(user().profile_icon_dirty_);
    EXPECT_NE(popup_->getParent(), nullptr);
    EXPECT_TRUE(Shows(popup_.get(), c.shown));
    popup_->removeFromParent();
  }
}

TEST_F(ProfileTest, ADraggedStripSnapsToTheNearestPictureOnceItStops) {
  Open();
  Run(0.3f);
  const engine::Vec2 from = popup_->picture_strip()->convertToWorldSpace({400, 80});
  director().QueueTouchBegan(from);
  Steps(1);
  // Ten moves of 24 units, one per frame, carry the finger 240 to the left. The release comes at
  // the last position, so it adds no jump of its own.
  for (int step = 1; step <= 10; ++step) {
    director().QueueTouchMoved({from.x - 24.0f * step, from.y});
    Steps(1);
  }
  director().QueueTouchEnded({from.x - 240, from.y});
  Run(3);
  // Which picture wins is left open; the test asks only that it is later than 3 and that the strip
  // rests exactly on it.
  const int chosen = popup_->selected_picture();
  EXPECT_GT(chosen, 3) << "a drag to the left brings a later picture to the centre";
  EXPECT_FLOAT_EQ(StripX(), ProfilePopup::kStripCentre - PictureX(chosen));
}

TEST_F(ProfileTest, AStripPulledFarFromEveryPictureKeepsARealPicture) {
  Open();
  Run(0.3f);
  // This offset puts every picture far from the centre, so the search returns kNoPicture. The
  // selection must keep its last real picture, because check sends that number to the server.
  popup_->picture_strip()->setContentOffset({-50000, 0});
  Run(0.5f);
  EXPECT_EQ(popup_->FindScrollItem(), ProfilePopup::kNoPicture);
  EXPECT_EQ(popup_->selected_picture(), 3);
  Press(popup_.get(), ProfilePopup::kCheck);
  Deliver();
  EXPECT_EQ(Sent().back()["profile_img_no"].asInt(), 3);
}

TEST_F(ProfileTest, UnderTheIntroTheButtonsWait) {
  user().intro_playing_ = true;
  Open();
  // Requests may already be on record from the login, so the count is compared with the one before
  // the press, not with zero.
  const size_t before = Sent().size();
  Press(popup_.get(), ProfilePopup::kCheck);
  Steps(5);
  EXPECT_EQ(Sent().size(), before);
  EXPECT_NE(popup_->getParent(), nullptr);
}

}  // namespace
}  // namespace game
