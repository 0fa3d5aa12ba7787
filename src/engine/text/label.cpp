#include "engine/text/label.h"

#include <SDL_ttf.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/quad.h"
#include "engine/text/font_cache.h"

namespace engine {

struct Label::Laid {
  int size = 0;     // font size in points
  int outline = 0;  // points on each side of every glyph
  int line_skip = 0;
  int font_height = 0;
  std::vector<std::string> lines;
  std::vector<int> widths;  // of each line, outline not included
  Size text;                // the whole block, outline included
};

struct Label::Rendered {
  const Renderer* renderer = nullptr;  // the one that made `texture`
  float density = 1;                   // texture pixels per point
  std::shared_ptr<Texture> texture;
  Rect at;  // in node space
};

namespace {

// Below this, shrinking to fit gives up and lets the text overflow.
constexpr int kSmallestShrunkSize = 6;

// The code point at `at` and its length in bytes; a malformed byte counts as one character of its own.
size_t NextChar(std::string_view text, size_t at, char32_t& code) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
  if (length == 0 || at + length > text.size()) {
    code = 0xfffd;
    return 1;
  }
  code = length == 1 ? lead : lead & (0x7f >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xc0) != 0x80) {
      code = 0xfffd;
      return 1;
    }
    code = (code << 6) | (byte(at + i) & 0x3f);
  }
  return length;
}

// Scripts written without spaces between words, or whose lines may break between any two characters: Hangul, kana,
// CJK ideographs, full-width forms.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x1100 && c <= 0x11ff) || (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xa960 && c <= 0xa97f) ||
         (c >= 0xac00 && c <= 0xd7ff) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef);
}

// Punctuation that stays with the character before it rather than start a line.
bool NoLineStart(char32_t c) {
  switch (c) {
    case '.':
    case ',':
    case '!':
    case '?':
    case ':':
    case ';':
    case ')':
    case ']':
    case '}':
    case '%':
    case 0x2019:
    case 0x201d:
    case 0x2026:
    case 0x3001:
    case 0x3002:
    case 0x300d:
    case 0x300f:
    case 0xff01:
    case 0xff0c:
    case 0xff1f: return true;
    default: return false;
  }
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

int Measure(TTF_Font* font, std::string_view s) {
  s = TrimRight(s);
  if (s.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(font, std::string(s).c_str(), &w, &h);
  return w;
}

// Breaks one paragraph into lines no wider than `width` pixels: between words, and between characters inside words
// too long for a line and in scripts that break anywhere.
std::vector<std::string> Wrap(TTF_Font* font, std::string_view paragraph, int width) {
  std::vector<std::string> lines;
  std::string line;
  const auto fits = [&](std::string_view s) { return Measure(font, s) <= width; };
  const auto end_line = [&] {
    lines.emplace_back(TrimRight(line));
    line.clear();
  };
  const auto place = [&](std::string_view unit) {
    if (fits(line + std::string(unit))) return void(line += unit);
    if (!TrimRight(line).empty()) {
      end_line();
      if (fits(unit)) return void(line = unit);
    }
    char32_t code = 0;
    for (size_t i = 0; i < unit.size();) {
      const size_t n = NextChar(unit, i, code);
      const std::string_view one = unit.substr(i, n);
      i += n;
      if (fits(line + std::string(one))) {
        line += one;
      } else if (code != ' ') {
        if (!TrimRight(line).empty()) end_line();
        line = one;
      }
    }
  };
  char32_t code = 0;
  for (size_t i = 0; i < paragraph.size();) {
    // One unit: a word, or a character that may stand alone, with the punctuation and spaces after it.
    size_t j = i + NextChar(paragraph, i, code);
    if (code != ' ' && !BreaksAnywhere(code)) {
      for (size_t n = 0; j < paragraph.size(); j += n) {
        n = NextChar(paragraph, j, code);
        if (code == ' ' || BreaksAnywhere(code)) break;
      }
    }
    for (size_t n = 0; j < paragraph.size() && (n = NextChar(paragraph, j, code)) && NoLineStart(code);) j += n;
    while (j < paragraph.size() && paragraph[j] == ' ') ++j;
    place(paragraph.substr(i, j - i));
    i = j;
  }
  end_line();
  return lines;
}

// Puts `coverage` (alpha only) into `rgba` at (x, y), coloured `color`, over what is there.
void Composite(std::vector<uint8_t>& rgba, int width, int height, SDL_Surface* coverage, int x, int y, Color4B color) {
  if (!coverage || coverage->format->BytesPerPixel != 4) return;
  SDL_LockSurface(coverage);
  for (int sy = 0; sy < coverage->h; ++sy) {
    const int dy = y + sy;
    if (dy < 0 || dy >= height) continue;
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(coverage->pixels) +
                                                        static_cast<size_t>(sy) * coverage->pitch);
    for (int sx = 0; sx < coverage->w; ++sx) {
      const int dx = x + sx;
      if (dx < 0 || dx >= width) continue;
      uint8_t r = 0, g = 0, b = 0, a = 0;
      SDL_GetRGBA(row[sx], coverage->format, &r, &g, &b, &a);
      if (a == 0) continue;
      uint8_t* d = &rgba[(static_cast<size_t>(dy) * width + dx) * 4];
      const float sa = a / 255.0f * color.a / 255.0f, da = d[3] / 255.0f;
      const float out = sa + da * (1 - sa);
      if (out <= 0) continue;
      const uint8_t src[3] = {color.r, color.g, color.b};
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((src[c] * sa + d[c] * da * (1 - sa)) / out + 0.5f);
      d[3] = static_cast<uint8_t>(out * 255 + 0.5f);
    }
  }
  SDL_UnlockSurface(coverage);
}

float Fraction(TextHAlignment h) {
  return h == TextHAlignment::kLeft ? 0.0f : h == TextHAlignment::kCenter ? 0.5f : 1.0f;
}
float Fraction(TextVAlignment v) {
  return v == TextVAlignment::kTop ? 0.0f : v == TextVAlignment::kCenter ? 0.5f : 1.0f;
}

}  // namespace

Label* Label::createWithTTF(std::string_view text, std::string_view font, float size, const Size& dimensions,
                            TextHAlignment h, TextVAlignment v) {
  auto* label = Create<Label>();
  label->text_ = text;
  label->font_ = font;
  label->font_size_ = size;
  label->dimensions_ = dimensions;
  label->h_align_ = h;
  label->v_align_ = v;
  label->Relayout();
  return label;
}

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }
Label::~Label() = default;

void Label::setString(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  Relayout();
}

void Label::setFont(std::string_view font, float size) {
  font_ = font;
  font_size_ = size;
  Relayout();
}

void Label::setDimensions(const Size& dimensions) {
  dimensions_ = dimensions;
  Relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  h_align_ = h;
  v_align_ = v;
  Relayout();
}

void Label::setWrapEnabled(bool wrap) {
  wrap_ = wrap;
  Relayout();
}

void Label::setShrinkToFit(bool shrink) {
  shrink_ = shrink;
  Relayout();
}

void Label::setTextColor(const Color4B& color) {
  if (color == text_color_) return;
  text_color_ = color;
  rendered_.reset();
}

void Label::enableOutline(const Color4B& color, int width) {
  outline_color_ = color;
  outline_width_ = std::max(width, 0);
  Relayout();
}

void Label::setLineSpacing(float points) {
  line_spacing_ = points;
  Relayout();
}

float Label::getRenderedFontSize() const { return laid_ ? static_cast<float>(laid_->size) : font_size_; }
Size Label::getTextSize() const { return laid_ ? laid_->text : Size{}; }
Rect Label::getTextBounds() const { return laid_ ? Place(laid_->text) : Rect{}; }
int Label::getLineCount() const { return laid_ ? static_cast<int>(laid_->lines.size()) : 0; }
std::vector<std::string> Label::getLines() const { return laid_ ? laid_->lines : std::vector<std::string>{}; }

Label::Laid Label::LayOut(int size) const {
  Laid laid;
  laid.size = size;
  laid.outline = outline_width_;
  TTF_Font* font = font_.empty() ? nullptr : FontCache::getInstance()->Get(font_, size);
  if (!font || text_.empty()) return laid;
  laid.line_skip = TTF_FontLineSkip(font);
  laid.font_height = TTF_FontHeight(font);
  const int width = static_cast<int>(std::floor(dimensions_.width)) - 2 * laid.outline;
  const bool wrap = wrap_ && dimensions_.width > 0;
  std::string_view rest = text_;
  for (bool more = true; more;) {
    const size_t end = rest.find('\n');
    more = end != std::string_view::npos;
    const std::string_view paragraph = rest.substr(0, more ? end : rest.size());
    if (more) rest.remove_prefix(end + 1);
    if (wrap) {
      for (auto& line : Wrap(font, paragraph, std::max(width, 1))) laid.lines.push_back(std::move(line));
    } else {
      laid.lines.emplace_back(paragraph);
    }
  }
  int widest = 0;
  for (const std::string& line : laid.lines) {
    laid.widths.push_back(Measure(font, line));
    widest = std::max(widest, laid.widths.back());
  }
  const float lines = static_cast<float>(laid.lines.size());
  const float height = (lines - 1) * (laid.line_skip + line_spacing_) + laid.font_height;
  laid.text = {static_cast<float>(widest + 2 * laid.outline), std::ceil(height) + 2.0f * laid.outline};
  return laid;
}

bool Label::Fits(const Laid& laid) const {
  constexpr float kSlack = 0.5f;
  return (dimensions_.width <= 0 || laid.text.width <= dimensions_.width + kSlack) &&
         (dimensions_.height <= 0 || laid.text.height <= dimensions_.height + kSlack);
}

void Label::Relayout() {
  rendered_.reset();
  const int size = std::max(1, static_cast<int>(std::lround(font_size_)));
  Laid laid = LayOut(size);
  if (shrink_ && !Fits(laid) && size > kSmallestShrunkSize) {
    // The largest size that fits; the smallest if none does.
    int low = kSmallestShrunkSize, high = size - 1;
    Laid best = LayOut(low);
    while (low < high) {
      const int middle = (low + high + 1) / 2;
      Laid tried = LayOut(middle);
      if (Fits(tried)) {
        best = std::move(tried);
        low = middle;
      } else {
        high = middle - 1;
      }
    }
    if (best.size != low) best = LayOut(low);
    laid = std::move(best);
  }
  laid_ = std::make_unique<Laid>(std::move(laid));
  setContentSize({dimensions_.width > 0 ? dimensions_.width : laid_->text.width,
                  dimensions_.height > 0 ? dimensions_.height : laid_->text.height});
}

namespace {

// Texture pixels per point for a renderer: its own density in quarter steps, so that small changes of the window's
// size do not render every label again. Never below 1, so that text stays legible on small windows.
float DensityFor(const Renderer& renderer) {
  return std::clamp(std::ceil(renderer.pixelsPerPoint() * 4 - 0.01f) / 4, 1.0f, 4.0f);
}

}  // namespace

void Label::Render(Renderer& renderer) {
  rendered_ = std::make_unique<Rendered>();
  rendered_->renderer = &renderer;
  const float density = rendered_->density = DensityFor(renderer);
  const Laid& laid = *laid_;
  // At a density above 1 the glyphs come from a larger font; the lines stay as the layout broke them.
  FontCache& fonts = *FontCache::getInstance();
  const int size = std::max(1, static_cast<int>(std::lround(laid.size * density)));
  const int outline_width = static_cast<int>(std::lround(laid.outline * density));
  TTF_Font* fill = fonts.Get(font_, size);
  TTF_Font* outline = outline_width > 0 ? fonts.Get(font_, size, outline_width) : nullptr;
  if (!fill) return;
  std::vector<int> widths;
  int widest = 0;
  for (const std::string& line : laid.lines) {
    widths.push_back(Measure(fill, line));
    widest = std::max(widest, widths.back());
  }
  const int skip = TTF_FontLineSkip(fill);
  const float spacing = line_spacing_ * density;
  const int lines = static_cast<int>(laid.lines.size());
  const int width = widest + 2 * outline_width;
  const int height =
      static_cast<int>(std::ceil((lines - 1) * (skip + spacing))) + TTF_FontHeight(fill) + 2 * outline_width;
  if (width <= 0 || height <= 0) return;

  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
  const auto line_left = [&](size_t i) {
    return outline_width + static_cast<int>(std::lround(Fraction(h_align_) * (widest - widths[i])));
  };
  const auto line_top = [&](size_t i) {
    return outline_width + static_cast<int>(std::lround(static_cast<float>(i) * (skip + spacing)));
  };
  // The outlines of every line go under the fill of every line.
  for (TTF_Font* font : {outline, fill}) {
    if (!font) continue;
    const Color4B color = font == fill ? text_color_ : outline_color_;
    for (size_t i = 0; i < laid.lines.size(); ++i) {
      if (TrimRight(laid.lines[i]).empty()) continue;
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, laid.lines[i].c_str(), SDL_Color{255, 255, 255, 255});
      if (!glyphs) continue;
      // An outlined rendering is larger by the outline on every side.
      const int grow = font == fill ? 0 : outline_width;
      Composite(rgba, width, height, glyphs, line_left(i) - grow, line_top(i) - grow, color);
      SDL_FreeSurface(glyphs);
    }
  }
  rendered_->texture = renderer.CreateTexture(width, height, rgba);
  // The block sits in the content box by the alignment, on whole points so that the glyphs stay sharp; at a higher
  // density it keeps the laid-out size, which its glyphs match to within a pixel or two.
  rendered_->at = Place(density == 1 ? laid.text : Size{width / density, height / density});
}

Rect Label::Place(const Size& block) const {
  const Size box = getContentSize();
  const float left = std::round(Fraction(h_align_) * (box.width - block.width));
  const float top = std::round(Fraction(v_align_) * (box.height - block.height));
  return {left, box.height - top - block.height, block.width, block.height};
}

void Label::draw(const DrawContext& context) {
  if (!laid_ || laid_->lines.empty() || context.opacity == 0) return;
  if (!rendered_ || rendered_->renderer != &context.renderer || rendered_->density != DensityFor(context.renderer)) {
    Render(context.renderer);
  }
  if (!rendered_->texture) return;
  const Color4B color{context.color.r, context.color.g, context.color.b, context.opacity};
  DrawRect(context.renderer, rendered_->texture.get(), rendered_->at, context.transform, color);
}

}  // namespace engine
