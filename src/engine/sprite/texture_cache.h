// Loads pictures once and shares them. Names are package paths, looked up through FileUtils.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/renderer.h"

namespace engine {

class TextureCache final {
 public:
  static TextureCache* getInstance();

  // The texture of a PNG in the package, or null (reported as a content fault) when it is missing or broken.
  std::shared_ptr<Texture> addImage(std::string_view name);
  // A texture made from pixels in memory, kept under `key`.
  std::shared_ptr<Texture> addPixels(std::string_view key, int width, int height, std::span<const uint8_t> rgba);
  std::shared_ptr<Texture> getTextureForKey(std::string_view name) const;
  void removeAllTextures() { textures_.clear(); }
  // Drops the texture of that name if only the cache holds it; its memory goes with it.
  void removeTextureIfUnused(std::string_view name);

 private:
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

// Decodes a PNG file into RGBA rows from the top; false when it cannot.
bool DecodeImageFile(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace engine
