/*
 * Runs the start-up as a chain in which each answer triggers the next request. Entering the scene
 * asks the SDK to initialise; its success sends INITZELVAN to the native side, whose INITPLATFORM
 * answer requests the terms. Accepted terms lead to the opening notice, and the notice's result
 * schedules update, which changes the scene. The layer is the receiver for both the SDK and the
 * native wrapper, so it has to stay alive until the chain ends.
 */
#include "game/lobby/intro_layer.h"

#include <json/reader.h>

#include <memory>

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/scene/transition.h"
#include "game/lobby/loading_layer.h"
#include "game/ui/message_box_popup.h"

namespace game {
namespace {

constexpr engine::Color4B kBackground{34, 20, 38, 255};  // deep plum
constexpr float kFadeSeconds = 1.5f;
constexpr int kTermsClosed = -3;

}  // namespace

engine::Scene* IntroLayer::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (IntroLayer* layer = IntroLayer::create()) scene->addChild(layer);
  return scene;
}

bool IntroLayer::init() {
  if (!BaseLayer::init()) return false;
  setName("IntroLayer");
  addChild(engine::LayerColor::create(kBackground), -1);
  // Registered before any request goes out, because the answer to INITZELVAN comes back through
  // onNativeResult.
  NativeWrapper::ZelvanWrapper::getInstance()->setCallBack(this);
  return true;
}

void IntroLayer::onEnterTransitionDidFinish() {
  // The base's own hook is not wanted: nothing else starts here.
  InProgress(true);
  VellixSDK2::VellixSDKWrapper::getInstance()->requestInitialize(this, VellixSDK2::REQ_ID_INITIALIZE);
}

void IntroLayer::onVellixSDKResult(int reqId, int procResCode, int reqResCode, int iabResCode, const char* msg,
                                   const Json::Value* /*result*/) {
  engine::Log("IntroLayer::onVellixSDKResult {} {} {} {} {}", reqId, procResCode, reqResCode, iabResCode,
              msg ? msg : "");
  // Lowers the spinner raised on entering; the later steps of the chain do not raise it again.
  InProgress(false);
  auto* sdk = VellixSDK2::VellixSDKWrapper::getInstance();
  switch (reqId) {
    case VellixSDK2::REQ_ID_INITIALIZE:
      if (procResCode == 1 && reqResCode == 1) {
        return NativeWrapper::ZelvanWrapper::getInstance()->sendEvent("INITZELVAN", "INIT");
      }
      return AddMsgBox(this, "Vellix SDK init fail.", MSGBOX_QUIT);
    case VellixSDK2::REQ_ID_SHOW_TERMS:
      if (procResCode == 1) return sdk->requestShowOpeningNotice(this, VellixSDK2::REQ_ID_SHOW_OPENING_NOTICE, false);
      if (procResCode == kTermsClosed) {
        sdk->gaSetEvent("UX", "Exit App", nullptr, false, 0);
        return AddMsgBox(this, "You choosed close button. bye~", MSGBOX_QUIT);
      }
      return AddMsgBox(this, "unknow error.", MSGBOX_QUIT);
    case VellixSDK2::REQ_ID_SHOW_OPENING_NOTICE:
      // A result of 1 with 1 ends the game at once, without a message box; -2 with -9 is the one
      // pair that continues to the loading scene.
      if (procResCode == 1 && reqResCode == 1) return engine::Director::getInstance()->end();
      if (procResCode == -2 && reqResCode == -9) return scheduleUpdate();
      return AddMsgBox(this, "unknow error.", MSGBOX_QUIT);
    default: return;
  }
}

void IntroLayer::onNativeResult(const char* json) {
  const std::string text = json ? json : "";
  engine::Log("IntroLayer::onNativeResult : {}", text);
  Json::Value answer;
  std::string errors;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  // A null answer was turned into an empty text above, which fails to parse and ends here with a
  // log line.
  if (!reader->parse(text.data(), text.data() + text.size(), &answer, &errors)) {
    engine::Log("parse error:{}", errors);
    return;
  }
  // Looking up a key is valid only on an object or null value, so an array or a plain number must
  // be turned away first.
  if (!answer.isObject()) return;
  const Json::Value& result = answer["RESULT"];
  const Json::Value& event = answer["EVENT"];
  // A key absent from the answer reads as null, so the type checks reject it before asInt or
  // asString is called.
  if (result.isInt() && result.asInt() == 1 && event.isString() && event.asString() == "INITPLATFORM") {
    VellixSDK2::VellixSDKWrapper::getInstance()->requestShowTerms(this, VellixSDK2::REQ_ID_SHOW_TERMS);
  }
}

void IntroLayer::update(float dt) {
  BaseLayer::update(dt);
  // The update is wanted once: left scheduled, it would request another scene change on each frame
  // of the fade.
  unscheduleUpdate();
  engine::Log("REPLACE_SCENE_FADE(LoadingLayer");
  engine::Scene* scene = LoadingLayer::createScene();
  if (!scene) return;
  engine::Director::getInstance()->replaceScene(
      engine::TransitionFade::create(kFadeSeconds, scene, engine::Color3B::kWhite));
}

}  // namespace game
