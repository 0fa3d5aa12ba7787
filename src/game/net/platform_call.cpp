/*
 * Keeps one table from class name to provider and forwards each static call to the provider found
 * there. RegisterPlatformClass changes the table, and both call functions read it through Find,
 * which logs a miss. The table stores plain pointers, so a provider must outlive its registration.
 */
#include "game/net/platform_call.h"

#include <map>

#include "engine/base/log.h"

namespace game {

namespace {

std::map<std::string, PlatformClass*, std::less<>>& Providers() {
  // Built on first use, so registration works at any point of start-up. The transparent
  // std::less<> lets find take a string_view without making a string.
  static std::map<std::string, PlatformClass*, std::less<>> providers;
  return providers;
}

PlatformClass* Find(std::string_view class_name, std::string_view method) {
  auto found = Providers().find(class_name);
  if (found != Providers().end()) return found->second;
  engine::Log("platform call: no class {} for {}", class_name, method);
  return nullptr;
}

}  // namespace

void RegisterPlatformClass(std::string_view class_name, PlatformClass* provider) {
  if (provider) {
    Providers()[std::string(class_name)] = provider;
    return;
  }
  auto found = Providers().find(class_name);
  if (found != Providers().end()) Providers().erase(found);
}

std::optional<std::string> CallStaticString(std::string_view class_name, std::string_view method,
                                            std::string_view argument) {
  PlatformClass* provider = Find(class_name, method);
  return provider ? provider->CallString(method, argument) : std::nullopt;
}

bool CallStaticBool(std::string_view class_name, std::string_view method, std::string_view argument) {
  PlatformClass* provider = Find(class_name, method);
  return provider && provider->CallBool(method, argument);
}

}  // namespace game
