// Colours seen through the three dichromacies: the simulation keeps greys grey and confuses the
// pairs each dichromacy is known to confuse; and the handwriting screen's marks, hint arrow and
// stroke-order colours, as the layout and the stroke pictures draw them over the writing box, and
// the test screen's tick and cross over an answer button stay at least 15 apart (CIE76) under
// every simulation. The table of differences is printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "ColourVision.h"
#include "Draw.h"

namespace {

using strokes::DeltaE76Seen;
using strokes::Dichromacy;
using strokes::kAllVisions;
using strokes::Rgba;
using strokes::Srgb;

constexpr double kLeast = 15;  // the smallest difference the screen may rely on
constexpr Rgba kWhite{255, 255, 255, 255};

Srgb Opaque(const char* hex) {
    Rgba c;
    EXPECT_TRUE(strokes::ParseHexColour(hex, c)) << hex;
    return strokes::Over(c, 1, kWhite);
}

TEST(ColourVision, GreysStayGreyAndLightnessAloneMeasuresTheirDifference) {
    for (Dichromacy v : kAllVisions) {
        SCOPED_TRACE(std::string(strokes::VisionName(v)));
        for (double g : {0.0, 119.0, 255.0}) {
            Srgb seen = strokes::Simulate({g, g, g}, v);
            EXPECT_NEAR(seen.r, g, 1);
            EXPECT_NEAR(seen.g, g, 1);
            EXPECT_NEAR(seen.b, g, 1);
        }
        EXPECT_NEAR(DeltaE76Seen(Opaque("#000000"), Opaque("#FFFFFF"), v), 100, 0.1);
    }
    // sRGB red is L* 53.24, a* 80.09, b* 67.20.
    EXPECT_NEAR(strokes::DeltaE76(Opaque("#FF0000"), Opaque("#FFFFFF")), 114.53, 0.05);
}

TEST(ColourVision, EachDichromacyConfusesItsOwnPairsOnly) {
    struct Case {
        const char* a;
        double alphaA;
        const char* b;
        double alphaB;
        Dichromacy confusedBy[2];
    };
    // A green and a red tint over white, and a blue and a green.
    const Case cases[] = {
        {"#4CC38A", 0.42, "#FF7A6B", 0.32, {Dichromacy::Deuteranopia, Dichromacy::Protanopia}},
        {"#5A9BD5", 1, "#6FB89A", 1, {Dichromacy::Tritanopia, Dichromacy::Tritanopia}},
    };
    for (const Case& c : cases) {
        Rgba a, b;
        ASSERT_TRUE(strokes::ParseHexColour(c.a, a) && strokes::ParseHexColour(c.b, b));
        Srgb sa = strokes::Over(a, c.alphaA, kWhite), sb = strokes::Over(b, c.alphaB, kWhite);
        for (Dichromacy v : kAllVisions) {
            bool confused = v == c.confusedBy[0] || v == c.confusedBy[1];
            double d = DeltaE76Seen(sa, sb, v);
            EXPECT_EQ(d < kLeast, confused)
                << c.a << " and " << c.b << " under " << strokes::VisionName(v) << ": " << d;
        }
    }
}

TEST(ColourVision, ParsingTakesOnlyHexColoursWithOrWithoutAlpha) {
    Rgba c;
    ASSERT_TRUE(strokes::ParseHexColour("#1E88E5", c));
    EXPECT_EQ(c.r, 0x1E);
    EXPECT_EQ(c.g, 0x88);
    EXPECT_EQ(c.b, 0xE5);
    EXPECT_EQ(c.a, 0xFF);
    ASSERT_TRUE(strokes::ParseHexColour("#FFFFFFE6", c));
    EXPECT_EQ(c.a, 0xE6);
    for (const char* bad : {"", "1E88E5", "#1E88E", "#1E88E5F", "#GG88E5", "#1E88E5 "})
        EXPECT_FALSE(strokes::ParseHexColour(bad, c)) << bad;
}

// A colour of the handwriting screen as it lands on the writing box.
struct Swatch {
    std::string name;
    Srgb seen;
};

// Colours of a screen layout as they land on the panel behind them.
class LayoutColours : public ::testing::Test {
  protected:
    // Loads Scenes/LAYOUT.xml; the colours land on the image colour of the object BACKGROUND.
    void Load(const char* layout, const char* background) {
        const std::string path = std::string(KANA_SOURCE_DIR "/assets/Scenes/") + layout + ".xml";
        ASSERT_TRUE(m_layout.load_file(path.c_str())) << path;
        ASSERT_TRUE(strokes::ParseHexColour(Node(background, "Image").attribute("color").value(),
                                            m_backColour));
        m_back = strokes::Over(m_backColour, 1, m_backColour);
    }
    pugi::xml_node Node(const char* object, const char* widget) const {
        std::string query = std::string("//Object[@name='") + object + "']/" + widget;
        pugi::xml_node node = m_layout.select_node(query.c_str()).node();
        EXPECT_TRUE(node) << query;
        return node;
    }
    // The widget's ATTRIBUTE colour (its own alpha times the "alpha" attribute, if any), over the
    // background.
    Srgb Colour(const char* object, const char* widget, double extraAlpha,
                const char* attribute = "color") {
        pugi::xml_node node = Node(object, widget);
        Rgba c;
        EXPECT_TRUE(strokes::ParseHexColour(node.attribute(attribute).value(), c))
            << object << " " << attribute;
        double alpha = c.a / 255.0 * extraAlpha;
        if (std::string(attribute) == "color" && node.attribute("alpha"))
            alpha *= node.attribute("alpha").as_double();
        return strokes::Over(c, alpha, m_backColour);
    }
    double Alpha(const char* object) const {
        return Node(object, "Image").attribute("alpha").as_double(1);
    }
    // Prints a row of the table and checks it.
    void ExpectApart(const Swatch& a, const Swatch& b) {
        std::string row = a.name + " / " + b.name;
        row.resize(44, ' ');
        for (Dichromacy v : kAllVisions) {
            double d = DeltaE76Seen(a.seen, b.seen, v);
            char cell[40];
            std::snprintf(cell, sizeof cell, " %12s %6.1f", std::string(VisionName(v)).c_str(), d);
            row += cell;
            EXPECT_GE(d, kLeast) << a.name << " and " << b.name << " under "
                                 << strokes::VisionName(v);
        }
        std::printf("%s\n", row.c_str());
    }

    pugi::xml_document m_layout;
    Rgba m_backColour;
    Srgb m_back;
};

// The handwriting screen's colours over the writing box.
class HandwritingColours : public LayoutColours {
  protected:
    void SetUp() override { Load("WritePracticeScene", "WriteBox"); }
};

// The test screen's answer marks over an answer button.
class AnswerMarkColours : public LayoutColours {
  protected:
    void SetUp() override { Load("TestScene", "Level1_Button1"); }
};

TEST_F(HandwritingColours, TheMarksAndTheHintArrowStayApartUnderEveryVision) {
    const Swatch start{"start mark", Colour("StartMark", "Image", 1)};
    const Swatch end{"end mark", Colour("EndMark", "Image", 1)};
    const Swatch endRing{"end mark's ring", Colour("EndMark", "Image", 1, "border")};
    const Swatch hint{"hint arrow", Colour("HintArrowShaft", "Line", 1)};
    const Swatch box{"writing box", m_back};
    ExpectApart(start, end);
    ExpectApart(start, endRing);
    for (const Swatch& under : {start, end, box}) ExpectApart(hint, under);
}

TEST_F(HandwritingColours, EveryTwoStrokeOrderColoursStayApartUnderEveryVision) {
    // Every stroke of a kana of up to six strokes has its own colour; the picture is drawn at
    // its image's alpha over the box.
    std::vector<Swatch> colours;
    for (std::size_t i = 0; i < 6; ++i)
        colours.push_back(
            {"stroke " + std::to_string(i + 1),
             strokes::Over(strokes::StrokeColor(i), Alpha("Yajirushi"), m_backColour)});
    for (std::size_t i = 0; i < colours.size(); ++i)
        for (std::size_t j = i + 1; j < colours.size(); ++j) ExpectApart(colours[i], colours[j]);
}

TEST_F(AnswerMarkColours, TickAndCrossStayApartUnderEveryVision) {
    // Each mark tints the button, outlines it and puts a badge with its white shape in its corner.
    const Swatch tick{"tick badge", Colour("AnswerMark_Tick_Badge", "Image", 1)};
    const Swatch cross{"cross badge", Colour("AnswerMark_Cross_Badge", "Image", 1)};
    const Swatch tickOutline{"tick outline", Colour("AnswerMark_Tick_Outline", "Line", 1)};
    const Swatch crossOutline{"cross outline", Colour("AnswerMark_Cross_Outline", "Line", 1)};
    const Swatch tickTint{"tick tint", Colour("AnswerMark_Tick_Tint", "Image", 1)};
    const Swatch crossTint{"cross tint", Colour("AnswerMark_Cross_Tint", "Image", 1)};
    const Swatch button{"answer button", m_back};
    ExpectApart(tick, cross);
    ExpectApart(tickOutline, crossOutline);
    ExpectApart(tickTint, crossTint);
    for (const Swatch& mark : {tick, cross, tickOutline, crossOutline}) ExpectApart(mark, button);
    const Swatch tickShape{"tick", Colour("AnswerMark_Tick_Shape", "Line", 1)};
    const Swatch crossShape{"cross", Colour("AnswerMark_Cross_Shape1", "Line", 1)};
    ExpectApart(tickShape, tick);
    ExpectApart(crossShape, cross);
}

}  // namespace
