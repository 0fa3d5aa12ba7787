// The download screen over a real resource server: packs fetched in order with the counter and the progress shown,
// the downloaded files found before the packaged ones, the fade to the loading scene, and the failures that leave it.
#include <gtest/gtest.h>

#include <set>

#include "engine/files/file_utils.h"
#include "engine/net/http_client.h"
#include "engine/storage/key_value_store.h"
#include "game/lobby/resource_download_layer.h"
#include "lobby_fixture.h"
#include "support/pack_server.h"
#include "support/temp_dir.h"
#include "support/zip_maker.h"

namespace game {
namespace {

class ResourceDownloadLayerTest : public LobbyTest {
 protected:
  ResourceDownloadLayerTest() : search_paths_(engine::FileUtils::getInstance()->getSearchPaths()) {
    DrawForShots("TORVIKAN_DOWNLOAD_SHOTS");
    engine::SetMessageBoxHandler([this](std::string_view text, std::string_view title) {
      notices.emplace_back(std::string(title) + ": " + std::string(text));
    });
  }
  ~ResourceDownloadLayerTest() override {
    engine::HttpClient::destroyInstance();
    engine::FileUtils::getInstance()->setSearchPaths(search_paths_);
  }

  // Opens the screen in a scene of its own, with `stored` as the installed pack, and runs until it leaves or
  // `seconds` of answers have passed.
  engine::RefPtr<ResourceDownloadLayer> Open(const std::string& version, int stored, const std::string& host) {
    server.version = version;
    engine::KeyValueStore::getInstance()->setStringForKey(ResourceDownload::kVersionKey, std::to_string(stored));
    engine::RefPtr<ResourceDownloadLayer> layer(ResourceDownloadLayer::create({host, host}));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer.get());
    director().replaceScene(scene);
    for (int i = 0; i < 100 && !layer->finished() && !layer->stopped(); ++i) {
      engine::HttpClient::getInstance()->waitForAnswers(std::chrono::milliseconds(50));
      Steps(1);
      if (!layer->counter().empty()) counters.insert(layer->counter());
      if (!layer->status().empty()) statuses.insert(layer->status());
    }
    return layer;
  }

  test::PackServer server;
  std::set<std::string> counters;
  std::set<std::string> statuses;
  std::vector<std::string> notices;
  test::TempDir scratch_;

 private:
  std::vector<std::filesystem::path> search_paths_;
};

TEST_F(ResourceDownloadLayerTest, DownloadsTheMissingPacksShowsTheirCountAndFadesToTheLoadingScene) {
  for (int pack : {3, 4, 5}) {
    server.packs[pack] = test::MakeZip(
        scratch_.path(),
        {{"pack.txt", std::to_string(pack)}, {"BuildInfo.json", R"({"VERSION_NAME":"1.4","VERSION_CODE":"14"})"}});
  }
  auto layer = Open(R"({"app-os":"android","client-ver":"1.0","cdn-start":3,"cdn-end":5})", 0, server.host());
  ASSERT_TRUE(layer->finished());
  EXPECT_EQ(server.fetched, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(counters, (std::set<std::string>{"0/3", "1/3", "2/3", "3/3"}));
  EXPECT_TRUE(statuses.count("download 0%"));
  EXPECT_TRUE(statuses.count("Uncompress downloadfile"));
  EXPECT_FLOAT_EQ(layer->percent(), 100.0f);
  EXPECT_EQ(engine::KeyValueStore::getInstance()->getStringForKey(ResourceDownload::kVersionKey), "5");
  // The packs' files are found before the packaged ones.
  EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile("pack.txt"), "5");
  EXPECT_NE(engine::FileUtils::getInstance()->getStringFromFile("BuildInfo.json").value_or("").find("1.4"),
            std::string::npos);
  EXPECT_TRUE(notices.empty());
  Shot("download_done");

  Steps(200);  // the three-second fade through white
  engine::Scene* running = director().getRunningScene();
  ASSERT_NE(running, nullptr);
  EXPECT_NE(running->getChildByName("LoadingLayer"), nullptr);
}

TEST_F(ResourceDownloadLayerTest, AnUpToDateInstallGoesStraightOn) {
  auto layer = Open(R"({"app-os":"android","client-ver":"1.0","cdn-start":3,"cdn-end":5})", 5, server.host());
  EXPECT_TRUE(layer->finished());
  EXPECT_TRUE(server.fetched.empty());
  EXPECT_NE(layer->version_name(), "unknown");  // read from the package's BuildInfo.json
}

TEST_F(ResourceDownloadLayerTest, FailuresShowANoticeAndTheScreenStays) {
  struct Case {
    const char* what;
    std::string version;
    bool server_up;
    const char* notice;  // the start of the notice, or "" for none
    const char* status;
  };
  const Case cases[] = {
      {"no server", "", false, "Network error code : ", ""},
      {"a newer client needed", R"({"app-os":"android","client-ver":"99.0","cdn-start":1,"cdn-end":1})", true, "",
       "A newer version of the game is needed."},
      {"a missing pack", R"({"app-os":"android","client-ver":"1.0","cdn-start":1,"cdn-end":1})", true,
       "Download error: network", "download 0%"},
      {"not the version answer", "<html>", true, "", ""},
  };
  for (const Case& c : cases) {
    notices.clear();
    statuses.clear();
    auto layer = Open(c.version, 0, c.server_up ? server.host() : "http://127.0.0.1:1");
    EXPECT_FALSE(layer->finished()) << c.what;
    if (*c.notice) {
      ASSERT_EQ(notices.size(), 1u) << c.what;
      EXPECT_EQ(notices[0].rfind(c.notice, 0), 0u) << c.what << ": " << notices[0];
    } else {
      EXPECT_TRUE(notices.empty()) << c.what;
    }
    EXPECT_EQ(layer->status(), c.status) << c.what;
    Shot(std::string("download_") + c.what);
  }
}

}  // namespace
}  // namespace game
