/*
 * Turns a string, with optional colour and size tags, into wrapped lines of text and draws them
 * into a surface. ParseRichText cuts the text into runs of one style, LayoutLines cuts those into
 * atoms (words, spaces, single wide characters) and fills lines with them, and Render shrinks the
 * text until it fits and draws it atom by atom. Each font file has one open face shared by all
 * sizes, so Font has to be called before any measuring or drawing to set the size again. Faces
 * opened ahead wait in a static list behind a mutex until a layout takes them over.
 */
#include "platform/os/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/os/MappedFile.h"

namespace eng {

namespace {
// Decodes one UTF-8 code point at I (advancing I); malformed bytes read as U+FFFD.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The lead byte's high bits tell how many bytes follow: 110 one, 1110 two, 11110 three. A
    // stray continuation byte gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload. For the bytes C3 A9, C3 & 1F is 3, then (3 << 6) |
    // 0x29 makes 0xE9.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            // Steps over the lead byte alone, so that a good character right after it is still
            // read.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// Wide characters become atoms of their own, which lets a line break between them without a space.
bool IsWide(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x3000 && cp <= 0x303F);
}

// Characters that must not begin a line (closing marks and small kana punctuation).
bool IsClosing(char32_t cp) {
    static const std::u32string closing = U"、。，．）」』】〕！？ー…・,.!?)]:;%";
    return closing.find(cp) != std::u32string::npos;
}
}  // namespace

// Colours and sizes have a stack each, so a closing tag brings back the enclosing value and the
// two kinds may overlap. In "a<size=20>b</size>c", b gets size 20 while a and c have none of their
// own. Text without a tag gives one run, empty text none.
std::vector<RichRun> ParseRichText(const std::string& text) {
    std::vector<RichRun> runs;
    std::vector<Color> colors;
    std::vector<int> sizes;
    std::string current;
    // Has to run before a stack changes, so that the text gathered so far keeps the style it was
    // written in.
    auto flush = [&] {
        if (current.empty()) return;
        RichRun run;
        run.text = current;
        if (!colors.empty()) {
            run.color = colors.back();
            run.hasColor = true;
        }
        if (!sizes.empty()) run.size = sizes.back();
        runs.push_back(std::move(run));
        current.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                Color c;
                if (tag.rfind("color=", 0) == 0 && Color::Parse(tag.c_str() + 6, c)) {
                    flush();
                    colors.push_back(c);
                    i = close + 1;
                    continue;
                }
                if (tag == "/color") {
                    flush();
                    // A closing tag with nothing open is dropped from the text and changes
                    // nothing.
                    if (!colors.empty()) colors.pop_back();
                    i = close + 1;
                    continue;
                }
                if (tag.rfind("size=", 0) == 0) {
                    char* end = nullptr;
                    long n = std::strtol(tag.c_str() + 5, &end, 10);
                    // The whole value must be a number from 1 to 399; "<size=12px>" stops at the p
                    // and stays in the text.
                    if (end && *end == 0 && n > 0 && n < 400) {
                        flush();
                        sizes.push_back(static_cast<int>(n));
                        i = close + 1;
                        continue;
                    }
                }
                if (tag == "/size") {
                    flush();
                    if (!sizes.empty()) sizes.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        // A '<' that opens no known tag, or has no '>' after it, ends up here as plain text.
        current += text[i++];
    }
    flush();
    return runs;
}

std::string StripRichText(const std::string& text) {
    std::string plain;
    for (auto& run : ParseRichText(text)) plain += run.text;
    return plain;
}

// The smallest piece a line is built from. Its font pointer is shared with atoms of other sizes,
// so face, bold and px are kept to set the size again through Font.
struct TextLayout::Atom {
    std::string text;
    TTF_Font* font = nullptr;
    std::string face;  // the font the atom was measured in, to resize the shared face before use
    bool bold = false;
    int px = 0;
    SDL_Color color{};
    int width = 0;
    bool space = false;
    bool newline = false;
    bool closing = false;
};

struct TextLayout::Line {
    std::vector<Atom> atoms;
    // Ascent and height are the largest among the atoms, so mixed sizes share a baseline.
    int width = 0, ascent = 0, height = 0;
};

// One open face per font file, resized on demand: opening a CJK collection costs far more than
// changing the size of an open one. The face reads its file through a memory map, so that the
// glyphs and tables it loads cost no read call each.
struct TextLayout::Face {
    std::string file;  // path and face index
    TTF_Font* font = nullptr;
    // The size the face is set to now, which changes with each user.
    int size = 0;
    // The font reads from this memory for as long as it is open, so close the font before letting
    // it go.
    std::unique_ptr<MappedFile> bytes;
};

// A failure is logged and the layout lives on: fonts then stay null, and text is laid out with no
// width and not drawn.
TextLayout::TextLayout() {
    if (!TTF_WasInit() && TTF_Init() != 0)
        Log::Error(std::string("fonts unavailable: ") + TTF_GetError());
}

TextLayout::~TextLayout() {
    // Fonts must not be closed once SDL_ttf has shut down.
    if (!TTF_WasInit()) return;
    for (auto& face : m_faces)
        if (face->font) TTF_CloseFont(face->font);
}

// Looks among the app's own resources first, then in the system's font directory. Names other than
// "klee" lead to the Noto Sans CJK files. An empty result means that no file was found.
std::string TextLayout::FontPath(const std::string& font, bool bold, int& faceIndex) {
    struct Candidate {
        const char* asset;
        const char* system;
        int face;
    };
    Candidate c;
    if (font == "klee")
        c = {"Fonts/KleeOne-SemiBold.ttf", "/usr/share/fonts/truetype/klee/KleeOne-SemiBold.ttf",
             0};
    else if (bold)
        c = {"Fonts/NotoSansCJK-Bold.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
             0};
    else
        c = {"Fonts/NotoSansCJK-Regular.ttc",
             "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0};
    faceIndex = c.face;
    // With an error code, a lookup that fails counts as a missing file instead of throwing.
    std::error_code ec;
    auto local = std::filesystem::path(Resources::Root()) / c.asset;
    if (std::filesystem::exists(local, ec)) return local.string();
    if (std::filesystem::exists(c.system, ec)) return c.system;
    // Without a bold file the regular one serves; the recursion ends there, as bold is now false.
    if (bold) return FontPath(font, false, faceIndex);
    return {};
}

namespace {
// Names a face by file and index, as a collection holds several. An empty path gives "#0", so all
// fonts without a file share one entry.
std::string FileOfFace(const std::string& path, int index) {
    return path + "#" + std::to_string(index);
}
// Guards the list in FacesAhead; whoever touches that list holds it.
std::mutex g_facesAheadMutex;
}  // namespace

// Returns a Face even when opening fails; callers tell by its font being null.
std::unique_ptr<TextLayout::Face> TextLayout::OpenFace(const std::string& path, int index,
                                                       int pixelSize) {
    auto face = std::make_unique<Face>();
    face->file = FileOfFace(path, index);
    face->size = pixelSize;
    if (path.empty()) return face;
    face->bytes = MappedFile::Open(path);
    // SDL takes the length as an int, so a larger file, like one that cannot be mapped, is opened
    // by its path.
    if (face->bytes && face->bytes->size() <= static_cast<std::size_t>(INT32_MAX)) {
        SDL_RWops* bytes =
            SDL_RWFromConstMem(face->bytes->data(), static_cast<int>(face->bytes->size()));
        // The 1 hands the stream to SDL_ttf, which frees it; the mapped bytes stay with the face.
        face->font = bytes ? TTF_OpenFontIndexRW(bytes, 1, pixelSize, index) : nullptr;
    } else {
        face->font = TTF_OpenFontIndex(path.c_str(), pixelSize, index);
    }
    return face;
}

std::vector<std::unique_ptr<TextLayout::Face>>& TextLayout::FacesAhead() {
    static std::vector<std::unique_ptr<Face>> faces;
    return faces;
}

// Needs SDL_ttf started already, as it does not do so itself.
void TextLayout::OpenFacesAhead() {
    const std::pair<const char*, bool> fonts[] = {{"sans", false}, {"sans", true}, {"klee", false}};
    for (const auto& [font, bold] : fonts) {
        int index = 0;
        std::string path = FontPath(font, bold, index);
        std::string file = FileOfFace(path, index);
        // Held while the face opens, so a layout wanting the same one waits for it instead of
        // opening it a second time. It is let go between fonts.
        std::lock_guard lock(g_facesAheadMutex);
        auto& faces = FacesAhead();
        // Bold may have fallen back to the regular file, which the round before has opened.
        bool known = std::any_of(faces.begin(), faces.end(),
                                 [&](const auto& face) { return face->file == file; });
        if (known || path.empty()) continue;
        // The size is the common one of the screens' texts; the first use sets its own.
        auto face = OpenFace(path, index, 32);
        // A face that failed is left out; the layout then tries by itself and logs the warning.
        if (face->font) faces.push_back(std::move(face));
    }
}

// Hands the face over to the caller, which closes it from then on. It still has the size it was
// opened at.
std::unique_ptr<TextLayout::Face> TextLayout::TakeFaceOpenedAhead(const std::string& file) {
    std::lock_guard lock(g_facesAheadMutex);
    auto& faces = FacesAhead();
    for (auto it = faces.begin(); it != faces.end(); ++it) {
        if ((*it)->file != file) continue;
        auto face = std::move(*it);
        faces.erase(it);
        return face;
    }
    return nullptr;
}

// Closes the fonts before clearing the list, since clearing unmaps the bytes they read. Returns
// how many faces were never taken.
std::size_t TextLayout::CloseFacesLeftAhead() {
    std::lock_guard lock(g_facesAheadMutex);
    std::size_t left = FacesAhead().size();
    for (auto& face : FacesAhead())
        if (face->font && TTF_WasInit()) TTF_CloseFont(face->font);
    FacesAhead().clear();
    return left;
}

// Looks up the name first, then the file, and opens a face only when both are new. The result is
// never null, but its font may be: a failed face is kept as well, so the file is not tried and
// warned about for each text.
TextLayout::Face* TextLayout::FaceFor(const std::string& font, bool bold, int pixelSize) {
    std::string key = font + (bold ? "+b" : "");
    for (const Name& name : m_names)
        if (name.key == key) return name.face;
    int index = 0;
    std::string path = FontPath(font, bold, index);
    std::string file = FileOfFace(path, index);
    Face* face = nullptr;
    // Several names can lead to one file, such as bold and regular when there is no bold one.
    for (auto& open : m_faces)
        if (open->file == file) face = open.get();
    if (!face) {
        auto opened = TakeFaceOpenedAhead(file);
        if (!opened) opened = OpenFace(path, index, pixelSize);
        if (!opened->font)
            Log::Warn("font " + font +
                      " unavailable: " + (path.empty() ? "no file" : TTF_GetError()));
        m_faces.push_back(std::move(opened));
        // The vector holds pointers, so this address, which m_names keeps too, stays good as the
        // vector grows.
        face = m_faces.back().get();
    }
    m_names.push_back({key, face});
    return face;
}

// The pointer returned has this size only until the next call for the same face. The stored size
// changes only if the resize worked, so a failed one is tried again.
TTF_Font* TextLayout::Font(const std::string& font, bool bold, int pixelSize) {
    Face* face = FaceFor(font, bold, pixelSize);
    if (face->font && face->size != pixelSize && TTF_SetFontSize(face->font, pixelSize) == 0)
        face->size = pixelSize;
    return face->font;
}

// Works in two passes: the first splits the runs into measured atoms, the second places them on
// lines. Widths are in pixels, and the sizes of style and runs are scaled by pixelScale.
std::vector<TextLayout::Line> TextLayout::LayoutLines(const std::string& text,
                                                      const TextStyle& style, float maxWidthPx,
                                                      float pixelScale, int sizeOverride) {
    std::vector<Atom> atoms;
    auto runs =
        style.richText ? ParseRichText(text) : std::vector<RichRun>{RichRun{text, {}, false, 0}};
    for (auto& run : runs) {
        int size = run.size > 0 ? run.size : style.fontSize;
        // Shrinks tagged sizes in proportion: with a style size of 20 and an override of 15, a run
        // of 40 becomes 40 * 15 / 20 = 30.
        if (sizeOverride > 0) size = std::max(6, size * sizeOverride / std::max(1, style.fontSize));
        int px = std::max(4, static_cast<int>(std::lround(size * pixelScale)));
        TTF_Font* primary = Font(style.font, style.bold, px);
        // The all-script font is sized only for a character the chosen one lacks: resizing a
        // face drops the glyphs it has rendered.
        TTF_Font* fallback = style.font == "sans" ? primary : nullptr;
        SDL_Color color;
        Color c = run.hasColor ? run.color : style.color;
        color = SDL_Color{
            static_cast<Uint8>(std::lround(c.r * 255)), static_cast<Uint8>(std::lround(c.g * 255)),
            static_cast<Uint8>(std::lround(c.b * 255)), static_cast<Uint8>(std::lround(c.a * 255))};
        std::size_t i = 0;
        std::string& s = run.text;
        while (i < s.size()) {
            std::size_t start = i;
            char32_t cp = NextCodePoint(s, i);
            Atom atom;
            atom.color = color;
            // A line breaks at a real newline and at a backslash followed by the letter n.
            if (cp == '\n' || (cp == '\\' && i < s.size() && s[i] == 'n')) {
                if (cp == '\\') ++i;
                atom.newline = true;
                atoms.push_back(atom);
                continue;
            }
            TTF_Font* font = primary;
            // The lookup takes 16 bits, so characters above 0xFFFF are left to the chosen font.
            if (font && cp <= 0xFFFF && !TTF_GlyphIsProvided(font, static_cast<Uint16>(cp))) {
                if (!fallback) fallback = Font("sans", style.bold, px);
                font = fallback;
            }
            atom.font = font;
            // Records which face was used, since the later passes know it only by name.
            atom.face = font == primary ? style.font : "sans";
            atom.bold = style.bold;
            atom.px = px;
            if (cp == ' ') {
                atom.text.assign(1, ' ');
                atom.space = true;
            } else if (IsWide(cp) || cp > 0xFFFF) {
                atom.text = s.substr(start, i - start);
                atom.closing = IsClosing(cp);
            } else {
                // A word: letters up to the next space, wide character or line break.
                std::size_t end = i;
                std::size_t probe = i;
                while (probe < s.size()) {
                    std::size_t before = probe;
                    char32_t next = NextCodePoint(s, probe);
                    // A backslash ends the word because it may start a line break; if it does not,
                    // it begins the next word.
                    if (next == ' ' || next == '\n' || next == '\\' || IsWide(next)) {
                        // Goes back, so that the character ending the word is read again as an
                        // atom of its own.
                        probe = before;
                        break;
                    }
                    end = probe;
                }
                i = end;
                atom.text = s.substr(start, end - start);
                // Judged by the word's first character alone.
                atom.closing = IsClosing(cp);
            }
            if (atom.font) {
                int w = 0, h = 0;
                // Measured now, while the face still has this run's size; a later run may change
                // it.
                TTF_SizeUTF8(atom.font, atom.text.c_str(), &w, &h);
                atom.width = w;
            }
            atoms.push_back(std::move(atom));
        }
    }

    // Starts with one line, so even empty text has a line to give it height.
    std::vector<Line> lines(1);
    for (auto& atom : atoms) {
        Line& line = lines.back();
        if (atom.newline) {
            lines.emplace_back();
            continue;
        }
        // An atom alone on its line never overflows, or a word wider than the limit would wrap
        // forever. With a limit of 100, a line of 90 and an atom of 20 overflow.
        bool overflow = style.wrap && !line.atoms.empty() && line.width + atom.width > maxWidthPx;
        // Spaces and closing marks may hang over the edge rather than begin a line.
        if (overflow && !atom.space && !atom.closing) {
            // Spaces before a wrap are taken off, or they would count in the width that alignment
            // goes by.
            while (!lines.back().atoms.empty() && lines.back().atoms.back().space) {
                lines.back().width -= lines.back().atoms.back().width;
                lines.back().atoms.pop_back();
            }
            lines.emplace_back();
        }
        // Fetched anew: adding a line may have moved the others, leaving the earlier reference
        // dangling.
        Line& target = lines.back();
        // Leading spaces are kept on the first line only.
        if (atom.space && target.atoms.empty() && lines.size() > 1) continue;
        target.width += atom.width;
        target.atoms.push_back(atom);
    }
    int fallbackPx = std::max(4, static_cast<int>(std::lround(style.fontSize * pixelScale)));
    TTF_Font* base = Font(style.font, style.bold, fallbackPx);
    for (auto& line : lines) {
        for (auto& atom : line.atoms) {
            if (!atom.font) continue;
            // Ascent and line skip belong to the face's present size, so the atom's own is set
            // first.
            Font(atom.face, atom.bold, atom.px);
            line.ascent = std::max(line.ascent, TTF_FontAscent(atom.font));
            line.height = std::max(line.height, TTF_FontLineSkip(atom.font));
        }
        // A line with no measurable atom, such as a blank one, takes its height from the base
        // font.
        if (line.height == 0 && base) {
            line.ascent = TTF_FontAscent(base);
            line.height = TTF_FontLineSkip(base);
        }
    }
    return lines;
}

// The caller owns the surface, which is as large as the laid out text and not as the rect. BLOCK
// gets that size in unscaled units and is left alone when null is returned.
SDL_Surface* TextLayout::Render(const std::string& text, const TextStyle& style, Vec2 rect,
                                float pixelScale, Vec2& block) {
    float maxWidth = rect.x * pixelScale;
    int sizeOverride = 0;
    std::vector<Line> lines = LayoutLines(text, style, maxWidth, pixelScale, 0);
    auto blockHeight = [](const std::vector<Line>& ls) {
        int h = 0;
        for (auto& l : ls) h += l.height;
        return h;
    };
    auto blockWidth = [](const std::vector<Line>& ls) {
        int w = 0;
        for (auto& l : ls) w = std::max(w, l.width);
        return w;
    };
    // Text that does not fit its rect shrinks (down to half size) rather than spilling out.
    for (int step = 1; step <= 10; ++step) {
        // Two percent over is let pass, so that rounding does not shrink text that fits.
        bool tooTall = blockHeight(lines) > rect.y * pixelScale * 1.02f;
        // A word longer than the rect cannot wrap either, so width counts for wrapped text too.
        bool tooWide = blockWidth(lines) > maxWidth * 1.02f;
        if (!tooTall && !tooWide) break;
        // Each step counts from the style's size: 40 becomes 38, then 36, down to 20 at the tenth.
        // The tenth layout is used whether it fits or not.
        sizeOverride =
            std::max(6, static_cast<int>(std::lround(style.fontSize * (1.0 - 0.05 * step))));
        lines = LayoutLines(text, style, maxWidth, pixelScale, sizeOverride);
    }
    // Empty text still gets a surface of at least one pixel each way.
    int width = std::max(1, blockWidth(lines));
    int height = std::max(1, blockHeight(lines));
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0);
    int y = 0;
    for (auto& line : lines) {
        // Aligned within the widest line: at width 200 a line of 120 starts at 0 for left, 80 for
        // right and 40 for centre.
        int x = style.hAlign == 0
                    ? 0
                    : (style.hAlign == 2 ? width - line.width : (width - line.width) / 2);
        for (auto& atom : line.atoms) {
            if (atom.font && !atom.space && !atom.text.empty()) {
                // The layout has left the face at the size of its last user, so it is set again
                // before drawing.
                Font(atom.face, atom.bold, atom.px);
                SDL_Surface* glyphs =
                    TTF_RenderUTF8_Blended(atom.font, atom.text.c_str(), atom.color);
                if (glyphs) {
                    // Copies colour and alpha as they are; blending onto the clear surface would
                    // alter the soft edges.
                    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                    // Lowers smaller text to the shared baseline: an ascent of 20 on a line with
                    // 30 starts 10 pixels down.
                    SDL_Rect dst{x, y + line.ascent - TTF_FontAscent(atom.font), glyphs->w,
                                 glyphs->h};
                    SDL_BlitSurface(glyphs, nullptr, surface, &dst);
                    SDL_FreeSurface(glyphs);
                }
            }
            x += atom.width;
        }
        y += line.height;
    }
    block = {width / pixelScale, height / pixelScale};
    return surface;
}

// Lays the text out at a scale of 1 and at its full size. Render may shrink the same text to fit
// its rect, so its block can come out smaller than this.
Vec2 TextLayout::Measure(const std::string& text, const TextStyle& style, float width) {
    auto lines = LayoutLines(text, style, width, 1, 0);
    Vec2 size;
    for (auto& l : lines) {
        size.x = std::max(size.x, static_cast<float>(l.width));
        size.y += l.height;
    }
    return size;
}

}  // namespace eng
