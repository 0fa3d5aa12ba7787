// Opens TrueType fonts once for each file, size and outline, and shares them between labels.
//
// A font file is read once and kept in memory; each size and outline width is a font of its own, since changing
// either empties a font's glyph cache. The least recently used fonts close when too many are open.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

class FontCache final {
 public:
  static FontCache* getInstance();
  ~FontCache();

  // The font `file` (a package path) at `size` points with an outline `outline` points thick, or null when the file
  // is missing or is not a font; that fault is reported, naming the file, once.
  _TTF_Font* Get(std::string_view file, int size, int outline = 0);
  // Closes every font and forgets every file.
  void Clear();

 private:
  static constexpr size_t kMaxOpen = 48;
  struct Key {
    std::string path;
    int size;
    int outline;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Open {
    Key key;
    _TTF_Font* font;
    std::shared_ptr<const std::vector<char>> bytes;  // what the font reads from, kept while it is open
  };

  std::shared_ptr<const std::vector<char>> Bytes(std::string_view file);

  std::unordered_map<std::string, std::shared_ptr<const std::vector<char>>> files_;  // by package path; null: bad
  std::list<Open> open_;                                                             // most recently used first
  std::unordered_map<Key, std::list<Open>::iterator, KeyHash> index_;
};

}  // namespace engine
