// The account SDK of the desktop: a local account for each login type, kept on this machine and nowhere else.
//
// It answers the SDK bridge's messages in the bridge's own JSON. Queries answer at once; requests answer on a later
// frame, in the order they came, also while the director is paused, through the SDK's result entry. Every answer
// repeats the request's "func". Accounts carry a random token and a restore code and live in one file that only the
// user may read, so that they survive restarts; logout forgets only the current login, so a saved login signs in
// again. There are no friends, terms and notices are accepted at once, and nothing leaves the machine.
#pragma once

#include <json/value.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/net/platform_call.h"

namespace desktop {

class LocalAccountSdk final : public game::PlatformClass {
 public:
  static constexpr std::string_view kFileName = "accounts.json";

  // Keeps its file in `folder`, which it creates readable by the user only.
  explicit LocalAccountSdk(const std::filesystem::path& folder);

  std::optional<std::string> CallString(std::string_view method, std::string_view argument) override;
  bool CallBool(std::string_view method, std::string_view argument) override;

  // Makes the account of `type` when there is none and makes it the current and most recent saved login, as a login
  // does, without an answer; returns its token, or empty for an unknown type. For tools that prepare an account
  // before the game starts.
  std::string PrepareLogin(int type);

  // While failing, queries give no answer and every request answers as a failure of the platform side.
  void set_failing(bool failing) { failing_ = failing; }
  const std::filesystem::path& file() const { return file_; }

 private:
  struct Reply {
    int proc = 1;
    int req = 1;
    std::string message;
    Json::Value result{Json::objectValue};
  };

  Json::Value Query(const std::string& func, const Json::Value& params);
  Reply Answer(const std::string& func, const Json::Value& params);
  Reply Login(int type);
  Reply LoginAs(Json::Value& account);
  Json::Value* Account(int type);
  Json::Value* Current();
  Json::Value NewAccount(int type);
  void Remember(int type);
  void Load();
  void Save();

  std::filesystem::path file_;
  Json::Value state_;
  bool failing_ = false;
};

}  // namespace desktop
