/*
 * Builds sprite frames from JSON sheets or whole pictures and keeps them by name.
 * ReadSpriteSheet() makes a separate map whose frames share one texture, and
 * addSpriteFramesWithFile() merges such a map into the cache. A lookup tries the cached names
 * first and then a picture file, whose frame it stores for the next time. A cached frame shares
 * ownership of its texture, so the texture cache sees that texture as in use.
 */
#include "engine/sprite/sprite_frame.h"

#include <rapidjson/document.h>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/sprite/texture_cache.h"

namespace engine {
namespace {

// Numbers are stored as they are checked, so `out` may be partly filled on failure; use it only
// after a true result. The count must match exactly.
bool ReadNumbers(const rapidjson::Value& value, float* out, rapidjson::SizeType count) {
  if (!value.IsArray() || value.Size() != count) return false;
  for (rapidjson::SizeType i = 0; i < count; ++i) {
    if (!value[i].IsNumber()) return false;
    out[i] = value[i].GetFloat();
  }
  return true;
}

}  // namespace

std::optional<SpriteFrameMap> ReadSpriteSheet(std::string_view sheet) {
  const auto text = FileUtils::getInstance()->getStringFromFile(sheet);
  if (!text) {
    ReportContentFault(fmt::format("{}: no such sprite sheet", sheet));
    return std::nullopt;
  }
  rapidjson::Document doc;
  doc.Parse(text->c_str(), text->size());
  if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("texture") || !doc["texture"].IsString() ||
      !doc.HasMember("frames") || !doc["frames"].IsObject()) {
    ReportContentFault(fmt::format("{}: not a sprite sheet", sheet));
    return std::nullopt;
  }
  auto texture = TextureCache::getInstance()->addImage(doc["texture"].GetString());
  // addImage() itself reports a missing or undecodable picture, so the failure is just passed on.
  if (!texture) return std::nullopt;
  SpriteFrameMap frames;
  for (const auto& member : doc["frames"].GetObject()) {
    float rect[4], trim[4];
    if (!member.value.IsObject() || !member.value.HasMember("rect") || !ReadNumbers(member.value["rect"], rect, 4)) {
      ReportContentFault(fmt::format("{}: frame {} has no rect", sheet, member.name.GetString()));
      // One bad frame is left out and the rest of the sheet still loads.
      continue;
    }
    auto frame = std::make_shared<SpriteFrame>();
    frame->texture = texture;
    frame->rect = {rect[0], rect[1], rect[2], rect[3]};
    // The rectangle counts as the full picture unless a valid trim follows. A rect of [0, 0, 40,
    // 30] with a trim of [4, 2, 48, 36] gives a 48 by 36 picture with the rectangle 4 from the
    // left and 2 from the top. A malformed trim is ignored without a report.
    frame->original_size = {rect[2], rect[3]};
    if (member.value.HasMember("trim") && ReadNumbers(member.value["trim"], trim, 4)) {
      frame->trim_offset = {trim[0], trim[1]};
      frame->original_size = {trim[2], trim[3]};
    }
    frames[member.name.GetString()] = std::move(frame);
  }
  return frames;
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
  static SpriteFrameCache instance;
  return &instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view sheet) {
  auto frames = ReadSpriteSheet(sheet);
  if (!frames) return false;
  // A name that is already cached gets the new frame; sprites that hold the old one keep it.
  for (auto& [name, frame] : *frames) frames_[name] = std::move(frame);
  return true;
}

void SpriteFrameCache::addSpriteFrame(std::string_view name, std::shared_ptr<const SpriteFrame> frame) {
  frames_[std::string(name)] = std::move(frame);
}

// `texture` must not be null, since its size is read here.
std::shared_ptr<const SpriteFrame> WholeTextureFrame(std::shared_ptr<Texture> texture) {
  auto frame = std::make_shared<SpriteFrame>();
  frame->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  frame->original_size = frame->rect.size;
  // Moved last, because the lines above still read the texture.
  frame->texture = std::move(texture);
  return frame;
}

std::shared_ptr<const SpriteFrame> SpriteFrameCache::findSpriteFrame(std::string_view name) {
  if (auto found = frames_.find(std::string(name)); found != frames_.end()) return found->second;
  // Checked first because addImage() would report a missing file, and this lookup has to stay
  // silent about one.
  if (!FileUtils::getInstance()->isFileExist(name)) return nullptr;
  auto texture = TextureCache::getInstance()->addImage(name);
  if (!texture) return nullptr;
  auto frame = WholeTextureFrame(std::move(texture));
  frames_[std::string(name)] = frame;
  return frame;
}

std::shared_ptr<const SpriteFrame> SpriteFrameCache::getSpriteFrameByName(std::string_view name) {
  auto frame = findSpriteFrame(name);
  if (!frame) ReportContentFault(fmt::format("{}: no such sprite frame", name));
  return frame;
}

}  // namespace engine
