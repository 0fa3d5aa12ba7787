// Finds visible text that the player cannot read whole: text that spills out of its own box, out of the button or
// panel it stands in, or off the screen.
//
// Every label with a text, shown and not fully transparent, is measured as laid out, in design space. Its own box
// counts where it has one (a text area); its parent's box counts where the parent draws it (a button, a picture, a
// panel with a background) and the label is anchored inside it, so that a caption on a button must stay on the button
// while a heading set above a card may stand outside it, and a count on a badge over the button's corner may stand
// where its badge does. Text under a
// clipping panel or scroll view is measured by what the clip lets through, so rows scrolled half out of a list pass;
// text wholly off the screen is not shown and passes too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace desktop::drive {

// One line for each text under `root` that does not fit, naming the `screen`, the label and the text; empty when all
// fit.
std::vector<std::string> FindTextOverflows(engine::Node* root, std::string_view screen);

}  // namespace desktop::drive
