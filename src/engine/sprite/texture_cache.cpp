/*
 * Decodes picture files and shares one texture per name. addImage() returns a stored texture if it
 * can; otherwise it finds the file, decodes it to RGBA and hands the pixels to addPixels(), which
 * creates the texture through the Director's renderer and stores it. The map owns a reference, so
 * a stored texture lives on without users until it is removed or replaced.
 */
#include "engine/sprite/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
  static TextureCache instance;
  return &instance;
}

bool DecodeImageFile(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return false;
  // Whatever the file's pixel format, the rows below can then count on four bytes a pixel in RGBA
  // order.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!converted) return false;
  width = converted->w;
  height = converted->h;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  SDL_LockSurface(converted);
  for (int y = 0; y < height; ++y) {
    // Rows are copied one at a time because a surface may pad them: a width of 3 needs 12 bytes,
    // but the pitch can be larger.
    std::memcpy(rgba.data() + static_cast<size_t>(y) * width * 4,
                static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch,
                static_cast<size_t>(width) * 4);
  }
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return true;
}

std::shared_ptr<Texture> TextureCache::addImage(std::string_view name) {
  // The name is matched as given, so two spellings of one path are loaded as two textures.
  if (auto found = getTextureForKey(name)) return found;
  const auto path = FileUtils::getInstance()->fullPathForFilename(name);
  if (path.empty()) {
    ReportContentFault(fmt::format("{}: no such picture", name));
    return nullptr;
  }
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  if (!DecodeImageFile(path.string(), width, height, rgba)) {
    ReportContentFault(fmt::format("{}: cannot decode the picture ({})", name, IMG_GetError()));
    return nullptr;
  }
  return addPixels(name, width, height, rgba);
}

std::shared_ptr<Texture> TextureCache::addPixels(std::string_view key, int width, int height,
                                                 std::span<const uint8_t> rgba) {
  Renderer* renderer = Director::getInstance()->getRenderer();
  if (!renderer) return nullptr;
  auto texture = renderer->CreateTexture(width, height, rgba);
  // A failed creation is not stored, so a later call tries again. An existing key is replaced,
  // while holders of the old texture keep it.
  if (texture) textures_[std::string(key)] = texture;
  return texture;
}

std::shared_ptr<Texture> TextureCache::getTextureForKey(std::string_view name) const {
  auto found = textures_.find(std::string(name));
  return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeTextureIfUnused(std::string_view name) {
  auto found = textures_.find(std::string(name));
  // A count of 1 is the map's own reference.
  if (found != textures_.end() && found->second.use_count() == 1) textures_.erase(found);
}

}  // namespace engine
