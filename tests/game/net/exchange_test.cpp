// The exchange with the game server over real HTTP: what is posted, what an answer does, and screens that close.
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "game/model/artifact_mgr.h"
#include "game/model/user_manager.h"
#include "game/net/answer_callback.h"
#include "game/net/json_text.h"
#include "net_fixture.h"

namespace {

using game::ExchangeResult;
using game::UserManager;

class ExchangeTest : public test::NetTest {};

TEST_F(ExchangeTest, PostsTheWholeBodyAsTextAndAppliesTheAnswer) {
  // The pair is a goods type and its new total. The gold starts at 7 and ends at 500, not 507, so
  // the answer overwrites the amount instead of adding to it.
  Answer(R"({"errcode":0,"goods":[[2,500]]})");
  UserManager::GetInstance()->gold_ = 7;
  // Naming a key that is absent inserts it. The loop thus picks 1000 cells, which become the 1000
  // "sids" checked below and make the body long.
  for (int i = 0; i < 1000; ++i) game::ArtifactMgr::GetInstance()->picked_cells_[100000 + i];
  std::optional<ExchangeResult> seen;
  // The callback writes to a local variable by reference, so the answer has to be delivered before
  // the test returns.
  net().SendRequest(game::REQ_SELL_ARTIFACTS, "", [this, &seen](engine::HttpClient* c, engine::HttpResponse* r) {
    seen = net().HttpRequestCallback(c, r);
  });
  EXPECT_FALSE(seen) << "answered inside the send";
  Deliver();
  ASSERT_TRUE(seen);
  EXPECT_TRUE(seen->ok());
  EXPECT_EQ(UserManager::GetInstance()->gold_, 500);
  const auto got = received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].query_marker, "?");
  EXPECT_EQ(got[0].content_type, "text/plain");
  auto body = game::json::Parse(got[0].body);
  ASSERT_TRUE(body) << "a long body arrives whole";
  EXPECT_EQ((*body)["sids"].size(), 1000u);
  EXPECT_EQ((*body)["cmd"], "sell-artifacts");
}

TEST_F(ExchangeTest, EachOutcomeIsReportedAndOnlyATransportFailureShowsTheBox) {
  struct Case {
    std::string body;
    int status;
    ExchangeResult::Status expected;
    int errcode;
    bool box;
  };
  // A missing error code counts as 0. "[1]" and "null" are valid JSON but not objects, which sets
  // them apart from text that cannot be parsed. In the last row the HTTP status decides: a 500
  // fails even though its body reports success.
  const Case cases[] = {
      {R"({"errcode":0})", 200, ExchangeResult::kOk, 0, false},
      {R"({"goods":[]})", 200, ExchangeResult::kOk, 0, false},
      {R"({"errcode":7000,"errmsg":"poor"})", 200, ExchangeResult::kServerError, 7000, false},
      {"", 200, ExchangeResult::kEmpty, 0, false},
      {"{oops", 200, ExchangeResult::kUnparsable, 0, false},
      {"[1]", 200, ExchangeResult::kNotObject, 0, false},
      {"null", 200, ExchangeResult::kNotObject, 0, false},
      {R"({"errcode":0})", 500, ExchangeResult::kTransportFailed, 0, true},
  };
  for (const Case& c : cases) {
    Answer(c.body, c.status);
    // Boxes add up over the cases, so they are cleared to let each case be judged alone.
    boxes_.clear();
    net().SendRequest(game::REQ_SHOW_LOBBY, "",
                      [this](engine::HttpClient* cl, engine::HttpResponse* r) { net().HttpRequestCallback(cl, r); });
    Deliver();
    EXPECT_EQ(net().lastExchange().status, c.expected) << c.body;
    EXPECT_EQ(net().lastExchange().errcode, c.errcode) << c.body;
    EXPECT_EQ(net().lastExchange().ok(), c.expected == ExchangeResult::kOk) << c.body;
    ASSERT_EQ(boxes_.size(), c.box ? 1u : 0u) << c.body;
    if (c.box) {
      EXPECT_EQ(boxes_[0].second, "Network error code : 500");
    }
  }
}

TEST_F(ExchangeTest, ARefusedConnectionIsATransportFailureWithCodeZero) {
  // Nothing is expected to listen on this port. Without an HTTP answer there is no status to
  // report, hence code 0 in the box.
  net().Configure({"http://127.0.0.1:1", "", ""});
  net().SendRequest(game::REQ_SHOW_LOBBY, nullptr,
                    [this](engine::HttpClient* c, engine::HttpResponse* r) { net().HttpRequestCallback(c, r); });
  Deliver();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].second, "Network error code : 0");
  EXPECT_FALSE(boxes_[0].first.empty());
}

TEST_F(ExchangeTest, TheSessionCookieIsSentUntilTheNextLogin) {
  // Each exchange is completed before the next begins, because the cookie a request carries can
  // only come from an earlier answer.
  const auto send = [this](int id) {
    net().SendRequest(id, "", [](engine::HttpClient*, engine::HttpResponse*) {});
    Deliver();
  };
  send(game::REQ_LOGIN);
  send(game::REQ_SHOW_LOBBY);
  send(game::REQ_LOGIN);
  const auto got = received();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].cookie, "");
  EXPECT_EQ(got[1].cookie, "session=s1");
  EXPECT_EQ(got[2].cookie, "") << "a login starts without the old session";
}

// A screen whose answer may come after it has closed.
class Screen final : public engine::Node {
 public:
  static Screen* create() { return engine::Create<Screen>(); }
  bool init() { return engine::Node::init(); }
  // Counts the call before passing it on, so a test can tell an answer that went through the
  // screen from one that reached the model without it.
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
    ++answers;
    game::Network().HttpRequestCallback(client, response);
  }
  int answers = 0;
};

TEST_F(ExchangeTest, AnAnswerForAClosedScreenStillReachesTheModelUnlessTheScreenReadsItItself) {
  Answer(R"({"errcode":0,"goods":[[2,900]]})");
  engine::RefPtr<Screen> open = Screen::create();
  engine::RefPtr<Screen> closing = Screen::create();
  net().SendRequest(game::REQ_SHOW_LOBBY, "", game::WhileAlive(open.get(), &Screen::HttpRequestCallback));
  net().SendRequest(game::REQ_SHOW_LOBBY, "", game::WhileAlive(closing.get(), &Screen::HttpRequestCallback));
  // The screen goes after its request is sent but before the answer is delivered. The wrapper must
  // notice this and not call the method on a dead node.
  closing.reset();
  Deliver();
  EXPECT_EQ(open->answers, 1);
  EXPECT_EQ(UserManager::GetInstance()->gold_, 900);

  Answer(R"({"errcode":0,"goods":[[2,5]]})");
  engine::RefPtr<Screen> own = Screen::create();
  // With kDrop nobody handles the answer once the screen is gone, so its 5 is not applied and the
  // gold stays at 900.
  net().SendRequest(game::REQ_COUPON, "",
                    game::WhileAlive(own.get(), &Screen::HttpRequestCallback, game::WhenGone::kDrop));
  own.reset();
  Deliver();
  EXPECT_EQ(UserManager::GetInstance()->gold_, 900);
}

TEST_F(ExchangeTest, ServerErrorsWaitForTheReloadAndDevelopmentResetsEndTheGame) {
  // The goods in a refused answer must not be applied: the gold stays 0, not 1. The flag and the
  // message are kept for later use.
  Answer(R"({"errcode":5,"errmsg":"stale","goods":[[2,1]]})");
  net().SendRequest(game::REQ_SHOW_LOBBY, "",
                    [this](engine::HttpClient* c, engine::HttpResponse* r) { net().HttpRequestCallback(c, r); });
  Deliver();
  EXPECT_TRUE(net().error_flag_);
  EXPECT_EQ(net().error_msg_, "stale");
  EXPECT_EQ(UserManager::GetInstance()->gold_, 0);

  // A later success clears both the flag and the message left by the failure.
  Answer(R"({"errcode":0,"echo":66})");
  net().SendRequest(game::REQ_USER_RESET, "",
                    [this](engine::HttpClient* c, engine::HttpResponse* r) { net().HttpRequestCallback(c, r); });
  Deliver();
  EXPECT_FALSE(net().error_flag_);
  EXPECT_EQ(net().error_msg_, "");
  // The end is checked after one more frame, not straight after the delivery.
  Steps(1);
  EXPECT_TRUE(director().hasEnded());
}

}  // namespace
