// Every text of every screen layout can be read on a phone: it stands out from the panel behind
// it (WCAG 2 contrast: 4.5:1, or 3:1 for text of 24 canvas pixels and more) and no text is drawn
// smaller than 22 canvas pixels (about 12 CSS pixels on a phone 390 CSS pixels wide).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

constexpr int kSmallestFontSize = 22;
constexpr int kLargeTextSize = 24;
constexpr double kNormalTextRatio = 4.5;
constexpr double kLargeTextRatio = 3.0;

struct Rgb {
    double r, g, b;
};

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(Rgb c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double ContrastRatio(Rgb a, Rgb b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// COLOR drawn at its alpha (times ALPHA) over BELOW.
Rgb Over(eng::Color color, float alpha, Rgb below) {
    const double a = std::clamp(color.a * alpha, 0.f, 1.f);
    return {color.r * a + below.r * (1 - a), color.g * a + below.g * (1 - a),
            color.b * a + below.b * (1 - a)};
}

std::string Hex(Rgb c) {
    char buffer[8];
    const auto b = [](double v) { return static_cast<int>(std::lround(v * 255)); };
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", b(c.r), b(c.g), b(c.b));
    return buffer;
}

eng::Color ParseColor(const char* text, eng::Color fallback) {
    eng::Color c;
    return *text && eng::Color::Parse(text, c) ? c : fallback;
}

// One finding a line, all of them (the matcher's own print shows only the first few).
std::string Lines(const std::vector<std::string>& findings) {
    std::string all;
    for (const std::string& line : findings) all += line + "\n";
    return all;
}

TEST(LayoutReadability, ContrastMatchesTheWcagFigures) {
    struct Case {
        const char* fore;
        const char* back;
        double ratio;
    };
    const Case cases[] = {
        {"#FFFFFF", "#000000", 21.0}, {"#767676", "#FFFFFF", 4.54}, {"#777777", "#FFFFFF", 4.48},
        {"#949494", "#FFFFFF", 3.03}, {"#FFFFFF", "#FFFFFF", 1.0},
    };
    for (const Case& c : cases) {
        const eng::Color fore = ParseColor(c.fore, {}), back = ParseColor(c.back, {});
        EXPECT_NEAR(ContrastRatio({fore.r, fore.g, fore.b}, {back.r, back.g, back.b}), c.ratio,
                    0.01)
            << c.fore << " on " << c.back;
    }
    // A translucent panel lets what is under it through.
    const Rgb half = Over(ParseColor("#00000080", {}), 1, {1, 1, 1});
    EXPECT_NEAR(half.r, 0.5, 0.01);
}

// One drawn rectangle of a layout: an image's panel or a text, in canvas units (centre, size).
struct Drawn {
    std::string name;
    pugi::xml_node widget;
    eng::Vec2 centre, size;
    int hiddenBy;                // the innermost object scaled to 0 or inactive around it, or -1
    std::vector<int> ancestors;  // indices of the enclosing objects, outermost first
    int object;                  // index of its object in layout order
    bool dim;                    // the dim layer under dialogs
};

struct Layout {
    std::shared_ptr<pugi::xml_document> doc;  // owns the widgets' nodes
    std::string file;
    std::string scene;  // the screen whose texts label it ("" for templates)
    Rgb background;
    std::vector<Drawn> items;  // in draw order
};

bool IsHidden(const pugi::xml_node& object) {
    const bool zero = object.attribute("scale") && object.attribute("scale").as_float() == 0;
    const bool zeroXY = (object.attribute("sx") && object.attribute("sx").as_float() == 0) ||
                        (object.attribute("sy") && object.attribute("sy").as_float() == 0);
    return zero || zeroXY || !object.attribute("active").as_bool(true);
}

void Collect(const pugi::xml_node& parent, eng::Vec2 origin, int hiddenBy, std::vector<int> path,
             int& objects, std::vector<Drawn>& items) {
    for (pugi::xml_node object : parent.children("Object")) {
        const eng::Vec2 centre{origin.x + object.attribute("x").as_float(),
                               origin.y + object.attribute("y").as_float()};
        const eng::Vec2 size{object.attribute("w").as_float(), object.attribute("h").as_float()};
        const int index = objects++;
        const int objectHiddenBy = IsHidden(object) ? index : hiddenBy;
        const bool dim = static_cast<bool>(
            object.find_child_by_attribute("Component", "class", "CDialogAlphaAnimation"));
        bool drawn = false;
        for (pugi::xml_node widget : object.children()) {
            const std::string kind = widget.name();
            if (kind == "Image" || kind == "Text") {
                items.push_back({object.attribute("name").as_string(), widget, centre, size,
                                 objectHiddenBy, path, index, dim});
                drawn = true;
            }
        }
        // An empty object still marks a place where the code may add texts.
        if (!drawn)
            items.push_back({object.attribute("name").as_string(), object, centre, size,
                             objectHiddenBy, path, index, false});
        std::vector<int> inner = path;
        inner.push_back(index);
        Collect(object, centre, objectHiddenBy, inner, objects, items);
    }
}

std::vector<Layout> AllLayouts() {
    std::vector<Layout> layouts;
    for (const char* folder : {"Scenes", "Prefabs"}) {
        std::vector<fs::path> files;
        for (const auto& entry :
             fs::directory_iterator(fs::path(KANA_SOURCE_DIR) / "assets" / folder))
            if (entry.path().extension() == ".xml") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& path : files) {
            Layout layout;
            layout.doc = std::make_shared<pugi::xml_document>();
            EXPECT_TRUE(layout.doc->load_file(path.c_str())) << path;
            const pugi::xml_node root = layout.doc->document_element();
            layout.file = path.filename().string();
            layout.scene = root.attribute("name").as_string();
            // A template is placed over a screen; its own panels normally cover what is under
            // it, and where they do not, a white screen is assumed.
            const eng::Color back = ParseColor(root.attribute("background").as_string(), {});
            layout.background = {back.r, back.g, back.b};
            int objects = 0;
            Collect(root, {0, 0}, -1, {}, objects, layout.items);
            layouts.push_back(std::move(layout));
        }
    }
    return layouts;
}

bool IsPanel(const pugi::xml_node& image) {
    const std::string shape =
        image.attribute("shape").as_string(image.attribute("sprite") ? "sprite" : "rect");
    return shape == "rect" || shape == "rounded" || shape == "circle";
}

bool Covers(const Drawn& panel, eng::Vec2 point) {
    return std::fabs(point.x - panel.centre.x) <= panel.size.x / 2 &&
           std::fabs(point.y - panel.centre.y) <= panel.size.y / 2;
}

bool WithinObject(const Drawn& item, int object) {
    return item.object == object ||
           std::find(item.ancestors.begin(), item.ancestors.end(), object) != item.ancestors.end();
}

// What lies behind the text at index AT: the layout's background with every panel drawn before
// the text over its centre composited on it, in draw order. A panel hidden in the layout counts
// only when it is shown together with the text (the object that hides it holds the text too);
// other hidden panels are dialogs of their own. The dim layer is clear in the layout; what is
// drawn after it (dialogs, the loading indicator) shows over it, darkened by half at least.
Rgb Behind(const Layout& layout, std::size_t at) {
    constexpr float kLightestDim = 0.5f;
    const Drawn& text = layout.items[at];
    Rgb colour = layout.background;
    for (std::size_t i = 0; i < at; ++i) {
        const Drawn& panel = layout.items[i];
        if (std::string(panel.widget.name()) != "Image" || !IsPanel(panel.widget)) continue;
        if (panel.hiddenBy >= 0 && !WithinObject(text, panel.hiddenBy)) continue;
        if (!Covers(panel, text.centre)) continue;
        const float alpha = panel.dim ? kLightestDim : panel.widget.attribute("alpha").as_float(1);
        eng::Color fill = ParseColor(panel.widget.attribute("color").as_string(), {1, 1, 1, 1});
        if (panel.dim) fill.a = 1;
        colour = Over(fill, alpha, colour);
    }
    return colour;
}

// The values of the rich-text tags <TAG=VALUE> in CONTENT.
std::vector<std::string> MarkupValues(const std::string& content, const std::string& tag) {
    std::vector<std::string> values;
    const std::string open = "<" + tag + "=";
    for (std::size_t at = content.find(open); at != std::string::npos;
         at = content.find(open, at + 1)) {
        const std::size_t from = at + open.size(), to = content.find('>', from);
        if (to != std::string::npos) values.push_back(content.substr(from, to - from));
    }
    return values;
}

// The colours a text is drawn in: its own, and those of its rich-text markup. A text clear in
// the layout is faded in by its screen to its full colour.
std::vector<eng::Color> TextColours(const pugi::xml_node& text) {
    eng::Color own = ParseColor(text.attribute("color").as_string(), {0.2f, 0.2f, 0.25f, 1});
    if (own.a == 0) own.a = 1;
    std::vector<eng::Color> colours{own};
    for (const std::string& value : MarkupValues(text.attribute("text").as_string(), "color"))
        colours.push_back(ParseColor(value.c_str(), {}));
    return colours;
}

// The smallest font size each screen's text id gets in any language: a layout text named like
// a text id is drawn at the text files' sizes, not its own.
std::map<std::string, int> SmallestCatalogueSizes() {
    std::map<std::string, int> smallest;
    for (const auto& entry : fs::directory_iterator(fs::path(KANA_SOURCE_DIR) / "assets/Text")) {
        pugi::xml_document doc;
        if (!doc.load_file(entry.path().c_str())) continue;
        for (pugi::xml_node scene : doc.child("Texts").children("Scene")) {
            for (pugi::xml_node text : scene.children("Text")) {
                const std::string key = std::string(scene.attribute("id").as_string()) + "/" +
                                        text.attribute("id").as_string();
                const int size = text.child("FontSize").attribute("content").as_int();
                auto [it, added] = smallest.emplace(key, size);
                if (!added) it->second = std::min(it->second, size);
            }
        }
    }
    return smallest;
}

TEST(LayoutReadability, RichTextTagsAreRead) {
    const std::string text = "<size=20>か</size> <color=#FF0000>さ</color><color=#00FF0080>";
    EXPECT_EQ(MarkupValues(text, "size"), std::vector<std::string>{"20"});
    EXPECT_EQ(MarkupValues(text, "color"), (std::vector<std::string>{"#FF0000", "#00FF0080"}));
    EXPECT_TRUE(MarkupValues("<size=", "size").empty());
}

TEST(LayoutReadability, EveryTextStandsOutFromWhatIsBehindIt) {
    const std::map<std::string, int> catalogue = SmallestCatalogueSizes();
    std::vector<std::string> faint;
    for (const Layout& layout : AllLayouts()) {
        for (std::size_t i = 0; i < layout.items.size(); ++i) {
            const Drawn& item = layout.items[i];
            if (std::string(item.widget.name()) != "Text") continue;
            int size = item.widget.attribute("size").as_int(32);
            if (auto it = catalogue.find(layout.scene + "/" + item.name); it != catalogue.end())
                size = std::min(size, it->second);
            const double needed = size >= kLargeTextSize ? kLargeTextRatio : kNormalTextRatio;
            const Rgb behind = Behind(layout, i);
            for (const eng::Color& colour : TextColours(item.widget)) {
                const Rgb drawn = Over(colour, 1, behind);
                const double ratio = ContrastRatio(drawn, behind);
                if (ratio < needed) {
                    char line[200];
                    std::snprintf(line, sizeof line, "%s %s: %s on %s, %.2f:1 < %.1f:1 (size %d)",
                                  layout.file.c_str(), item.name.c_str(), Hex(drawn).c_str(),
                                  Hex(behind).c_str(), ratio, needed, size);
                    faint.push_back(line);
                }
            }
        }
    }
    EXPECT_THAT(faint, IsEmpty()) << Lines(faint);
}

// Texts whose colour or size the screens' code sets, over the layout's panels behind them.
TEST(LayoutReadability, TextsColouredByTheCodeStandOutToo) {
    struct Case {
        const char* layout;
        const char* object;
        const char* colour;
        int size;
    };
    const Case cases[] = {
        {"TestScene.xml", "Question_Title_Text", "#FFD200", 32},       // the script's name
        {"TestScene.xml", "HukushuContent1_Selected", "#FFFF00", 30},  // a wrong answer
        {"TestScene.xml", "WordContent1_Selected", "#FFFF00", 26},
        {"PicturePracticeScene.xml", "CountCountText", "#012426", 24},  // the coin offer
        {"PicturePracticeScene.xml", "CountCountText", "#FFFFFF", 24},  // after it
        {"PicturePracticeScene.xml", "QuickMenu_RowMarks", "#6B7590", 22},
    };
    const std::vector<Layout> layouts = AllLayouts();
    for (const Case& c : cases) {
        const auto layout = std::find_if(layouts.begin(), layouts.end(),
                                         [&](const Layout& l) { return l.file == c.layout; });
        ASSERT_NE(layout, layouts.end()) << c.layout;
        // The object's last widget: its text, drawn over its own panel.
        const auto item = std::find_if(layout->items.rbegin(), layout->items.rend(),
                                       [&](const Drawn& d) { return d.name == c.object; });
        ASSERT_NE(item, layout->items.rend()) << c.object;
        const Rgb behind =
            Behind(*layout, static_cast<std::size_t>(layout->items.rend() - item - 1));
        const double needed = c.size >= kLargeTextSize ? kLargeTextRatio : kNormalTextRatio;
        const eng::Color colour = ParseColor(c.colour, {});
        EXPECT_GE(ContrastRatio({colour.r, colour.g, colour.b}, behind), needed)
            << c.object << " " << c.colour << " on " << Hex(behind);
    }
}

// Sizes of the rich-text markup in CONTENT.
std::vector<int> MarkupSizes(const std::string& content) {
    std::vector<int> sizes;
    for (const std::string& value : MarkupValues(content, "size"))
        sizes.push_back(std::atoi(value.c_str()));
    return sizes;
}

TEST(LayoutReadability, NoTextIsSmallerThanAPhoneShowsReadably) {
    std::vector<std::string> small;
    const auto check = [&](const std::string& where, int size) {
        if (size < kSmallestFontSize) small.push_back(where + ": " + std::to_string(size));
    };
    for (const Layout& layout : AllLayouts()) {
        for (const Drawn& item : layout.items) {
            if (std::string(item.widget.name()) != "Text") continue;
            const std::string where = layout.file + " " + item.name;
            check(where, item.widget.attribute("size").as_int(32));
            for (int size : MarkupSizes(item.widget.attribute("text").as_string()))
                check(where + " <size>", size);
        }
    }
    for (const auto& entry : fs::directory_iterator(fs::path(KANA_SOURCE_DIR) / "assets/Text")) {
        pugi::xml_document doc;
        if (!doc.load_file(entry.path().c_str())) continue;
        for (pugi::xml_node scene : doc.child("Texts").children("Scene")) {
            for (pugi::xml_node text : scene.children("Text")) {
                const std::string where = entry.path().filename().string() + " " +
                                          scene.attribute("id").as_string() + "/" +
                                          text.attribute("id").as_string();
                check(where, text.child("FontSize").attribute("content").as_int());
                for (int size : MarkupSizes(text.child("Content").attribute("content").as_string()))
                    check(where + " <size>", size);
            }
        }
    }
    EXPECT_THAT(small, IsEmpty()) << Lines(small);
}

}  // namespace
