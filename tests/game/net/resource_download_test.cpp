// Data packs: version checks, the download chain over HTTP, and packs that must be refused whole.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/files/file_utils.h"
#include "engine/net/http_client.h"
#include "engine/storage/key_value_store.h"
#include "game/net/pack_installer.h"
#include "game/net/resource_download.h"
#include "support/engine_fixture.h"
#include "support/pack_server.h"
#include "support/temp_dir.h"
#include "support/zip_maker.h"

namespace {

namespace fs = std::filesystem;

using Entry = test::ZipEntry;
using test::MakeZip;

// Reads the whole file byte for byte. A file that cannot be opened gives an empty string, so a
// missing file shows up as a plain mismatch.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The minor part is compared as a whole number, so 10 is above 2. The major part weighs 10000 and
// a missing minor part counts as 0, which makes "3" 30000; text without digits gives 0.
TEST(PackInstallerTest, VersionsCompareByMajorAndMinor) {
  EXPECT_LT(game::VersionNumber("1.2"), game::VersionNumber("1.10"));
  EXPECT_EQ(game::VersionNumber("3"), 30000);
  EXPECT_EQ(game::VersionNumber("x.y"), 0);
}

// Every bad pack has a good a.txt ahead of the entry to be refused. An installer that wrote files
// while still checking would have replaced "old" by the time it stopped.
TEST(PackInstallerTest, AnyRefusedEntryLeavesTheInstalledFilesWhole) {
  test::TempDir scratch;
  const fs::path folder = scratch.path() / "data";
  fs::create_directories(folder);
  std::ofstream(folder / "a.txt") << "old";
  // The refused entries are, in turn, an absolute path, a path that climbs out of the folder, a
  // link, and a file named keyvalues.json.
  const std::vector<std::vector<Entry>> bad = {
      {{"a.txt", "new"}, {"/etc/evil", "x"}},
      {{"a.txt", "new"}, {"sub/../../evil", "x"}},
      {{"a.txt", "new"}, {"link", "/etc/passwd", true}},
      {{"a.txt", "new"}, {"keyvalues.json", "{}"}},
  };
  for (const auto& entries : bad) {
    const std::string bytes = MakeZip(scratch.path(), entries);
    std::ofstream(scratch.path() / "pack.zip", std::ios::binary) << bytes;
    std::string error;
    EXPECT_FALSE(game::InstallPack(scratch.path() / "pack.zip", folder, error)) << entries[1].name;
    EXPECT_NE(error.find("refused"), std::string::npos) << error;
    EXPECT_EQ(Read(folder / "a.txt"), "old") << entries[1].name;
  }
  EXPECT_FALSE(fs::exists(scratch.path() / "evil"));
  // A file that is no archive must fail too, but nothing is asked of its message. The valid pack
  // after it shows that earlier failures do not block an install, and that the maps folder is
  // created on the way.
  std::ofstream(scratch.path() / "pack.zip") << "not a zip";
  std::string error;
  EXPECT_FALSE(game::InstallPack(scratch.path() / "pack.zip", folder, error));

  std::ofstream(scratch.path() / "pack.zip", std::ios::binary)
      << MakeZip(scratch.path(), {{"a.txt", "new"}, {"maps/b.tmx", "map"}});
  ASSERT_TRUE(game::InstallPack(scratch.path() / "pack.zip", folder, error)) << error;
  EXPECT_EQ(Read(folder / "a.txt"), "new");
  EXPECT_EQ(Read(folder / "maps/b.tmx"), "map");
}

class ResourceDownloadTest : public test::EngineTest {
 protected:
  ResourceDownloadTest() {
    // The path is changed before the store is dropped, so the store created at its next use finds
    // the temporary folder in force.
    engine::FileUtils::getInstance()->setWritablePath(writable_.path());
    engine::KeyValueStore::destroyInstance();
  }
  ~ResourceDownloadTest() override {
    // The client goes while server_ still exists, since members are destroyed after this body has
    // run.
    engine::HttpClient::destroyInstance();
    engine::KeyValueStore::destroyInstance();
  }

  // Runs a download to its end; returns "finished" or the failure.
  std::string Run(const std::string& version, int stored) {
    // The stored pack number is written before the download is built. The client's version is
    // fixed at 1.2, so the version text alone decides whether the client is too old.
    server_.version = version;
    engine::KeyValueStore::getInstance()->setStringForKey(game::ResourceDownload::kVersionKey, std::to_string(stored));
    std::string outcome;
    const std::string host = server_.host();
    game::ResourceDownload download(
        {host + "/hespin/resource/android", host, "1.2", folder()},
        {[this](int done, int total) { counter_.push_back(std::to_string(done) + "/" + std::to_string(total)); },
         [this, &outcome](const game::ResourceDownload::Stop& stop) {
           outcome = stop.why;
           failure_ = stop.kind;
         },
         [&outcome] { outcome = "finished"; }});
    download.Start();
    // A round waits up to 100 ms for answers and then runs one frame to deliver them. After 600
    // rounds, about a minute, it gives up, and an empty result means that neither callback came.
    for (int i = 0; i < 600 && outcome.empty(); ++i) {
      engine::HttpClient::getInstance()->waitForAnswers(std::chrono::milliseconds(100));
      Steps(1);
    }
    return outcome;
  }
  fs::path folder() const { return writable_.path() / "data"; }
  std::string Stored() {
    return engine::KeyValueStore::getInstance()->getStringForKey(game::ResourceDownload::kVersionKey);
  }

  test::TempDir writable_;
  test::TempDir scratch_;
  test::PackServer server_;
  // These references name members of server_, so they must stay declared after it.
  std::map<int, std::string>& packs_ = server_.packs;
  std::vector<int>& fetched_ = server_.fetched;
  std::vector<std::string> counter_;
  std::optional<game::ResourceDownload::Failure> failure_;
};

TEST_F(ResourceDownloadTest, FetchesThePacksAfterTheInstalledOneInOrder) {
  // All three packs write the same file, so its final content tells which was installed last.
  for (int pack : {3, 4, 5}) packs_[pack] = MakeZip(scratch_.path(), {{"v.txt", std::to_string(pack)}});
  const std::string version = R"({"app-os":"android","client-ver":"1.1","cdn-start":3,"cdn-end":5})";
  EXPECT_EQ(Run(version, 0), "finished");
  EXPECT_EQ(fetched_, (std::vector<int>{3, 4, 5}));
  // The counter starts at 0 before the first pack, and its total is the number of packs to fetch:
  // 3 to 5 makes 3.
  EXPECT_EQ(counter_, (std::vector<std::string>{"0/3", "1/3", "2/3", "3/3"}));
  EXPECT_EQ(Stored(), "5");
  EXPECT_EQ(Read(folder() / "v.txt"), "5");

  struct Case {
    int stored;
    std::vector<int> fetched;
  };
  // Fetching begins at the higher of the stored number plus 1 and cdn-start. Stored 4 leaves just
  // pack 5, stored 2 needs all three, and 5 or 7 leaves nothing, which still counts as finished.
  for (const Case& c : {Case{5, {}}, Case{7, {}}, Case{2, {3, 4, 5}}, Case{4, {5}}}) {
    fetched_.clear();
    EXPECT_EQ(Run(version, c.stored), "finished") << c.stored;
    EXPECT_EQ(fetched_, c.fetched) << c.stored;
  }
  // The client check comes into play even with all packs installed. 1.10 is above the client's
  // 1.2, while "1" means 1.0 and passes.
  EXPECT_EQ(Run(R"({"app-os":"android","client-ver":"1.10","cdn-start":3,"cdn-end":5})", 5),
            "a newer version of the game is needed");
  EXPECT_EQ(failure_, game::ResourceDownload::Failure::kOldClient);
  EXPECT_EQ(Run(R"({"app-os":"android","client-ver":"1","cdn-start":3,"cdn-end":5})", 5), "finished");
}

TEST_F(ResourceDownloadTest, AFailedPackStopsTheChainAndKeepsWhatWasInstalled) {
  packs_[1] = MakeZip(scratch_.path(), {{"v.txt", "1"}});
  // The good entry precedes the refused one, so v.txt still holding "1" proves that nothing of
  // pack 2 was written. The number is stored pack by pack, and pack 3 is never asked for.
  packs_[2] = MakeZip(scratch_.path(), {{"v.txt", "2"}, {"../escape", "x"}});
  const std::string outcome = Run(R"({"app-os":"android","client-ver":"1.0","cdn-start":1,"cdn-end":3})", 0);
  EXPECT_NE(outcome.find("refused"), std::string::npos) << outcome;
  EXPECT_EQ(failure_, game::ResourceDownload::Failure::kUncompress);
  EXPECT_EQ(Stored(), "1");
  EXPECT_EQ(Read(folder() / "v.txt"), "1");
  EXPECT_EQ(fetched_, (std::vector<int>{1, 2}));
}

}  // namespace
