// Text: the rich-text markup, rendering every script the app shows (with the fallback font for
// what the chosen font lacks), and line breaking for spaced and unspaced scripts.
#include "platform/os/TextLayout.h"

// The surface's pixels are read here; this test sits with the platform layer it checks.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/widgets/Widgets.h"

namespace eng {
namespace {

// ---- Markup

struct Run {
    Run(std::string t, bool c = false, Color col = {}, int sz = 0)
        : text(std::move(t)), hasColor(c), color(col), size(sz) {}
    std::string text;
    bool hasColor;
    Color color;
    int size;
};

struct MarkupCase {
    const char* name;
    std::string input;
    std::vector<Run> runs;
};

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

class RichTextTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(RichTextTest, SplitsIntoStyledRuns) {
    auto runs = ParseRichText(GetParam().input);
    const auto& want = GetParam().runs;
    ASSERT_EQ(runs.size(), want.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, want[i].text) << i;
        EXPECT_EQ(runs[i].hasColor, want[i].hasColor) << i;
        if (want[i].hasColor) {
            EXPECT_NEAR(runs[i].color.r, want[i].color.r, 1e-6) << i;
            EXPECT_NEAR(runs[i].color.g, want[i].color.g, 1e-6) << i;
            EXPECT_NEAR(runs[i].color.b, want[i].color.b, 1e-6) << i;
            EXPECT_NEAR(runs[i].color.a, want[i].color.a, 1e-6) << i;
        }
        EXPECT_EQ(runs[i].size, want[i].size) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTest,
    ::testing::Values(
        MarkupCase{"Plain", "かな kana", {{"かな kana"}}},
        MarkupCase{"ColorWithAlpha",
                   "<color=#FF000080>赤</color> rest",
                   {{"赤", true, {1, 0, 0, 128 / 255.f}}, {" rest"}}},
        MarkupCase{
            "ColorWithoutAlphaIsOpaque", "<color=#0000FF>blue</color>", {{"blue", true, kBlue}}},
        MarkupCase{"LowerCaseHex",
                   "<color=#d1141bFF>あ</color>め",
                   {{"あ", true, {0xd1 / 255.f, 0x14 / 255.f, 0x1b / 255.f, 1}}, {"め"}}},
        MarkupCase{"Size", "<size=20>small</size>big", {{"small", false, {}, 20}, {"big"}}},
        MarkupCase{"Nesting",
                   "<color=#FF0000FF>a<size=10>b<color=#0000FFFF>c</color>d</size>e</color>f",
                   {{"a", true, kRed},
                    {"b", true, kRed, 10},
                    {"c", true, kBlue, 10},
                    {"d", true, kRed, 10},
                    {"e", true, kRed},
                    {"f"}}},
        MarkupCase{"UnknownTagsStayText", "<b>bold</b> <i>", {{"<b>bold</b> <i>"}}},
        MarkupCase{"BadValuesStayText",
                   "<color=red>x<size=abc>y<size=0>z<color=#12345>w",
                   {{"<color=red>x<size=abc>y<size=0>z<color=#12345>w"}}},
        MarkupCase{"LoneAngleBrackets", "a < b > c <", {{"a < b > c <"}}},
        MarkupCase{"UnmatchedCloseIsDropped", "x</color>y</size>", {{"x"}, {"y"}}},
        MarkupCase{"UnclosedTagRunsToTheEnd", "<size=40>大きい", {{"大きい", false, {}, 40}}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(StripRichTextTest, LeavesWhatAReaderSees) {
    EXPECT_EQ(StripRichText("<color=#FF0000>あ</color>め <size=30>rain</size> <b>"),
              "あめ rain <b>");
    EXPECT_EQ(StripRichText(""), "");
    Text text;
    text.SetText("<size=26>Volume</size>  5 / 10");
    EXPECT_EQ(text.PlainText(), "Volume  5 / 10");
}

// ---- Rendering and layout

class TextLayoutTest : public ::testing::Test {
  protected:
    static TextStyle Style(const std::string& font, int size = 32) {
        TextStyle style;
        style.font = font;
        style.fontSize = size;
        style.color = {0, 0, 0, 1};
        style.hAlign = 0;
        return style;
    }
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
    Surface Render(const std::string& text, const TextStyle& style) {
        Vec2 block;
        return Surface(layout.Render(text, style, {2000, 400}, 1, block));
    }
    static int Ink(SDL_Surface* s) {
        int ink = 0;
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                        y * s->pitch);
            for (int x = 0; x < s->w; ++x)
                if ((row[x] >> 24) > 0x40) ++ink;
        }
        return ink;
    }
    static bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
        if (a->w != b->w || a->h != b->h) return false;
        for (int y = 0; y < a->h; ++y)
            if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                            static_cast<const Uint8*>(b->pixels) + y * b->pitch, a->w * 4) != 0)
                return false;
        return true;
    }
    // Lines a text takes in WIDTH pixels (every line here is in the same font and size).
    int Lines(const std::string& text, float width, const std::string& font = "sans") {
        float line = layout.Measure("A", Style(font), 10000).y;
        return static_cast<int>(layout.Measure(text, Style(font), width).y / line + 0.5f);
    }

    TextLayout layout;  // starts the font library when it is not running
};

struct Script {
    const char* name;
    const char* text;
};

class ScriptRenderTest : public TextLayoutTest, public ::testing::WithParamInterface<Script> {};

TEST_P(ScriptRenderTest, EveryScriptGetsInkInBothFonts) {
    for (const char* font : {"sans", "klee"}) {
        Surface s = Render(GetParam().text, Style(font));
        ASSERT_NE(s, nullptr) << font;
        EXPECT_GT(s->w, 20) << font;
        EXPECT_GT(Ink(s.get()), 50) << font;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptRenderTest,
    ::testing::Values(Script{"Japanese", "ひらがな カタカナ 漢字"}, Script{"Korean", "한국어 공부"},
                      Script{"Chinese", "汉语 漢語 学习"}, Script{"Cyrillic", "Русский язык"},
                      Script{"Latin", "Latin àéîõü"}, Script{"Mixed", "あ 한 汉 Ж A"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(TextLayoutTest, WhatTheKanaFontLacksComesFromTheFallbackFont) {
    // The textbook font has no Hangul: every glyph comes from the interface font, so the two
    // renderings are the same picture (boxes for missing glyphs would differ).
    Surface kleeKorean = Render("한국어", Style("klee"));
    Surface sansKorean = Render("한국어", Style("sans"));
    ASSERT_NE(kleeKorean, nullptr);
    ASSERT_NE(sansKorean, nullptr);
    EXPECT_TRUE(SamePixels(kleeKorean.get(), sansKorean.get()));
    // Kana it has: the textbook shapes are drawn, not the interface font's.
    Surface kleeKana = Render("かきくけこ", Style("klee"));
    Surface sansKana = Render("かきくけこ", Style("sans"));
    EXPECT_FALSE(SamePixels(kleeKana.get(), sansKana.get()));
}

TEST_F(TextLayoutTest, ATextLooksTheSameWhateverWasDrawnBeforeIt) {
    // Fonts that name one file share a face, resized for each text: drawn one after another
    // in a single layout, at changing sizes and with the fallback font coming and going, every
    // text must match its rendering by a layout that drew nothing before.
    struct Case {
        const char* text;
        TextStyle style;
    };
    TextStyle kleeBold = Style("klee", 34), sansBold = Style("sans", 46), rich = Style("sans", 54);
    kleeBold.bold = sansBold.bold = true;
    rich.richText = true;
    const Case cases[] = {
        {"かなノート Kana Note", sansBold},
        {"あ", Style("klee", 92)},
        {"<color=#d1141bFF>あ</color>め [AME]\n<size=30>rain · 비 · дождь · 雨</size>", rich},
        {"が", kleeBold},
        {"비 あ 비", Style("klee", 28)},
        {"Volume", Style("sans", 34)},
        {"きゃ", kleeBold},
        {"あ", Style("klee", 92)},
    };
    for (const Case& c : cases) {
        TextLayout fresh;
        Vec2 block;
        Surface alone(fresh.Render(c.text, c.style, {2000, 400}, 1, block));
        Surface after = Render(c.text, c.style);
        ASSERT_NE(alone, nullptr) << c.text;
        ASSERT_NE(after, nullptr) << c.text;
        EXPECT_GT(Ink(after.get()), 50) << c.text;
        EXPECT_TRUE(SamePixels(alone.get(), after.get())) << c.text;
    }
}

TEST_F(TextLayoutTest, FacesOpenedAheadAreTakenAndDrawLikeFacesOpenedOnFirstUse) {
    TextStyle bold = Style("sans", 46);
    bold.bold = true;
    const std::pair<const char*, TextStyle> cases[] = {{"かなノート Kana Note", bold},
                                                       {"あ", Style("klee", 92)},
                                                       {"rain · 비 · 雨", Style("sans", 30)}};
    std::vector<Surface> opened;
    for (const auto& [text, style] : cases) {
        TextLayout onFirstUse;
        Vec2 block;
        opened.emplace_back(onFirstUse.Render(text, style, {2000, 400}, 1, block));
    }
    // On a second thread, as at start-up.
    std::thread([] { TextLayout::OpenFacesAhead(); }).join();
    TextLayout ahead;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Vec2 block;
        Surface drawn(ahead.Render(cases[i].first, cases[i].second, {2000, 400}, 1, block));
        ASSERT_NE(drawn, nullptr) << cases[i].first;
        ASSERT_NE(opened[i], nullptr) << cases[i].first;
        EXPECT_GT(Ink(drawn.get()), 50) << cases[i].first;
        EXPECT_TRUE(SamePixels(drawn.get(), opened[i].get())) << cases[i].first;
    }
    // The three fonts the texts used were all taken; none is left open on the side.
    EXPECT_EQ(TextLayout::CloseFacesLeftAhead(), 0u);
}

TEST_F(TextLayoutTest, ALongSentenceWrapsAtSpacesWithinTheWidth) {
    const std::string sentence =
        "The quick brown fox jumps over the lazy dog and then runs far away";
    EXPECT_EQ(Lines(sentence, 100000), 1);
    Vec2 narrow = layout.Measure(sentence, Style("sans"), 220);
    EXPECT_LE(narrow.x, 220);
    EXPECT_GE(Lines(sentence, 220), 4);
    // A word is never split, even when it is wider than the rect.
    EXPECT_EQ(Lines("Supercalifragilistic", 60), 1);
    // Explicit breaks: a newline and the catalogue's escaped "\n".
    EXPECT_EQ(Lines("one\ntwo", 100000), 2);
    EXPECT_EQ(Lines("one\\ntwo\\nthree", 100000), 3);
}

TEST_F(TextLayoutTest, JapaneseWrapsBetweenAnyTwoCharacters) {
    float kana = layout.Measure("あ", Style("sans"), 10000).x;
    ASSERT_GT(kana, 0);
    Vec2 block = layout.Measure("あいうえおかきくけこ", Style("sans"), kana * 3.5f);
    EXPECT_FLOAT_EQ(block.x, kana * 3);
    EXPECT_EQ(Lines("あいうえおかきくけこ", kana * 3.5f), 4);
}

struct Closing {
    const char* name;
    const char* mark;
    bool mayStartALine;
};

class ClosingMarkTest : public TextLayoutTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(ClosingMarkTest, ClosingMarksStayOnTheLineTheyClose) {
    // Five kana fill the line exactly; the sixth character is the mark.
    float kana = layout.Measure("あ", Style("sans"), 10000).x;
    std::string text = std::string("あいうえお") + GetParam().mark + "かき";
    EXPECT_EQ(Lines(text, kana * 5), 2) << GetParam().mark;
    // Kept, the mark makes the first line six wide; moved, it leads the second line.
    Vec2 block = layout.Measure(text, Style("sans"), kana * 5);
    if (GetParam().mayStartALine) {
        EXPECT_FLOAT_EQ(block.x, kana * 5) << GetParam().mark;
    } else {
        EXPECT_GT(block.x, kana * 5) << GetParam().mark;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Marks, ClosingMarkTest,
    ::testing::Values(Closing{"FullStop", "。", false}, Closing{"Comma", "、", false},
                      Closing{"CloseQuote", "」", false}, Closing{"Exclamation", "！", false},
                      Closing{"Question", "？", false}, Closing{"LongVowel", "ー", false},
                      Closing{"Ellipsis", "…", false}, Closing{"OpenQuote", "「", true},
                      Closing{"Kana", "か", true}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace eng
