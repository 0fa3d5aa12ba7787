/*
 * Plays keyframe tracks onto the nodes of a tree. The play and goto calls choose a frame range
 * through start(); step() then advances the current frame and hands it to apply(), which picks
 * each track's key segment and writes the value to its node. Nodes are looked up in
 * startWithTarget(), so a range chosen earlier is remembered and first shown there. The tracks,
 * nodes_ and applied_ are parallel: one index means the same track in all three.
 */
#include "engine/ui/timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/image_view.h"

namespace engine {
namespace {

using Easing = TimelineData::Easing;
using Property = TimelineData::Property;

// Maps linear progress through a segment, 0 to 1, to eased progress. At t = 0.25 ease-in gives
// about 0.016, ease-out about 0.578 and ease-in-out 0.0625. A step yields 0, which holds the
// earlier key's value.
float Ease(Easing easing, float t) {
  switch (easing) {
    case Easing::kLinear: return t;
    case Easing::kEaseIn: return t * t * t;
    case Easing::kEaseOut: return 1 - (1 - t) * (1 - t) * (1 - t);
    case Easing::kEaseInOut: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Easing::kStep: return 0;
  }
  return t;
}

bool IsDiscrete(Property property) { return property == Property::kVisible || property == Property::kFrame; }

// Clamps before the cast so that an out-of-range value cannot wrap: 254.6 becomes 255 and -3
// becomes 0.
uint8_t Byte(float value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

void ApplyValue(Node& node, const TimelineData::Track& track, const TimelineData::Key& key, const float* value) {
  switch (track.property) {
    case Property::kPosition: node.setPosition(value[0], value[1]); break;
    case Property::kScale:
      node.setScaleX(value[0]);
      node.setScaleY(value[1]);
      break;
    case Property::kRotation: node.setRotation(value[0]); break;
    case Property::kOpacity: node.setOpacity(Byte(value[0])); break;
    case Property::kColor: node.setColor({Byte(value[0]), Byte(value[1]), Byte(value[2])}); break;
    case Property::kVisible: node.setVisible(value[0] >= 0.5f); break;
    case Property::kFrame:
      if (auto* image = dynamic_cast<ImageView*>(&node)) {
        image->loadTexture(key.frame_name);
      } else if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        sprite->setSpriteFrame(key.frame_name);
      }
      break;
  }
}

}  // namespace

const TimelineData::Animation* TimelineData::find(std::string_view name) const {
  for (const Animation& animation : animations) {
    if (animation.name == name) return &animation;
  }
  return nullptr;
}

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data) { return Create<Timeline>(std::move(data)); }

bool Timeline::init(std::shared_ptr<const TimelineData> data) {
  if (!data) return false;
  data_ = std::move(data);
  // Real segments start at -1, so -2 matches none and forces the first application.
  applied_.assign(data_->tracks.size(), -2);
  return true;
}

const std::string& Timeline::file() const { return data_->file; }

float Timeline::getDuration() const { return data_->length; }

Timeline* Timeline::clone() const { return Timeline::create(data_); }

void Timeline::play(std::string_view animation, bool loop) {
  const TimelineData::Animation* found = data_->find(animation);
  if (!found) {
    ReportContentFault(fmt::format("{}: no animation \"{}\" in its timeline", data_->file, animation));
    return;
  }
  start(found->first, found->last, loop);
}

void Timeline::gotoFrameAndPlay(float frame, bool loop) { gotoFrameAndPlay(frame, data_->length, loop); }

void Timeline::gotoFrameAndPlay(float frame, float end, bool loop) { start(frame, end, loop); }

void Timeline::gotoFrameAndPause(float frame) {
  start(frame, frame, false);
  // Must follow start(), which turns playing on.
  playing_ = false;
}

void Timeline::start(float first, float last, bool loop) {
  start_ = std::max(0.0f, first);
  // An end before the start collapses onto it: 30 to 20 becomes 30 to 30, which the next step
  // finishes at once, even when looping.
  end_ = std::max(start_, last);
  current_ = start_;
  loop_ = loop;
  playing_ = true;
  positioned_ = true;
  // Every track takes its value at the new start, even where it is constant.
  std::fill(applied_.begin(), applied_.end(), -2);
  if (getTarget()) apply(current_);
}

void Timeline::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  resolve();
  std::fill(applied_.begin(), applied_.end(), -2);
  if (positioned_) apply(current_);
}

void Timeline::resolve() {
  nodes_.clear();
  for (const TimelineData::Track& track : data_->tracks) {
    Node* node = track.path.empty() ? getTarget() : getTarget()->findByPath(track.path);
    if (!node)
      ReportContentFault(fmt::format("{}: the timeline animates \"{}\", which is not there", file(), track.path));
    // A missing node still gets its null entry; without it every later track would drive the wrong
    // node. apply() skips such entries.
    nodes_.emplace_back(node);
  }
}

void Timeline::apply(float frame) {
  for (size_t i = 0; i < data_->tracks.size(); ++i) {
    const TimelineData::Track& track = data_->tracks[i];
    Node* node = nodes_.size() > i ? nodes_[i].get() : nullptr;
    if (!node || track.keys.empty()) continue;
    const auto& keys = track.keys;
    // The key whose segment holds the frame: -1 before the first key, the last key after it.
    const auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                        [](float f, const TimelineData::Key& key) { return f < key.frame; });
    // Relies on keys sorted by frame. With keys at 10 and 20, frame 5 gives -1, frame 10 gives 0
    // and frame 25 gives 1. Before the first key, that key's value is held.
    const int segment = static_cast<int>(after - keys.begin()) - 1;
    const TimelineData::Key& key = keys[std::max(segment, 0)];
    const bool between = segment >= 0 && after != keys.end();
    const bool constant = !between || IsDiscrete(track.property) || key.easing == Easing::kStep;
    // Constant stretches are applied once on entering them, so that code may change the node in the meantime.
    if (constant && applied_[i] == segment) continue;
    applied_[i] = segment;
    float value[3] = {key.value[0], key.value[1], key.value[2]};
    if (!constant) {
      const TimelineData::Key& next = *after;
      // The search guarantees key.frame <= frame < next.frame, so the divisor is above zero even
      // when keys share a frame. From value 0 at frame 10 to 100 at frame 30, linear, frame 15
      // gives t = 0.25 and value 25.
      const float t = Ease(key.easing, (frame - key.frame) / (next.frame - key.frame));
      for (int v = 0; v < 3; ++v) value[v] += (next.value[v] - key.value[v]) * t;
    }
    ApplyValue(*node, track, key, value);
  }
}

void Timeline::step(float dt) {
  if (!playing_ || !getTarget()) return;
  current_ += dt * kFramesPerSecond * speed_;
  if (current_ < end_) return apply(current_);
  const float length = end_ - start_;
  if (loop_ && length > 0) {
    // Carries the overshoot into the next pass: with a range of 10 to 40, frame 45 becomes 15.
    current_ = start_ + std::fmod(current_ - start_, length);
    // The pass ends on its last frame before the next begins.
    apply(end_);
    // The first and last frames can lie in the same constant segment; the reset makes the new pass
    // write it again.
    std::fill(applied_.begin(), applied_.end(), -2);
    apply(current_);
  } else {
    current_ = end_;
    playing_ = false;
    apply(end_);
  }
  if (last_frame_) {
    // The callback may drop the last reference to this timeline, and may replace or clear
    // last_frame_ while it runs, hence the extra reference and the copy. It comes after all state
    // changes, so a play() made inside it is not overwritten.
    RefPtr<Timeline> keep(this);
    auto callback = last_frame_;
    callback();
  }
}

}  // namespace engine
