// The label fillers: entries apply in order, composed entries, and layouts that lack a label.
#include <gtest/gtest.h>

#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "game/model/tables/texts.h"
#include "game/ui/base_popup_layer.h"
#include "game/ui/get_string.h"
#include "ui_fixture.h"

namespace game {
namespace {

// Builds small layouts from lists of label paths, runs the static fillers of BasePopupLayer over
// them and reads the labels back. Layout turns the paths into a Folder tree, writes it as JSON
// under the given name and loads that through LayoutReader, so the fillers work on real nodes.
// Labels a layout leaves out end up in the fixture's faults, which the tests inspect.
class LabelFillersTest : public UiTest {
 protected:
  // A layout of texts at the given paths, each reading "placeholder", folders shared.
  engine::Node* Layout(const std::string& name, std::initializer_list<const char*> paths) {
    Folder root;
    for (std::string_view path : paths) {
      Folder* folder = &root;
      // Peels off one folder per slash: "base_01/lb_01" enters or creates base_01 and leaves
      // "lb_01" as the text's name, while "title_lb" has no slash and stays at the root. Paths
      // with the same prefix reuse one folder.
      for (size_t at; (at = path.find('/')) != std::string_view::npos; path.remove_prefix(at + 1)) {
        folder = &folder->folders[std::string(path.substr(0, at))];
      }
      folder->texts.emplace_back(path);
    }
    Write(name, "{" + root.Children() + "}");
    return engine::LayoutReader::load(name);
  }
  struct Folder {
    std::map<std::string, Folder> folders;
    std::vector<std::string> texts;
    // Writes texts first, then recurses into the folders. A comma is added only once something has
    // been written, so an empty folder still gives a valid empty list.
    std::string Children() const {
      std::string out;
      for (const auto& text : texts) {
        out += std::string(out.empty() ? "" : ",") + R"({"name": ")" + text +
               R"(", "type": "text", "text": "placeholder"})";
      }
      for (const auto& [folder, inner] : folders) {
        out += std::string(out.empty() ? "" : ",") + R"({"name": ")" + folder + R"(", )" + inner.Children() + "}";
      }
      return R"("children": [)" + out + "]";
    }
  };
  // An absent label reads "(missing)", which keeps it apart from a label that a filler has emptied
  // to "".
  std::string At(engine::Node* tree, const char* path) {
    auto* text = dynamic_cast<engine::Text*>(tree->findByPath(path));
    return text ? text->getString() : "(missing)";
  }
};

TEST_F(LabelFillersTest, LaterEntriesWinAndComposedEntriesRead) {
  engine::Node* levelup =
      Layout("ui/popup/test_08.csb",
             {"title_lb", "base_01/lb_01", "base_01/lb_03", "base_01/lb_04", "base_01/lb_05", "base_01/lb_10",
              "base_01/lb_11", "base_01/lb_12", "base_02/lb_05", "base_02/lb_12", "bt_01/lb_01", "bt_02/lb"});
  BasePopupLayer::ChangeLanguageLabel_hespin_popup_08(levelup);
  EXPECT_EQ(At(levelup, "base_01/lb_01"), "");  // text 40 first, then emptied
  EXPECT_EQ(At(levelup, "title_lb"), "Level-Up");
  EXPECT_EQ(At(levelup, "base_01/lb_05"), "Skiil");

  engine::Node* ad = Layout("ui/popup/test_18.csb", {"lb_02", "bt_01/lb", "bt_01/lb_01", "base1/lb_01"});
  BasePopupLayer::ChangeLanguageLabel_hespin_popup_18(ad);
  EXPECT_EQ(At(ad, "bt_01/lb"), "Ok");
  EXPECT_EQ(At(ad, "bt_01/lb_01"), "Ok");
  EXPECT_EQ(At(ad, "base1/lb_01"), "You got reward!");

  engine::Node* box = Layout("ui/artifact/test_box.csb", {"title_lb", "lb_00", "lb_1", "lb_03", "lb_04", "bt_01/lb"});
  BasePopupLayer::ChangeLanguageLabel_artifact_box_select(box);
  EXPECT_EQ(At(box, "lb_04"), "[Effect]");
  EXPECT_EQ(At(box, "lb_00"), "My Treasure");
  EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(LabelFillersTest, AScreenOverwritesAClearedLabelAndAMissingLabelIsReported) {
  engine::Node* tree = Layout("ui/popup/test_04.csb", {"lb_01", "bt_01/lb"});
  BasePopupLayer::ChangeLanguageLabel_hespin_popup_04(tree);
  EXPECT_EQ(At(tree, "lb_01"), GetString(text::kNotEnoughCoinsSwitchingTo));
  EXPECT_EQ(At(tree, "bt_01/lb"), "Ok");
  // The layout lacks bt_02/lb, and that must be the sole report; the assertion also stops the test
  // before faults[0] is read from an empty list.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("bt_02/lb"), std::string::npos) << faults[0];

  // Reassigns tree inside the call, so the lookups below search the new layout and not the earlier
  // one.
  BasePopupLayer::ChangeLanguageLabel_hespin_popup_02(tree = Layout("ui/popup/test_02.csb", {"lb_01", "lb_02"}));
  // Set after the filler has run, as a screen would do, so this text is the one that stays.
  dynamic_cast<engine::Text*>(tree->findByPath("lb_02"))->setString("3 mails");
  EXPECT_EQ(At(tree, "lb_01"), "");
  EXPECT_EQ(At(tree, "lb_02"), "3 mails");
}

}  // namespace
}  // namespace game
