/*
 * Each call reads the weak handle afresh and does nothing once the node is gone, when isVisible
 * reports false.
 */
#include "game/play/effects/game_spn.h"

namespace game {

GameSpn::GameSpn(std::string_view skeleton_file, std::string_view atlas_file)
    : node_(engine::SkeletonAnimation::create(skeleton_file, atlas_file, 1.0f)) {}

void GameSpn::setPosition(float x, float y) {
  if (auto* node = node_.get()) node->setPosition(x, y);
}

void GameSpn::setVisible(bool visible) {
  if (auto* node = node_.get()) node->setVisible(visible);
}

void GameSpn::setScale(float scale) {
  if (auto* node = node_.get()) node->setScale(scale);
}

bool GameSpn::isVisible() const {
  auto* node = node_.get();
  return node && node->isVisible();
}

void GameSpn::setAni(int track, const std::string& name, bool loop) {
  if (auto* node = node_.get()) node->setAnimation(track, name, loop);
}

void GameSpn::setCallbackCompleteVisible() {
  auto* node = node_.get();
  if (!node) return;
  // The listener is kept by the node it captures, so the plain pointer cannot outlive it.
  node->setCompleteListener([node](int, int) { node->setVisible(false); });
}

void GameSpn::setCallbackEventTag() {
  auto* node = node_.get();
  if (!node) return;
  // Uses the same listener slot as setCallbackCompleteVisible, so the later of the two calls wins.
  node->setCompleteListener([node](int, int) { node->setTag(kCompleteTag); });
  node->setEndListener([node](int) { node->setTag(kEndTag); });
}

}  // namespace game
