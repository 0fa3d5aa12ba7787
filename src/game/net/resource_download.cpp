/*
 * Brings the installed data up to the newest numbered pack, one pack at a time. Start asks for the
 * version answer, OnVersion works out which packs are needed, and FetchNext and OnPack then take
 * turns until the last one, when Finish tells the listener. A failure reports through Fail and
 * sends no further request, which ends the chain. The shared State carries the position and the
 * counters from one answer to the next.
 */
#include "game/net/resource_download.h"

#include <fmt/format.h>
#include <rapidjson/document.h>

#include <fstream>

#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/storage/key_value_store.h"
#include "game/net/pack_installer.h"

namespace game {

// Must be owned by a shared_ptr, because Get calls shared_from_this. ResourceDownload is the
// lasting owner, so destroying it lets the weak pointers expire and late answers are dropped.
struct ResourceDownload::State : std::enable_shared_from_this<State> {
  Settings settings;
  Listener listener;
  int next = 0;
  int last = 0;
  int total = 0;
  int done = 0;

  void Fail(Failure kind, const std::string& why, long http_code = 0) {
    engine::Log("resource download: {}", why);
    if (listener.failed) listener.failed(Stop{kind, why, http_code});
  }

  void Progress(int percent) {
    if (listener.progress) listener.progress(percent);
  }

  // Also reached when nothing had to be downloaded; the stored number is then written back
  // unchanged.
  void Finish(int installed) {
    engine::KeyValueStore::getInstance()->setStringForKey(kVersionKey, std::to_string(installed));
    if (listener.finished) listener.finished();
  }

  // Sends a GET whose answer reaches `then` only while the download still exists.
  void Get(const std::string& url, std::function<void(State&, engine::HttpResponse*)> then) {
    auto* request = new engine::HttpRequest();
    request->setUrl(url);
    request->setTag("resource");
    std::weak_ptr<State> weak = shared_from_this();
    request->setResponseCallback([weak, then = std::move(then)](engine::HttpClient*, engine::HttpResponse* response) {
      // The locked pointer keeps State alive until `then` returns, even if a listener destroys the
      // ResourceDownload meanwhile.
      if (auto self = weak.lock()) then(*self, response);
    });
    engine::HttpClient::getInstance()->send(request);
    request->release();
  }

  void OnVersion(engine::HttpResponse* response) {
    if (!response->isSucceed()) return Fail(Failure::kNetwork, response->getErrorBuffer(), response->getResponseCode());
    rapidjson::Document answer;
    answer.Parse(response->getResponseData().c_str());
    if (answer.HasParseError() || !answer.IsObject()) return Fail(Failure::kUnreadable, "Document parsing error.");
    // A missing key or one of another type reads as an empty text, and as 0 in `integer` below, so
    // neither accessor is called on a value of the wrong type.
    const auto text = [&answer](const char* key) {
      auto found = answer.FindMember(key);
      return found != answer.MemberEnd() && found->value.IsString() ? std::string(found->value.GetString()) : "";
    };
    const auto integer = [&answer](const char* key) {
      auto found = answer.FindMember(key);
      return found != answer.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
    };
    if (text("app-os") != "android") return Fail(Failure::kUnreadable, "the version answer is for another system");
    if (VersionNumber(settings.client_version) < VersionNumber(text("client-ver"))) {
      return Fail(Failure::kOldClient, "a newer version of the game is needed");
    }
    const int first = integer("cdn-start");
    last = integer("cdn-end");
    const int installed = std::atoi(engine::KeyValueStore::getInstance()->getStringForKey(kVersionKey, "0").c_str());
    // Nothing installed, or a pack older than the first one offered, means starting from the
    // first. With packs 5 to 8 offered, an installed 3 starts at 5, 6 starts at 7, and 8 is
    // finished at once.
    const bool fresh = installed == 0 || installed < first;
    next = fresh ? first : installed + 1;
    // A pack above the last one is up to date too: nothing is ever downloaded backwards.
    if (!fresh && installed >= last) return Finish(installed);
    // Both ends count: from 7 to 8 is 2 packs.
    total = last - next + 1;
    if (listener.counter) listener.counter(0, total);
    FetchNext();
  }

  void FetchNext() {
    // The number is captured by value, so the answer is handled as the pack that was asked for.
    const int pack = next;
    Progress(0);
    Get(fmt::format("{}/test/{}/data.zip", settings.pack_host, pack),
        [pack](State& self, engine::HttpResponse* response) { self.OnPack(pack, response); });
  }

  void OnPack(int pack, engine::HttpResponse* response) {
    if (!response->isSucceed())
      return Fail(Failure::kPackNetwork, fmt::format("pack {}: network error {}", pack, response->getResponseCode()),
                  response->getResponseCode());
    Progress(100);
    const std::filesystem::path zip = settings.folder.parent_path() / fmt::format("pack-{}.zip", pack);
    {
      // The inner block closes the stream before InstallPack opens the file, so the archive is
      // complete on disk by then.
      std::ofstream out(zip, std::ios::binary);
      out << response->getResponseData();
      if (!out) return Fail(Failure::kCreateFile, fmt::format("pack {}: cannot store the download", pack));
    }
    std::string error;
    const bool installed = InstallPack(zip, settings.folder, error);
    std::error_code ignored;
    std::filesystem::remove(zip, ignored);
    if (!installed) return Fail(Failure::kUncompress, fmt::format("pack {}: {}", pack, error));
    // Stored after each installed pack, not just at the end, so a later run resumes there: if 7
    // installs and 8 fails, the next run begins with 8.
    engine::KeyValueStore::getInstance()->setStringForKey(kVersionKey, std::to_string(pack));
    ++done;
    if (listener.counter) listener.counter(done, total);
    if (pack < last) {
      next = pack + 1;
      return FetchNext();
    }
    engine::Log("downloadCompelete");
    Finish(pack);
  }
};

ResourceDownload::ResourceDownload(Settings settings, Listener listener) : state_(std::make_shared<State>()) {
  state_->settings = std::move(settings);
  state_->listener = std::move(listener);
}

ResourceDownload::~ResourceDownload() = default;

void ResourceDownload::Start() {
  std::error_code ignored;
  std::filesystem::create_directories(state_->settings.folder, ignored);
  state_->Get(state_->settings.version_url, [](State& self, engine::HttpResponse* r) { self.OnVersion(r); });
}

}  // namespace game
