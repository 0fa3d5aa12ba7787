/*
 * Keeps one shared pointer to the current link and falls back to a built-in object when it is
 * null; the busy flag belongs to each link and is not carried over.
 */
#include "game/ui/network_link.h"

namespace game {
namespace {

class PlainNetworkLink final : public NetworkLink {
 public:
  void SetInProgress(bool on) override { in_progress_ = on; }
  bool IsInProgress() const override { return in_progress_; }
  int MultiSelectRequest() const override { return 0; }

 private:
  bool in_progress_ = false;
};

PlainNetworkLink plain_link;
NetworkLink* installed = nullptr;

}  // namespace

void SetNetworkLink(NetworkLink* link) { installed = link; }

NetworkLink& GetNetworkLink() { return installed ? *installed : plain_link; }

}  // namespace game
