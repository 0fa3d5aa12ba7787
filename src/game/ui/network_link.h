// What the UI kit needs of the server link, which stands beside it: the busy flag that the spinner sets and that the
// back key and the result screen read, and the id of the generic multi-select request. Requests themselves go
// through the model's link (game/model/model_link.h). The server link installs its own at start; until then a plain
// one keeps the flag and knows no multi-select request.
#pragma once

namespace game {

class NetworkLink {
 public:
  virtual ~NetworkLink() = default;

  virtual void SetInProgress(bool on) = 0;
  virtual bool IsInProgress() const = 0;
  // The request that the multi-select panel's confirm button sends; 0 when none is set.
  virtual int MultiSelectRequest() const = 0;
};

// Installs the link (not owned; null restores the plain one).
void SetNetworkLink(NetworkLink* link);
NetworkLink& GetNetworkLink();

}  // namespace game
