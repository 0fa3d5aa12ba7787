// The keyframed animation of a layout file, run as an action on a loaded tree: positions, scales, rotations,
// opacities, colours, visibility and sprite frames of the tree's nodes over frames at 60 a second, with named
// animations that are ranges of those frames.
//
// A timeline is never done by itself: after a once animation it holds the last frame with `isPlaying()` false, and it
// can be played again. It steps with the node's other actions, so it pauses with the director and the node, keeps its
// place while the node is detached, and goes with clean-up. Tracks find their nodes by path when the timeline starts
// to run; a path the tree lacks is reported as a content fault naming the layout file.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action/action.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Node;

// What a layout file's timeline holds; parsed once and shared by every timeline made from it.
struct TimelineData {
  enum class Property { kPosition, kScale, kRotation, kOpacity, kColor, kVisible, kFrame };
  enum class Easing { kLinear, kEaseIn, kEaseOut, kEaseInOut, kStep };
  struct Key {
    float frame = 0;
    float value[3] = {0, 0, 0};  // position x y, scale x y, rotation, opacity, colour r g b, visible 0 or 1
    std::string frame_name;      // for kFrame
    Easing easing = Easing::kLinear;
  };
  struct Track {
    std::string path;  // relative to the node the timeline runs on; empty for that node
    Property property = Property::kPosition;
    std::vector<Key> keys;  // by frame
  };
  struct Animation {
    std::string name;
    float first = 0, last = 0;
  };

  std::string file;  // for fault reports
  std::vector<Track> tracks;
  std::vector<Animation> animations;
  float length = 0;  // frames

  const Animation* find(std::string_view name) const;
};

class Timeline final : public Action {
 public:
  static constexpr float kFramesPerSecond = 60;

  static Timeline* create(std::shared_ptr<const TimelineData> data);
  bool init(std::shared_ptr<const TimelineData> data);

  // Plays a named animation from its first frame; an unknown name is a content fault and changes nothing.
  void play(std::string_view animation, bool loop);
  // Plays from `frame` to the end of the whole timeline, or to `end`.
  void gotoFrameAndPlay(float frame, bool loop);
  void gotoFrameAndPlay(float frame, float end, bool loop);
  // Shows `frame` and stops there.
  void gotoFrameAndPause(float frame);
  void pause() { playing_ = false; }
  void resume() { playing_ = current_ < end_ || loop_; }
  bool isPlaying() const { return playing_; }
  bool isLooping() const { return loop_; }
  float getCurrentFrame() const { return current_; }
  float getStartFrame() const { return start_; }
  float getEndFrame() const { return end_; }
  float getDuration() const;
  bool hasAnimation(std::string_view name) const { return data_ && data_->find(name); }
  const std::string& file() const;
  // Runs each time the animation reaches its last frame: once for a once animation, on every pass of a loop. It
  // may remove the node the timeline runs on.
  void setLastFrameCallFunc(std::function<void()> callback) { last_frame_ = std::move(callback); }
  void clearLastFrameCallFunc() { last_frame_ = nullptr; }
  void setTimeSpeed(float speed) { speed_ = speed; }

  Timeline* clone() const override;
  void startWithTarget(Node* target) override;
  bool isDone() const override { return false; }
  void step(float dt) override;

 private:
  void resolve();
  void apply(float frame);
  void start(float first, float last, bool loop);

  std::shared_ptr<const TimelineData> data_;
  std::vector<Weak<Node>> nodes_;  // per track, found when the timeline starts to run
  std::vector<int> applied_;       // per track, the key segment last applied (-2: none yet)
  bool positioned_ = false;        // whether a play or goto has chosen a frame
  float start_ = 0, end_ = 0, current_ = 0;
  float speed_ = 1;
  bool loop_ = false;
  bool playing_ = false;
  std::function<void()> last_frame_;
};

}  // namespace engine
