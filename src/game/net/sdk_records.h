// The records that the account SDK reports: a login, its social identities with their pictures, friends, coupons.
//
// They are plain values. The SDK wrapper keeps its own, and everyone else gets copies, so that a logout, a new login
// or a new friend list never leaves anyone holding a freed record.
#pragma once

#include <optional>
#include <string>

namespace game::VellixSDK2 {

// The kinds of account a login can be.
enum AccountType : int {
  ACCOUNT_GUEST = 1,
  ACCOUNT_GOOGLE = 3,
  ACCOUNT_FACEBOOK = 4,
};

// The ids that the game's screens give their SDK requests; the answer carries the id back.
enum SdkRequestId : int {
  REQ_ID_INITIALIZE = 1,
  REQ_ID_SHOW_TERMS = 2,
  REQ_ID_SHOW_OPENING_NOTICE = 3,
  REQ_ID_LOGIN_SAVE_DATA = 4,
  REQ_ID_LOGIN = 5,
  REQ_ID_CONNECT_GOOGLE_PLUS = 6,
  REQ_ID_CONNECT_FACEBOOK = 7,
  REQ_ID_GET_FB_FRIENDS = 9,
  REQ_ID_DISCONNECT_SOCIAL = 10,
  REQ_ID_CHANGE_GUEST = 11,
  REQ_ID_RESTORE_GUEST_ACCOUNT = 12,
  REQ_ID_SHOW_NOTICE = 13,
  REQ_ID_CHECK_REWARD_CROSS_EVENT = 14,
  REQ_ID_LAUNCH_SOCIAL_FUNC = 21,
  REQ_ID_SHOW_WEB_VIEW = 80,
};

struct Picture {
  std::string url;
  int width = 0;   // pixels
  int height = 0;  // pixels
  bool is_silhouette = false;
};

struct SocialInfo {
  std::string id;  // empty while the identity is not connected
  std::string name;
  std::optional<Picture> picture;
};

struct LoginInfo {
  int m_nAccountType = 0;   // AccountType, 0 when unknown
  int m_nUserIdx = -1;      // the SDK's user index
  std::string user_secret;  // kept, never sent or logged
  std::string user_name;
  SocialInfo google;
  SocialInfo facebook;
  std::string restore_code;  // restores a guest account on another install; never logged
  std::string m_strToken;    // the game server's "login-token"; never logged
};

struct CouponItemInfo {
  std::string item_code;
  int item_count = 0;
};

}  // namespace game::VellixSDK2
