// Lays the generated pictures out on contact sheets, to look at them all at once:
//   contact_sheet ASSETS OUT [TABLE]
// writes OUT/example_pictures.png (every example picture with its file name, word and, given
// the word-to-picture table, what it shows), OUT/example_pictures_setN.png (one set a sheet,
// larger) and OUT/kana_pictures.png (the kana pictures in their writing boxes).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ExamplePicturePainter.h"
#include "PictureTable.h"
#include "RgbaImage.h"
#include "content/KanaSets.h"

namespace fs = std::filesystem;
using media::MakeColour;
using media::RgbaImage;

namespace {

// The first line is the heading, drawn larger and darker than those after it. The picture path is
// not checked until the sheet is drawn.
struct Cell {
    std::string picture;  // PNG path
    std::vector<std::string> lines;
};

// FromSurface makes a copy, so the surface is freed here. A missing file and an unreadable one
// both give nullopt.
std::optional<RgbaImage> LoadPng(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) return std::nullopt;
    RgbaImage image = RgbaImage::FromSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

// A grid of cells: the picture at SIDE pixels with its caption lines under it.
bool WriteSheet(media::ExamplePicturePainter& painter, const std::vector<Cell>& cells, int side,
                int columns, bool boxOutline, const std::string& path) {
    const int lineHeight = 20;
    // The longest caption sets the height of every cell, which keeps the grid even. With SIDE 150
    // and two lines, a cell is 174 wide and 150 + 16 + 40 = 206 high.
    size_t maxLines = 0;
    for (const Cell& cell : cells) maxLines = std::max(maxLines, cell.lines.size());
    const int cellW = side + 24;
    const int cellH = side + 16 + static_cast<int>(maxLines) * lineHeight;
    // Rounds up, so a partly filled last row still gets its space: 17 cells in 8 columns give (17
    // + 7) / 8 = 3 rows.
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    RgbaImage sheet(columns * cellW + 16, rows * cellH + 16);
    sheet.FillRoundedRect(0, 0, sheet.Width(), sheet.Height(), 0, MakeColour(250, 250, 247));
    int missing = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        // The offset is the sheet's 8 pixel margin plus half of the cell's 24 spare pixels. With
        // 174 pixel cells in 8 columns, cell 9 is in column 1 and starts at x = 8 + 174 + 12 =
        // 194.
        const int x = 8 + static_cast<int>(i % columns) * cellW + 12;
        const int y = 8 + static_cast<int>(i / columns) * cellH + 8;
        // The grey square is one pixel larger on each side than the white one over it, which
        // leaves a thin frame. The centre lines follow, and all of it comes before the picture so
        // that a transparent kana lies on top.
        if (boxOutline) {
            sheet.FillRoundedRect(x - 1, y - 1, side + 2, side + 2, 0, MakeColour(200, 200, 200));
            sheet.FillRoundedRect(x, y, side, side, 0, MakeColour(255, 255, 255));
            sheet.FillRoundedRect(x + side / 2.0f, y, 1, side, 0, MakeColour(235, 210, 210));
            sheet.FillRoundedRect(x, y + side / 2.0f, side, 1, 0, MakeColour(235, 210, 210));
        }
        const std::optional<RgbaImage> picture = LoadPng(cells[i].picture);
        if (picture) {
            // Stretches to a square whatever the picture's proportions, so the sources are
            // expected to be square.
            sheet.Composite(picture->Resized(side, side), x, y);
        } else {
            ++missing;
            // A missing picture is marked and counted, but the return value depends on saving the
            // sheet alone.
            sheet.FillRoundedRect(x, y, side, side, 12, MakeColour(255, 0, 0, 90));
        }
        for (size_t k = 0; k < cells[i].lines.size(); ++k) {
            const RgbaImage text =
                painter.Text(cells[i].lines[k], k == 0 ? 15 : 13,
                             k == 0 ? MakeColour(40, 40, 40) : MakeColour(110, 110, 110));
            // A caption wider than the cell is shrunk in proportion: at SIDE 150 the limit is 170,
            // so 340 x 20 becomes 170 x 10. The lower bound of 1 keeps a very long caption from
            // rounding to no height.
            const RgbaImage fitted =
                text.Width() > cellW - 4
                    ? text.Resized(cellW - 4,
                                   std::max(1, text.Height() * (cellW - 4) / text.Width()))
                    : text;
            sheet.Composite(fitted, x + side / 2 - fitted.Width() / 2,
                            y + side + 4 + static_cast<int>(k) * lineHeight);
        }
    }
    if (missing) std::fprintf(stderr, "contact_sheet: %d pictures missing (red)\n", missing);
    return sheet.SavePng(path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: contact_sheet ASSETS OUT [TABLE]\n");
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path out = argv[2];
    fs::create_directories(out);
    std::optional<media::PictureTable> table;
    if (argc == 4) {
        std::string error;
        table = media::PictureTable::Load(argv[3], error);
        // The table only adds captions, so a failed load is reported and the sheets are still made
        // without them.
        if (!table) std::fprintf(stderr, "contact_sheet: %s\n", error.c_str());
    }
    media::ExamplePicturePainter painter;
    std::string error;
    if (!painter.Ready(error)) {
        std::fprintf(stderr, "contact_sheet: %s\n", error.c_str());
        return 1;
    }

    std::vector<Cell> all;
    bool ok = true;
    for (int set = 0; set < kKanaSetCount; ++set) {
        std::vector<Cell> cells;
        for (const KanaEntry& entry : KanaSetEntries(set)) {
            Cell cell{(assets / "ReibunImages" / (entry.fileName + "_eximg.png")).string(),
                      {entry.fileName + "  " + entry.reibun}};
            const media::PictureRecipe* recipe =
                table ? table->ForKana(set, entry.fileName) : nullptr;
            if (recipe) {
                // Drops the comment's first word and keeps the description after it; a comment
                // without a space is shown whole.
                const size_t space = recipe->comment.find(' ');
                cell.lines.push_back(space == std::string::npos
                                         ? recipe->comment
                                         : recipe->comment.substr(space + 1));
            }
            cells.push_back(cell);
            all.push_back(cell);
        }
        const std::string page =
            (out / ("example_pictures_set" + std::to_string(set) + ".png")).string();
        // The call stands left of && so that this sheet is written even when an earlier one
        // failed.
        ok = WriteSheet(painter, cells, 150, 8, false, page) && ok;
    }
    ok = WriteSheet(painter, all, 96, 16, false, (out / "example_pictures.png").string()) && ok;

    std::vector<Cell> kana;
    // These are the sets for which kana_pictures writes handwriting pictures; the outline shows
    // where each kana sits in its box.
    for (int set : {0, 1, 3, 4}) {
        for (const KanaEntry& entry : KanaSetEntries(set)) {
            kana.push_back(
                {(assets / "Japanese" / (entry.fileName + ".png")).string(), {entry.fileName}});
        }
    }
    ok = WriteSheet(painter, kana, 100, 15, true, (out / "kana_pictures.png").string()) && ok;
    std::printf("contact sheets written to %s\n", out.string().c_str());
    return ok ? 0 : 1;
}
