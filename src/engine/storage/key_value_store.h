// The game's settings and small saved states: typed values under string keys, kept in one file in the writable
// folder.
//
// Reads come from memory. A set that changes a value marks the store dirty, and the whole file is written at the end
// of that frame (a director frame-end hook), so a frame with many sets costs one write; `flush()` writes at once, and
// the program calls it at exit. Each write replaces the file atomically (see atomic_file.h): a kill at any moment
// leaves the old contents or the new. A file that cannot be read as a store is set aside under a new name with a
// warning, and the game starts from defaults. A failed write (a read-only or full folder) is a warning, not a crash:
// the values stay in memory and the write is tried again about a second later. With no writable folder the store
// lives in memory only.
//
// Values keep their kind. A get of another kind converts between bool and the numbers (true is 1, any non-zero
// number is true, a float read as an int is cut towards zero) and gives the default for a string read as a number or
// a number read as a string.
//
// The file is a JSON object of key to value; docs/formats/key-value-store.md describes it. Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class KeyValueStore final {
 public:
  static constexpr std::string_view kFileName = "keyvalues.json";
  // Frames to wait after a failed write before the next try.
  static constexpr int kRetryFrames = 60;

  // The store of the current writable folder, read from its file on first use.
  static KeyValueStore* getInstance();
  // Writes what is pending and forgets the store; the next getInstance() reads the file again.
  static void destroyInstance();

  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;
  ~KeyValueStore();

  bool getBoolForKey(std::string_view key, bool default_value = false) const;
  int getIntegerForKey(std::string_view key, int default_value = 0) const;
  float getFloatForKey(std::string_view key, float default_value = 0) const;
  double getDoubleForKey(std::string_view key, double default_value = 0) const;
  std::string getStringForKey(std::string_view key, std::string_view default_value = {}) const;

  void setBoolForKey(std::string_view key, bool value);
  void setIntegerForKey(std::string_view key, int value);
  void setFloatForKey(std::string_view key, float value);
  void setDoubleForKey(std::string_view key, double value);
  void setStringForKey(std::string_view key, std::string_view value);

  // Writes now when anything changed since the last write; false when that write failed (it is retried later).
  bool flush();

  // The file, or empty when the store lives in memory only.
  const std::filesystem::path& path() const { return path_; }
  // Files written so far, for tests.
  int writes() const { return writes_; }

 private:
  using Value = std::variant<bool, int, double, std::string>;

  explicit KeyValueStore(std::filesystem::path path);
  void Load();
  void SetAside(std::string_view reason);
  void Set(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;
  // The value as a number, for the kinds that have one.
  std::optional<double> Number(std::string_view key) const;
  std::string Serialise() const;
  bool Write();
  void OnFrameEnd();
  void WatchFrames();

  std::filesystem::path path_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  bool failing_ = false;
  uint64_t retry_frame_ = 0;
  int writes_ = 0;
  // Lives in the director's frame-end hook; expires when that director goes, so that the next one gets a new hook.
  std::weak_ptr<void> hook_token_;
};

}  // namespace engine
