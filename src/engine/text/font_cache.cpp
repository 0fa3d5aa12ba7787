/*
 * Hands out open fonts through Get, which looks in an index into a list ordered by last use and
 * opens a font only on a miss. Bytes supplies the file contents, shared by the sizes and outlines
 * of one file, and a null entry there marks a file already found bad. A returned font belongs to
 * the cache: eviction or Clear closes it.
 */
#include "engine/text/font_cache.h"

#include <SDL_ttf.h>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace engine {

FontCache* FontCache::getInstance() {
  static FontCache instance;
  return &instance;
}

FontCache::~FontCache() { Clear(); }

size_t FontCache::KeyHash::operator()(const Key& key) const {
  return std::hash<std::string>()(key.path) ^ (static_cast<size_t>(key.size) * 1000003u) ^
         (static_cast<size_t>(key.outline) << 20);
}

void FontCache::Clear() {
  for (Open& open : open_) TTF_CloseFont(open.font);
  open_.clear();
  index_.clear();
  files_.clear();
}

std::shared_ptr<const std::vector<char>> FontCache::Bytes(std::string_view file) {
  const std::string name(file);
  if (auto found = files_.find(name); found != files_.end()) return found->second;
  std::shared_ptr<const std::vector<char>> bytes;
  if (auto contents = FileUtils::getInstance()->getStringFromFile(file); contents && !contents->empty()) {
    bytes = std::make_shared<const std::vector<char>>(contents->begin(), contents->end());
  } else {
    ReportContentFault(fmt::format("{}: no such font", file));
  }
  files_[name] = bytes;
  return bytes;
}

_TTF_Font* FontCache::Get(std::string_view file, int size, int outline) {
  // Clamped before the key is built, so sizes 0 and 1 share one entry.
  size = std::max(size, 1);
  outline = std::max(outline, 0);
  Key key{std::string(file), size, outline};
  if (auto found = index_.find(key); found != index_.end()) {
    // Splicing moves the entry to the front without invalidating the iterators held in the index.
    open_.splice(open_.begin(), open_, found->second);
    return found->second->font;
  }
  auto bytes = Bytes(file);
  if (!bytes) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Warn(fmt::format("cannot start the font renderer: {}", TTF_GetError()));
    return nullptr;
  }
  SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  // The 1 hands the source to SDL_ttf, which closes it with the font.
  TTF_Font* font = source ? TTF_OpenFontRW(source, 1, size) : nullptr;
  if (!font) {
    ReportContentFault(fmt::format("{}: not a font ({})", file, TTF_GetError()));
    // Later requests for this file, at whatever size, now get null without a second report.
    files_[key.path] = nullptr;
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  if (open_.size() >= kMaxOpen) {
    TTF_CloseFont(open_.back().font);
    // The key is read from the list entry, so the index goes first and the pop last.
    index_.erase(open_.back().key);
    open_.pop_back();
  }
  open_.push_front({key, font, std::move(bytes)});
  index_[key] = open_.begin();
  return font;
}

}  // namespace engine
