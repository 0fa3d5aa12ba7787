/*
 * Turns JSON layout files into trees of nodes and starts the timelines stored beside them. load
 * tries to read the theme first, takes the parsed file from the cache and lets Builder create
 * nodes from the outside in, with LayoutFields merging each node's own values with its styles.
 * Parsed files, the theme and the text lookup live in one shared state until purgeCache drops the
 * first two. Problems are reported and skipped: a missing file still gives an empty root. The root
 * knows its file name, which leads playTimeline to the timeline.
 */
#include "engine/ui/layout_reader.h"

#include <rapidjson/document.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/scene/scene.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_frame.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_fields.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

using rapidjson::Value;

// Kept for failed files too, with `ok` false, so that a missing or malformed layout is read and
// reported once.
struct LayoutFile {
  rapidjson::Document doc;
  bool ok = false;
  std::shared_ptr<const TimelineData> timeline;  // null when the file has none
};

// `styles` points into `doc`, so the two must be replaced together and `doc` must not change once
// the map is filled.
struct Theme {
  bool loaded = false;
  rapidjson::Document doc;
  std::unordered_map<std::string, const Value*> styles;
};

struct ReaderState {
  std::unordered_map<std::string, std::shared_ptr<const LayoutFile>> files;
  Theme theme;
  std::function<std::string(int)> text_lookup;
};

ReaderState& State() {
  static ReaderState state;
  return state;
}

const Theme& LoadedTheme() {
  Theme& theme = State().theme;
  if (theme.loaded) return theme;
  // Set before anything can fail: a missing or broken theme is then reported once instead of on
  // every load, until purgeCache resets the flag.
  theme.loaded = true;
  const auto text = FileUtils::getInstance()->getStringFromFile(LayoutReader::kThemeFile);
  if (!text) {
    ReportContentFault(fmt::format("{}: no such theme", LayoutReader::kThemeFile));
    return theme;
  }
  theme.doc.Parse(text->c_str(), text->size());
  if (theme.doc.HasParseError() || !theme.doc.IsObject() || !theme.doc.HasMember("styles") ||
      !theme.doc["styles"].IsObject()) {
    ReportContentFault(fmt::format("{}: not a theme", LayoutReader::kThemeFile));
    return theme;
  }
  for (const auto& style : theme.doc["styles"].GetObject()) {
    // A style that is not an object is left out, so naming it is reported as an unknown style, and
    // LayoutFields can call HasMember on every style it is given.
    if (style.value.IsObject()) theme.styles[style.name.GetString()] = &style.value;
  }
  if (const Value* font = theme.doc.HasMember("font") ? &theme.doc["font"] : nullptr; font && font->IsString()) {
    Text::setDefaultFontName(font->GetString());
  }
  // The sprite sheets that hold the styles' frames.
  if (!theme.doc.HasMember("sheets")) return theme;
  const Value& sheets = theme.doc["sheets"];
  if (!sheets.IsArray()) {
    ReportContentFault(fmt::format("{}: \"sheets\" is not a list", LayoutReader::kThemeFile));
    return theme;
  }
  for (const Value& sheet : sheets.GetArray()) {
    if (sheet.IsString()) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.GetString());
  }
  return theme;
}

// The style `name` and the styles it is based on, nearest first; reports an unknown name.
std::vector<const Value*> StyleChain(std::string_view file, std::string_view name) {
  // The result holds pointers into the theme's document and is only good until purgeCache.
  std::vector<const Value*> chain;
  const Theme& theme = LoadedTheme();
  std::string current(name);
  // A short chain is plenty; the bound also stops a style from being based on itself.
  for (int depth = 0; depth < 8 && !current.empty(); ++depth) {
    const auto found = theme.styles.find(current);
    if (found == theme.styles.end()) {
      ReportContentFault(fmt::format("{}: no style \"{}\" in {}", file, current, LayoutReader::kThemeFile));
      break;
    }
    chain.push_back(found->second);
    const Value& style = *found->second;
    // A "base" that is missing or not a string ends the chain. With "big_red" based on "red", the
    // result is big_red, red, so big_red's fields win in LayoutFields.
    current = style.HasMember("base") && style["base"].IsString() ? style["base"].GetString() : "";
  }
  return chain;
}

// Formats a repeated node's name: "%d" and "%0Nd" take the index, "%%" is a percent sign.
std::optional<std::string> FormatName(std::string_view pattern, int index) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      out += pattern[i];
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    size_t j = i + 1;
    int width = 0;
    // The width loop stops after two digits: "%03d" with 7 gives "007", but "%123d" stops at the
    // 3, which is not a 'd', and gives nullopt. A lone "%" at the end does too.
    while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && width < 10) {
      width = width * 10 + (pattern[j++] - '0');
    }
    if (j >= pattern.size() || pattern[j] != 'd') return std::nullopt;
    out += fmt::format("{:0{}}", index, width);
    i = j;
  }
  return out;
}

// A new type needs an entry in TypeNamed, a case in Create and a look at the exceptions in
// ApplyCommon.
enum class Type { kNode, kSprite, kImage, kButton, kText, kCheckBox, kLoadingBar, kTextField, kPanel, kScrollView };

std::optional<Type> TypeNamed(std::string_view name) {
  static const std::pair<std::string_view, Type> kTypes[] = {
      {"node", Type::kNode},
      {"sprite", Type::kSprite},
      {"image", Type::kImage},
      {"button", Type::kButton},
      {"text", Type::kText},
      {"checkbox", Type::kCheckBox},
      {"loadingbar", Type::kLoadingBar},
      {"textfield", Type::kTextField},
      {"panel", Type::kPanel},
      {"scrollview", Type::kScrollView},
  };
  for (const auto& [type_name, type] : kTypes) {
    if (type_name == name) return type;
  }
  return std::nullopt;
}

// Builds the nodes of one file.
class Builder final {
 public:
  explicit Builder(std::string_view file) : file_(file) {}

  // Recursive through AddRepeated and Build, so the whole subtree is made by this call. No
  // "children" means a leaf and is no fault.
  void AddChildren(const Value& json, Node* parent) {
    if (!json.HasMember("children")) return;
    const Value& children = json["children"];
    if (!children.IsArray()) return Fault("", "\"children\" is not a list");
    for (const Value& child : children.GetArray()) AddRepeated(child, parent);
  }

 private:
  void Fault(std::string_view node, std::string_view problem) const {
    ReportContentFault(node.empty() ? fmt::format("{}: {}", file_, problem)
                                    : fmt::format("{}: node \"{}\": {}", file_, node, problem));
  }

  void AddRepeated(const Value& json, Node* parent) {
    if (!json.IsObject()) return Fault("", "a child is not an object");
    std::vector<const Value*> styles;
    // "style", "repeat" and "children" are read from the node itself, so a style cannot supply
    // them.
    if (json.HasMember("style")) {
      if (json["style"].IsString()) {
        styles = StyleChain(file_, json["style"].GetString());
      } else {
        Fault("", "\"style\" is not a name");
      }
    }
    const LayoutFields fields(json, std::move(styles),
                              [this](std::string_view node, std::string_view problem) { Fault(node, problem); });
    int count = 1, start = 0;
    Vec2 step;
    if (const Value* repeat = json.HasMember("repeat") ? &json["repeat"] : nullptr) {
      if (!repeat->IsObject()) return fields.Fault("\"repeat\" is not an object");
      // IntIn is silent, so a count that is not a whole number counts as 1; 0 is valid and builds
      // nothing.
      count = LayoutFields::IntIn(*repeat, "count", 1);
      start = LayoutFields::IntIn(*repeat, "start", 0);
      if (repeat->HasMember("step")) fields.ReadVec2((*repeat)["step"], "repeat step", step);
      // A typo of a count must not build a million nodes.
      if (count < 0 || count > 1000) return fields.Fault("\"repeat\" count is not 0..1000");
    }
    const int tag = fields.Int("tag", Node::kInvalidTag), tag_step = fields.Int("tag_step", 0);
    const std::string name = fields.String("name");
    for (int k = 0; k < count; ++k) {
      // Sizes come from the holder because a scroll view's children are centred in its inner
      // container, not in the visible part.
      Node* node = Build(json, fields, Holder(parent)->getContentSize());
      // The copies share the same fields, so the next would fail the same way; stopping reports
      // the problem once.
      if (!node) return;
      if (!name.empty()) {
        // Only nodes with a "repeat" have their names formatted, so a single node may be called
        // "50%". With "slot_%02d", start 1 and count 3 the names are slot_01 to slot_03.
        const auto formatted = count > 1 || json.HasMember("repeat") ? FormatName(name, start + k) : name;
        if (!formatted) return fields.Fault("the name may only hold %d or %0Nd");
        node->setName(*formatted);
      }
      // Tag 100 with tag_step 10 gives 100, 110, 120. Without a tag, tag_step has no effect.
      if (tag != Node::kInvalidTag) node->setTag(tag + k * tag_step);
      // Adds to the place Build chose, so the step also works for nodes centred by default: from x
      // 40 with step [50, 0] the third copy is at 140.
      if (k > 0) node->setPosition(node->getPosition() + step * static_cast<float>(k));
      parent->addChild(node, node->getLocalZOrder());
    }
  }

  // The node that children added to `parent` end up in.
  static Node* Holder(Node* parent) {
    auto* scroll = dynamic_cast<ScrollView*>(parent);
    return scroll ? scroll->getInnerContainer() : parent;
  }

  Node* Build(const Value& json, const LayoutFields& fields, const Size& parent) {
    const std::string type_name = fields.String("type", "node");
    const std::optional<Type> type = TypeNamed(type_name);
    if (!type) {
      fields.Fault(fmt::format("no type \"{}\"", type_name));
      return nullptr;
    }
    Node* node = Create(*type, fields);
    if (!node) return nullptr;
    // The size must be set before the children are built, since a child without "at" is centred by
    // it.
    ApplyCommon(*type, node, fields, parent);
    AddChildren(json, node);
    if (*type == Type::kScrollView) {
      // A scroll view starts at the top of its content (and at its left end).
      auto* scroll = static_cast<ScrollView*>(node);
      scroll->setContentOffset({0, scroll->minContainerOffset().y});
    }
    return node;
  }

  Node* Create(Type type, const LayoutFields& fields) {
    switch (type) {
      case Type::kNode: return Node::create();
      case Type::kSprite: {
        auto* sprite = Sprite::create();
        const std::string frame = fields.String("frame");
        if (fields.Bool("on_demand", false)) {
          sprite->setPictureOnDemand(frame);
        } else if (!frame.empty()) {
          sprite->setSpriteFrame(frame);
        }
        return sprite;
      }
      case Type::kImage: {
        auto* image = ImageView::create();
        image->setCapInsets(fields.Insets("insets"));
        // The picture's size becomes the widget's here; a "size" field, applied later in
        // ApplyCommon, replaces it.
        image->loadTexture(fields.String("frame"));
        return image;
      }
      case Type::kButton: return CreateButton(fields);
      case Type::kText: return CreateText(fields);
      case Type::kCheckBox: {
        auto* box = CheckBox::create();
        const std::string frames[] = {fields.Frame("box"), fields.Frame("box_selected"), fields.Frame("check"),
                                      fields.Frame("box_disabled"), fields.Frame("check_disabled")};
        box->loadTextures({frames[0], frames[1], frames[2], frames[3], frames[4]});
        box->setSelected(fields.Bool("selected", false));
        return box;
      }
      case Type::kLoadingBar: {
        auto* bar = LoadingBar::create();
        bar->setCapInsets(fields.Insets("insets"));
        bar->loadTexture(fields.String("frame"));
        bar->setPercent(fields.Float("percent", 0));
        const std::string direction = fields.String("direction", "left");
        if (direction != "left" && direction != "right") fields.Fault("\"direction\" is not left or right");
        bar->setDirection(direction == "right" ? LoadingBar::Direction::kRight : LoadingBar::Direction::kLeft);
        return bar;
      }
      case Type::kTextField: return CreateTextField(fields);
      case Type::kPanel: {
        auto* panel = Panel::create();
        ApplyBackground(panel, fields, false);
        return panel;
      }
      case Type::kScrollView: return CreateScrollView(fields);
    }
    return nullptr;
  }

  Button* CreateButton(const LayoutFields& fields) {
    auto* button = Button::create();
    button->setCapInsets(fields.Insets("insets"));
    button->loadTextures(fields.Frame("normal"), fields.Frame("pressed"), fields.Frame("disabled"));
    // Font, size, colour and outline are those of the title, so without a title text they are
    // never read and go unchecked.
    if (const std::string title = TextOf(fields, "title", "title_id"); !title.empty()) {
      if (const std::string font = fields.String("font"); !font.empty()) button->setTitleFontName(font);
      button->setTitleFontSize(fields.Float("font_size", kDefaultTitleSize));
      button->setTitleColor(fields.Color3("color", Color3B::kWhite));
      if (const auto outline = fields.Outline()) button->setTitleOutline(outline->first, outline->second);
      button->setTitleText(title);
    }
    return button;
  }

  Text* CreateText(const LayoutFields& fields) {
    auto* text = Text::create();
    if (const std::string font = fields.String("font"); !font.empty()) text->setFontName(font);
    text->setFontSize(fields.Float("font_size", text->getFontSize()));
    const Color3B color = fields.Color3("color", Color3B::kWhite);
    text->setTextColor({color.r, color.g, color.b, 255});
    if (const auto outline = fields.Outline()) text->enableOutline(outline->first, outline->second);
    static const std::pair<std::string_view, TextHAlignment> kAlign[] = {
        {"left", TextHAlignment::kLeft}, {"center", TextHAlignment::kCenter}, {"right", TextHAlignment::kRight}};
    static const std::pair<std::string_view, TextVAlignment> kVAlign[] = {
        {"top", TextVAlignment::kTop}, {"center", TextVAlignment::kCenter}, {"bottom", TextVAlignment::kBottom}};
    text->setTextHorizontalAlignment(fields.Choice("align", kAlign, TextHAlignment::kCenter));
    text->setTextVerticalAlignment(fields.Choice("valign", kVAlign, TextVAlignment::kCenter));
    text->setWrapEnabled(fields.Bool("wrap", true));
    text->setShrinkToFit(fields.Bool("shrink", false));
    // For a text, "size" is the area to lay it out in, which is why ApplyCommon does not read it
    // again.
    Size area;
    fields.ReadSize("size", area);
    text->setTextAreaSize(area);
    text->setString(TextOf(fields, "text", "text_id"));
    return text;
  }

  EditBox* CreateTextField(const LayoutFields& fields) {
    Size size{300, 48};
    fields.ReadSize("size", size);
    auto* box = EditBox::create(size);
    box->setBackGroundImageCapInsets(fields.Insets("insets"));
    box->setBackGroundImage(fields.String("frame"));
    if (const std::string font = fields.String("font"); !font.empty()) box->setFontName(font);
    // Without the field the box keeps its own font size; the 24 applies only when the field has
    // the wrong shape.
    if (fields.Has("font_size")) box->setFontSize(fields.Float("font_size", 24));
    box->setFontColor(fields.Color3("color", Color3B::kBlack));
    box->setMaxLength(fields.Int("max_length", 0));
    box->setPlaceHolder(TextOf(fields, "placeholder", "placeholder_id"));
    box->setText(TextOf(fields, "text", "text_id"));
    return box;
  }

  ScrollView* CreateScrollView(const LayoutFields& fields) {
    Size view;
    fields.ReadSize("size", view);
    auto* scroll = ScrollView::create(view);
    ApplyBackground(scroll, fields, true);
    Size inner = view;
    fields.ReadSize("inner", inner);
    scroll->setInnerContainerSize(inner);
    static const std::pair<std::string_view, ScrollView::Direction> kDirections[] = {
        {"vertical", ScrollView::Direction::kVertical},
        {"horizontal", ScrollView::Direction::kHorizontal},
        {"both", ScrollView::Direction::kBoth}};
    scroll->setDirection(fields.Choice("direction", kDirections, ScrollView::Direction::kVertical));
    scroll->setBounceEnabled(fields.Bool("bounce", true));
    scroll->setInertiaScrollEnabled(fields.Bool("inertia", true));
    return scroll;
  }

  void ApplyBackground(Panel* panel, const LayoutFields& fields, bool clip) {
    // Has keeps the panel's own colour when the field is missing; a malformed one gives full
    // transparency.
    if (fields.Has("background")) panel->setBackGroundColor(fields.Color4("background", {0, 0, 0, 0}));
    panel->setBackGroundImageCapInsets(fields.Insets("insets"));
    panel->setBackGroundImage(fields.String("frame"));
    // `clip` is only the default: panels pass false and scroll views true, and a "clip" field
    // overrides either.
    panel->setClippingEnabled(fields.Bool("clip", clip));
  }

  std::string TextOf(const LayoutFields& fields, const char* literal, const char* id) const {
    // The id wins over the literal wherever it is found, even in a style, but only once a lookup
    // is set. An id that is not a whole number is reported and looked up as -1.
    if (fields.Has(id)) {
      const int number = fields.Int(id, -1);
      if (const auto& lookup = State().text_lookup) return lookup(number);
    }
    return fields.String(literal);
  }

  void ApplyCommon(Type type, Node* node, const LayoutFields& fields, const Size& parent) {
    // Every node of a layout passes its opacity on, so that fading a popup fades all of it.
    node->setCascadeOpacityEnabled(true);
    Size size;
    // These three types took their size in Create. Testing the type first also keeps a malformed
    // size from being reported twice.
    if (type != Type::kText && type != Type::kTextField && type != Type::kScrollView && fields.ReadSize("size", size)) {
      node->setContentSize(size);
    }
    // Everything but a plain node is placed by its centre unless the file says otherwise.
    Vec2 vec{0.5f, 0.5f};
    // A scroll view gets the centre anchor even without the field; the other types keep the anchor
    // they were created with.
    if (fields.ReadVec2Field("anchor", vec) || type == Type::kScrollView) node->setAnchorPoint(vec);
    // A widget without a place sits in the middle of its parent (a caption on its button).
    if (fields.ReadVec2Field("at", vec)) {
      node->setPosition(vec);
    } else if (type != Type::kNode) {
      node->setPosition(parent.width / 2, parent.height / 2);
    }
    if (fields.Has("scale")) {
      const Vec2 scale = fields.Scale("scale");
      node->setScale(scale.x, scale.y);
    }
    node->setRotation(fields.Float("rotation", 0));
    node->setVisible(fields.Bool("visible", true));
    node->setOpacity(static_cast<uint8_t>(std::clamp(fields.Int("opacity", 255), 0, 255)));
    // For these three types "color" is the colour of their text, already applied in Create, so it
    // is not used on the node itself.
    if (type != Type::kText && type != Type::kButton && type != Type::kTextField && fields.Has("color")) {
      node->setColor(fields.Color3("color", Color3B::kWhite));
    }
    // AddRepeated reads this back for addChild, so it must be set before the node is added.
    node->setLocalZOrder(fields.Int("z", 0));
    auto* widget = dynamic_cast<Widget*>(node);
    // Nodes that are not widgets end here, so a "touch" or "enabled" on them has no effect.
    if (!widget) return;
    if (fields.Has("touch")) widget->setTouchEnabled(fields.Bool("touch", false));
    widget->setEnabled(fields.Bool("enabled", true));
    widget->setBright(fields.Bool("bright", true));
  }

  std::string file_;
};

// Returns shared ownership, so a file in use outlives a purgeCache that drops it from the map.
std::shared_ptr<const LayoutFile> ParsedFile(std::string_view name) {
  auto& files = State().files;
  if (const auto found = files.find(std::string(name)); found != files.end()) return found->second;
  auto file = std::make_shared<LayoutFile>();
  if (const auto text = FileUtils::getInstance()->getStringFromFile(name); !text) {
    ReportContentFault(fmt::format("{}: no such layout", name));
  } else if (file->doc.Parse(text->c_str(), text->size()); file->doc.HasParseError() || !file->doc.IsObject()) {
    ReportContentFault(fmt::format("{}: not a layout (malformed JSON)", name));
  } else {
    file->ok = true;
    if (file->doc.HasMember("timeline")) file->timeline = ParseTimeline(name, file->doc["timeline"]);
  }
  files.emplace(std::string(name), file);
  return file;
}

}  // namespace

void LayoutReader::loadTheme() { LoadedTheme(); }

Node* LayoutReader::load(std::string_view name) {
  // The theme comes first because it sets the default font and registers sprite sheets that nodes
  // may use as they are created.
  LoadedTheme();
  const auto file = ParsedFile(name);
  LayoutRoot* root = LayoutRoot::create(name);
  Size size = kDesignSize;
  if (file->ok) {
    const LayoutFields fields(file->doc, {}, [name](std::string_view, std::string_view problem) {
      ReportContentFault(fmt::format("{}: {}", name, problem));
    });
    fields.ReadSize("size", size);
  }
  // Must come before AddChildren, as top-level nodes without "at" are centred by this size.
  root->setContentSize(size);
  root->setCascadeOpacityEnabled(true);
  if (file->ok) Builder(name).AddChildren(file->doc, root);
  return root;
}

Timeline* LayoutReader::timeline(std::string_view name) {
  const auto file = ParsedFile(name);
  if (!file->ok) return nullptr;
  if (!file->timeline) {
    ReportContentFault(fmt::format("{}: the layout has no timeline", name));
    return nullptr;
  }
  // Each call makes a new Timeline over the same shared data, so the tracks are parsed once per
  // cached file.
  return Timeline::create(file->timeline);
}

Timeline* LayoutReader::playTimeline(Node* tree, std::string_view animation, bool loop) {
  // Searches upwards from `tree`, so a node deep inside a layout works as well; in nested layouts
  // the nearest root decides.
  const std::string file = LayoutFileOf(tree);
  if (file.empty()) {
    ReportContentFault(fmt::format("a timeline \"{}\" was asked of a node that is no layout", animation));
    return nullptr;
  }
  Timeline* line = timeline(file);
  if (!line) return nullptr;
  tree->runAction(line);
  line->play(animation, loop);
  return line;
}

void LayoutReader::setTextLookup(std::function<std::string(int id)> lookup) { State().text_lookup = std::move(lookup); }

// The text lookup stays, and the theme's flag resets, so the next load reads the theme again.
void LayoutReader::purgeCache() {
  State().files.clear();
  State().theme = Theme();
}

std::string LayoutFileOf(const Node* node) {
  // Starts with the node itself. A null node skips the loop and gives an empty name.
  for (; node; node = node->getParent()) {
    if (const auto* root = dynamic_cast<const LayoutRoot*>(node)) return root->file();
  }
  return {};
}

void ReportMissingLayoutChild(const Node* tree, std::string_view path, std::string_view problem) {
  const std::string file = LayoutFileOf(tree);
  ReportContentFault(fmt::format("{}: the child \"{}\" {}", file.empty() ? "(not a layout)" : file, path, problem));
}

}  // namespace engine
