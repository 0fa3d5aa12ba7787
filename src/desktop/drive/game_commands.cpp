// account, lobby, requests, journal: commands that know the game's own road and model. The account is prepared on the
// game server's store before the game logs in; the lobby is reached by touches, as a player would.
#include <fmt/format.h>
#include <fmt/ostream.h>
#include <json/reader.h>
#include <json/writer.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "desktop/drive/command_table.h"
#include "desktop/drive/driver.h"
#include "desktop/drive/scene_query.h"
#include "desktop/game_launcher.h"
#include "desktop/platform/local_platform.h"
#include "engine/app/director.h"
#include "engine/files/file_utils.h"
#include "engine/net/http_client.h"
#include "engine/scene/transition.h"
#include "engine/storage/key_value_store.h"
#include "game/lobby/menu_scene.h"
#include "game/model/tables/text_keys.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/net/sdk_records.h"
#include "game/ui/get_string.h"

namespace desktop::drive {
namespace {

constexpr double kLobbyTimeout = 60;  // seconds of game time
constexpr double kSettleSeconds = 1;  // after the fade into the lobby
constexpr double kPollSeconds = 0.1;
constexpr engine::Vec2 kTitleTouch{640, 300};
constexpr std::chrono::seconds kAnswerWait{40};
constexpr int kTutorialDone = 9;
constexpr int kDeliverySteps = 10;
// Keys whose values are secrets or identify the player; `requests` shows them masked.
const std::set<std::string> kMaskedKeys = {"login-token", "device-info", "device-id",  "facebook-id",
                                           "fb-friends",  "coupon-code", "event-code", "friend-fb-id"};

std::mutex sent_mutex;
std::vector<std::string> sent;  // masked bodies not yet shown

std::string OneLine(const Json::Value& value) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, value);
}

std::string Masked(const std::string& body) {
  Json::Value parsed;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  if (!reader->parse(body.data(), body.data() + body.size(), &parsed, &errors) || !parsed.isObject()) {
    return R"({"unreadable":true})";
  }
  for (const std::string& key : parsed.getMemberNames()) {
    if (kMaskedKeys.count(key)) parsed[key] = "***";
  }
  return OneLine(parsed);
}

std::vector<int> reported_states;  // the tutorial states reported to the server, since the driver started

// A tutorial state report is a "tutorial" request of type "sequence".
void NoteTutorialReport(int id, const std::string& body) {
  if (id != game::REQ_TUTORIAL_SEQUENCE) return;
  Json::Value parsed;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  if (!reader->parse(body.data(), body.data() + body.size(), &parsed, &errors) || !parsed.isObject()) return;
  if (parsed["tutorial-id"].isInt()) reported_states.push_back(parsed["tutorial-id"].asInt());
}

// Where `journal` writes each exchange as it happens, or null while it is off.
std::ostream* journal = nullptr;

// One journal line, flushed at once: a tool that kills the game at any moment knows of every line before the kill.
void Journal(const std::string& line) {
  if (journal) *journal << line << '\n' << std::flush;
}

void WatchRequests() {
  auto& network = game::Network();
  network.body_watcher_ = [](int id, const std::string& body) {
    std::lock_guard lock(sent_mutex);
    sent.push_back(Masked(body));
    NoteTutorialReport(id, body);
    Journal(fmt::format(R"({{"sent":{}}})", sent.back()));
  };
  network.answer_watcher_ = [](int seq, const engine::HttpResponse* response) {
    if (!response || !response->isSucceed()) {
      return Journal(
          fmt::format(R"({{"answer":null,"seq":{},"http":{}}})", seq, response ? response->getResponseCode() : 0));
    }
    Journal(fmt::format(R"({{"answer":{},"seq":{}}})", Masked(response->getResponseData()), seq));
  };
}

Failure Requests(Driver& driver, const Args& /*args*/) {
  std::vector<std::string> lines;
  {
    std::lock_guard lock(sent_mutex);
    lines.swap(sent);
  }
  for (const std::string& line : lines) fmt::print(driver.out(), "{}\n", line);
  return std::nullopt;
}

Failure JournalOn(Driver& driver, const Args& /*args*/) {
  journal = &driver.out();
  return std::nullopt;
}

// Posts `body` to the game server and waits for the answer; its "errcode", or a failure.
Failure Post(const std::string& url, Json::Value body, Json::Value* reply = nullptr) {
  static int seq = 0;
  body["seq"] = ++seq;
  body["echo"] = seq;
  const std::string text = OneLine(body);
  auto answer = std::make_shared<std::string>();
  auto failed = std::make_shared<std::string>();
  auto* request = new engine::HttpRequest();
  request->setRequestType(engine::HttpRequest::Type::POST);
  request->setUrl(url + game::NetworkManager::kGamePath);
  request->setHeaders({"Content-Type: text/plain"});
  request->setRequestData(text.data(), text.size());
  request->setTag("driver account");
  request->setResponseCallback([answer, failed](engine::HttpClient*, engine::HttpResponse* response) {
    if (!response || !response->isSucceed()) {
      *failed = fmt::format("the server did not answer ({})", response ? response->getResponseCode() : 0);
      return;
    }
    *answer = response->getResponseData();
  });
  auto* client = engine::HttpClient::getInstance();
  client->enableCookies();
  client->send(request);
  request->release();
  if (!client->waitForAnswers(kAnswerWait)) return "the server did not answer in time";
  // The answer is delivered with the director's posted work.
  for (int step = 0; step < kDeliverySteps && answer->empty() && failed->empty(); ++step) {
    engine::Director::getInstance()->Step();
  }
  if (!failed->empty()) return *failed;
  Json::Value parsed;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  if (!reader->parse(answer->data(), answer->data() + answer->size(), &parsed, &errors) || !parsed.isObject()) {
    return fmt::format("the server's answer to {} is not an object ({} bytes)", body["cmd"].asString(), answer->size());
  }
  if (parsed["errcode"].isInt() && parsed["errcode"].asInt() != 0) {
    return fmt::format("the server refused {}: {}", body["cmd"].asString(), parsed["errmsg"].asString());
  }
  if (reply) *reply = std::move(parsed);
  return std::nullopt;
}

// The built-in server itself, even when the game reaches it through the flaky connection: what the driver prepares
// must not fail.
std::string LocalServerUrl() { return fmt::format("http://127.0.0.1:{}", LocalServerPort()); }

Json::Value Command(const char* cmd) {
  Json::Value body(Json::objectValue);
  body["cmd"] = cmd;
  return body;
}

Json::Value LoginBody(const std::string& token) {
  Json::Value login = Command("login");
  login["login-token"] = token;
  login["language"] = "en_US";
  login["device-info"] = "driver";
  login["fb-friends"] = Json::Value(Json::arrayValue);
  login["facebook-id"] = "";
  return login;
}

// Another account of the server sends the player a friend's gift, which waits in the gift box.
Failure SendFriendGift(const std::string& url, const std::string& nickname) {
  Json::Value gift = Command("send-friend-gift");
  gift["friend-fb-id"] = nickname;
  for (const Json::Value& body : {LoginBody("driver-friend"), gift}) {
    if (Failure failure = Post(url, body)) return failure;
  }
  return std::nullopt;
}

// The event lessons (the endless and night modes, the treasures, exploration) marked as finished, all or only the
// first two: the server keeps each as its type plus this.
constexpr int kEventLessonBase = 990;
Failure FinishEventLessons(const std::string& url, bool all = true) {
  for (int lesson : {game::TUTO_ENDLESS_MODE, game::TUTO_NIGHT_MODE, game::TUTO_TREASURE, game::TUTO_EXPLORE}) {
    if (!all && (lesson == game::TUTO_TREASURE || lesson == game::TUTO_EXPLORE)) continue;
    Json::Value event = Command("tutorial");
    event["type"] = "event";
    event["tutorial-id"] = kEventLessonBase + lesson;
    event["debug"] = true;
    if (Failure failure = Post(url, event)) return failure;
  }
  return std::nullopt;
}

// A veteran has finished the tutorial, has every stage open and is rich; a player has the same without the riches;
// a befriended veteran also has a friend's gift waiting; an explorer also has the stars of the first exploration
// areas and a spare dragon to send; a learner is an explorer who has the treasure and exploration lessons ahead.
Failure PrepareVeteran(const std::string& url, const std::string& token, bool rich, bool befriended, bool explorer,
                       bool learner) {
  Json::Value login = LoginBody(token);
  Json::Value tutorial = Command("tutorial");
  tutorial["type"] = "sequence";
  tutorial["tutorial-id"] = kTutorialDone;
  Json::Value gold = Command("cheat");
  gold["type"] = 1;
  Json::Value diamonds = Command("cheat");
  diamonds["type"] = 2;
  login["debug"] = true;
  Json::Value answer;
  if (Failure failure = Post(url, login, &answer)) return failure;
  std::vector<Json::Value> bodies = {tutorial, Command("open-all-stage")};
  if (rich) bodies.insert(bodies.end(), {gold, diamonds});
  Json::Value explore = Command("cheat");
  explore["type"] = 3;
  if (explorer || learner) bodies.push_back(explore);
  for (Json::Value body : bodies) {
    body["debug"] = true;
    if (Failure failure = Post(url, body)) return failure;
  }
  if (Failure failure = FinishEventLessons(url, !learner)) return failure;
  return befriended ? SendFriendGift(url, answer["nickname"].asString()) : std::nullopt;
}

// A new player who has been through every lesson; nothing else differs from a new account.
Failure PrepareTutored(const std::string& url, const std::string& token) {
  Json::Value login = LoginBody(token);
  login["debug"] = true;
  if (Failure failure = Post(url, login)) return failure;
  Json::Value tutorial = Command("tutorial");
  tutorial["type"] = "sequence";
  tutorial["tutorial-id"] = kTutorialDone;
  tutorial["debug"] = true;
  if (Failure failure = Post(url, tutorial)) return failure;
  return FinishEventLessons(url);
}

Failure Account(Driver& /*driver*/, const Args& args) {
  const std::string& kind = args[0].text;
  if (kind != "new" && kind != "tutored" && kind != "veteran" && kind != "player" && kind != "befriended" &&
      kind != "explorer" && kind != "learner")
    return "usage: account new|tutored|veteran|player|befriended|explorer|learner";
  LocalPlatform* platform = RunningPlatform();
  if (!platform) return "the platform services are not running";
  if (engine::Director::getInstance()->frames() > 1) return "account must come first, before the game logs in";
  // The Google account that the login popup takes, made now so that the store can be prepared for it.
  const std::string token = platform->sdk().PrepareLogin(game::VellixSDK2::ACCOUNT_GOOGLE);
  if (token.empty()) return "the local account could not be made";
  if (kind == "new") return std::nullopt;
  if (LocalServerPort() == 0) return "a prepared account needs the local server (no --server)";
  if (kind == "tutored") return PrepareTutored(LocalServerUrl(), token);
  return PrepareVeteran(LocalServerUrl(), token, kind != "player", kind == "befriended", kind == "explorer",
                        kind == "learner");
}

bool InLobby() {
  auto* director = engine::Director::getInstance();
  engine::Scene* running = director->getRunningScene();
  return running && !dynamic_cast<engine::TransitionScene*>(running) && dynamic_cast<game::MenuScene*>(running);
}

// The texts on screen, for a failure's reason.
std::string ShownTexts() {
  std::string texts;
  WalkVisible(ShownScene(), [&texts](engine::Node* node, int) {
    if (const std::string text = TextOf(node); !text.empty() && texts.size() < 300) texts += " \"" + text + "\"";
  });
  return texts;
}

Failure Lobby(Driver& driver, const Args& /*args*/) {
  const std::string touch = game::GetString(game::text::kTouchTheScreen);
  const int polls = static_cast<int>(kLobbyTimeout / kPollSeconds);
  bool touched = false;
  for (int i = 0; i < polls; ++i) {
    if (InLobby()) {
      driver.Step(Driver::StepsFor(kSettleSeconds));
      return std::nullopt;
    }
    if (!touched && HasVisibleText(touch)) {
      driver.Press(kTitleTouch);
      driver.Step();
      driver.Release();
      touched = true;
    }
    if (!driver.Step(Driver::StepsFor(kPollSeconds))) return "the game ended on the way to the lobby";
  }
  return fmt::format("the lobby did not show within {} s; on screen:{}", kLobbyTimeout, ShownTexts());
}

// Ends the game as a player who quits does and starts it again on the same data folder and local server store. Only
// what is on disk carries over: the stored settings are read again, and the game starts from its intro.
Failure Restart(Driver& driver, const Args& /*args*/) {
  if (driver.isTouching()) driver.Release();
  // A copy: launching again replaces the one it is read from.
  const LaunchConfig config = LastLaunchConfig();  // NOLINT(performance-unnecessary-copy-initialization)
  const auto search_paths = engine::FileUtils::getInstance()->getSearchPaths();
  engine::KeyValueStore::getInstance()->flush();
  ShutDownGame();
  engine::KeyValueStore::destroyInstance();
  std::string error;
  if (!LaunchGame(config, error)) return fmt::format("the game did not start again ({})", error);
  engine::FileUtils::getInstance()->setSearchPaths(search_paths);
  engine::Director::getInstance()->setRenderer(&driver.renderer());
  WatchRequests();
  driver.Step();
  return std::nullopt;
}

// Has the built-in server refuse the next request of command CMD once, with the ordinary refusal or with CODE.
Failure Refuse(Driver& /*driver*/, const Args& args) {
  if (LocalServerPort() == 0) return "refuse needs the local server (no --server)";
  Json::Value body = Command("refuse-next");
  body["command"] = args[0].text;
  if (args.size() > 1) {
    const std::optional<double> code = args.Number(1);
    if (!code) return "usage: refuse CMD [CODE]";
    body["code"] = static_cast<int>(*code);
  }
  return Post(LocalServerUrl(), body);
}

}  // namespace

std::vector<int> ReportedTutorialStates() {
  std::lock_guard lock(sent_mutex);
  return reported_states;
}

void AddGameCommands(CommandTable& table) {
  WatchRequests();
  table.Add({"account", "account new|tutored|veteran|player|befriended|explorer|learner", 1, 1, Account});
  table.Add({"lobby", "lobby", 0, 0, Lobby});
  table.Add({"requests", "requests", 0, 0, Requests});
  table.Add({"journal", "journal", 0, 0, JournalOn});
  table.Add({"restart", "restart", 0, 0, Restart});
  table.Add({"refuse", "refuse CMD [CODE]", 1, 2, Refuse});
}

}  // namespace desktop::drive
