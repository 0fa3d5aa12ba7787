/*
 * Drives a real server over loopback HTTP: a command written as JSON text is parsed, numbered,
 * posted with the session cookie, and its answer parsed back. Restart has to run before any
 * command is sent, since it starts the server, learns the port and logs in the client that the
 * fixture's own commands go through.
 */
#include "server/server_fixture.h"

#include <httplib.h>
#include <json/reader.h>
#include <json/writer.h>

namespace test {

// Malformed text marks the test as failed but does not stop it; the caller still gets a value
// back.
Json::Value Body(const std::string& json) {
  Json::Value value;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  if (!reader->parse(json.data(), json.data() + json.size(), &value, &errors)) ADD_FAILURE() << errors << json;
  return value;
}

int GameClient::PostRaw(const std::string& body, Json::Value& answer) {
  httplib::Client http("127.0.0.1", port_);
  httplib::Headers headers;
  if (!cookie_.empty()) headers.emplace("Cookie", cookie_);
  auto result = http.Post(server::Server::kPath, headers, body, "text/plain");
  // No HTTP response gives -1 and leaves `answer` untouched, so the check for 200 in Send fails.
  if (!result) return -1;
  if (result->has_header("Set-Cookie")) {
    std::string cookie = result->get_header_value("Set-Cookie");
    // Keeps only the pair before the attributes: "a=b; Path=/" becomes "a=b". Without a semicolon
    // the whole text is kept.
    cookie_ = cookie.substr(0, cookie.find(';'));
  }
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  answer = Json::Value();
  reader->parse(result->body.data(), result->body.data() + result->body.size(), &answer, nullptr);
  return result->status;
}

Json::Value GameClient::Send(Json::Value body) {
  // A body that brings its own "seq" keeps it and the counter stands still, so a test can repeat a
  // number.
  if (!body.isMember("seq")) body["seq"] = seq_++;
  Json::StreamWriterBuilder builder;
  Json::Value answer;
  EXPECT_EQ(PostRaw(Json::writeString(builder, body), answer), 200) << body.toStyledString();
  return answer;
}

Json::Value GameClient::Login(const std::string& token) {
  Json::Value body;
  body["echo"] = 1;
  body["cmd"] = "login";
  body["login-token"] = token;
  body["device-info"] = "test";
  body["facebook-id"] = "";
  body["fb-friends"] = Json::Value();
  body["language"] = "en_US";
  return Send(body);
}

void ServerTest::Restart(bool cheats) {
  server_.Stop();
  server::ServerOptions options;
  options.data_dir = dir_.path();
  options.allow_cheats = cheats;
  // Reads `now_` at each call, so a test moves the server's time without a restart.
  options.clock = [this] { return now_.load(); };
  options.seed = 7;
  port_ = server_.Start(options);
  // Player connects to `port_`, so this has to follow Start.
  client_ = Player("player-one");
}

std::unique_ptr<GameClient> ServerTest::Player(const std::string& token) {
  auto client = std::make_unique<GameClient>(port_);
  EXPECT_EQ(client->Login(token)["errcode"].asInt(), 0);
  return client;
}

Json::Value ServerTest::ClearStage(int stage, int mode, int missions) {
  Json::Value body = Body(R"({"echo": 16, "cmd": "stage-end", "status": 2, "score": 900, "timelap": 40,
                              "exp-add-per": 0.0, "is-tutorial": false, "is-clear": true,
                              "achieved-goods": [[2, 100]], "coin": 100})");
  body["stage-id"] = stage;
  body["mode"] = mode;
  body["missions"] = missions;
  return client().Send(body);
}

void ServerTest::MakeRich() {
  EXPECT_EQ(Err(Send(R"({"echo": 68, "cmd": "cheat", "type": 1})")), 0);
  EXPECT_EQ(Err(Send(R"({"echo": 69, "cmd": "cheat", "type": 2})")), 0);
}

std::int64_t ServerTest::GoodsOf(const Json::Value& answer, int type) {
  for (const auto& row : answer["goods"]) {
    if (row[0].asInt() == type) return row[1].asInt64();
  }
  return -1;
}

}  // namespace test
