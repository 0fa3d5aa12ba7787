// The two platform bridges, alone and in front of the desktop's local services.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/platform/local_platform.h"
#include "game/model/singleton.h"
#include "game/net/activity_wrapper.h"
#include "game/net/json_text.h"
#include "game/net/platform_call.h"
#include "game/net/sdk_wrapper.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using game::NativeWrapper::ZelvanWrapper;
using game::NativeWrapper::ZelvanWrapperResult;
using game::VellixSDK2::IonVellixSDKResult;
using game::VellixSDK2::VellixSDKWrapper;
namespace sdk = game::VellixSDK2;

// Holds one answer by value, so a test can inspect it after the callback has returned and its
// pointers may no longer be valid.
struct SdkResult {
  int req_id, proc, req, iab;
  std::string msg;
  std::optional<Json::Value> result;
};

class SdkListener final : public IonVellixSDKResult {
 public:
  void onVellixSDKResult(int reqId, int procResCode, int reqResCode, int iabResCode, const char* msg,
                         const Json::Value* result) override {
    // A null result becomes an empty optional, which keeps "no result" distinct from a JSON null.
    // The message must not be null, since a std::string is built from it.
    results.push_back(
        {reqId, procResCode, reqResCode, iabResCode, msg, result ? std::optional<Json::Value>(*result) : std::nullopt});
    // The hook is emptied before it runs, so the answer to a request it sends cannot run it a
    // second time. The current answer is already recorded by then.
    if (next) std::exchange(next, nullptr)();
  }
  std::vector<SdkResult> results;
  std::function<void()> next;  // run from inside the next answer
};

class ActivityListener final : public ZelvanWrapperResult {
 public:
  void onNativeResult(const char* json) override { answers.push_back(*game::json::Parse(json)); }
  std::vector<Json::Value> answers;
};

// The instance is fetched anew on each use because the tests destroy the singletons, one of them
// halfway through. A pointer kept across that would dangle.
VellixSDKWrapper* Sdk() { return VellixSDKWrapper::getInstance(); }
ZelvanWrapper* Activity() { return ZelvanWrapper::getInstance(); }

class BridgeTest : public test::EngineTest {
 protected:
  // A destructor's body runs before the members are destroyed, so the singletons go while the
  // platform and the listener they may refer to still exist.
  ~BridgeTest() override { game::DestroySingletons(); }
  test::TempDir folder_;
  // Declared after the folder because it is built from the folder's path. Members are destroyed in
  // reverse order, so the platform also goes before its folder.
  std::unique_ptr<desktop::LocalPlatform> platform_ = std::make_unique<desktop::LocalPlatform>(folder_.path());
  SdkListener listener_;
};

class LocalSdkTest : public BridgeTest {};

TEST_F(LocalSdkTest, StartUpAnswersOnALaterFrameWithTheCodesTheStartUpExpects) {
  struct Case {
    void (*send)(SdkListener*);
    int req_id, proc, req;
  };
  // The numbers are the request id, the process code and the request code. The opening notice is
  // the odd one: it is expected to answer -2 and -9, not 1 and 1. The lambdas capture nothing,
  // which lets them convert to the plain function pointer in Case.
  const Case cases[] = {
      {[](SdkListener* l) { Sdk()->requestInitialize(l, sdk::REQ_ID_INITIALIZE); }, 1, 1, 1},
      {[](SdkListener* l) { Sdk()->requestShowTerms(l, sdk::REQ_ID_SHOW_TERMS); }, 2, 1, 1},
      {[](SdkListener* l) { Sdk()->requestShowOpeningNotice(l, sdk::REQ_ID_SHOW_OPENING_NOTICE, false); }, 3, -2, -9},
      {[](SdkListener* l) { Sdk()->requestLogin(l, sdk::REQ_ID_LOGIN, sdk::ACCOUNT_GUEST); }, 5, 1, 1},
  };
  // With the director paused, the answers have to arrive by a route that a pause does not stop.
  director().pause();
  for (const Case& c : cases) {
    // Results pile up over the cases, so each case is measured against the count before it:
    // unchanged right after the send, one more after a single frame.
    const size_t before = listener_.results.size();
    c.send(&listener_);
    EXPECT_EQ(listener_.results.size(), before) << "answered inside the call";
    Steps(1);
    ASSERT_EQ(listener_.results.size(), before + 1) << c.req_id;
    EXPECT_EQ(listener_.results.back().req_id, c.req_id);
    EXPECT_EQ(listener_.results.back().proc, c.proc);
    EXPECT_EQ(listener_.results.back().req, c.req);
  }
  auto login = Sdk()->getCurrLoginInfo();
  ASSERT_TRUE(login);
  EXPECT_EQ(login->m_nAccountType, sdk::ACCOUNT_GUEST);
  EXPECT_GE(login->m_strToken.size(), 32u);
  // Delivering an answer also frees the slot of the pending listener.
  EXPECT_EQ(Sdk()->pendingListener(), nullptr);
}

TEST_F(LocalSdkTest, AnswersKeepTheirOrderAndAListenerMayChainTheNextRequest) {
  // The second request is sent from inside the first answer. It must neither be lost when the slot
  // is freed nor be answered in the same frame: one step gives one result, the next step gives the
  // second.
  listener_.next = [this] {
    Sdk()->requestConnectSocial(&listener_, sdk::REQ_ID_CONNECT_FACEBOOK, sdk::ACCOUNT_FACEBOOK, 50, 50);
  };
  Sdk()->requestLogin(&listener_, sdk::REQ_ID_LOGIN, sdk::ACCOUNT_GUEST);
  Steps(1);
  ASSERT_EQ(listener_.results.size(), 1u);
  Steps(1);
  ASSERT_EQ(listener_.results.size(), 2u);
  EXPECT_EQ(listener_.results[1].req_id, sdk::REQ_ID_CONNECT_FACEBOOK);
  const auto login = Sdk()->getCurrLoginInfo();
  ASSERT_TRUE(login && login->facebook.picture);
  EXPECT_FALSE(login->facebook.id.empty());
  EXPECT_TRUE(Sdk()->isSocialConnected(sdk::ACCOUNT_FACEBOOK));
  EXPECT_FALSE(Sdk()->isSocialConnected(sdk::ACCOUNT_GOOGLE));

  // Two requests in one frame: both answers come, in order, to whoever was pending last.
  Sdk()->requestGetFbFriendsList(&listener_, sdk::REQ_ID_GET_FB_FRIENDS, "/me/invitable_friends", 50, 50);
  Sdk()->requestDisconnectSocial(&listener_, sdk::REQ_ID_DISCONNECT_SOCIAL, sdk::ACCOUNT_FACEBOOK);
  Steps(1);
  // The count grows by one, not two. The second request takes over the only slot, so the new
  // result carries its id, while the empty Facebook id below shows that the disconnect was carried
  // out as well.
  ASSERT_EQ(listener_.results.size(), 3u);
  EXPECT_EQ(listener_.results[2].req_id, sdk::REQ_ID_DISCONNECT_SOCIAL);
  EXPECT_EQ(Sdk()->getFbFriendCount(), 0);
  EXPECT_TRUE(Sdk()->getCurrLoginInfo()->facebook.id.empty());
}

TEST_F(LocalSdkTest, AccountsSurviveARestartInAFileOnlyTheUserReads) {
  Sdk()->requestLogin(&listener_, sdk::REQ_ID_LOGIN, sdk::ACCOUNT_GOOGLE);
  Steps(1);
  // Copied by value, because the record is needed after the logout and again after the restart.
  const sdk::LoginInfo first = *Sdk()->getCurrLoginInfo();
  struct stat status {};
  ASSERT_EQ(stat(platform_->sdk().file().c_str(), &status), 0);
  // The mask keeps the permission bits and drops the file type; 0600 means that the owner may read
  // and write and nobody else has access.
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  Sdk()->logout();
  EXPECT_FALSE(Sdk()->getCurrLoginInfo());
  EXPECT_EQ(first.m_nAccountType, sdk::ACCOUNT_GOOGLE) << "a copy outlives the logout";

  // Imitates a restart. The platform and the singletons are both destroyed before a new platform
  // opens the same folder, so what is found afterwards can only have come from disk.
  platform_.reset();
  game::DestroySingletons();
  platform_ = std::make_unique<desktop::LocalPlatform>(folder_.path());
  const auto saved = Sdk()->getSavedLoginDataList();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].m_nAccountType, sdk::ACCOUNT_GOOGLE);
  // The list of saved logins leaves the token blank, yet logging in from the saved data below
  // brings back the same token and user index.
  EXPECT_TRUE(saved[0].m_strToken.empty());
  Sdk()->requestSaveDataLogin(&listener_, sdk::REQ_ID_LOGIN_SAVE_DATA, 0);
  Steps(1);
  ASSERT_TRUE(Sdk()->getCurrLoginInfo());
  EXPECT_EQ(Sdk()->getCurrLoginInfo()->m_strToken, first.m_strToken);
  EXPECT_EQ(Sdk()->getCurrLoginInfo()->m_nUserIdx, first.m_nUserIdx);
}

TEST_F(LocalSdkTest, AGuestIsRestoredByItsCodeAndChangedToAnotherLogin) {
  Sdk()->requestLogin(&listener_, sdk::REQ_ID_LOGIN, sdk::ACCOUNT_GUEST);
  Steps(1);
  // The copy keeps the restore code and the user index, which can't be read from the current login
  // once the guest has logged out.
  const sdk::LoginInfo guest = *Sdk()->getCurrLoginInfo();
  Sdk()->logout();
  Sdk()->requestRestoreGuestAccount(&listener_, sdk::REQ_ID_RESTORE_GUEST_ACCOUNT, "not a code");
  Steps(1);
  // A wrong code is answered with -1 and leaves nobody logged in, so the successful restore below
  // owes nothing to this attempt.
  EXPECT_EQ(listener_.results.back().proc, -1);
  EXPECT_FALSE(Sdk()->getCurrLoginInfo());
  Sdk()->requestRestoreGuestAccount(&listener_, sdk::REQ_ID_RESTORE_GUEST_ACCOUNT, guest.restore_code.c_str());
  Steps(1);
  ASSERT_TRUE(Sdk()->getCurrLoginInfo());
  EXPECT_EQ(Sdk()->getCurrLoginInfo()->m_nUserIdx, guest.m_nUserIdx);

  Sdk()->requestChangeGuestAccount(&listener_, sdk::REQ_ID_CHANGE_GUEST, sdk::ACCOUNT_GOOGLE);
  Steps(1);
  EXPECT_EQ(listener_.results.back().proc, 1);
  // The change alters the account type but keeps the user index. It also replaces the saved entry
  // instead of adding one, so the list still has a single row.
  EXPECT_EQ(Sdk()->getCurrLoginInfo()->m_nAccountType, sdk::ACCOUNT_GOOGLE);
  EXPECT_EQ(Sdk()->getCurrLoginInfo()->m_nUserIdx, guest.m_nUserIdx);
  EXPECT_EQ(Sdk()->getSavedLoginDataList().size(), 1u);
}

TEST_F(LocalSdkTest, AFailingServiceReachesTheListenerAsAPlatformError) {
  platform_->sdk().set_failing(true);
  Sdk()->requestLogin(&listener_, sdk::REQ_ID_LOGIN, sdk::ACCOUNT_GUEST);
  Steps(1);
  ASSERT_EQ(listener_.results.size(), 1u);
  EXPECT_EQ(listener_.results[0].proc, -1);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. The rest of the message is left open.
  EXPECT_EQ(listener_.results[0].msg.rfind("Wrapper process error: ", 0), 0u);
  EXPECT_FALSE(Sdk()->getCurrLoginInfo());
  // The direct queries have no listener to tell, so a failure shows up as an empty string and an
  // empty list.
  EXPECT_EQ(Sdk()->getDeviceId(), "");
  EXPECT_TRUE(Sdk()->getSavedLoginDataList().empty());
}

TEST_F(LocalSdkTest, ADestroyedListenerEmptiesTheSlotAndTheRecordsStillUpdate) {
  auto doomed = std::make_unique<SdkListener>();
  Sdk()->requestLogin(doomed.get(), sdk::REQ_ID_LOGIN, sdk::ACCOUNT_GUEST);
  // The listener dies while its request is still waiting. Its destruction has to empty the slot,
  // or the step below would call a dead object. The login is recorded all the same, because that
  // does not need a listener.
  doomed.reset();
  EXPECT_EQ(Sdk()->pendingListener(), nullptr);
  Steps(1);
  EXPECT_TRUE(Sdk()->getCurrLoginInfo());
}

// The result entry on its own, fed what a platform might send.
class SdkEntryTest : public test::EngineTest {
 protected:
  ~SdkEntryTest() override { game::DestroySingletons(); }
  // Sends a login request only to fill the listener slot, then hands the text straight to the
  // result entry, so no frame has to pass. The request id is therefore always that of the login,
  // whatever "func" the text names. The list is cleared at the end so that the next call again
  // finds exactly one result.
  SdkResult Deliver(int flag, const char* text) {
    Sdk()->requestLogin(&listener_, sdk::REQ_ID_LOGIN, sdk::ACCOUNT_GUEST);
    Java_com_corvanta_sdk2_wrapper_VellixSDKWrapper_nativeOnVellixResult(flag, text);
    EXPECT_EQ(listener_.results.size(), 1u) << text;
    SdkResult result = listener_.results.at(0);
    listener_.results.clear();
    return result;
  }
  SdkListener listener_;
};

TEST_F(SdkEntryTest, AnswersAreReadWithDefaultsAndHandlersKeepTheirRecords) {
  struct Case {
    int flag;
    const char* text;
    int proc, req, iab;
    const char* msg;
    const char* result;  // the JSON the listener gets, or null
  };
  // A field that is missing or of the wrong type falls back to its default: -1, 1, 0 and an empty
  // message. In the fifth row "1" is a string and gives -1, the array gives 1, the 7 is kept and
  // the number 5 gives no message. A friends list is withheld from the listener, and a game
  // request passes on only the recipient array. With flag 1 the text is an error message, not
  // JSON.
  const Case cases[] = {
      {0, R"({"func":"reqLogin","procResCode":0})", 0, 1, 0, "", nullptr},
      {0, R"({"func":"reqOther","procResCode":1,"reqResCode":1,"result":{"a":2}})", 1, 1, 0, "", R"({"a":2})"},
      {0, R"({"func":"reqGetFbFriendsList","procResCode":1,"result":{"friendsList":[{"id":"f"}]}})", 1, 1, 0, "",
       nullptr},
      {0, R"({"func":"reqFbGameRequest","procResCode":1,"result":{"recipientList":["x"]}})", 1, 1, 0, "", R"(["x"])"},
      {0, R"({"procResCode":"1","reqResCode":[],"iabResCode":7,"resMsg":5})", -1, 1, 7, "", nullptr},
      {0, "not json", -1, 1, 0, "", nullptr},
      {0, "[1,2]", -1, 1, 0, "", nullptr},
      {1, "boom", -1, 1, 0, "Wrapper process error: boom", nullptr},
  };
  for (const Case& c : cases) {
    const SdkResult got = Deliver(c.flag, c.text);
    EXPECT_EQ(got.req_id, sdk::REQ_ID_LOGIN) << c.text;
    EXPECT_EQ(got.proc, c.proc) << c.text;
    EXPECT_EQ(got.req, c.req) << c.text;
    EXPECT_EQ(got.iab, c.iab) << c.text;
    EXPECT_EQ(got.msg, c.msg) << c.text;
    EXPECT_EQ(got.result.has_value(), c.result != nullptr) << c.text;
    if (c.result && got.result) {
      EXPECT_EQ(*got.result, *game::json::Parse(c.result)) << c.text;
    }
  }
  EXPECT_FALSE(Sdk()->getCurrLoginInfo()) << "a failed login keeps no record";
  // The one friend came from the third row, and the ill-formed answers after it did not erase it.
  // Index 1 is already past the end and gives nothing.
  EXPECT_EQ(Sdk()->getFbFriendCount(), 1);
  EXPECT_FALSE(Sdk()->getFbFriendInfo(1));
}

TEST_F(SdkEntryTest, IllFormedLoginAndSocialAnswersGiveDefaultsAndAnAnswerWithoutRequestTellsNobody) {
  // Each field is judged by itself: the string type gives 0 and the numeric token an empty string,
  // but the valid user index 7 is still taken.
  Deliver(0, R"({"func":"reqLogin","procResCode":1,"result":{"loginInfo":{"type":"3","userIdx":7,"token":9}}})");
  auto login = Sdk()->getCurrLoginInfo();
  ASSERT_TRUE(login);
  EXPECT_EQ(login->m_nAccountType, 0);
  EXPECT_EQ(login->m_nUserIdx, 7);
  EXPECT_EQ(login->m_strToken, "");
  // Type 4 is Facebook, and the data land in the login record made above. The picture exists
  // although its url is missing and its width is no number.
  Deliver(0, R"({"func":"reqConnectSocial","procResCode":1,"result":{"type":4,"id":"fb","width":"x"}})");
  login = Sdk()->getCurrLoginInfo();
  ASSERT_TRUE(login->facebook.picture);
  EXPECT_EQ(login->facebook.id, "fb");
  EXPECT_EQ(login->facebook.picture->url, "");
  EXPECT_EQ(login->facebook.picture->width, 0);

  // The earlier answer freed the slot and no request followed, so this one finds no listener.
  Java_com_corvanta_sdk2_wrapper_VellixSDKWrapper_nativeOnVellixResult(0, R"({"func":"reqLogin","procResCode":1})");
  EXPECT_TRUE(listener_.results.empty());
}

// Records what the platform side is sent.
class RecordingClass final : public game::PlatformClass {
 public:
  // The method name is ignored and only the argument is recorded. The reply is whatever the test
  // has put in the answer field, where an empty optional means no reply at all.
  std::optional<std::string> CallString(std::string_view, std::string_view argument) override {
    sent.emplace_back(argument);
    return answer;
  }
  bool CallBool(std::string_view, std::string_view argument) override {
    sent.emplace_back(argument);
    return true;
  }
  std::vector<std::string> sent;
  std::optional<std::string> answer;
};

TEST_F(SdkEntryTest, MessagesAreStyledJsonWithOptionalParamsLeftOut) {
  RecordingClass platform;
  // The registry is given the address of a local object, so the class has to be unregistered
  // before the test returns.
  game::RegisterPlatformClass(VellixSDKWrapper::kBridgeClass, &platform);
  Sdk()->gaSetEvent("UX", "Exit App", nullptr, false, 0);
  Sdk()->requestLogin(&listener_, sdk::REQ_ID_LOGIN, sdk::ACCOUNT_FACEBOOK);
  EXPECT_FALSE(Sdk()->isSocialConnected(sdk::ACCOUNT_FACEBOOK)) << "no login: asks nothing";
  game::RegisterPlatformClass(VellixSDKWrapper::kBridgeClass, nullptr);
  // Three calls, two messages: without a login the connection query returns false by itself,
  // though this platform would have said true.
  ASSERT_EQ(platform.sent.size(), 2u);
  // The exact text matters here: sorted keys, three spaces of indentation and a final newline. The
  // null, false and 0 arguments leave no key behind.
  EXPECT_EQ(platform.sent[0],
            "{\n   \"func\" : \"gaSetEvent\",\n   \"params\" : {\n      \"action\" : \"Exit App\",\n"
            "      \"category\" : \"UX\"\n   }\n}\n");
  // Compared as parsed values, so layout plays no part in this check.
  EXPECT_EQ(*game::json::Parse(platform.sent[1]), *game::json::Parse(R"({"func":"reqLogin","params":{"type":4}})"));
}

class LocalActivityTest : public BridgeTest {};

TEST_F(LocalActivityTest, AnswersItsThreeEventsInOrderToTheListenerThatStaysRegistered) {
  ActivityListener listener;
  Activity()->setCallBack(&listener);
  director().pause();
  Activity()->sendEvent("INITZELVAN", "INIT");
  // This event gets no answer, which is why four events give three answers and the second answer
  // belongs to the reward advertisement.
  Activity()->sendEvent("REVIEW", "SHOW");
  Activity()->sendEvent("SHOWREWARDAD", "kAdwatch_ShopGold");
  Activity()->sendEvent("SHOWAD", "ON");
  EXPECT_TRUE(listener.answers.empty());
  Steps(1);
  ASSERT_EQ(listener.answers.size(), 3u);
  EXPECT_EQ(listener.answers[0]["EVENT"], "INITPLATFORM");
  EXPECT_EQ(listener.answers[0]["RESULT"], 1);
  EXPECT_EQ(listener.answers[1]["EVENT"], "REWARDAD");
  EXPECT_EQ(listener.answers[1]["VALUE"]["name"], "kAdwatch_ShopGold");
  EXPECT_EQ(listener.answers[1]["VALUE"]["amount"], 1);
  EXPECT_EQ(listener.answers[2]["EVENT"], "SHOWAD");
  EXPECT_TRUE(Activity()->IsAliveRewardAd());
  EXPECT_FALSE(Activity()->getDeviceId().empty());

  // The callback stays registered from one answer to the next, unlike the one-request slot of the
  // SDK bridge, so it has to be removed explicitly. The event after it then adds nothing to the
  // three answers.
  Activity()->setCallBack(nullptr);
  Activity()->sendEvent("INITZELVAN", "INIT");
  Steps(1);
  EXPECT_EQ(listener.answers.size(), 3u);
}

TEST_F(LocalActivityTest, AFailingActivityRefusesAdvertisementsAndADestroyedListenerClearsTheSlot) {
  platform_->activity().set_failing(true);
  auto listener = std::make_unique<ActivityListener>();
  Activity()->setCallBack(listener.get());
  Activity()->sendEvent("SHOWREWARDAD", "kAdwatch_KeyStage");
  Steps(1);
  ASSERT_EQ(listener->answers.size(), 1u);
  // A refused advertisement comes back under another event name, so a listener that waits only for
  // REWARDAD would not notice the failure.
  EXPECT_EQ(listener->answers[0]["EVENT"], "ADVIDEO");
  EXPECT_EQ(listener->answers[0]["VALUE"], "SHOWFAIL");
  EXPECT_FALSE(Activity()->IsAliveRewardAd());

  Activity()->sendEvent("INITZELVAN", "INIT");
  // An answer is still due when the listener is destroyed. The slot must be empty before the last
  // step, or that step would call a dead object.
  listener.reset();
  EXPECT_EQ(Activity()->callBack(), nullptr);
  Steps(1);
}

TEST_F(SdkEntryTest, ActivityQueriesAndEventsReadOnlyWhatIsWellFormed) {
  RecordingClass platform;
  game::RegisterPlatformClass(ZelvanWrapper::kActivityClass, &platform);
  Activity()->sendEvent("REVIEW", "SHOW");
  EXPECT_EQ(platform.sent.at(0), "{\n   \"EVENT\" : \"REVIEW\",\n   \"VALUE\" : \"SHOW\"\n}\n");
  // None of these has a text VALUE, so the device id stays empty. RESULT must be the number 1: 0
  // and the string "1" both count as no.
  for (const char* answer : {R"({"RESULT":0})", R"({"RESULT":"1"})", "garbage", "[]"}) {
    platform.answer = answer;
    EXPECT_FALSE(Activity()->IsAliveRewardAd()) << answer;
    EXPECT_EQ(Activity()->getDeviceId(), "") << answer;
  }
  platform.answer.reset();
  EXPECT_FALSE(Activity()->IsAliveRewardAd());
  platform.answer = R"({"RESULT":1,"VALUE":"dev-7"})";
  EXPECT_TRUE(Activity()->IsAliveRewardAd());
  EXPECT_EQ(Activity()->getDeviceId(), "dev-7");
  // The recorder would still answer 1, so the false below comes from the class no longer being
  // registered.
  game::RegisterPlatformClass(ZelvanWrapper::kActivityClass, nullptr);
  EXPECT_FALSE(Activity()->IsAliveRewardAd());
  // A null text must be ignored, not parsed.
  Java_org_torvikan_game_GameActivity_nativeOnResult(nullptr);
}

}  // namespace
