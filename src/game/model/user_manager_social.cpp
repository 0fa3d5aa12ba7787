// Mail, friends (from the server or made up as placeholders) and the social friend ids of the login.
#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "game/model/model_link.h"
#include "game/model/random.h"
#include "game/model/user_manager.h"

namespace game {
namespace {

constexpr int kFacebookFriendsKept = 10;
constexpr int kSecondMailTab = 2;
constexpr int kThirdMailTab = 3;

// A made-up friend with the 1-based number `number`.
_FriendData DummyFriend(int number, int gift_time_term) {
  // The flag stays 0, which marks the entry as not coming from the server.
  _FriendData data;
  data.id = fmt::format("{}:{}", "friend dummy", number);
  data.hespin = RandInt(0, 19);
  data.value = 100 + RandInt(0, 900);
  // The time is set back by almost a full gift term, so the term runs out 10 seconds from now plus
  // the random part. With a term of 999 and a random part of 20, the stored time is now - 969, and
  // 30 seconds remain.
  data.last_gift_time = static_cast<int>(engine::WallClockSeconds()) + RandInt(0, 50) - gift_time_term + 10;
  return data;
}

}  // namespace

// Any tab value other than 2 or 3 selects the first map. A reference kept across a tab change
// still points at the old tab's map.
std::map<int, _stMailData>& UserManager::GetMailMap() {
  if (mail_tab_ == kSecondMailTab) return mail_maps_[1];
  if (mail_tab_ == kThirdMailTab) return mail_maps_[2];
  return mail_maps_[0];
}

void UserManager::PushFriendData(_FriendData data) {
  engine::Log("PushFriendData bInvite");
  friend_list_.push_back(std::move(data));
}

// Only the first entry with this id is changed; an unknown id is logged and leaves the list as it
// was.
void UserManager::UpdateFriendSendTime(std::string_view id, int time) {
  const auto found =
      std::find_if(friend_list_.begin(), friend_list_.end(), [id](const _FriendData& data) { return data.id == id; });
  if (found == friend_list_.end()) {
    engine::Log("UpdateFriendSendTime error : target id not found : {}", id);
    return;
  }
  found->last_gift_time = time;
}

std::string UserManager::GetSendFriendFbId(int position) const {
  // A bad position yields this fixed text, not an empty string, so a caller cannot test for empty.
  if (position < 0 || position >= static_cast<int>(friend_list_.size())) return "GetSendFriendFbId no name";
  return friend_list_[position].id;
}

void UserManager::MakeFriendDummyData() {
  friend_list_.clear();
  const int count = 10 + RandInt(0, 10);
  const int term = GetFriendSendGiftTimeTerm();
  for (int number = 1; number <= count; ++number) friend_list_.push_back(DummyFriend(number, term));
}

void UserManager::InitFbSocialFriends() {
  const std::vector<std::string> friends = GetModelLink().FacebookFriendIds();
  const int count = static_cast<int>(friends.size());
  engine::Log("---facebook friends count={} / limit 10", count);
  std::vector<int> order(friends.size());
  std::iota(order.begin(), order.end(), 0);
  if (count > kFacebookFriendsKept) {
    // Shuffles indices, not the ids, by swapping each slot with a random one picked by an upper
    // bound of its own position. With 25 friends, all 25 indices are mixed and the first 10 kept;
    // with 10 or fewer the received order stays.
    for (int p = 1; p < count; ++p) std::swap(order[p], order[RandInt(0, p)]);
    order.resize(kFacebookFriendsKept);
  }
  const int term = GetFriendSendGiftTimeTerm();
  for (size_t k = 0; k < order.size(); ++k) {
    social_friend_ids_.push_back(friends[order[k]]);
    // Both lists are appended to, not cleared. The entry shown is a dummy numbered from 1 and does
    // not carry the social id stored beside it.
    friend_list_.push_back(DummyFriend(static_cast<int>(k) + 1, term));
  }
}

}  // namespace game
