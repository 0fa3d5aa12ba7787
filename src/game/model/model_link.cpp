#include "game/model/model_link.h"

#include "engine/base/log.h"

namespace game {
namespace {

// Stands in while no server link is installed.
class DetachedLink final : public ModelLink {
 public:
  // The callback is neither kept nor run, so nothing may wait for it; the id is still recorded for
  // LastRequestId.
  void SendRequest(int id, std::function<void()>) override {
    engine::Log("no server link: request {} not sent", id);
    last_request_id_ = id;
  }
  int LastRequestId() const override { return last_request_id_; }
  bool IsSocialConnected(int) const override { return false; }
  std::vector<std::string> FacebookFriendIds() const override { return {}; }
  void UnlockPlatformAchievement(int) override {}

 private:
  int last_request_id_ = -1;
};

DetachedLink detached;
ModelLink* installed = nullptr;

}  // namespace

// The installer must keep the link alive until it installs another or null.
void SetModelLink(ModelLink* link) { installed = link; }

ModelLink& GetModelLink() { return installed ? *installed : detached; }

}  // namespace game
