// A holder of one skeletal animation for the run's effects: it forwards the few calls the run makes and can hide
// its node, or tag it, when an animation ends. The node belongs to whichever parent it is added to; the holder
// only keeps a weak handle, so a holder outliving its node does nothing.
#pragma once

#include <string>
#include <string_view>

#include "engine/skeleton/skeleton_animation.h"

namespace game {

class GameSpn final {
 public:
  // The tag the node takes when its animation completes, and when its last track ends.
  static constexpr int kCompleteTag = 99;
  static constexpr int kEndTag = 999;

  GameSpn(std::string_view skeleton_file, std::string_view atlas_file);

  engine::SkeletonAnimation* node() const { return node_.get(); }
  void setPosition(float x, float y);
  void setVisible(bool visible);
  void setScale(float scale);
  bool isVisible() const;
  void setAni(int track, const std::string& name, bool loop);
  // Hides the node when an animation completes.
  void setCallbackCompleteVisible();
  // Tags the node kCompleteTag when an animation completes and kEndTag when it ends.
  void setCallbackEventTag();

 private:
  engine::Weak<engine::SkeletonAnimation> node_;
};

}  // namespace game
