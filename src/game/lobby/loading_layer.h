// The title screen, and the place where the login and the prebuilt menus are set up. It shows the login first; once
// the account SDK's login is done it advances one step a frame: every sound, the icon sheets, the game server's
// login, the local settings, the nine menus of the lobby (once a process) and the cached achievement popup, and
// finally the title, whose touch fades to the lobby scene.
#pragma once

#include "engine/net/http_request.h"
#include "engine/scene/scene.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "game/ui/base_layer.h"

namespace game {

enum LoadingState {
  STATE_START = 0,
  STATE_SOUND = 1,
  STATE_IMAGE = 2,
  STATE_LOGIN_READY = 3,
  STATE_LOGIN = 4,
  STATE_LOGIN_END = 5,
  STATE_USER_DATA = 6,  // to 9, one user-data step each
  STATE_MENU_START = 10,
  STATE_MENU_BUILD = 11,  // to 19, one menu each
  STATE_POPUP_START = 20,
  STATE_POPUP_BUILD = 21,
  STATE_POPUP_END = 22,
  STATE_LOAD_END = 23,
  STATE_TITLE = 24,
  STATE_EXIT = 100,
};

class LoadingLayer final : public BaseLayer {
 public:
  static constexpr const char* kTitleLayout = "prebuilt/loading_title.csb";
  static constexpr const char* kLogoLayout = "prebuilt/loading_title_logo.csb";
  static constexpr int kMenuSteps = 9;

  static LoadingLayer* create() { return engine::Create<LoadingLayer>(); }
  // A new scene holding a new loading layer; null when the layer cannot be made.
  static engine::Scene* createScene();

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void update(float dt) override;
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);
  void CreateMenuScene(int step);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void OnBackKey();

 private:
  enum Button { kOpening = 0, kBlank = 1 };
  void Step();
  void SetStatus(const char* text, float percent);
  void ShowTitle();

  int load_index_ = 0;
  int load_count_ = 0;
  engine::Text* status_label_ = nullptr;
  engine::Node* download_panel_ = nullptr;
  engine::Node* bar_base_ = nullptr;
  engine::LoadingBar* progress_bar_ = nullptr;
  engine::Node* title_node_ = nullptr;
  engine::Node* touch_node_ = nullptr;
  engine::Node* logo_ = nullptr;
  bool title_touched_ = false;
  bool title_intro_playing_ = false;
};

}  // namespace game
