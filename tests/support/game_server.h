// A game server on loopback for the screens' tests: it records every request and answers each command with the JSON
// (and HTTP status) that the test gives it, {"errcode":0} by default. A suite that includes this links cpp-httplib.
#pragma once

#include <httplib.h>
#include <json/json.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace test {

class GameServer {
 public:
  GameServer() {
    server_.Post("/hespin/game", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      Json::Value body;
      Json::Reader().parse(request.body, body);
      requests_.push_back(body);
      const auto found = answers_.find(body.get("cmd", "").asString());
      response.status = found != answers_.end() ? found->second.second : 200;
      response.set_content(found != answers_.end() ? found->second.first : R"({"errcode":0})", "application/json");
    });
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~GameServer() {
    server_.stop();
    thread_.join();
  }
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // The address for the game's server link, with its trailing slash.
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  // What the server answers to `cmd` from now on.
  void Answer(const std::string& cmd, std::string body, int status = 200) {
    std::lock_guard lock(mutex_);
    answers_[cmd] = {std::move(body), status};
  }
  // The bodies received, in order.
  std::vector<Json::Value> Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::vector<std::string> Commands() {
    std::vector<std::string> commands;
    for (const Json::Value& body : Requests()) commands.push_back(body.get("cmd", "").asString());
    return commands;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  int port_ = 0;
  std::map<std::string, std::pair<std::string, int>> answers_;
  std::vector<Json::Value> requests_;
};

}  // namespace test
