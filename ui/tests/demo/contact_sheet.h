// A contact sheet of a theme folder's pictures: every PNG of its skin/
// folder, by name, each at its own size (one larger than a cell scaled
// down to fit) with its name and size under it, on the page colour.
#pragma once

#include <string>
#include <vector>

namespace screens {

struct SheetCell {
    std::string name;  // file name in skin/
    int x, y, w, h;    // where the picture is shown, and at what size
    int pictureW, pictureH;
};

using SheetPage = std::vector<SheetCell>;

// The cells of every picture, page after page of 1280 x 720.
std::vector<SheetPage> layOutContactSheet(const std::string& skinFolder);
void drawContactSheetPage(const SheetPage& page, int number, int pages);
// The small font of the names; closed by releaseContactSheet.
void releaseContactSheet();

}  // namespace screens
