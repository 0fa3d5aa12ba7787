/*
 * Reduces the visible nodes of the shown scene to a spinner flag and a fingerprint, then feeds
 * three separate clocks: spinner, server link and stillness. A clock drops to zero as soon as its
 * condition fails at a look, so a lapse between two looks goes unseen. The first clock past its
 * limit gives the reason, and the clocks after it are not updated in that call.
 */
#include "desktop/drive/lock_watch.h"

#include <fmt/format.h>

#include <functional>
#include <typeinfo>

#include "desktop/drive/scene_query.h"
#include "engine/app/director.h"
#include "engine/scene/node.h"
#include "game/ui/base_layer.h"
#include "game/ui/network_link.h"

namespace desktop::drive {
namespace {

struct Look {
  bool spinner = false;
  uint64_t fingerprint = 0;
};

// The running hash feeds into each step, so the order of the values counts as well as the values.
void Mix(uint64_t& hash, uint64_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); }

Look LookAtScreen() {
  Look look;
  const std::hash<std::string> text_hash;
  WalkVisible(ShownScene(), [&](engine::Node* node, int depth) {
    if (dynamic_cast<game::ProgressLayer*>(node)) look.spinner = true;
    // Depth tells a child from a sibling where the nodes are otherwise alike.
    Mix(look.fingerprint, static_cast<uint64_t>(depth));
    Mix(look.fingerprint, typeid(*node).hash_code());
    Mix(look.fingerprint, text_hash(node->getName()));
    Mix(look.fingerprint, text_hash(TextOf(node)));
  });
  return look;
}

std::string SceneName() {
  const engine::Node* scene = ShownScene();
  return scene ? ClassOf(scene) : "no scene";
}

}  // namespace

double LockWatch::Track(Since& since, bool on, uint64_t frame) {
  if (!on) {
    since.on = false;
    return 0;
  }
  // The first frame is kept while the condition holds: on at 100 and asked at 160, it gives 60
  // steps' time. Frames must not go backwards, or the unsigned difference wraps to a huge one.
  if (!since.on) since = {true, frame};
  return static_cast<double>(frame - since.frame) * engine::Director::kStep;
}

std::optional<std::string> LockWatch::Observe(uint64_t frame, bool acting) {
  const Look look = LookAtScreen();
  if (const double up = Track(spinner_, look.spinner, frame); up > kBusyLimit)
    return fmt::format("locked: the busy spinner has been up for {:.0f} s in {}", up, SceneName());
  if (const double up = Track(busy_, game::GetNetworkLink().IsInProgress(), frame); up > kBusyLimit)
    return fmt::format("locked: the game has been busy with the server for {:.0f} s in {}", up, SceneName());
  const bool changed = look.fingerprint != fingerprint_;
  fingerprint_ = look.fingerprint;
  // A pause in acting resets this clock just as a change does.
  if (const double still = Track(still_, acting && !changed, frame); still > kStillLimit)
    return fmt::format("locked: nothing on the screen has changed for {:.0f} s of touches and keys in {}", still,
                       SceneName());
  return std::nullopt;
}

}  // namespace desktop::drive
