// Named pieces of textures, and the sheets that define them.
//
// A sheet is a JSON file beside its PNG:
//   {"texture": "res/common.png",
//    "frames": {"res/f_icon_01.png": {"rect": [x, y, w, h], "trim": [left, top, full_w, full_h]}, ...}}
// "rect" is in texture pixels from the top-left; "trim" (optional) says where the trimmed rectangle sat in the
// untrimmed picture, so that sprites keep the picture's full size and anchor. A frame name that no sheet defines is
// loaded as a picture file of that name.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/renderer.h"

namespace engine {

struct SpriteFrame {
  std::shared_ptr<Texture> texture;
  Rect rect;           // in texture pixels, from the top-left
  Vec2 trim_offset;    // where `rect` sits in the full picture, from its top-left
  Size original_size;  // the full picture
};

using SpriteFrameMap = std::unordered_map<std::string, std::shared_ptr<const SpriteFrame>>;

// The frames of one sheet by name, without putting them in the cache; nothing (reported) when the sheet or its
// picture is missing or malformed. Skeleton atlases use this, since their region names are only unique per atlas.
std::optional<SpriteFrameMap> ReadSpriteSheet(std::string_view sheet);

// A frame of the whole of `texture`, as a picture file is shown.
std::shared_ptr<const SpriteFrame> WholeTextureFrame(std::shared_ptr<Texture> texture);

class SpriteFrameCache final {
 public:
  static SpriteFrameCache* getInstance();

  // Loads a sheet; false (reported) when it is missing or malformed.
  bool addSpriteFramesWithFile(std::string_view sheet);
  void addSpriteFrame(std::string_view name, std::shared_ptr<const SpriteFrame> frame);
  // The frame of that name: from a sheet, else the picture file of that name; null (reported) when neither exists.
  std::shared_ptr<const SpriteFrame> getSpriteFrameByName(std::string_view name);
  // Like getSpriteFrameByName, but silent when there is no such frame.
  std::shared_ptr<const SpriteFrame> findSpriteFrame(std::string_view name);
  void removeAll() { frames_.clear(); }

 private:
  SpriteFrameMap frames_;
};

}  // namespace engine
