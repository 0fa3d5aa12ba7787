// The request framework, login and the store: malformed input, sessions, tokens, schema version and damage.
#include <SQLiteCpp/Database.h>

#include <fstream>
#include <iterator>

#include "server/refusal.h"
#include "server/server_fixture.h"
#include "server/store.h"

namespace test {
namespace {

using ProtocolTest = ServerTest;

// Binary mode keeps each byte as it is, which the exact comparisons of store files need. A file
// that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A game closed at once after it starts stops its server before the server's thread has begun to listen; that
// stop must not be lost, or the game hangs on its way out.
TEST(ServerLifeTest, AServerStoppedAtOnceAfterItStartsStops) {
  TempDir dir;
  server::ServerOptions options;
  options.data_dir = dir.path();
  // The race depends on timing, so a single round could pass by luck. The rounds share one
  // directory, so each start after the first opens a store that already exists.
  for (int i = 0; i < 200; ++i) {
    server::Server server;
    ASSERT_GT(server.Start(options), 0);
    server.Stop();
  }
}

TEST_F(ProtocolTest, MalformedBodiesAreRefusedAndChangeNothing) {
  struct Case {
    std::string body;
    // The HTTP status and the game's own error code are checked apart, because a refused command
    // still travels in a normal 200 answer.
    int status;
    int errcode;
  };
  // The first four bodies fail before any command is looked at: no JSON, no object, nesting 200
  // deep, and 70 KiB, which is over the size limit. The others are well-formed and fail on their
  // content with 111: a missing or unknown command, a wrong type, a negative or repeated item, an
  // amount above the 32-bit limit of 2147483647, or goods that a run may not report.
  const Case cases[] = {
      {"not json", 400, 400},
      {"[1, 2]", 400, 400},
      {std::string(200, '[') + "r", 400, 400},
      {std::string(70 * 1024, ' '), 413, 400},
      {R"({"echo": 5})", 200, 111},
      {R"({"echo": 5, "cmd": "no-such-command"})", 200, 111},
      {R"({"echo": 13, "cmd": "buy", "shop-id": "2"})", 200, 111},
      {R"({"echo": 13, "cmd": "buy", "shop-id": 2, "is-sale": 1})", 200, 111},
      {R"({"echo": 15, "cmd": "stage-start", "stage-id": 1, "used-goods": [[302, -1]]})", 200, 111},
      {R"({"echo": 15, "cmd": "stage-start", "stage-id": 1, "used-goods": [[302, 1], [302, 1]]})", 200, 111},
      {R"({"echo": 16, "cmd": "stage-end", "stage-id": 1, "status": 2, "achieved-goods": [[2, 3000000000]]})", 200,
       111},
      {R"({"echo": 16, "cmd": "stage-end", "stage-id": 1, "status": 2, "achieved-goods": [[2, -5]]})", 200, 111},
      {R"({"echo": 16, "cmd": "stage-end", "stage-id": 1, "status": 2, "achieved-goods": [[1, 50]]})", 200, 111},
  };
  const Json::Value before = client().Login("player-one")["goods"];
  for (const auto& c : cases) {
    Json::Value answer;
    // The message shows only the first 80 characters, since one of the bodies is 70 KiB of spaces.
    EXPECT_EQ(client().PostRaw(c.body, answer), c.status) << c.body.substr(0, 80);
    EXPECT_EQ(answer["errcode"].asInt(), c.errcode) << c.body.substr(0, 80);
    if (c.errcode == 111) {
      EXPECT_TRUE(answer["errmsg"].isString());
    }
  }
  // Compared once after all the cases, so a change made by any refused body shows up here.
  EXPECT_EQ(client().Login("player-one")["goods"], before);
}

TEST_F(ProtocolTest, CommandsNeedTheSessionAndAMatchingLoginToken) {
  // A new client that has not logged in holds no session, so even a harmless query is turned away.
  GameClient stranger(port_);
  EXPECT_EQ(stranger.Send(Body(R"({"echo": 59, "cmd": "show-time-goods", "goods-type": 100})"))["errcode"].asInt(),
            server::kErrSession);
  // This client does have a session, but the token in the body names another player. The token is
  // optional, as other tests send commands without it; when present it has to match.
  const Json::Value wrong = client().Send(Body(R"({"echo": 64, "cmd": "is-adwatch-limit", "reward-type": 0,
                                                  "login-token": "someone-else"})"));
  EXPECT_EQ(wrong["errcode"].asInt(), server::kErrSession);
  const Json::Value right = client().Send(Body(R"({"echo": 64, "cmd": "is-adwatch-limit", "reward-type": 0,
                                                  "login-token": "player-one"})"));
  EXPECT_EQ(right["errcode"].asInt(), 0);
  EXPECT_EQ(right["echo"].asInt(), 64);
}

TEST_F(ProtocolTest, LoginFindsOrMakesTheAccountByToken) {
  GameClient anyone(port_);
  // An empty token must not find or make an account, or all players without a token would share
  // one.
  EXPECT_EQ(anyone.Login("")["errcode"].asInt(), 111);

  const Json::Value first = client().Login("player-one");
  EXPECT_EQ(client().Login("player-one")["user-id"], first["user-id"]);
  const Json::Value other = anyone.Login("player-two");
  EXPECT_NE(other["user-id"], first["user-id"]);
  EXPECT_GE(other["user-id"].asInt(), 1);
  EXPECT_FALSE(other.isMember("user"));
  // A brand-new account has to carry every one of these keys, even where there is nothing to list
  // yet.
  for (const char* key :
       {"level", "exp", "nickname", "star", "goods", "equipments", "equipment-slots", "artifact-inventory-size",
        "artifact-materials", "stages", "achievements", "complete-achievements", "tutorial"}) {
    EXPECT_TRUE(other.isMember(key)) << key;
  }
  EXPECT_EQ(other["equipment-slots"][3], Body("[203, 0, -1, -1]"));
  EXPECT_EQ(other["stages"][0], Body("[1, 1, 1000, 0, 0, 0]"));
  // Gives a JSON null when the row is missing. Its size is 0, so the size check below stops the
  // test before a column is read.
  const Json::Value heart = [&] {
    for (const auto& row : other["goods"]) {
      if (row[0].asInt() == 100) return row;
    }
    return Json::Value();
  }();
  ASSERT_EQ(heart.size(), 5u);
  EXPECT_EQ(heart[3].asInt(), 900);

  // Only a hash of the token is kept.
  server_.Stop();
  // Searches the raw bytes of the file, which is why the server is stopped first: SQLite can hold
  // recent writes in a log beside the store until the database is closed.
  EXPECT_EQ(ReadFile(dir_.path() / server::Server::kStoreFile).find("player-two"), std::string::npos);
}

TEST_F(ProtocolTest, AttendanceComesOnceADay) {
  EXPECT_FALSE(client().Login("player-one").isMember("attendance"));  // the fixture's login took today's
  now_ += 86400;
  const Json::Value next_day = client().Login("player-one");
  // The count goes to 2 because the fixture's login was the first day; the second day pays 1000
  // coins.
  EXPECT_EQ(next_day["attendance"].asInt(), 2);
  ASSERT_EQ(next_day["rewards"].size(), 1u);
  EXPECT_EQ(next_day["rewards"][0], Body("[2, 1000, 0, 4]"));
}

// A name is refused with a message to show, or taken whole; a refusal changes neither name nor picture.
TEST_F(ProtocolTest, TheProfileKeepsToTheNameRules) {
  auto other = Player("player-two");
  EXPECT_EQ(Err(other->Send(Body(R"({"echo": 46, "cmd": "profile", "profile_img_no": 1, "nickname": "Rook"})"))), 0);
  // Rook is already taken by the other player and has a code of its own, 110. Nine letters are too
  // many and eight are allowed. The Korean name has eight characters but 24 bytes in UTF-8, so the
  // limit has to count characters.
  const struct {
    const char* nickname;
    int errcode;
  } cases[] = {
      {"Rook", 110}, {"Two words", 111}, {"", 111}, {"Abcdefghi", 111}, {"Abcdefgh", 0}, {"미라미라미라미라", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nickname);
    Json::Value body = Body(R"({"echo": 46, "cmd": "profile", "profile_img_no": 4})");
    body["nickname"] = c.nickname;
    const Json::Value answer = client().Send(body);
    EXPECT_EQ(Err(answer), c.errcode);
    const Json::Value login = client().Login("player-one");
    if (c.errcode == 0) {
      EXPECT_EQ(login["nickname"].asString(), c.nickname);
      EXPECT_EQ(login["profile-img-no"].asInt(), 4);
    } else {
      EXPECT_NE(login["nickname"].asString(), c.nickname);
    }
  }
}

TEST_F(ProtocolTest, CheatsNeedTheFlag) {
  // The same command is sent before and after the restart, so the flag is what makes the
  // difference.
  EXPECT_EQ(client().Send(Body(R"({"echo": 68, "cmd": "cheat", "type": 1})"))["errcode"].asInt(), 111);
  Restart(true);
  const Json::Value answer = client().Send(Body(R"({"echo": 68, "cmd": "cheat", "type": 1})"));
  EXPECT_EQ(answer["errcode"].asInt(), 0);
  EXPECT_GT(GoodsOf(answer, 2), 1'000'000);
}

TEST_F(ProtocolTest, ACheatServerRefusesTheNamedCommandOnceWhenAsked) {
  const std::string ask = R"({"echo": 1, "cmd": "refuse-next", "command": "show-lobby"})";
  const std::string lobby = R"({"echo": 59, "cmd": "show-lobby"})";
  EXPECT_EQ(Send(ask)["errcode"].asInt(), 111);  // not without the flag
  // The refused request must not have armed anything, so the lobby still answers normally.
  EXPECT_EQ(Send(lobby)["errcode"].asInt(), 0);
  Restart(true);
  EXPECT_EQ(Send(ask)["errcode"].asInt(), 0);
  // Another command in between passes and does not use up the refusal, which waits for the command
  // it names.
  EXPECT_EQ(Send(R"({"echo": 4, "cmd": "tutorial", "type": "sequence", "tutorial-id": 3})")["errcode"].asInt(), 0);
  const Json::Value refused = Send(lobby);
  EXPECT_EQ(refused["errcode"].asInt(), 111);
  // A refusal made on request still returns the echo of the command it hits, like an ordinary
  // answer.
  EXPECT_EQ(refused["echo"].asInt(), 59);
  EXPECT_EQ(Send(lobby)["errcode"].asInt(), 0);
  // With a code of its own.
  EXPECT_EQ(Send(R"({"echo": 1, "cmd": "refuse-next", "command": "show-lobby", "code": 901})")["errcode"].asInt(), 0);
  EXPECT_EQ(Send(lobby)["errcode"].asInt(), 901);
}

TEST_F(ProtocolTest, TheStoreCarriesItsSchemaVersion) {
  server_.Stop();
  // SQLiteCpp opens read-only unless told otherwise, so the check cannot alter the store.
  SQLite::Database db((dir_.path() / server::Server::kStoreFile).string());
  EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), server::Store::kSchemaVersion);
}

TEST_F(ProtocolTest, ADamagedOrForeignStoreIsReportedAndKept) {
  server_.Stop();
  const auto file = dir_.path() / server::Server::kStoreFile;
  // Leftover log files belong to the old store. SQLite could apply them to the content written
  // below, and the test would no longer be about that content alone.
  std::filesystem::remove(dir_.path() / "torvikan.db-wal");
  std::filesystem::remove(dir_.path() / "torvikan.db-shm");
  // Begins with the text that opens a real SQLite file, so a look at those first characters alone
  // would not reveal the damage.
  const std::string garbage = "SQLite format 3" + std::string(4096, '\x5a');
  // A sound database, but with schema version 99, which stands for a store written by a later
  // server. The inner block closes it before its bytes are read.
  const std::string newer = [&] {
    std::filesystem::path other = dir_.path() / "newer.db";
    {
      SQLite::Database db(other.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
      db.exec("CREATE TABLE t(x)");
      db.exec("PRAGMA user_version = 99");
    }
    return ReadFile(other);
  }();
  for (const std::string& content : {garbage, newer}) {
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << content; }
    server::ServerOptions options;
    options.data_dir = dir_.path();
    EXPECT_THROW(server_.Start(options), server::StoreError);
    // Refusing to start is not enough: the file must stay byte for byte as it was, so that a
    // player's data can still be rescued.
    EXPECT_EQ(ReadFile(file), content);
  }
}

}  // namespace
}  // namespace test
