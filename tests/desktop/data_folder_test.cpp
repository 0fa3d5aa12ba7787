// The game on a data folder that fights back: read-only, full, damaged, or already in use by another copy. Each
// gives the player one clear line or simply works; none crashes, hangs or quietly drops what was kept.
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <json/reader.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "program_runner.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::SizeIs;

constexpr int kCannotSetUp = 125;  // the child could not make the conditions asked for
constexpr int kCannotRun = 127;
constexpr uid_t kNobody = 65534;

// What the driver's child process is given besides its script.
struct Conditions {
  bool as_other_user = false;  // when the tests run as root, for whom no folder is read-only
  rlim_t file_size_kib = 0;    // a file-size limit, in KiB
  int small_disk_kib = 0;      // the data folder on a fresh disk of this size
};

struct DriveRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
}

// Makes the conditions in the child, or ends it with kCannotSetUp.
void Impose(const Conditions& conditions, const fs::path& data) {
  if (conditions.small_disk_kib > 0) {
    const std::string size = "size=" + std::to_string(conditions.small_disk_kib) + "k";
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", data.c_str(), "tmpfs", 0, size.c_str()) != 0)
      _exit(kCannotSetUp);
  }
  if (conditions.file_size_kib > 0) {
    const rlimit limit{conditions.file_size_kib * 1024, conditions.file_size_kib * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(kCannotSetUp);
    // As a player's shell leaves it: the game itself must keep a write past the limit from ending it.
    signal(SIGXFSZ, SIG_DFL);
  }
  if (conditions.as_other_user && geteuid() == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(kCannotSetUp);
  }
}

// A driver playing `script` on `data` in a child process, with its output in files of `logs`.
class Driver final {
 public:
  Driver(const fs::path& data, const std::string& script, const fs::path& logs, const Conditions& conditions = {})
      : logs_(logs) {
    WriteFile(logs / "script.drive", script);
    const std::string exe = (fs::read_symlink("/proc/self/exe").parent_path() / "torvikan-drive").string();
    const std::string script_path = (logs / "script.drive").string();
    const std::string data_path = data.string();
    pid_ = fork();
    if (pid_ != 0) return;
    const int out = open((logs / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open((logs / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(kCannotSetUp);
    Impose(conditions, data);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(exe.c_str(), exe.c_str(), "--seed", "1", "--data-dir", data_path.c_str(), script_path.c_str(), nullptr);
    _exit(kCannotRun);
  }
  // A driver still running is killed.
  ~Driver() {
    if (pid_ > 0 && !done_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Waits for the end; a run ended by a signal has exit code -1.
  DriveRun Finish() {
    int status = 0;
    waitpid(pid_, &status, 0);
    done_ = true;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(logs_ / "out"), ReadFile(logs_ / "err")};
  }
  bool Running() const { return waitpid(pid_, nullptr, WNOHANG) == 0; }
  // Waits until the driver has printed something; false when it ended first or took a minute.
  bool Printed() const {
    for (int i = 0; i < 600 && Running(); ++i) {
      if (!ReadFile(logs_ / "out").empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

 private:
  fs::path logs_;
  pid_t pid_ = -1;
  bool done_ = false;
};

// The answers in a journal, in order.
std::vector<Json::Value> Answers(const std::string& out) {
  std::vector<Json::Value> answers;
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  for (const auto& line : test::Lines(out)) {
    Json::Value entry;
    std::string errors;
    if (line.rfind("{\"answer\"", 0) == 0 && reader->parse(line.data(), line.data() + line.size(), &entry, &errors))
      answers.push_back(entry["answer"]);
  }
  return answers;
}

long long Diamonds(const Json::Value& answer) {
  for (const auto& row : answer["goods"]) {
    if (row[0].asInt() == 1) return row[1].asInt64();
  }
  return -1;
}

// Buys the play shop's first coin pack `count` times from the lobby, closing each result, and shows the screen.
std::string Purchases(int count) {
  std::string script = "journal\nlobby\ntap 300 384\nwait 1.5\ntap 510 548\nwait 0.5\n";
  for (int i = 0; i < count; ++i) script += "tap 331 110\nwait 1\ntap 760 174\nwait 1.5\ntree\ntap 640 165\nwait 0.5\n";
  return script;
}

// A data folder with a veteran's account, made for the suite and copied for each test.
class DataFolderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prepared_ = new test::TempDir;
    const auto data = prepared_->path() / "data";
    fs::create_directory(data);
    const auto run = Driver(data, "account veteran\n", prepared_->path()).Finish();
    ASSERT_EQ(run.exit_code, 0) << run.err;
  }
  static void TearDownTestSuite() {
    delete prepared_;
    prepared_ = nullptr;
  }

  DataFolderTest() {
    // Readable to another user, for the read-only folder.
    fs::permissions(temp_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    fs::copy(prepared_->path() / "data", data(), fs::copy_options::recursive);
    fs::remove(data() / "torvikan.lock");
  }
  fs::path data() const { return temp_.path() / "data"; }
  fs::path store() const { return data() / "torvikan.db"; }
  DriveRun Play(const std::string& script, const Conditions& conditions = {}) {
    return Driver(data(), script, temp_.path(), conditions).Finish();
  }
  // A start that must be refused: one line on standard error that holds `says`, and the store as it was.
  void ExpectRefused(const DriveRun& run, const std::string& says, const std::string& store_before) {
    if (run.exit_code == kCannotSetUp || run.exit_code == kCannotRun) GTEST_SKIP() << "cannot set the case up here";
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_THAT(test::Lines(run.err), SizeIs(1)) << run.err;
    EXPECT_THAT(run.err, HasSubstr(says));
    EXPECT_EQ(ReadFile(store()), store_before) << "the store must be left as it was";
  }

  test::TempDir temp_;
  static test::TempDir* prepared_;
};

test::TempDir* DataFolderTest::prepared_ = nullptr;

TEST_F(DataFolderTest, AReadOnlyFolderIsToldAtTheStart) {
  const std::string before = ReadFile(store());
  fs::permissions(data(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const auto run = Play("lobby\n", {.as_other_user = true});
  fs::permissions(data(), fs::perms::owner_write, fs::perm_options::add);
  ExpectRefused(run, "cannot be written", before);
}

TEST_F(DataFolderTest, AFullDiskIsToldAtTheStart) {
  // Too small for the store's shared index: the store cannot be opened at all.
  const std::string before = ReadFile(store());
  ExpectRefused(Play("lobby\n", {.file_size_kib = 24}), "torvikan.db", before);
  // Almost no room on the folder's own disk.
  fs::remove_all(data());
  fs::create_directory(data());
  const auto small = Driver(data(), "lobby\n", temp_.path(), {.small_disk_kib = 256}).Finish();
  if (small.exit_code == kCannotSetUp) GTEST_SKIP() << "no small disk can be mounted here";
  EXPECT_EQ(small.exit_code, 1) << small.err;
  EXPECT_THAT(small.err, AllOf(HasSubstr("is full"), HasSubstr("KiB free")));
}

TEST_F(DataFolderTest, ADiskThatFillsInPlayRefusesThePurchaseAndKeepsTheRest) {
  // Room for the start and a purchase or two; the store's log then outgrows the limit.
  const auto full = Play(Purchases(6), {.file_size_kib = 36});
  ASSERT_EQ(full.exit_code, 0) << full.err;
  long long answered = -1;
  bool refused = false;
  for (const auto& answer : Answers(full.out)) {
    if (answer["errcode"].asInt() == 500) refused = true;
    if (answer["cmd"] == "buy" && answer["errcode"].asInt() == 0) answered = Diamonds(answer);
  }
  ASSERT_TRUE(refused) << "no purchase met the limit";
  ASSERT_GT(answered, 0) << "no purchase was kept before the limit";
  EXPECT_THAT(full.out, HasSubstr("\"The game could not be saved: "));

  // With room again, the store holds every purchase that was answered, and none that was refused.
  const auto again = Play("journal\nlobby\n");
  ASSERT_EQ(again.exit_code, 0) << again.err;
  const auto answers = Answers(again.out);
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(Diamonds(answers.front()), answered);
}

TEST_F(DataFolderTest, ADamagedStoreIsToldAndLeftAsItIs) {
  const std::string sound = ReadFile(store());
  std::string garbled = sound;
  for (std::size_t i = 4096; i < 8192; ++i) garbled[i] = static_cast<char>(i * 7 + 3);
  const struct {
    const char* name;
    std::string contents;
  } cases[] = {
      {"cut in half", sound.substr(0, sound.size() / 2)},
      {"a page garbled", garbled},
      {"not a database", "these are not the saves you are looking for\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(store(), c.contents);
    ExpectRefused(Play("lobby\n"), "left as it is", c.contents);
  }
}

TEST_F(DataFolderTest, DamagedSettingsAndAccountsAreSetAsideAndTheGameStarts) {
  for (const char* file : {"keyvalues.json", "platform/accounts.json"}) {
    SCOPED_TRACE(file);
    const std::string damaged = "{\"half a file";
    WriteFile(data() / file, damaged);
    const auto run = Play("wait 3\n");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("kept as"));
    EXPECT_EQ(ReadFile(data() / (std::string(file) + ".damaged")), damaged) << "the damaged file is kept to mend";
  }
}

TEST_F(DataFolderTest, ASecondCopyOnTheSameFolderIsToldAndTheFirstPlaysOn) {
  test::TempDir first_logs;
  auto first = std::make_unique<Driver>(data(), "journal\nwait 600\n", first_logs.path());
  ASSERT_TRUE(first->Printed()) << "the first copy did not start";
  ExpectRefused(Play("lobby\n"), "another copy of the game is running", ReadFile(store()));
  EXPECT_TRUE(first->Running());
  // The hold ends with the first copy, even when it is killed.
  first.reset();
  EXPECT_EQ(Play("wait 0.1\n").exit_code, 0);
}

}  // namespace
