#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/os/Painter.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace eng {

// One styled stretch of a rich text.
struct RichRun {
    std::string text;  // UTF-8, no markup
    Color color;
    bool hasColor = false;
    int size = 0;  // 0: the widget's size
};

// Splits TEXT at the markup <color=#RRGGBB(AA)>, </color>, <size=N>, </size>. Unknown tags stay
// as text, the way a reader would want to see them.
std::vector<RichRun> ParseRichText(const std::string& text);

// Lays out text in a rect with font fallback (the chosen font, then the all-script font) and
// renders it to a surface. Fonts come from the asset folder's Fonts/ or the system's fonts.
class TextLayout {
  public:
    TextLayout();
    ~TextLayout();
    // A new ARGB surface of the laid-out block at PIXELSCALE pixels per unit; BLOCK gets the
    // block's size in canvas units. nullptr when nothing can be drawn.
    SDL_Surface* Render(const std::string& text, const TextStyle& style, Vec2 rect,
                        float pixelScale, Vec2& block);
    Vec2 Measure(const std::string& text, const TextStyle& style, float width);

    static std::string FontPath(const std::string& font, bool bold, int& faceIndex);

    // Opens the faces of the app's fonts ahead of the first text, on a thread of its own while
    // the window opens and nothing else uses the font library; the first layout to need one
    // takes it instead of opening it again.
    static void OpenFacesAhead();
    // Closes the faces opened ahead that no layout took, before the font library stops; how
    // many there were.
    static std::size_t CloseFacesLeftAhead();

  private:
    struct Atom;
    struct Line;
    TTF_Font* Font(const std::string& font, bool bold, int pixelSize);
    std::vector<Line> LayoutLines(const std::string& text, const TextStyle& style, float maxWidthPx,
                                  float pixelScale, int sizeOverride);
    struct Face;
    Face* FaceFor(const std::string& font, bool bold, int pixelSize);
    static std::unique_ptr<Face> OpenFace(const std::string& path, int index, int pixelSize);
    static std::unique_ptr<Face> TakeFaceOpenedAhead(const std::string& file);
    static std::vector<std::unique_ptr<Face>>& FacesAhead();
    std::vector<std::unique_ptr<Face>> m_faces;
    struct Name {
        std::string key;  // font name, "+b" when bold
        Face* face;
    };
    std::vector<Name> m_names;
};

}  // namespace eng
