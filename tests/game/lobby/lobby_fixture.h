// The UI kit's fixture with what the lobby's screens add: a lobby scene on stand-in menus that count their refreshes,
// the activity's events as the platform heard them, and message boxes caught instead of shown.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/message_box.h"
#include "engine/scene/scene.h"
#include "game/lobby/base_menu_layer.h"
#include "game/lobby/menu_ids.h"
#include "game/lobby/menu_scene.h"
#include "game/net/activity_wrapper.h"
#include "game/net/platform_call.h"
#include "game/ui/ui_fixture.h"

namespace game {

class CountingMenu final : public BaseMenuLayer {
 public:
  static CountingMenu* create() { return engine::Create<CountingMenu>(""); }
  using BaseMenuLayer::init;
  void refresh() override { ++refreshes; }
  int refreshes = 0;
};

// An account SDK that records what it is told and asked, and answers nothing.
class RecordingSdk final : public PlatformClass {
 public:
  std::optional<std::string> CallString(std::string_view, std::string_view argument) override {
    calls.emplace_back(argument);
    return std::nullopt;
  }
  bool CallBool(std::string_view, std::string_view argument) override {
    calls.emplace_back(argument);
    return true;
  }
  int Count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [fragment](const std::string& call) {
      return call.find(fragment) != std::string::npos;
    }));
  }
  std::vector<std::string> calls;
};

// Remembers the activity events that the game sends.
class RecordingActivity final : public PlatformClass {
 public:
  std::optional<std::string> CallString(std::string_view, std::string_view) override { return std::nullopt; }
  bool CallBool(std::string_view /*method*/, std::string_view argument) override {
    events.emplace_back(argument);
    return true;
  }
  int Count(std::string_view fragment) const {
    int n = 0;
    for (const std::string& event : events) n += event.find(fragment) != std::string::npos;
    return n;
  }
  std::vector<std::string> events;
};

class LobbyTest : public UiTest {
 protected:
  LobbyTest() {
    engine::SetMessageBoxHandler([this](std::string_view text, std::string_view) { boxes.emplace_back(text); });
    RegisterPlatformClass(NativeWrapper::ZelvanWrapper::kActivityClass, &activity);
    user().user_id_ = 1;  // logged in
  }
  ~LobbyTest() override {
    RegisterPlatformClass(NativeWrapper::ZelvanWrapper::kActivityClass, nullptr);
    engine::SetMessageBoxHandler(nullptr);
  }

  // Stand-ins for the menus of `ids`, in the model's menu map.
  void BuildMenus(std::initializer_list<int> ids) {
    for (int id : ids) user().menu_map_[id] = CountingMenu::create();
  }
  CountingMenu* Menu(int id) { return dynamic_cast<CountingMenu*>(user().menu_map_[id].get()); }
  // A new lobby scene, running.
  MenuScene* StartLobby() {
    MenuScene* lobby = MenuScene::create();
    director().replaceScene(lobby);
    Steps(2);
    return lobby;
  }
  std::vector<int> History(MenuScene* lobby) {
    return {lobby->GetMenuHistory().begin(), lobby->GetMenuHistory().end()};
  }

  RecordingActivity activity;
  std::vector<std::string> boxes;
};

}  // namespace game
