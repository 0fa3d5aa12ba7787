// The game's one way to reach the platform side: a class name, a static method, a text in, a text or a boolean out.
//
// The platform registers an object for each class it provides (on the desktop, the local account and activity
// services). A call to a class that nobody registered answers "no answer" (nullopt or false), as a missing method
// would. Main thread only; answers to asynchronous requests come back later through the bridges' result entries.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

class PlatformClass {
 public:
  virtual ~PlatformClass() = default;
  // A static method that answers with a text, or with nothing (a null string on the platform side).
  virtual std::optional<std::string> CallString(std::string_view method, std::string_view argument) = 0;
  // A static method that answers with a boolean.
  virtual bool CallBool(std::string_view method, std::string_view argument) = 0;
};

// Makes `provider` answer calls to `class_name` (not owned); null withdraws it.
void RegisterPlatformClass(std::string_view class_name, PlatformClass* provider);

std::optional<std::string> CallStaticString(std::string_view class_name, std::string_view method,
                                            std::string_view argument);
bool CallStaticBool(std::string_view class_name, std::string_view method, std::string_view argument);

}  // namespace game
