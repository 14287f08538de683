// The generated stroke templates of all 142 handwriting kana, judged as the tracer judges a
// stroke: it counts only if its press lies in the start mark (and the region), every later
// point stays inside the region until one has reached the end mark, and it does reach it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "StrokeJudge.h"
#include "content/KanaSets.h"
#include "handwriting/StrokeTemplate.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

using eng::Vec2;
using judge::Dist;
using judge::DistanceToLine;
using judge::Frechet;
using judge::Length;
using judge::Line;
using judge::Resample;
using judge::TracerAccepts;

// An ordinary hand writing GUIDE: it aims at the visible marks, so its ends land near them
// (shift and jitter), while its middle strays: the stroke drawn larger or smaller and turned
// (scale and rotation about the stroke's centre, fading to nothing at the ends), a slow
// sideways wobble, and it may stop a little short of the end or run past it. The sideways
// stray is capped below the region's half-width: these hands are meant to be correct.
Line OrdinaryHand(const Line& guide, std::mt19937& rng) {
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    std::normal_distribution<float> jitter(0, 3);
    Line g = Resample(guide, 5);
    const float length = Length(g);
    Vec2 centre;
    for (Vec2 p : g) centre = centre + p * (1.f / g.size());
    float angle = uniform(0, 6.2832f), radius = 12 * std::sqrt(uniform(0, 1));
    Vec2 shift{radius * std::cos(angle), radius * std::sin(angle)};
    float scale = uniform(0.7f, 1.3f), turn = uniform(-0.26f, 0.26f);  // ±15°
    float wobble = uniform(0, 42), wavelength = uniform(60, 220), phase = uniform(0, 6.2832f);
    Line hand;
    for (std::size_t i = 0; i < g.size(); ++i) {
        float t = g.size() > 1 ? float(i) / (g.size() - 1) : 0;
        Vec2 along = g[std::min(i + 1, g.size() - 1)] - g[i > 0 ? i - 1 : 0];
        float n = std::hypot(along.x, along.y);
        Vec2 normal = n > 0 ? Vec2{-along.y / n, along.x / n} : Vec2{};
        Vec2 r = g[i] - centre;
        Vec2 drawn = centre + Vec2{std::cos(turn) * r.x - std::sin(turn) * r.y,
                                   std::sin(turn) * r.x + std::cos(turn) * r.y} *
                                  scale;
        float envelope = std::sin(3.14159f * t);
        Vec2 stray =
            (drawn - g[i]) * envelope +
            normal * (wobble * std::sin(6.2832f * t * length / wavelength + phase) * envelope);
        float m = std::hypot(stray.x, stray.y);
        if (m > 55) stray = stray * (55 / m);
        Vec2 noise{std::clamp(jitter(rng), -8.f, 8.f), std::clamp(jitter(rng), -8.f, 8.f)};
        hand.push_back(g[i] + stray + shift + noise);
    }
    float overrun = uniform(-8, 15);
    Vec2 end = g.back() - g[g.size() - 2];
    end = end * (1 / std::max(1e-3f, std::hypot(end.x, end.y)));
    if (overrun > 0)
        for (float s = 5; s <= overrun; s += 5) hand.push_back(hand.back() + end * 5.f);
    else
        hand.resize(std::max<std::size_t>(2, hand.size() - std::size_t(-overrun / 5)));
    return hand;
}

struct Kana {
    std::string file, kana;
    int strokes = 0;
    std::optional<StrokeTemplate> t;
};

class StrokeAssets : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string previous = eng::Resources::Root();
        eng::Resources::SetRoot(KANA_ASSET_DIR);
        for (int set : {0, 1, 3, 4})
            for (const KanaEntry& e : KanaSetEntries(set))
                s_kana.push_back({e.fileName, KanaOfLabel(e.label, false), e.strokes,
                                  StrokeTemplate::Load("Kakujun/" + e.fileName)});
        eng::Resources::SetRoot(previous);
    }
    static void TearDownTestSuite() { s_kana.clear(); }

    // The glyph's ink as the generator rendered it (same placement as the kana picture), a
    // 500 x 500 coverage map of the writing box; empty when missing.
    static std::vector<unsigned char> Ink(const std::string& file) {
        std::ifstream in(std::string(KANA_ASSET_DIR) + "/../stroke-check/" + file + ".pgm",
                         std::ios::binary);
        std::string magic;
        int w = 0, h = 0, max = 0;
        if (!(in >> magic >> w >> h >> max) || magic != "P5" || w != 500 || h != 500) return {};
        in.get();
        std::vector<unsigned char> ink(500 * 500);
        in.read(reinterpret_cast<char*>(ink.data()), ink.size());
        return in ? ink : std::vector<unsigned char>{};
    }
    static bool OnInk(const std::vector<unsigned char>& ink, Vec2 p) {
        int x = int(std::floor(p.x + 250)), y = int(std::floor(250 - p.y));
        return x >= 0 && y >= 0 && x < 500 && y < 500 && ink[y * 500 + x] >= 128;
    }
    // A handakuten ring starts and ends at almost the same place: no end mark can tell its
    // direction (the last stroke of ぱ ぴ ぷ ぺ ぽ and パ ピ プ ペ ポ).
    static bool IsHandakutenRing(const Kana& k, std::size_t stroke) {
        static const std::vector<std::string> kRing = {"ぱ", "ぴ", "ぷ", "ぺ", "ぽ",
                                                       "パ", "ピ", "プ", "ペ", "ポ"};
        return stroke + 1 == k.t->strokes.size() &&
               std::find(kRing.begin(), kRing.end(), k.kana) != kRing.end();
    }
    static std::vector<Kana> s_kana;
};
std::vector<Kana> StrokeAssets::s_kana;

TEST_F(StrokeAssets, EveryKanaHasATemplateWithTheCataloguesStrokeCount) {
    ASSERT_EQ(s_kana.size(), 142u);
    for (const Kana& k : s_kana) {
        SCOPED_TRACE(k.file);
        ASSERT_TRUE(k.t) << "unreadable template";
        EXPECT_EQ(k.t->file, k.file);
        EXPECT_EQ(k.t->kana, k.kana);
        EXPECT_EQ(static_cast<int>(k.t->strokes.size()), k.strokes);
    }
}

TEST_F(StrokeAssets, EachGuideStartsInItsStartMarkStaysInItsRegionAndEndsInItsEndMark) {
    for (const Kana& k : s_kana) {
        ASSERT_TRUE(k.t) << k.file;
        for (std::size_t i = 0; i < k.t->strokes.size(); ++i) {
            SCOPED_TRACE(k.file + " stroke " + std::to_string(i + 1));
            const TemplateStroke& s = k.t->strokes[i];
            ASSERT_GE(s.guide.size(), 2u);
            EXPECT_TRUE(s.start.Contains(s.guide.front()));
            EXPECT_TRUE(s.end.Contains(s.guide.back()));
            Line fine = Resample(s.guide, 1);
            int outside = 0;
            for (Vec2 p : fine) outside += !s.region.Contains(p);
            EXPECT_EQ(outside, 0);
            // The end mark is reached only after the first third of the guide, or a short scribble
            // from the start would already count (a ring that closes on itself, a hook).
            auto reached =
                std::find_if(fine.begin(), fine.end(), [&](Vec2 p) { return s.end.Contains(p); });
            EXPECT_GT(reached - fine.begin(), (fine.end() - fine.begin()) / 3);
            // The whole start mark lies in the region, or a press on its rim would not count.
            for (int a = 0; a < 16; ++a) {
                float t = a * 6.2832f / 16;
                Vec2 rim = s.start.Centre() + Vec2{std::cos(t), std::sin(t)} * s.start.radius;
                EXPECT_TRUE(s.region.Contains(rim)) << "start mark rim at angle " << a;
            }
        }
    }
}

// Strokes that end near the writing box's edge (tails that run down to it, the last turn of
// そ): their end marks show whole, or the box would cut them off on the screen.
TEST_F(StrokeAssets, EndMarksNearTheBoxEdgeLieWhollyInsideIt) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"u", 2}, {"u_kana", 3}, {"so", 1}, {"su", 2}, {"me", 2}, {"ri_kana", 2}, {"wa", 2},
    };
    for (const auto& [file, stroke] : cases) {
        SCOPED_TRACE(std::string(file) + " stroke " + std::to_string(stroke));
        auto k = std::find_if(s_kana.begin(), s_kana.end(),
                              [&](const Kana& candidate) { return candidate.file == file; });
        ASSERT_NE(k, s_kana.end());
        ASSERT_TRUE(k->t);
        ASSERT_LE(stroke, k->t->strokes.size());
        const auto& end = k->t->strokes[stroke - 1].end;
        EXPECT_LE(std::fabs(end.Centre().x) + end.radius, 250.f);
        EXPECT_LE(std::fabs(end.Centre().y) + end.radius, 250.f);
    }
}

TEST_F(StrokeAssets, RegionsCoverTheGlyphAndGuidesRunOnItsInk) {
    for (const Kana& k : s_kana) {
        SCOPED_TRACE(k.file);
        ASSERT_TRUE(k.t);
        std::vector<unsigned char> ink = Ink(k.file);
        ASSERT_FALSE(ink.empty()) << "no ink map: build the stroke_templates target";
        int inked = 0, covered = 0;
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 500; ++x) {
                if (ink[y * 500 + x] < 128) continue;
                ++inked;
                Vec2 p{x + 0.5f - 250, 250 - (y + 0.5f)};
                covered +=
                    std::any_of(k.t->strokes.begin(), k.t->strokes.end(),
                                [&](const TemplateStroke& s) { return s.region.Contains(p); });
            }
        ASSERT_GT(inked, 0);
        EXPECT_GE(double(covered) / inked, 0.90);
        for (std::size_t i = 0; i < k.t->strokes.size(); ++i) {
            Line fine = Resample(k.t->strokes[i].guide, 1);
            int on = 0;
            for (std::size_t j = 1; j < fine.size(); ++j)
                on += OnInk(ink, (fine[j - 1] + fine[j]) * 0.5f);
            EXPECT_GE(double(on) / std::max<std::size_t>(1, fine.size() - 1), 0.95)
                << "stroke " << i + 1;
        }
    }
}

TEST_F(StrokeAssets, OrdinaryHandsAreAccepted) {
    std::mt19937 rng(20240611);
    std::vector<float> strays;
    for (const Kana& k : s_kana) {
        ASSERT_TRUE(k.t) << k.file;
        for (std::size_t i = 0; i < k.t->strokes.size(); ++i) {
            const TemplateStroke& s = k.t->strokes[i];
            SCOPED_TRACE(k.file + " stroke " + std::to_string(i + 1));
            EXPECT_TRUE(TracerAccepts(s, Resample(s.guide, 5))) << "the perfect hand";
            for (int h = 0; h < 8; ++h) {
                Line hand = OrdinaryHand(s.guide, rng);
                EXPECT_TRUE(TracerAccepts(s, hand)) << "hand " << h;
                for (std::size_t j = 0; j < hand.size(); j += 3)
                    strays.push_back(DistanceToLine(hand[j], s.guide));
            }
        }
    }
    // The hands are as loose as a real one: a measured reference hand strayed 12 units at the
    // median and 45 at the 99th percentile.
    std::sort(strays.begin(), strays.end());
    EXPECT_GE(strays[strays.size() / 2], 8.f);
    EXPECT_GE(strays[strays.size() * 99 / 100], 40.f);
}

TEST_F(StrokeAssets, AStrokeWrittenBackwardsIsRejected) {
    // Where its ends lie farther apart than a fingertip's mark is wide; a short stroke (a dot,
    // a voicing tick) has its marks sized for hands that place it differently, not for its
    // direction.
    for (const Kana& k : s_kana) {
        ASSERT_TRUE(k.t) << k.file;
        for (std::size_t i = 0; i < k.t->strokes.size(); ++i) {
            const auto& guide = k.t->strokes[i].guide;
            if (IsHandakutenRing(k, i) || Dist(guide.front(), guide.back()) <= 90) continue;
            SCOPED_TRACE(k.file + " stroke " + std::to_string(i + 1));
            Line backwards = Resample(k.t->strokes[i].guide, 5);
            std::reverse(backwards.begin(), backwards.end());
            EXPECT_FALSE(TracerAccepts(k.t->strokes[i], backwards));
        }
    }
}

TEST_F(StrokeAssets, TheNextStrokeWrittenInPlaceOfTheCurrentOneIsRejected) {
    // Wherever the two strokes differ as paths by more than a fingertip.
    const float kDiffer = 30;
    for (const Kana& k : s_kana) {
        ASSERT_TRUE(k.t) << k.file;
        for (std::size_t i = 0; i + 1 < k.t->strokes.size(); ++i) {
            SCOPED_TRACE(k.file + " stroke " + std::to_string(i + 2) + " for " +
                         std::to_string(i + 1));
            Line current = Resample(k.t->strokes[i].guide, 5);
            Line next = Resample(k.t->strokes[i + 1].guide, 5);
            if (Frechet(current, next) <= kDiffer) continue;
            EXPECT_FALSE(TracerAccepts(k.t->strokes[i], next));
        }
    }
}

}  // namespace
