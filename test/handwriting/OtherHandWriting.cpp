/*
 * Turns the text of a fitted hand file into strokes the handwriting tests can judge. ReadHand
 * parses the file into kana, OntoTemplate carries one kana's strokes into its template's
 * coordinates, and Vary makes a new writing of strokes such as those. A stroke whose fit failed
 * travels through all of it as nullopt, so an index means the same stroke at each stage. The only
 * state carried between calls is the caller's random generator, which Vary advances, so the order
 * of calls decides which variation a kana gets.
 */
#include "OtherHandWriting.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/engine/PointList.h"

namespace hands {

using eng::Vec2;

Hand ReadHand(const std::string& name) {
    Hand hand{name, "", {}};
    std::ifstream in(std::string(KANA_ASSET_DIR) + "/../other-hands/" + name + ".hand");
    if (!in) {
        hand.error =
            "no hand file: build the other_hands target (its fonts come with "
            "scripts/setup.sh)";
        return hand;
    }
    // Points into hand.kana; std::map never moves its entries, so it stays valid as later kana are
    // inserted. While it is null, stroke and unfitted lines are ignored.
    HandKana* current = nullptr;
    std::string currentFile;
    for (std::string text; std::getline(in, text);) {
        std::istringstream line(text);
        std::string word;
        if (!(line >> word) || word[0] == '#') continue;
        if (word == "kana") {
            std::string file;
            line >> file;
            current = &hand.kana[file];
            currentFile = file;
        } else if (current && word == "stroke") {
            std::string rest, why;
            std::getline(line, rest);
            auto points = eng::ParsePointList(rest, &why);
            if (!points) hand.error = "kana " + currentFile + ": " + why;
            // A stroke that doesn't parse still takes a slot, as an empty line, so the strokes
            // after it keep their numbers.
            current->strokes.push_back(points.value_or(Line{}));
        } else if (current && word == "unfitted") {
            std::string why;
            std::getline(line, why);
            current->strokes.push_back(std::nullopt);
            current->failures.push_back(why);
        }
    }
    return hand;
}

// The box starts inverted (lo 1e9, hi -1e9), so the first point sets both corners.
void Box::Add(Vec2 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
}

std::vector<std::optional<Line>> OntoTemplate(const HandKana& hand, const StrokeTemplate& t) {
    Box from, to;
    // Only strokes present on both sides and fitted count towards either box; a failed one would
    // otherwise widen the template's box alone and skew the scale.
    for (std::size_t i = 0; i < hand.strokes.size() && i < t.strokes.size(); ++i) {
        if (!hand.strokes[i]) continue;
        for (Vec2 p : *hand.strokes[i]) from.Add(p);
        for (Vec2 p : t.strokes[i].guide) to.Add(p);
    }
    auto scale = [](float a0, float a1, float b0, float b1) {
        // An extent of 1 or less keeps scale 1, so a flat stroke isn't blown up or divided by
        // zero. Otherwise 100..300 onto 50..450 gives 2, and x = 150 lands on 50 + 50 * 2 = 150.
        return a1 - a0 > 1 ? (b1 - b0) / (a1 - a0) : 1.f;
    };
    float sx = scale(from.lo.x, from.hi.x, to.lo.x, to.hi.x);
    float sy = scale(from.lo.y, from.hi.y, to.lo.y, to.hi.y);
    std::vector<std::optional<Line>> out;
    for (const auto& stroke : hand.strokes) {
        if (!stroke) {
            out.push_back(std::nullopt);
            continue;
        }
        Line mapped;
        for (Vec2 p : *stroke)
            mapped.push_back({to.lo.x + (p.x - from.lo.x) * sx, to.lo.y + (p.y - from.lo.y) * sy});
        out.push_back(judge::Resample(mapped, 5));
    }
    return out;
}

std::vector<std::optional<Line>> Vary(const std::vector<std::optional<Line>>& strokes,
                                      std::mt19937& rng, const Variation& how) {
    constexpr float kTau = 6.2831853f;
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    Box box;
    for (const auto& s : strokes)
        if (s)
            for (Vec2 p : *s) box.Add(p);
    const Vec2 centre = box.Centre();
    const float scale = uniform(how.scaleLow, how.scaleHigh);
    const float turn = uniform(-how.turnDegrees, how.turnDegrees) * 3.14159265f / 180;
    float stretch = 1, along = 0;
    if (how.stretchHigh > how.stretchLow) {
        stretch = uniform(how.stretchLow, how.stretchHigh);
        along = uniform(0, kTau / 2);
    }
    // Within the box: where in the free room the kana goes, as a share of it on each axis.
    const float first = how.box > 0 ? uniform(0, 1) : uniform(0, kTau);
    const float second = how.box > 0 ? uniform(0, 1) : uniform(0, how.shift);
    const Vec2 axis{std::cos(along), std::sin(along)};
    std::vector<std::optional<Line>> out;
    Box moved;
    for (const auto& s : strokes) {
        // Drawn before the nullopt check, so a failed stroke uses up as many random numbers as a
        // fitted one and the strokes after it vary the same either way.
        const float amplitude = uniform(0, how.wobble), wavelength = uniform(60, 240),
                    phase = uniform(0, kTau);
        if (!s) {
            out.push_back(std::nullopt);
            continue;
        }
        const Line& g = *s;
        Line hand;
        float walked = 0;
        for (std::size_t i = 0; i < g.size(); ++i) {
            if (i > 0) walked += judge::Dist(g[i - 1], g[i]);
            // The direction comes from the neighbours on both sides, or from one side at the ends.
            // A lone point has no direction, so its normal is zero and it gets no wobble.
            Vec2 d = g[std::min(i + 1, g.size() - 1)] - g[i > 0 ? i - 1 : 0];
            float n = std::hypot(d.x, d.y);
            Vec2 normal = n > 0 ? Vec2{-d.y / n, d.x / n} : Vec2{};
            Vec2 wobbled =
                g[i] + normal * (amplitude * std::sin(kTau * walked / wavelength + phase));
            Vec2 r = wobbled - centre;
            const float onAxis = r.x * axis.x + r.y * axis.y;
            // Only the part along the axis grows: at stretch 1.2, a point 50 along it moves out by
            // 10 to 60.
            r = r + axis * (onAxis * (stretch - 1));
            Vec2 turned{std::cos(turn) * r.x - std::sin(turn) * r.y,
                        std::sin(turn) * r.x + std::cos(turn) * r.y};
            hand.push_back(centre + turned * scale);
            moved.Add(hand.back());
        }
        out.push_back(hand);
    }
    Vec2 shift;
    if (how.box > 0) {
        // The shift that keeps the kana inside on each axis; a kana wider than the box is
        // centred.
        auto place = [&](float lo, float hi, float share) {
            const float least = -how.box - lo, most = how.box - hi;
            // With box 100 and a kana over -40..60 the shift runs from -60 to 40; a share of 0.5
            // gives -10, which puts it at -50..50.
            return least <= most ? least + (most - least) * share : (least + most) / 2;
        };
        shift = {place(moved.lo.x, moved.hi.x, first), place(moved.lo.y, moved.hi.y, second)};
    } else {
        shift = {second * std::cos(first), second * std::sin(first)};
    }
    for (auto& s : out)
        if (s)
            for (Vec2& p : *s) p = p + shift;
    return out;
}

}  // namespace hands
