// The friend list: the placeholders the game starts with, and the look-ups that answers and requests make in it.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/clock.h"
#include "model_fixture.h"

namespace game {
namespace {

using FriendsTest = ModelTest;

TEST_F(FriendsTest, PlaceholdersAreNumberedAndStayInTheirRanges) {
  // Twenty rounds on the same user also show that each call replaces the list: appended
  // placeholders would soon exceed 20, and their ids would not match their positions.
  for (int round = 0; round < 20; ++round) {
    user().MakeFriendDummyData();
    const auto& friends = user().friend_list_;
    ASSERT_GE(friends.size(), 10u);
    ASSERT_LE(friends.size(), 20u);
    const int now = static_cast<int>(engine::WallClockSeconds());
    const int term = user().GetFriendSendGiftTimeTerm();
    for (size_t i = 0; i < friends.size(); ++i) {
      EXPECT_EQ(friends[i].id, "friend dummy:" + std::to_string(i + 1));
      EXPECT_GE(friends[i].hespin, 0);
      EXPECT_LT(friends[i].hespin, 20);
      EXPECT_GE(friends[i].value, 100);
      EXPECT_LE(friends[i].value, 1000);
      // The gift time is set back so that the waiting term ends 10 to 60 seconds from now. The
      // clock is read after the list is made, so the lower bound allows for a second passing in
      // between.
      EXPECT_GE(friends[i].last_gift_time, now - term + 10 - 1);
      EXPECT_LE(friends[i].last_gift_time, now - term + 60 + 1);
    }
  }
}

TEST_F(FriendsTest, LookUpsOfAbsentFriendsChangeNothing) {
  user().friend_list_.assign(3, _FriendData{});
  for (int i = 0; i < 3; ++i) user().friend_list_[static_cast<size_t>(i)].id = "f" + std::to_string(i);
  user().UpdateFriendSendTime("f1", 1234);
  user().UpdateFriendSendTime("nobody", 99);
  EXPECT_EQ(user().friend_list_[1].last_gift_time, 1234);
  for (int i : {0, 2}) EXPECT_EQ(user().friend_list_[static_cast<size_t>(i)].last_gift_time, 0);
  EXPECT_EQ(user().GetSendFriendFbId(2), "f2");
  // This look-up takes a position in the list, not an id. Outside the list it returns a fixed
  // text, so testing for an empty string would not detect the failure.
  EXPECT_EQ(user().GetSendFriendFbId(5), "GetSendFriendFbId no name");
  EXPECT_EQ(user().GetSendFriendFbId(-1), "GetSendFriendFbId no name");
}

}  // namespace
}  // namespace game
