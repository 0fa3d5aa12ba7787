// How a screen's answer callback outlives the screen: one mechanism for every request.
//
// A screen binds its callback through a weak handle of itself:
//
//   Network().SendRequest(REQ_BUY, "", WhileAlive(this, &BuyPopup::HttpRequestCallback));
//
// While the screen lives, its callback runs and, as always, first hands the answer to
// `NetworkManager::HttpRequestCallback` and then refreshes itself. Once the screen has been destroyed (a popup closed,
// a scene replaced) its part is skipped, but the answer still reaches the model: the common handler runs in its
// place. A screen that reads its answer itself instead of through the common handler (coupons, event codes,
// advertisement limits, the profile) passes `WhenGone::kDrop`, so that its codes never turn into a pending error.
// Callers that are not screens pass any function; it always runs.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/base/ref.h"
#include "engine/net/http_request.h"

namespace game {

enum class WhenGone {
  kApplyCommon,  // the common handler applies the answer to the model
  kDrop,         // nothing happens
};

class AnswerCallback final {
 public:
  using Function = std::function<void(engine::HttpClient*, engine::HttpResponse*)>;

  AnswerCallback() = default;
  // A callback that always runs.
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, engine::HttpClient*, engine::HttpResponse*>>>
  AnswerCallback(F function)  // NOLINT(google-explicit-constructor): any function will do
      : function_(std::move(function)) {}
  AnswerCallback(Function function, std::function<bool()> alive, WhenGone when_gone)
      : function_(std::move(function)), alive_(std::move(alive)), when_gone_(when_gone) {}

  // Whether the owner still lives.
  bool alive() const { return !alive_ || alive_(); }
  void operator()(engine::HttpClient* client, engine::HttpResponse* response) const;

 private:
  Function function_;
  std::function<bool()> alive_;
  WhenGone when_gone_ = WhenGone::kApplyCommon;
};

// Binds `method` of `screen` through a weak handle, as above.
template <class Screen>
AnswerCallback WhileAlive(Screen* screen, void (Screen::*method)(engine::HttpClient*, engine::HttpResponse*),
                          WhenGone when_gone = WhenGone::kApplyCommon) {
  engine::Weak<Screen> weak(screen);
  return AnswerCallback(
      [weak, method](engine::HttpClient* client, engine::HttpResponse* response) {
        if (Screen* owner = weak.get()) (owner->*method)(client, response);
      },
      [weak] { return static_cast<bool>(weak); }, when_gone);
}

}  // namespace game
