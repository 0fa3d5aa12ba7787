// A resource server on loopback for tests of the data packs: it answers the version query with `version` and serves
// the packs of `packs` by number, recording each pack asked for. A suite that includes this links cpp-httplib.
#pragma once

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

class PackServer {
 public:
  PackServer() {
    server_.set_keep_alive_max_count(1);
    server_.Get(R"(/test/(\d+)/data.zip)", [this](const httplib::Request& request, httplib::Response& response) {
      const int pack = std::stoi(request.matches[1]);
      std::lock_guard lock(mutex_);
      fetched.push_back(pack);
      if (!packs.count(pack)) {
        response.status = 404;
        return;
      }
      response.set_content(packs[pack], "application/zip");
    });
    server_.Get("/hespin/resource/android", [this](const httplib::Request&, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      response.set_content(version, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PackServer() {
    server_.stop();
    thread_.join();
  }
  PackServer(const PackServer&) = delete;
  PackServer& operator=(const PackServer&) = delete;

  // Scheme, host and port.
  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Set before the game asks; read after the answers have come.
  std::string version;
  std::map<int, std::string> packs;
  std::vector<int> fetched;

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  int port_ = 0;
};

}  // namespace test
