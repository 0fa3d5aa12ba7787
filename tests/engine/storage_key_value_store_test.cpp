#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/files/file_utils.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/key_value_store.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using engine::KeyValueStore;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, std::string_view contents) { std::ofstream(path, std::ios::binary) << contents; }

class KeyValueStoreTest : public test::EngineTest {
 protected:
  KeyValueStoreTest() {
    KeyValueStore::destroyInstance();
    previous_folder_ = engine::FileUtils::getInstance()->getWritablePath();
    UseFolder(temp_.path() / "data");
  }
  ~KeyValueStoreTest() override {
    KeyValueStore::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(previous_folder_);
  }

  void UseFolder(const fs::path& folder) {
    folder_ = folder;
    engine::FileUtils::getInstance()->setWritablePath(folder);
  }
  KeyValueStore& store() { return *KeyValueStore::getInstance(); }
  // Forgets the store and reads it again from its file, as a new run of the game would.
  KeyValueStore& Restart() {
    KeyValueStore::destroyInstance();
    return store();
  }
  fs::path file() const { return folder_ / KeyValueStore::kFileName; }

  test::TempDir temp_;
  fs::path folder_;
  fs::path previous_folder_;
};

TEST_F(KeyValueStoreTest, ValuesSurviveARestartWithTheirKinds) {
  store().setBoolForKey("option_music", false);
  store().setIntegerForKey("languageNum", -1);
  store().setIntegerForKey("last_sel_btn", 100);
  store().setFloatForKey("last_scroll_x", -1234.567f);
  store().setDoubleForKey("ratio", 0.1);
  store().setDoubleForKey("whole", 3.0);
  store().setStringForKey("current-version-code", "5");
  store().setStringForKey("quote", "say \"hi\"\n\xea\xb0\x80");
  Steps(1);

  auto& again = Restart();
  EXPECT_FALSE(again.getBoolForKey("option_music", true));
  EXPECT_EQ(again.getIntegerForKey("languageNum"), -1);
  EXPECT_EQ(again.getIntegerForKey("last_sel_btn"), 100);
  EXPECT_EQ(again.getFloatForKey("last_scroll_x"), -1234.567f);
  EXPECT_EQ(again.getDoubleForKey("ratio"), 0.1);
  // A whole double stays a double, so it is not read back as a string or lost.
  EXPECT_EQ(again.getDoubleForKey("whole"), 3.0);
  EXPECT_EQ(again.getStringForKey("current-version-code"), "5");
  EXPECT_EQ(again.getStringForKey("quote"), "say \"hi\"\n\xea\xb0\x80");

  // Missing keys give their defaults; kinds convert where it makes sense and give the default where not.
  EXPECT_EQ(again.getIntegerForKey("gift_time_term", 999), 999);
  EXPECT_TRUE(again.getBoolForKey("FirstStart", true));
  EXPECT_EQ(again.getIntegerForKey("last_scroll_x"), -1234);
  EXPECT_EQ(again.getIntegerForKey("option_music", 7), 0);
  EXPECT_EQ(again.getIntegerForKey("current-version-code", 0), 0);
  EXPECT_EQ(again.getStringForKey("last_sel_btn", "none"), "none");
}

TEST_F(KeyValueStoreTest, WritesAtMostOnceAFrameAndOnlyForChanges) {
  for (int i = 0; i < 20; ++i) store().setIntegerForKey(fmt::format("stage_open_1_{}", i), i);
  EXPECT_EQ(store().writes(), 0) << "sets only mark the store dirty";
  EXPECT_FALSE(fs::exists(file()));
  Steps(1);
  EXPECT_EQ(store().writes(), 1);
  Steps(3);
  EXPECT_EQ(store().writes(), 1) << "a frame without changes writes nothing";

  store().setIntegerForKey("stage_open_1_3", 3);
  Steps(1);
  EXPECT_EQ(store().writes(), 1) << "storing the value a key already holds is no change";

  store().setBoolForKey("jump_guide", false);
  EXPECT_TRUE(store().flush());
  EXPECT_EQ(store().writes(), 2) << "flush writes at once";
  Steps(1);
  EXPECT_EQ(store().writes(), 2);

  // A new director (as after a reset) still gets the frame-end write.
  engine::Director::Reset();
  store().setBoolForKey("jump_guide", true);
  engine::Director::getInstance()->Step();
  EXPECT_EQ(store().writes(), 3);
}

TEST_F(KeyValueStoreTest, DamagedFileIsSetAsideAndTheGameStartsWithDefaults) {
  struct Case {
    const char* name;
    std::string contents;
  };
  const Case cases[] = {
      {"empty", ""},
      {"cut short", "{\"option_music\": fal"},
      {"not an object", "[true, 1]"},
      {"binary", std::string("\x00\xff\x13garbage", 10)},
  };
  fs::create_directories(folder_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyValueStore::destroyInstance();
    fs::remove(folder_ / "keyvalues.json.damaged");
    WriteFile(file(), c.contents);

    testing::internal::CaptureStderr();
    auto& fresh = store();
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("damaged"), std::string::npos) << warnings;
    EXPECT_TRUE(fresh.getBoolForKey("option_music", true));
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(ReadFile(folder_ / "keyvalues.json.damaged"), c.contents) << "the damaged file is kept as it was";

    fresh.setBoolForKey("option_music", false);
    EXPECT_TRUE(fresh.flush());
    EXPECT_FALSE(Restart().getBoolForKey("option_music", true));
  }

  // A second damaged file does not overwrite the first one set aside.
  KeyValueStore::destroyInstance();
  WriteFile(file(), "{");
  testing::internal::CaptureStderr();
  store();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadFile(folder_ / "keyvalues.json.damaged"), cases[3].contents);
  EXPECT_EQ(ReadFile(folder_ / "keyvalues.json.damaged-2"), "{");
}

TEST_F(KeyValueStoreTest, AWriteCutShortLeavesTheOldContents) {
  store().setIntegerForKey("b_tuto_play_state", 1);
  ASSERT_TRUE(store().flush());
  KeyValueStore::destroyInstance();
  // A crash between creating the temporary file and renaming it leaves a partial temporary file behind.
  WriteFile(engine::TemporaryPathFor(file()), "{\"b_tuto_play_state\": 2, \"hesp");

  auto& again = store();
  EXPECT_EQ(again.getIntegerForKey("b_tuto_play_state"), 1);
  EXPECT_FALSE(fs::exists(engine::TemporaryPathFor(file())));
  again.setIntegerForKey("b_tuto_play_state", 3);
  ASSERT_TRUE(again.flush());
  EXPECT_EQ(Restart().getIntegerForKey("b_tuto_play_state"), 3);
}

// A child process saves new versions as fast as it can and is killed at a random moment; the file must then hold one
// whole version, never a mix or a fragment.
TEST_F(KeyValueStoreTest, AKillAtAnyMomentLeavesOneWholeVersion) {
  KeyValueStore::destroyInstance();
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    // The child says when its first version is on disk, so that every kill falls among its later writes however
    // busy the machine is.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      auto* store = KeyValueStore::getInstance();
      for (int version = 1;; ++version) {
        store->setIntegerForKey("version", version);
        // Enough text that a write takes several system calls' worth of time.
        store->setStringForKey("padding", std::string(64 * 1024, static_cast<char>('a' + version % 26)));
        store->setIntegerForKey("check", version * 7);
        store->flush();
        if (version == 1 && write(ready[1], "1", 1) != 1) _exit(1);
      }
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(round * 3));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    testing::internal::CaptureStderr();
    auto& after = Restart();
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings.find("damaged"), std::string::npos) << warnings;
    const int version = after.getIntegerForKey("version");
    EXPECT_GE(version, 1);
    EXPECT_EQ(after.getIntegerForKey("check"), version * 7);
    EXPECT_EQ(after.getStringForKey("padding"), std::string(64 * 1024, static_cast<char>('a' + version % 26)));
    KeyValueStore::destroyInstance();
  }
}

TEST_F(KeyValueStoreTest, AFailedWriteWarnsAndIsTriedAgain) {
  // A plain file where the folder should be makes every write fail, even for a privileged user.
  fs::create_directories(temp_.path());
  WriteFile(temp_.path() / "blocked", "");
  UseFolder(temp_.path() / "blocked" / "data");

  store().setIntegerForKey("gift_time_term", 30);
  testing::internal::CaptureStderr();
  Steps(1);
  EXPECT_FALSE(store().flush());
  const std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_NE(warnings.find("cannot save settings"), std::string::npos) << warnings;
  EXPECT_EQ(store().writes(), 0);
  EXPECT_EQ(store().getIntegerForKey("gift_time_term"), 30) << "the value stays in memory";

  // Once the folder can be made, a later frame saves what is pending.
  fs::remove(temp_.path() / "blocked");
  Steps(KeyValueStore::kRetryFrames / 2);
  EXPECT_EQ(store().writes(), 0) << "retries wait a while rather than warn every frame";
  testing::internal::CaptureStderr();
  Steps(KeyValueStore::kRetryFrames);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(store().writes(), 1);
  EXPECT_EQ(Restart().getIntegerForKey("gift_time_term"), 30);
}

}  // namespace
