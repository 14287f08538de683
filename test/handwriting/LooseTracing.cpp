/*
 * Makes imitation tracings of stroke guides and counts how the writing box judges them.
 * TraceEveryKana opens a box for each set, draws a whole kana's strokes with LooseTrace, then for
 * each stroke writes the wrong variants first and the right one last. A wrong try may move the box
 * on, so the box is put back on the current stroke before the next writing. Results gather in a
 * Tally, from which Worst picks the weakest strokes. The random numbers come from one generator
 * per seed, set and kana, so a run can be repeated exactly.
 */
#include "LooseTracing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "StrokeJudge.h"
#include "content/KanaSets.h"
#include "platform/automation/PointerDevice.h"

namespace tracer_test {

namespace {
constexpr float kTau = 6.2831853f;
// Where the next stroke runs within a fingertip of the current one, no template tells them apart.
constexpr float kAlike = 30;
// Only a stroke whose ends lie this far apart has a direction the marks can tell.
constexpr float kEndsApart = 90;

// The point at distance S along LINE (past its end: on along its last segment).
eng::Vec2 PointAlong(const Line& line, float s) {
    // LINE needs at least one point. With points (0,0) and (10,0), a distance of 12 gives t = 1.2
    // and so (12,0), which is how a tracing runs on past its guide.
    for (std::size_t i = 1; i < line.size(); ++i) {
        const float seg = judge::Dist(line[i - 1], line[i]);
        if (s <= seg || i + 1 == line.size()) {
            const float t = seg > 0 ? s / seg : 0;
            return line[i - 1] + (line[i] - line[i - 1]) * t;
        }
        s -= seg;
    }
    return line.front();
}
}  // namespace

Line LooseTrace(const Line& guide, const Looseness& loose, std::mt19937& rng) {
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    const float length = judge::Length(guide);
    // These draws are made once per stroke, so the shift and the wobble's shape hold for all of
    // it. Their order is part of the result: moving one changes every writing a seed gives.
    const float direction = uniform(0, kTau), distance = uniform(0, loose.shift);
    const eng::Vec2 shift{distance * std::cos(direction), distance * std::sin(direction)};
    const float amplitude = uniform(0, kWobble), wavelength = uniform(60, 240),
                phase = uniform(0, kTau);
    const float offDirection = uniform(0, kTau), off = uniform(0, kStartOff);
    const eng::Vec2 startOff{off * std::cos(offDirection), off * std::sin(offDirection)};
    // For a length of 200 and a stopsShort of 0.20, the end falls between 160 and 220.
    const float end = length * (1 + uniform(-loose.stopsShort, kRunsOn));
    // The landing error fades out over the stroke's first stretch, as the finger finds the path.
    const float settle = std::max(30.f, 0.25f * length);
    Line out;
    // An end at 160 gives 21 points 8 units apart. The minimum of two keeps the division by steps
    // - 1 valid.
    const int steps = std::max(2, int(std::ceil(end / kStepPerFrame)) + 1);
    for (int i = 0; i < steps; ++i) {
        const float s = end * float(i) / float(steps - 1);
        // The direction is taken from points a unit either side; the clamp keeps the first of them
        // on the guide at its start.
        const eng::Vec2 a = PointAlong(guide, std::max(0.f, s - 1)), b = PointAlong(guide, s + 1);
        const eng::Vec2 d = b - a;
        const float n = std::hypot(d.x, d.y);
        const eng::Vec2 normal = n > 0 ? eng::Vec2{-d.y / n, d.x / n} : eng::Vec2{};
        const float wobble = amplitude * std::sin(kTau * s / wavelength + phase);
        const float landing = std::max(0.f, 1 - s / settle);
        out.push_back(PointAlong(guide, s) + normal * wobble + shift + startOff * landing);
    }
    return out;
}

std::string Tally::Worst(std::size_t count) const {
    std::vector<std::pair<std::string, double>> all;
    // The map hands strokes over in name order, and the stable sort keeps that order among equal
    // shares.
    for (const auto& [where, at] : perStroke)
        all.push_back({where, at.second ? double(at.first) / at.second : 0});
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    std::string text;
    char part[64];
    // Shares rise, so the first stroke that was always accepted ends the list; if all were, the
    // text is empty.
    for (std::size_t i = 0; i < all.size() && i < count && all[i].second < 1; ++i) {
        std::snprintf(part, sizeof part, "%s%s (%.0f%%)", text.empty() ? "" : ", ",
                      all[i].first.c_str(), 100 * all[i].second);
        text += part;
    }
    return text;
}

Tally TraceEveryKana(eng::PointerKind kind, const Looseness& loose, int seeds, bool wrong) {
    Tally tally;
    eng::UsePointer(kind);
    for (const SetChoice& set : kHandwritingSets) {
        TracerDriver box(set);
        if (!box.Ready()) {
            // Reported among the wrong strokes, so a caller that fails on those also notices a set
            // that could not be opened.
            tally.wrongAccepted.push_back("set " + std::to_string(set.setNumber) + ": no box");
            continue;
        }
        const auto& entries = KanaSetEntries(set.setNumber);
        std::vector<std::optional<StrokeTemplate>> templates;
        for (const KanaEntry& e : entries)
            templates.push_back(StrokeTemplate::Load("Kakujun/" + e.fileName));
        for (int seed = 0; seed < seeds; ++seed) {
            // Each kana's writings come from its own stream, whatever else is written.
            for (std::size_t i = 0; i < entries.size(); ++i) {
                // A kana without a template is left out of the kana count too, which a caller can
                // check against the number expected.
                if (!templates[i]) continue;
                std::mt19937 rng(std::uint32_t(seed * 7919 + set.setNumber * 131 + i));
                const auto& strokes = templates[i]->strokes;
                box.Show(int(i));
                bool complete = true;
                std::vector<Line> written;
                // All strokes are drawn before any is written: the next one is needed as a wrong
                // try, and the right writings stay the same whether or not WRONG is set.
                for (const TemplateStroke& s : strokes)
                    written.push_back(LooseTrace(judge::Resample(s.guide, 4), loose, rng));
                for (std::size_t k = 0; k < strokes.size(); ++k) {
                    const std::string where = entries[i].fileName + " " + std::to_string(k + 1);
                    if (wrong && judge::Dist(written[k].front(), written[k].back()) > kEndsApart) {
                        ++tally.reversedTried;
                        if (box.WriteAccepted(Line(written[k].rbegin(), written[k].rend())))
                            tally.wrongAccepted.push_back(where + " backwards");
                        box.MakeCurrent(int(k));
                    }
                    // The next stroke must differ from both the current writing and its guide,
                    // since being close to either would make accepting it reasonable.
                    if (wrong && k + 1 < strokes.size() &&
                        judge::Frechet(written[k], written[k + 1]) > kAlike &&
                        judge::Frechet(judge::Resample(strokes[k].guide, 5), written[k + 1]) >
                            kAlike) {
                        ++tally.nextTried;
                        if (box.WriteAccepted(written[k + 1]))
                            tally.wrongAccepted.push_back(entries[i].fileName + " stroke " +
                                                          std::to_string(k + 2) + " for " +
                                                          std::to_string(k + 1));
                        box.MakeCurrent(int(k));
                    }
                    const bool accepted = box.WriteAccepted(written[k]);
                    ++tally.strokes;
                    tally.accepted += accepted;
                    auto& at = tally.perStroke[where];
                    at.first += accepted;
                    ++at.second;
                    complete = complete && accepted;
                    // After a rejection the box is moved on by hand, so later strokes are still
                    // measured; the kana no longer counts as completed.
                    if (!accepted && k + 1 < strokes.size()) box.MakeCurrent(int(k + 1));
                }
                ++tally.kana;
                tally.completed += complete;
            }
        }
    }
    eng::UsePointer(eng::PointerKind::Mouse);
    return tally;
}

}  // namespace tracer_test
