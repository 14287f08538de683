// The pieces of a glyph's ink that the other hands fit each voicing stroke to: found apart,
// largest first, cut at the waist where two ticks touch, and never cut where a single stroke
// has no waist.
#include <gtest/gtest.h>

#include <cmath>

#include "Glyph.h"
#include "InkPieces.h"

namespace {

using strokes::GrayImage;
using strokes::Point;

constexpr int kSize = 1000;  // 2 pixels per box unit

// Fills the box-unit rectangle from LO to HI with ink.
void Fill(GrayImage& ink, Point lo, Point hi) {
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Point p = strokes::PixelToBox({x + 0.5, y + 0.5}, kSize);
            if (p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y) ink.at(x, y) = 1;
        }
}

TEST(InkPieces, SeparatePiecesComeLargestFirstWithTheirCentres) {
    GrayImage ink(kSize, kSize);
    Fill(ink, {0, 0}, {20, 60});        // a tick
    Fill(ink, {-100, -50}, {-40, 50});  // a larger block
    Fill(ink, {100, 100}, {102, 102});  // a speck, below the smallest piece kept
    auto pieces = strokes::FindInkPieces(ink, 60);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_GT(pieces[0].pixels.size(), pieces[1].pixels.size());
    EXPECT_NEAR(pieces[0].centre.x, -70, 1);
    EXPECT_NEAR(pieces[0].centre.y, 0, 1);
    EXPECT_NEAR(pieces[1].centre.x, 10, 1);
    EXPECT_NEAR(pieces[1].centre.y, 30, 1);
    // The piece's ink alone, nothing of the other.
    GrayImage only = strokes::PieceInk(ink, pieces[1]);
    EXPECT_EQ(only.at(500 + 20, 500 - 60), 1.f);
    EXPECT_EQ(only.at(500 - 140, 500), 0.f);
}

TEST(InkPieces, TheLongAxisRunsEndToEndTheWayAsked) {
    GrayImage ink(kSize, kSize);
    Fill(ink, {-5, -40}, {5, 40});  // an upright bar
    auto pieces = strokes::FindInkPieces(ink, 60);
    ASSERT_EQ(pieces.size(), 1u);
    for (double way : {1.0, -1.0}) {
        strokes::Polyline axis = strokes::LongAxis(pieces[0], kSize, {0.1, -way});
        ASSERT_EQ(axis.size(), 2u);
        EXPECT_NEAR(axis.front().y, 40 * way, 1.5) << way;
        EXPECT_NEAR(axis.back().y, -40 * way, 1.5) << way;
        EXPECT_NEAR(axis.front().x, 0, 1.5);
    }
}

TEST(InkPieces, TwoTouchingTicksAreCutAtTheirWaistAndOneStrokeIsNot) {
    GrayImage ticks(kSize, kSize);
    Fill(ticks, {0, 0}, {12, 60});
    Fill(ticks, {30, 0}, {42, 60});
    Fill(ticks, {12, 26}, {30, 30});  // a thin join between them
    auto joined = strokes::FindInkPieces(ticks, 60);
    ASSERT_EQ(joined.size(), 1u);
    auto split = strokes::SplitAtWaist(joined[0], kSize, {1, 0});
    ASSERT_TRUE(split);
    EXPECT_NEAR(split->first.centre.x, 6, 4);
    EXPECT_NEAR(split->second.centre.x, 36, 4);
    EXPECT_EQ(split->first.pixels.size() + split->second.pixels.size(), joined[0].pixels.size());

    // A single stroke as wide as both ticks has no waist, nor has a tick cut along its length.
    GrayImage bar(kSize, kSize);
    Fill(bar, {0, 0}, {42, 60});
    auto whole = strokes::FindInkPieces(bar, 60);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_FALSE(strokes::SplitAtWaist(whole[0], kSize, {1, 0}));
    EXPECT_FALSE(strokes::SplitAtWaist(whole[0], kSize, {0, 1}));
}

}  // namespace
