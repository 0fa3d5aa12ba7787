// Brings the downloadable data up to date before the game loads: asks the resource server which packs exist, then
// fetches and installs each numbered pack after the installed one, in order, remembering the last one installed
// under "current-version-code".
//
// A client older than the server's "client-ver" stops with a message. A pack that fails stops the chain with the
// installed files whole (see pack_installer.h). Main thread; answers come on later frames.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace game {

class ResourceDownload final {
 public:
  static constexpr const char* kVersionKey = "current-version-code";

  struct Settings {
    std::string version_url;       // the resource-version query, plain HTTP
    std::string pack_host;         // scheme, host and port of the data packs
    std::string client_version;    // this build's "major.minor"
    std::filesystem::path folder;  // where packs are installed
  };
  struct Listener {
    std::function<void(int done, int total)> counter;  // packs installed of those to load
    std::function<void(const std::string& why)> failed;
    std::function<void()> finished;  // up to date: go on to loading
  };

  ResourceDownload(Settings settings, Listener listener);
  ~ResourceDownload();
  ResourceDownload(const ResourceDownload&) = delete;
  ResourceDownload& operator=(const ResourceDownload&) = delete;

  void Start();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace game
