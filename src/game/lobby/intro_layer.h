// The first scene: only the busy spinner while the account SDK and the app's platform services start, the terms and
// the opening notice are shown, then a fade through white to the loading scene. Every failure on this road ends the
// game through a message box.
#pragma once

#include "engine/scene/scene.h"
#include "game/net/activity_wrapper.h"
#include "game/net/sdk_wrapper.h"
#include "game/ui/base_layer.h"

namespace game {

class IntroLayer final : public BaseLayer,
                         public VellixSDK2::IonVellixSDKResult,
                         public NativeWrapper::ZelvanWrapperResult {
 public:
  // A new scene holding a new intro layer.
  static engine::Scene* createScene();
  static IntroLayer* create() { return engine::Create<IntroLayer>(); }

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void update(float dt) override;

  void onVellixSDKResult(int reqId, int procResCode, int reqResCode, int iabResCode, const char* msg,
                         const Json::Value* result) override;
  void onNativeResult(const char* json) override;
};

}  // namespace game
