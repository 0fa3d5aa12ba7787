// A fresh director, player model and package for each test of the UI kit: the built package (layouts, theme, font)
// behind a temporary folder that holds a silent stand-in for every sound of the table, a model link that records
// requests, and links to the server and the screens that tests may replace.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/director.h"
#include "engine/files/file_utils.h"
#include "engine/render/screenshot.h"
#include "engine/render/sdl_renderer.h"
#include "engine/sprite/sprite_frame.h"
#include "engine/sprite/texture_cache.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/layout_reader.h"
#include "game/model/game_manager.h"
#include "game/model/model_fixture.h"
#include "game/model/model_link.h"
#include "game/model/singleton.h"
#include "game/model/tables/sounds.h"
#include "game/model/user_manager.h"
#include "game/ui/network_link.h"
#include "game/ui/screen_link.h"
#include "game/ui/sound_manager.h"
#include "support/package_fixture.h"
#include "support/temp_dir.h"

namespace game {

class UiTest : public test::PackageTest {
 protected:
  UiTest() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::KeyValueStore::destroyInstance();
    auto* files = engine::FileUtils::getInstance();
    previous_folder_ = files->getWritablePath();
    files->setWritablePath(store_.path());
    files->addSearchPath(TORVIKAN_PACKAGE_DIR);
    const std::string stand_in = StandInSound();
    for (const auto& sound : g_sound_data) Write(std::string(sound.file), stand_in);
    engine::LayoutReader::purgeCache();
    engine::LayoutReader::loadTheme();
    SetModelLink(&link_);
  }
  ~UiTest() override {
    if (shot_renderer_) director().setRenderer(nullptr);
    DestroySingletons();
    SetModelLink(nullptr);
    SetNetworkLink(nullptr);
    SetUiScreenLink(nullptr);
    engine::LayoutReader::purgeCache();
    engine::SpriteFrameCache::getInstance()->removeAll();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::KeyValueStore::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(previous_folder_);
  }

  UserManager& user() { return *UserManager::GetInstance(); }
  GameManager& run() { return *GameManager::GetInstance(); }
  SoundManager& sounds() { return *SoundManager::GetInstance(); }

  // A press and release at one point, a step each.
  void Tap(engine::Vec2 at) {
    director().QueueTouchBegan(at);
    Steps(1);
    director().QueueTouchEnded(at);
    Steps(1);
  }
  // Whether `sound` played during `action`.
  bool Plays(int sound, const std::function<void()>& action) {
    const int before = sounds().EffectHandle(static_cast<unsigned>(sound));
    action();
    return sounds().EffectHandle(static_cast<unsigned>(sound)) != before;
  }

  // With the environment variable `variable` naming a folder, draws for real from here on so that Shot() keeps
  // pictures there; call it first in a fixture, since pictures load for the renderer in use.
  void DrawForShots(const char* variable) {
    const char* folder = std::getenv(variable);
    if (!folder) return;
    shot_folder_ = folder;
    shot_renderer_ = engine::SdlRenderer::CreateOffscreen(1280, 720);
    director().setRenderer(shot_renderer_.get());
    engine::SpriteFrameCache::getInstance()->removeAll();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::LayoutReader::purgeCache();
    engine::LayoutReader::loadTheme();
  }
  bool DrawsForShots() const { return shot_renderer_ != nullptr; }
  // Keeps a picture of the running scene as NAME.png in the folder of DrawForShots, if there is one.
  void Shot(const std::string& name) {
    if (shot_renderer_) engine::SaveScreenshot(shot_folder_ / (name + ".png"));
  }

  RecordingLink link_;

 private:
  // A short sound of the package that stands in for every row of the table.
  static std::string StandInSound() {
    static const std::string bytes =
        engine::FileUtils::getInstance()->getStringFromFile("sound_effect/vek_se_ui_01.mp3").value_or("");
    return bytes;
  }

  test::TempDir store_;
  std::filesystem::path previous_folder_;
  std::unique_ptr<engine::SdlRenderer> shot_renderer_;
  std::filesystem::path shot_folder_;
};

}  // namespace game
