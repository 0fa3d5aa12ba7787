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
  // Why the chain stopped. The version query's failures stop before any pack; a pack's stop it and keep the packs
  // installed before it.
  enum class Failure {
    kNetwork,      // the version query got no answer
    kUnreadable,   // the version answer is not JSON, or is for another system
    kOldClient,    // this build is older than the server's "client-ver"
    kCreateFile,   // a downloaded pack could not be stored
    kPackNetwork,  // a pack got no answer
    kUncompress,   // a pack could not be unpacked, or was refused
  };
  struct Stop {
    Failure kind;
    std::string why;     // the HTTP client's error text, or what went wrong
    long http_code = 0;  // of the answer that failed, when one came
  };
  struct Listener {
    std::function<void(int done, int total)> counter;  // packs installed of those to load
    std::function<void(const Stop& stop)> failed;
    std::function<void()> finished;             // up to date: go on to loading
    std::function<void(int percent)> progress;  // of the pack in progress: 0 when asked for, 100 once it has come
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
