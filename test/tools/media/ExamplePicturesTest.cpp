// The example-word pictures: every word of every set has a picture made only of emoji and
// credited packaged artwork (no word card, which would give the answer away in the word test),
// and the painter draws artwork from SVG, PNG and font symbols or says why it cannot.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "ExamplePicturePainter.h"
#include "PictureTable.h"
#include "RgbaImage.h"
#include "content/KanaSets.h"
#include "support/TempFolder.h"

namespace {

using media::ExamplePicturePainter;
using media::PictureLayout;
using media::PictureRecipe;
using media::PictureTable;

// A file that cannot be opened gives an empty string rather than an error, so a caller that needs
// the text has to check for that itself.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file an artwork source names, without a font symbol's "#U+XXXX".
std::string ArtworkPath(const std::string& source) {
    // Without a '#' the search gives npos and the whole source comes back. "/fonts/a.ttf#U+1F063"
    // gives "/fonts/a.ttf", which is the part that exists on disk.
    return source.substr(0, source.find('#'));
}

TEST(ExamplePictureTable, EveryWordOfEverySetHasAPictureWithoutTextFromCreditedArtwork) {
    std::string error;
    const std::optional<PictureTable> table =
        PictureTable::Load(KANA_SOURCE_DIR "/tools/media/word_pictures.tsv", error);
    ASSERT_TRUE(table) << error;
    const std::string credits = ReadFile(KANA_SOURCE_DIR "/assets/CREDITS");
    // Stops here with one failure, where going on with no credits would report every artwork file
    // as uncredited.
    ASSERT_FALSE(credits.empty());
    for (int set = 0; set < kKanaSetCount; ++set) {
        for (const KanaEntry& entry : KanaSetEntries(set)) {
            SCOPED_TRACE("set " + std::to_string(set) + " " + entry.fileName + " " + entry.reibun);
            const PictureRecipe* recipe = table->ForKana(set, entry.fileName);
            // This has to be an ASSERT because the recipe is dereferenced next. The checks below
            // it are EXPECTs, so one run lists all the faulty artwork up to the first word without
            // a recipe.
            ASSERT_NE(recipe, nullptr);
            // A picture drawn from nothing is the word written out.
            EXPECT_FALSE(recipe->sources.empty());
            for (const std::string& source : recipe->sources) {
                // An emoji comes from the emoji font and names no file, so it has nothing to find
                // on disk or in the credits.
                if (!media::IsArtworkFile(source)) continue;
                const std::string path = ArtworkPath(source);
                EXPECT_TRUE(std::ifstream(path).good()) << path << " is not installed";
                // Credits are matched by bare file name anywhere in the text, so the folder an
                // artwork is installed in plays no part. With no slash, npos + 1 wraps to 0 and
                // the whole path is the name.
                const std::string name = path.substr(path.rfind('/') + 1);
                EXPECT_NE(credits.find(name), std::string::npos) << name << " is not credited";
            }
        }
    }
}

// Each row is a one-line table with tabs between file name, layout, pictures, options and word,
// where "-" stands for an empty column. A row breaks one rule, so the expected message shows which
// check turned it down.
TEST(ExamplePictureTable, RejectsRowsThatDrawNoPictureOrTooMany) {
    struct Case {
        const char* row;
        const char* message;
    } cases[] = {
        {"ma\tcard\t-\t-\tまくら pillow", "unknown layout 'card'"},
        {"ma\tone\t-\t-\tまくら pillow", "cannot take 0 pictures"},
        {"ma\tbadge\t🛏️\t-\tまくら pillow", "cannot take 1 pictures"},
        {"ma\trow\t🛏️ 🛏️ 🛏️ 🛏️\t-\tまくら pillow", "cannot take 4 pictures"},
        {"ma\tone\t🛏️\tcaption=枕\tまくら pillow", "bad option 'caption=枕'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PictureTable::Parse(c.row, error)) << c.row;
        // Only a part of the message is compared, which leaves the parser free to add details such
        // as the row around it.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.row << " -> " << error;
    }
}

// Gives each test its own painter and folder. A failed ASSERT in SetUp keeps the test body from
// running, so the tests can take the fonts as open.
class ExamplePicturePainterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_painter.Ready(error)) << error;
        ASSERT_FALSE(m_folder.path().empty());
    }
    // The straight 8-bit colour of the painted picture at (X, Y).
    static media::Rgba ColourAt(const media::RgbaImage& picture, int x, int y) {
        // The image stores its channels multiplied by alpha, so they are divided by it before
        // scaling to 255: red 0.5 at alpha 0.5 reads as 255. The pixel must not be fully
        // transparent, or the division is by zero.
        const media::Rgba p = picture.At(x, y);
        return {p.r / p.a * 255, p.g / p.a * 255, p.b / p.a * 255, p.a};
    }
    // The smallest recipe that Paint accepts: one source, centred, with no recolouring or
    // mirroring asked for. The file name only picks the tile colour.
    static PictureRecipe OneOf(const std::string& source) {
        PictureRecipe recipe;
        recipe.fileName = "ma";
        recipe.layout = PictureLayout::One;
        recipe.sources = {source};
        return recipe;
    }

    ExamplePicturePainter m_painter;
    test_support::TempFolder m_folder{"example-pictures"};
};

TEST_F(ExamplePicturePainterTest, DrawsSvgAndPngArtworkFillingTheTile) {
    const std::string svg = (m_folder / "red.svg").string();
    // The temporary stream closes at the end of this statement, so the whole SVG is on disk before
    // the separate renderer process opens it.
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='20'>"
                          "<rect x='0' y='0' width='10' height='20' fill='#e00000'/></svg>";
    media::RgbaImage blue(30, 30);
    blue.FillRoundedRect(0, 0, 30, 30, 0, media::MakeColour(0, 0, 230));
    const std::string png = (m_folder / "blue.png").string();
    ASSERT_TRUE(blue.SavePng(png));

    struct Case {
        std::string source;
        int r, g, b;
    } cases[] = {{svg, 224, 0, 0}, {png, 0, 0, 230}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        std::string error;
        const std::optional<media::RgbaImage> picture = m_painter.Paint(OneOf(c.source), error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->Width(), media::kExamplePictureSize);
        EXPECT_EQ(picture->Height(), media::kExamplePictureSize);
        // The middle, and near the top of the picture box: the artwork is scaled up to the
        // box, not drawn at its own few pixels.
        for (const auto& [x, y] : {std::pair{200, 200}, std::pair{200, 70}}) {
            // The 10 by 20 SVG grows to 145 by 290 around the middle at 200, so it covers y from
            // 55 to 345 and the sample at 70 lies just inside. At its own size it would end at 210
            // and the sample would show the tile.
            const media::Rgba colour = ColourAt(*picture, x, y);
            EXPECT_NEAR(colour.r, c.r, 3) << x << "," << y;
            EXPECT_NEAR(colour.g, c.g, 3) << x << "," << y;
            EXPECT_NEAR(colour.b, c.b, 3) << x << "," << y;
        }
    }
}

// Each source is stopped by a different check on the way through the painter: file present, SVG
// rendered, file type, glyph in the font, code point readable, font opened. The bad code point is
// reported before the font is opened, and the missing font needs a readable code point to get that
// far.
TEST_F(ExamplePicturePainterTest, NamesWhatItCannotDraw) {
    const std::string broken = (m_folder / "broken.svg").string();
    std::ofstream(broken) << "<svg";
    const std::string text = (m_folder / "notes.txt").string();
    std::ofstream(text) << "no picture";
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    struct Case {
        std::string source;
        std::string message;
    } cases[] = {
        {(m_folder / "missing.svg").string(), "no artwork file"},
        {broken, "rsvg-convert failed on " + broken},
        {text, "neither SVG nor PNG"},
        {dejavu + "#U+E000", "has no U+E000"},
        {dejavu + "#U+zz", "bad code point"},
        {(m_folder / "none.ttf").string() + "#U+1F063", "cannot open"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(m_painter.Paint(OneOf(c.source), error)) << c.source;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.source << " -> " << error;
    }
}

TEST_F(ExamplePicturePainterTest, DrawsAFontSymbolInDarkInk) {
    std::string error;
    // Artwork is called directly because Paint would return the square picture. The result is
    // cropped to its ink, so its sides are those of the symbol and not of the font's cell.
    const std::optional<media::RgbaImage> domino =
        m_painter.Artwork("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf#U+1F063", error);
    ASSERT_TRUE(domino) << error;
    EXPECT_GT(domino->Height(), domino->Width());  // an upright tile
}

}  // namespace
