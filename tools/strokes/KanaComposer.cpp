/*
 * Assembles the strokes of the kana in four catalogue sets. Sets 0 and 3 take their authored
 * strokes directly, while sets 1 and 4 join the strokes of a base from the set before with those
 * of a mark. The mark goes where the glyph shows it: MarkInk rasterises both outlines and keeps
 * what the base does not explain, and FindMarkCentre averages that ink. A kana that cannot be
 * built adds a line to the errors and is left out, and the loop goes on.
 */
#include "KanaComposer.h"

#include <algorithm>
#include <cmath>

#include "content/KanaSets.h"

namespace strokes {
namespace {

// Resolution of the rasters that find the marks: 2 pixels per unit.
constexpr int kMarkRaster = 1000;

// The longest form written has three bytes, so C must be below 0x10000. For example 0x304C becomes
// E3 81 8C, which FirstCodePoint reads back as the same value.
std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xc0 | (c >> 6));
        s += char(0x80 | (c & 0x3f));
    } else {
        s += char(0xe0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3f));
        s += char(0x80 | (c & 0x3f));
    }
    return s;
}

}  // namespace

KanaComposer::KanaComposer(const StrokeSources& sources, const GlyphSource& glyphs)
    : m_sources(sources), m_glyphs(glyphs) {}

GrayImage MarkInk(const std::vector<Polyline>& voiced, const std::vector<Polyline>& base,
                  bool upperRight) {
    GrayImage v = RenderInk(voiced, kMarkRaster);
    GrayImage b = RenderInk(base, kMarkRaster);
    // Six pixels are 3 box units at this raster. Mark ink this close to the base is dropped as
    // well, so a larger value would eat into marks that nearly touch it.
    const int n = kMarkRaster, grow = 6;
    if (upperRight) {
        // The bounds start inverted and are completed before any pixel is cleared, since clearing
        // would change them.
        int x0 = n, x1 = -1, y0 = n, y1 = -1;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                if (v.at(x, y) >= 0.5f)
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                    y1 = std::max(y1, y);
        // Keeps the upper right quarter of the ink's bounding box, with y pointing down. For ink
        // spanning x 200 to 800 and y 100 to 900, pixels with x under 500 or y over 500 are
        // cleared.
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                if (x < (x0 + x1) / 2 || y > (y0 + y1) / 2) v.at(x, y) = 0;
    }
    // The base's ink grown a little, so that antialiasing differences do not count as mark.
    std::vector<char> near(std::size_t(n) * n, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (b.at(x, y) >= 0.5f)
                for (int dy = -grow; dy <= grow; ++dy)
                    for (int dx = -grow; dx <= grow; ++dx) {
                        int xx = x + dx, yy = y + dy;
                        if (xx >= 0 && yy >= 0 && xx < n && yy < n)
                            near[std::size_t(yy) * n + xx] = 1;
                    }
    // -1 means not in any blob; other values index the blob list. Setting the label as a pixel is
    // pushed keeps it from being counted twice.
    std::vector<int> label(std::size_t(n) * n, -1);
    struct Blob {
        double sx = 0, sy = 0;
        int area = 0;
    };
    std::vector<Blob> blobs;
    std::vector<int> stack;
    for (int start = 0; start < n * n; ++start) {
        if (label[start] >= 0 || near[start] || v.pixels[start] < 0.5f) continue;
        Blob blob;
        int id = int(blobs.size());
        stack = {start};
        label[start] = id;
        while (!stack.empty()) {
            int i = stack.back();
            stack.pop_back();
            int x = i % n, y = i / n;
            blob.sx += x + 0.5;
            blob.sy += y + 0.5;
            ++blob.area;
            const int next[4] = {i - 1, i + 1, i - n, i + n};
            for (int j : next) {
                // Neighbours are plain index offsets, so a step sideways at the edge would land in
                // another row: from index 2000, the start of row 2, i - 1 is 1999, the end of row
                // 1.
                if (j < 0 || j >= n * n || (j == i - 1 && x == 0) || (j == i + 1 && x == n - 1))
                    continue;
                if (label[j] < 0 && !near[j] && v.pixels[j] >= 0.5f) {
                    label[j] = id;
                    stack.push_back(j);
                }
            }
        }
        blobs.push_back(blob);
    }
    int largest = 0;
    for (const Blob& blob : blobs) largest = std::max(largest, blob.area);
    GrayImage mark(n, n);
    // The limit is a quarter of the largest blob but at least 60 pixels: a largest area of 1600
    // demands 400, one of 100 demands 60. Being relative, it keeps several mark parts of similar
    // size and drops leftover edges of the base.
    for (int i = 0; i < n * n; ++i)
        if (label[i] >= 0 && blobs[label[i]].area >= std::max(60, largest / 4))  // not slivers
            mark.pixels[i] = v.pixels[i];
    return mark;
}

bool FindMarkCentre(const std::vector<Polyline>& voiced, const std::vector<Polyline>& base,
                    Point& centre, bool upperRight) {
    GrayImage mark = MarkInk(voiced, base, upperRight);
    double sx = 0, sy = 0;
    int area = 0;
    // Every pixel from half coverage up weighs the same, so for a mark of two ticks the centre
    // falls between them, possibly on no ink at all.
    for (int y = 0; y < mark.height; ++y)
        for (int x = 0; x < mark.width; ++x)
            if (mark.at(x, y) >= 0.5f) sx += x + 0.5, sy += y + 0.5, ++area;
    // CENTRE is left untouched on failure, so the caller must check the result before using it.
    if (area == 0) return false;
    centre = PixelToBox({sx / area, sy / area}, mark.width);
    return true;
}

std::vector<KanaStrokes> KanaComposer::ComposeAll(std::vector<std::string>& errors) const {
    std::vector<KanaStrokes> all;
    for (int set : {0, 1, 3, 4}) {
        const bool voicedSet = set == 1 || set == 4;
        for (const KanaEntry& entry : KanaSetEntries(set)) {
            KanaStrokes kana;
            kana.file = entry.fileName;
            kana.kana = KanaOfLabel(entry.label, false);
            kana.expectedStrokes = entry.strokes;
            if (!voicedSet) {
                auto it = m_sources.kana.find(entry.fileName);
                if (it == m_sources.kana.end()) {
                    errors.push_back(entry.fileName + ": no authored strokes");
                    continue;
                }
                // A mismatch is reported but does not drop the kana; its authored strokes are
                // still used under the catalogue's name.
                if (it->second.kana != kana.kana)
                    errors.push_back(entry.fileName + ": authored as " + it->second.kana +
                                     ", the catalogue has " + kana.kana);
                kana.strokes = it->second.strokes;
                all.push_back(kana);
                continue;
            }
            // A voiced kana's code point follows its base: +1 with the dakuten, +2 with the
            // handakuten (が = か + 1, ぱ = は + 2).
            char32_t voiced = FirstCodePoint(kana.kana);
            const KanaEntry* base = nullptr;
            std::string markName;
            // Step 1 is tried on all candidates before step 2 and the first match stays, so a kana
            // that fits both ways counts as dakuten.
            for (auto [step, name] : {std::pair{1, "dakuten"}, std::pair{2, "handakuten"}}) {
                for (const KanaEntry& candidate : KanaSetEntries(set - 1))
                    if (!base &&
                        FirstCodePoint(KanaOfLabel(candidate.label, false)) + step == voiced) {
                        base = &candidate;
                        markName = name;
                    }
            }
            // Without a base this is the end iterator, so the one check below covers a missing
            // base, a base without authored strokes and an unknown mark.
            auto baseSource = base ? m_sources.kana.find(base->fileName) : m_sources.kana.end();
            auto mark = m_sources.marks.find(markName);
            if (baseSource == m_sources.kana.end() || mark == m_sources.marks.end()) {
                errors.push_back(entry.fileName + ": no base kana or mark to compose it from");
                continue;
            }
            Point centre;
            // Only the first character of the base's name is passed on, matching Outline, which
            // also reads just the first character.
            std::string baseKana = Utf8(FirstCodePoint(baseSource->second.kana));
            if (!FindMarkCentre(m_glyphs.Outline(kana.kana),
                                m_glyphs.BaseWithin(baseKana, kana.kana), centre,
                                m_glyphs.MarkUpperRight())) {
                errors.push_back(entry.fileName + ": the glyph shows no " + markName);
                continue;
            }
            // The base strokes go in first, so the mark's strokes come last in the stroke order.
            kana.strokes = baseSource->second.strokes;
            kana.base = base->fileName;
            // The stroke is taken by value because other kana reuse the same mark; shifting the
            // source would add up the offsets. Its points count from the mark's centre: (5, -10)
            // with a centre of (150, 180) becomes (155, 170).
            for (AuthoredStroke stroke : mark->second.strokes) {
                for (Point& p : stroke.points) p = {p.x + centre.x, p.y + centre.y};
                kana.strokes.push_back(stroke);
            }
            all.push_back(kana);
        }
    }
    return all;
}

}  // namespace strokes
