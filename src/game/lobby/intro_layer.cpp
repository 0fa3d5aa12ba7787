#include "game/lobby/intro_layer.h"

#include "engine/text/label.h"
#include "game/prelude.h"

namespace game {
namespace {

constexpr Color4B kBackground{34, 20, 38, 255};  // deep plum
constexpr Color4B kTitleColour{255, 236, 200, 255};
constexpr Color4B kOutline{58, 24, 52, 255};
constexpr const char* kFont = "res/GodoB.ttf";
constexpr float kTitleSize = 120;
constexpr int kOutlineWidth = 6;
constexpr const char* kTitle = "Torvikan";

}  // namespace

Scene* IntroLayer::createScene() {
  Scene* scene = Scene::create();
  scene->addChild(IntroLayer::create());
  return scene;
}

bool IntroLayer::init() {
  if (!Layer::init()) return false;
  setName("intro");
  auto* background = LayerColor::create(kBackground);
  background->setName("background");
  addChild(background);

  auto* title = Label::createWithTTF(kTitle, kFont, kTitleSize);
  title->setName("title");
  title->setTextColor(kTitleColour);
  title->enableOutline(kOutline, kOutlineWidth);
  title->setAnchorPoint({0.5f, 0.5f});
  title->setPosition(kDesignSize.width / 2, kDesignSize.height / 2);
  addChild(title);
  return true;
}

}  // namespace game
