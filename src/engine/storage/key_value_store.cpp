/*
 * Holds settings in memory as typed values and saves them as one JSON object. The constructor
 * loads the file, getters read only the map, and setters go through Set(), which marks the store
 * dirty and makes sure a frame-end hook is in place. The hook writes the whole map once at the end
 * of the frame, however many keys changed. A failed write leaves the store dirty and is tried
 * again some frames later, while flush() and the destructor write at once.
 */
#include "engine/storage/key_value_store.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/set_aside.h"

namespace engine {
namespace {

// The hook and destroyInstance() use this rather than getInstance(), so that they can find no
// store without creating one.
std::unique_ptr<KeyValueStore>& Instance() {
  static std::unique_ptr<KeyValueStore> instance;
  return instance;
}

// Infinities and NaN are written as JSON's common extension, so that every double survives a round trip.
constexpr unsigned kParseFlags = rapidjson::kParseNanAndInfFlag;
constexpr unsigned kWriteFlags = rapidjson::kWriteNanAndInfFlag;

}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
  auto& instance = Instance();
  if (!instance) {
    const auto& folder = FileUtils::getInstance()->getWritablePath();
    if (folder.empty()) Warn("no writable folder: settings are kept for this run only");
    // An empty path marks a store that lives in memory only; Load(), WatchFrames() and Write()
    // each test for it.
    instance.reset(new KeyValueStore(folder.empty() ? std::filesystem::path() : folder / kFileName));
  }
  return instance.get();
}

// The destructor saves pending changes first. A later getInstance() builds a new store from the
// file.
void KeyValueStore::destroyInstance() { Instance().reset(); }

KeyValueStore::KeyValueStore(std::filesystem::path path) : path_(std::move(path)) { Load(); }

KeyValueStore::~KeyValueStore() { flush(); }

void KeyValueStore::Load() {
  if (path_.empty()) return;
  std::error_code error;
  // A temporary file is left only by a write that never reached its rename: the file itself is intact.
  std::filesystem::remove(TemporaryPathFor(path_), error);
  // No file is the normal state of a first run, so it passes without a warning.
  if (!std::filesystem::exists(path_, error)) return;

  std::ifstream in(path_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file gets past this test, since the failed copy marks `text` and not `in`. It then
  // fails to parse and is set aside.
  if (!in || in.bad()) {
    Warn(fmt::format("cannot read settings {}; starting with defaults", path_.string()));
    return;
  }
  rapidjson::Document document;
  document.Parse<kParseFlags>(text.str().c_str(), text.str().size());
  if (document.HasParseError()) {
    return SetAside(
        fmt::format("{} at byte {}", rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset()));
  }
  if (!document.IsObject()) return SetAside("not a JSON object");

  for (const auto& member : document.GetObject()) {
    // The explicit length keeps a key whole even if it contains a zero character.
    std::string key(member.name.GetString(), member.name.GetStringLength());
    const auto& value = member.value;
    // IsNumber() is true for integers as well, so IsInt() has to be asked before it. 42 loads as
    // an int, while 42.5 and 3000000000 load as doubles. If a key occurs twice, the later usable
    // value wins.
    if (value.IsBool()) {
      values_[key] = value.GetBool();
    } else if (value.IsInt()) {
      values_[key] = value.GetInt();
    } else if (value.IsNumber()) {
      values_[key] = value.GetDouble();
    } else if (value.IsString()) {
      values_[key] = std::string(value.GetString(), value.GetStringLength());
    } else {
      // Null, arrays and nested objects end up here. Being absent from the map, they are also
      // absent from the next file written.
      Warn(fmt::format("settings {}: key \"{}\" has no value of a known kind; ignored", path_.string(), key));
    }
  }
}

void KeyValueStore::SetAside(std::string_view reason) {
  // The qualifier is needed because this method's own name hides the free function.
  Warn(fmt::format("settings {} are damaged ({}); {} and starting with defaults", path_.string(), reason,
                   engine::SetAside(path_)));
}

const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

// Lets the numeric getters read across kinds: true becomes 1, and an int fits a double exactly. A
// string gives no number, so those getters fall back to their default.
std::optional<double> KeyValueStore::Number(std::string_view key) const {
  const Value* value = Find(key);
  if (!value) return std::nullopt;
  if (const auto* b = std::get_if<bool>(value)) return *b ? 1 : 0;
  if (const auto* i = std::get_if<int>(value)) return *i;
  if (const auto* d = std::get_if<double>(value)) return *d;
  return std::nullopt;
}

bool KeyValueStore::getBoolForKey(std::string_view key, bool default_value) const {
  const auto number = Number(key);
  // Any number other than zero counts as true, 0.5 included.
  return number ? *number != 0 : default_value;
}

int KeyValueStore::getIntegerForKey(std::string_view key, int default_value) const {
  const auto number = Number(key);
  // Out of range or NaN would be undefined; such a value cannot have been stored as an int.
  if (!number || !(*number >= -2147483648.0 && *number < 2147483648.0)) return default_value;
  // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
  return static_cast<int>(*number);
}

double KeyValueStore::getDoubleForKey(std::string_view key, double default_value) const {
  return Number(key).value_or(default_value);
}

float KeyValueStore::getFloatForKey(std::string_view key, float default_value) const {
  return static_cast<float>(getDoubleForKey(key, default_value));
}

std::string KeyValueStore::getStringForKey(std::string_view key, std::string_view default_value) const {
  const Value* value = Find(key);
  // Numbers and bools are not turned into text; for them the caller gets the default.
  if (const auto* s = value ? std::get_if<std::string>(value) : nullptr) return *s;
  return std::string(default_value);
}

void KeyValueStore::setBoolForKey(std::string_view key, bool value) { Set(key, value); }

void KeyValueStore::setIntegerForKey(std::string_view key, int value) { Set(key, value); }

// Widening to double is exact, so getFloatForKey() narrows back to the same float.
void KeyValueStore::setFloatForKey(std::string_view key, float value) { Set(key, static_cast<double>(value)); }

void KeyValueStore::setDoubleForKey(std::string_view key, double value) { Set(key, value); }

void KeyValueStore::setStringForKey(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void KeyValueStore::Set(std::string_view key, Value value) {
  // The comparison below covers the kind as well as the value: storing int 1 over bool true is a
  // change. NaN never equals itself, so storing it again always marks the store dirty.
  auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    // Many keys are stored again with the value they already hold on every start; that needs no write.
    if (found->second == value) return;
    found->second = std::move(value);
  }
  dirty_ = true;
  WatchFrames();
}

void KeyValueStore::WatchFrames() {
  // The hook owns the token and the store only watches it. While the hook exists there is no
  // second registration from this store; once the hook is destroyed the token expires, and the
  // next change registers a new one.
  if (path_.empty() || !hook_token_.expired()) return;
  auto token = std::make_shared<int>(0);
  hook_token_ = token;
  Director::getInstance()->AddFrameEndHook([token] {
    // Looks the store up instead of capturing `this`, since the hook may outlive the store.
    if (auto& store = Instance()) store->OnFrameEnd();
  });
}

void KeyValueStore::OnFrameEnd() {
  if (!dirty_) return;
  const uint64_t frame = Director::getInstance()->frames();
  // retry_frame_ counts only while failing_ is set. After a failure at frame 1000, writes wait
  // until frame 1000 + kRetryFrames, and changes made meanwhile go out with that attempt.
  if (failing_ && frame < retry_frame_) return;
  if (!Write()) retry_frame_ = frame + kRetryFrames;
}

// Does not wait for the retry frame. True also means that there was nothing to save.
bool KeyValueStore::flush() { return !dirty_ || Write(); }

std::string KeyValueStore::Serialise() const {
  // One key a line, so that the file reads well and diffs well.
  std::string text = "{";
  for (const auto& [key, value] : values_) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                      kWriteFlags>
        writer(buffer);
    writer.StartObject();
    writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
    // The kind survives the trip through the file: a double of 3 is written as 3.0, which Load()
    // reads as a double and not as an int.
    std::visit(
        [&writer](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, bool>) {
            writer.Bool(v);
          } else if constexpr (std::is_same_v<T, int>) {
            writer.Int(v);
          } else if constexpr (std::is_same_v<T, double>) {
            writer.Double(v);
          } else {
            writer.String(v.data(), static_cast<rapidjson::SizeType>(v.size()));
          }
        },
        value);
    // For the key volume and the value 3 the buffer now holds {"volume":3}, 12 characters; the
    // view below skips the first and keeps the next 10.
    writer.EndObject();
    // The member without the braces of its one-member object.
    const std::string_view member(buffer.GetString() + 1, buffer.GetSize() - 2);
    // A size of 1 means that only the opening brace is there, so the first member gets no comma.
    text += text.size() == 1 ? "\n  " : ",\n  ";
    text += member;
  }
  text += "\n}\n";
  return text;
}

bool KeyValueStore::Write() {
  if (path_.empty()) {
    // Without a file the change counts as saved, so flush() succeeds and the store does not stay
    // dirty.
    dirty_ = false;
    return true;
  }
  std::string error;
  if (!WriteFileAtomically(path_, Serialise(), error)) {
    // Warns at the first failure of a run, not at each retry.
    if (!failing_) Warn(fmt::format("cannot save settings: {}; trying again", error));
    failing_ = true;
    return false;
  }
  if (failing_) Warn(fmt::format("settings saved to {} again", path_.string()));
  failing_ = false;
  // Cleared only after the file is replaced, so a failed save is still pending.
  dirty_ = false;
  ++writes_;
  return true;
}

}  // namespace engine
