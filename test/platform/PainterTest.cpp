// The painter, drawing layouts into a frame the way the headless app does: what it refuses
// (pictures whose header claims a size no screen shows, anything drawn larger than any surface
// it may make), and that its quick paths keep the look: opaque fills replace what is under
// them, translucent ones and faded pictures blend, pictures cut at the canvas edge keep their
// place, shadows show below their panels. Also how it counts what a frame drew.
#include "platform/os/Painter.h"

// The frame's pixels are read and test pictures written here; this test sits with the platform
// layer it checks.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../support/DriverAllocations.h"
#include "../support/TempFolder.h"
#include "PointerWorldTest.h"
#include "platform/engine/Resources.h"
#include "platform/os/FrameFill.h"
#include "platform/os/PainterTextures.h"
#include "platform/os/PictureFile.h"
#include "platform/os/PictureHeader.h"
#include "platform/os/PicturePrefetch.h"
#include "platform/widgets/SceneRenderer.h"
#include "platform/widgets/Widgets.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

void BigEndian(Bytes& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// A PNG's signature and header chunk claiming WIDTH x HEIGHT, then a scrap of picture data and
// the end: 84 bytes, nothing a decoder could fill such a picture from.
Bytes PngHeader(std::uint32_t width, std::uint32_t height) {
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto chunk = [&b](const char* type, const Bytes& data) {
        BigEndian(b, static_cast<std::uint32_t>(data.size()), 4);
        b.insert(b.end(), type, type + 4);
        b.insert(b.end(), data.begin(), data.end());
        BigEndian(b, 0, 4);  // the checksum goes unread before the size is refused
    };
    Bytes header;
    BigEndian(header, width, 4);
    BigEndian(header, height, 4);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", header);
    chunk("IDAT", Bytes(27, 0x78));
    chunk("IEND", {});
    return b;
}

// A JPEG start: a JFIF segment, then a frame (SOF0, or SOF2 when PROGRESSIVE) of WIDTH x HEIGHT.
Bytes JpegHeader(std::uint32_t width, std::uint32_t height, bool progressive = false) {
    Bytes b{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    b.insert(b.end(), {0xFF, static_cast<unsigned char>(progressive ? 0xC2 : 0xC0), 0x00, 0x11, 8});
    BigEndian(b, height, 2);
    BigEndian(b, width, 2);
    b.insert(b.end(), {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1, 0xFF, 0xD9});
    return b;
}

class PainterTest : public PointerWorldTest {
  protected:
    void SetUp() override {
        PointerWorldTest::SetUp();
        Log::SetQuiet(true);
        ASSERT_FALSE(m_dir.path().empty());
        fs::create_directories(m_dir / "Pictures");
        m_previousRoot = Resources::Root();
        Resources::SetRoot(m_dir.string());
        m_frame = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(m_frame, nullptr);
        m_renderer = SDL_CreateSoftwareRenderer(m_frame);
        ASSERT_NE(m_renderer, nullptr);
        SDL_RenderSetLogicalSize(m_renderer, 720, 1280);
        m_painter = std::make_unique<Painter>(m_renderer);
    }
    void TearDown() override {
        m_painter.reset();
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_frame) SDL_FreeSurface(m_frame);
        Resources::SetRoot(m_previousRoot);
        Log::SetQuiet(false);
        PointerWorldTest::TearDown();
    }

    void WriteFile(const std::string& name, const Bytes& bytes) {
        std::ofstream(m_dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // An 8 x 8 picture, its upper half TOP and its lower half BOTTOM (0xRRGGBB, opaque).
    void WritePicture(const std::string& name, Uint32 top, Uint32 bottom) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect upper{0, 0, 8, 4}, lower{0, 4, 8, 4};
        SDL_FillRect(s, &upper, 0xFF000000u | top);
        SDL_FillRect(s, &lower, 0xFF000000u | bottom);
        IMG_SavePNG(s, (m_dir / "Pictures" / (name + ".png")).c_str());
        SDL_FreeSurface(s);
    }
    void Build(const std::string& xml) {
        XmlDocument doc;
        ASSERT_TRUE(ParseXml(doc, "<Layout>" + xml + "</Layout>", "inline layout"));
        for (auto node : doc.child("Layout").children("Object")) world.BuildFromXml(node, nullptr);
        Frames(1);
    }
    void Draw(int frames = 1) {
        for (int i = 0; i < frames; ++i) SceneRenderer::Draw(*m_painter);
    }
    // The frame's colour (0xRRGGBB) at a canvas point (origin at the centre, y up).
    Uint32 Pixel(Vec2 at) const {
        int x = static_cast<int>(360 + at.x), y = static_cast<int>(640 - at.y);
        auto* row = static_cast<Uint8*>(m_frame->pixels) + y * m_frame->pitch;
        return reinterpret_cast<Uint32*>(row)[x] & 0xFFFFFFu;
    }
    static bool Near(Uint32 got, Uint32 want, int levels) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((got >> shift) & 255) -
                         static_cast<int>((want >> shift) & 255)) > levels)
                return false;
        return true;
    }
    static bool Logged(const std::string& part) {
        for (const auto& line : Log::Recent())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    static constexpr Uint32 kWhite = 0xFFFFFF;  // a layout's background
    test_support::TempFolder m_dir{"painter"};
    std::string m_previousRoot;
    SDL_Surface* m_frame = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<Painter> m_painter;
};

// ---- Picture headers

struct HeaderCase {
    const char* name;
    Bytes bytes;
    int width, height;  // 0: no size can be read
};

class PictureHeaderTest : public PainterTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(PictureHeaderTest, ReadsTheDeclaredSizeWithoutDecoding) {
    WriteFile("Pictures/p.bin", GetParam().bytes);
    auto size = ReadPictureSize((m_dir / "Pictures" / "p.bin").string());
    if (GetParam().width == 0) {
        EXPECT_FALSE(size.has_value());
        return;
    }
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, GetParam().width);
    EXPECT_EQ(size->height, GetParam().height);
}

Bytes Truncated(Bytes b, std::size_t n) {
    b.resize(n);
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Files, PictureHeaderTest,
    ::testing::Values(
        HeaderCase{"Png", PngHeader(500, 400), 500, 400},
        HeaderCase{"PngClaimingHuge", PngHeader(16000, 16000), 16000, 16000},
        HeaderCase{"Jpeg", JpegHeader(640, 480), 640, 480},
        HeaderCase{"ProgressiveJpeg", JpegHeader(60000, 30000, true), 60000, 30000},
        HeaderCase{"PngCutInItsHeader", Truncated(PngHeader(500, 400), 20), 0, 0},
        HeaderCase{"JpegCutBeforeItsFrame", Truncated(JpegHeader(640, 480), 24), 0, 0},
        HeaderCase{"PngOfNoWidth", PngHeader(0, 400), 0, 0},
        HeaderCase{"PngWhoseFirstChunkIsNotItsHeader",
                   [] {
                       Bytes b = PngHeader(500, 400);
                       b[12] = 'I', b[13] = 'D', b[14] = 'A', b[15] = 'T';
                       return b;
                   }(),
                   0, 0},
        HeaderCase{"NotAPicture", Bytes{'<', 'x', 'm', 'l', '>', ' ', ' ', ' ', ' ', ' '}, 0, 0}),
    [](const auto& param) { return std::string(param.param.name); });

struct SvgCase {
    const char* name;
    const char* text;
    int width, height;  // 0: no size can be read
};

class SvgHeaderTest : public PainterTest, public ::testing::WithParamInterface<SvgCase> {};

TEST_P(SvgHeaderTest, ReadsTheRootElementsWholePixelSize) {
    const std::string text = GetParam().text;
    WriteFile("Pictures/p.svg", Bytes(text.begin(), text.end()));
    auto size = ReadPictureSize((m_dir / "Pictures" / "p.svg").string());
    if (GetParam().width == 0) {
        EXPECT_FALSE(size.has_value());
        return;
    }
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, GetParam().width);
    EXPECT_EQ(size->height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SvgHeaderTest,
    ::testing::Values(
        SvgCase{"Sized", "<?xml version=\"1.0\"?><svg width=\"256\" height=\"128\"></svg>", 256,
                128},
        SvgCase{"InPixels", "<svg viewBox=\"0 0 9 9\" width=\"90px\" height=\"45px\"/>", 90, 45},
        SvgCase{"ClaimingHuge", "<svg width=\"70000\" height=\"70000\"/>", 70000, 70000},
        SvgCase{"WithoutASize", "<svg viewBox=\"0 0 256 256\"></svg>", 0, 0},
        SvgCase{"InOtherUnits", "<svg width=\"10cm\" height=\"10cm\"/>", 0, 0},
        SvgCase{"PastAnyInteger", "<svg width=\"99999999999\" height=\"1\"/>", 0, 0},
        SvgCase{"NotADrawing", "<html width=\"10\" height=\"10\"/>", 0, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- Drawings too costly to rasterise

// N red circles, each covering the middle of a SIDE x SIDE drawing.
std::string SvgOfCircles(int n, int side) {
    std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(side) +
                       "\" height=\"" + std::to_string(side) + "\">";
    for (int i = 0; i < n; ++i)
        text += "<circle cx=\"" + std::to_string(side / 2) + "\" cy=\"" + std::to_string(side / 2) +
                "\" r=\"" + std::to_string(side / 2) + "\" fill=\"#ff0000\"/>";
    return text + "</svg>";
}

struct SvgWorkCase {
    const char* name;
    int shapes, side;
    bool drawn;
};

class SvgWorkTest : public PainterTest, public ::testing::WithParamInterface<SvgWorkCase> {};

// Within the size limit, a drawing of many shapes would take the decoder seconds or minutes
// (1,600 over 1024 x 1024: 12 s); it is refused before decoding, like a picture too large.
TEST_P(SvgWorkTest, ADrawingTooCostlyToRasteriseIsRefused) {
    const auto& c = GetParam();
    const std::string text = SvgOfCircles(c.shapes, c.side);
    WriteFile("Pictures/drawing.svg", Bytes(text.begin(), text.end()));
    Build(R"(<Object w="100" h="100"><Image sprite="Pictures/drawing"/></Object>)");
    Draw();
    EXPECT_EQ(Logged("missing picture: Pictures/drawing: too many shapes"), !c.drawn);
    EXPECT_EQ(Pixel({0, 0}), c.drawn ? 0xFF0000u : kWhite);
}

INSTANTIATE_TEST_SUITE_P(Files, SvgWorkTest,
                         ::testing::Values(SvgWorkCase{"LikeOurIcons", 11, 256, true},
                                           SvgWorkCase{"FewOverALargePicture", 8, 2048, true},
                                           SvgWorkCase{"ManyOverALargePicture", 1600, 1024, false},
                                           SvgWorkCase{"VeryManyTinyOnes", 200000, 16, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Shapes are counted however the file falls into the blocks it is read in, and only shapes.
TEST_F(PainterTest, SvgDrawingWorkCountsEveryShapeElementOnce) {
    std::string text = "<svg width=\"10\" height=\"10\">";
    text += std::string(65536 - text.size() - 3, ' ') + "<circle/>";  // across the first block
    text += "<pathology/><g><rect/><polyline/></g><lines/></svg>";
    WriteFile("Pictures/count.svg", Bytes(text.begin(), text.end()));
    const std::string path = (m_dir / "Pictures" / "count.svg").string();
    const std::uint64_t perShape = 10 * 10 + 4096;
    EXPECT_EQ(SvgDrawingWork(path, {10, 10}, 1'000'000), 3 * perShape);
    EXPECT_LE(SvgDrawingWork(path, {10, 10}, perShape), 2 * perShape) << "counting stops early";
}

// ---- Refusals

struct HugePictureCase {
    const char* name;
    Bytes bytes;
    const char* extension;
    const char* claim;
};

class HugePictureTest : public PainterTest,
                        public ::testing::WithParamInterface<HugePictureCase> {};

TEST_P(HugePictureTest, IsRefusedUnreadAndShowsNothing) {
    const auto& c = GetParam();
    WriteFile(std::string("Pictures/huge") + c.extension, c.bytes);
    WritePicture("small", 0xFF0000, 0xFF0000);
    Build(R"(<Object x="-200" w="100" h="100"><Image sprite="Pictures/huge"/></Object>
             <Object x="200" w="100" h="100"><Image sprite="Pictures/small"/></Object>)");
    Draw();
    EXPECT_TRUE(
        Logged(std::string("missing picture: Pictures/huge: too large, it claims ") + c.claim));
    EXPECT_EQ(Pixel({-200, 0}), kWhite);
    EXPECT_EQ(Pixel({200, 0}), 0xFF0000u);
    Vec2 size = m_painter->SpriteSize("Pictures/huge");
    EXPECT_EQ(size.x, 0);
    EXPECT_EQ(size.y, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HugePictureTest,
    ::testing::Values(HugePictureCase{"Png16000", PngHeader(16000, 16000), ".png", "16000 x 16000"},
                      HugePictureCase{"PngTallAndThin", PngHeader(16, 60000), ".png", "16 x 60000"},
                      HugePictureCase{"Jpeg20000", JpegHeader(20000, 20000), ".jpg",
                                      "20000 x 20000"}),
    [](const auto& param) { return std::string(param.param.name); });

struct OversizeCase {
    const char* name;
    const char* layout;
    const char* logged;
};

class OversizeTest : public PainterTest, public ::testing::WithParamInterface<OversizeCase> {};

TEST_P(OversizeTest, IsRefusedWithALogLineAndDrawsNothing) {
    WritePicture("small", 0xFF0000, 0xFF0000);
    Build(GetParam().layout);
    Draw(2);
    EXPECT_TRUE(Logged(GetParam().logged)) << GetParam().logged;
    EXPECT_EQ(Pixel({0, 0}), kWhite);
    EXPECT_EQ(Pixel({300, -500}), kWhite);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, OversizeTest,
    ::testing::Values(
        OversizeCase{
            "Circle",
            R"(<Object w="30000" h="30000"><Image shape="circle" color="#4CC38A"/></Object>)",
            "not drawn: a circle of 30000 x 30000 pixels"},
        OversizeCase{"Rays",
                     R"(<Object w="9000" h="9000"><Image shape="rays" color="#FFE9A0"/></Object>)",
                     "not drawn: a star of 9000 x 9000 pixels"},
        OversizeCase{"StretchedPicture",
                     R"(<Object w="20000" h="20000"><Image sprite="Pictures/small"/></Object>)",
                     "not drawn: a picture of 20000 x 20000 pixels"},
        OversizeCase{
            "TurnedPanel",
            R"(<Object rot="30" w="6000" h="6000"><Image shape="rounded" radius="40" color="#4CC38A"/></Object>)",
            "not drawn: a turned panel of"},
        OversizeCase{
            "TurnedTranslucentRectangle",
            R"(<Object rot="45" w="8000" h="100"><Image shape="rect" color="#4CC38A80"/></Object>)",
            "not drawn: a turned rectangle of"}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- Pictures decoded ahead of their first draw, as while a window opens

TEST_F(PainterTest, PicturesDecodedAheadDrawAndFailAsAtTheirFirstDraw) {
    WritePicture("top", 0xFF0000, 0x0000FF);
    WritePicture("bottom", 0x00FF00, 0x00FF00);
    WriteFile("Pictures/huge.png", PngHeader(16000, 16000));
    fs::create_directories(m_dir / "Scenes");
    const std::string objects =
        R"(<Object y="300" w="100" h="100"><Image sprite="Pictures/top"/></Object>
           <Object y="-300" w="100" h="100"><Image sprite="Pictures/bottom"/></Object>
           <Object x="-250" w="100" h="100"><Image sprite="Pictures/huge"/></Object>
           <Object x="250" w="100" h="100"><Image sprite="Pictures/missing"/></Object>)";
    std::ofstream(m_dir / "Scenes" / "Ahead.xml") << "<Scene>" << objects << "</Scene>";
    std::thread([] { PictureFile::DecodeAhead(PicturesNamedInLayout("Ahead")); }).join();
    Build(objects);
    Draw();
    EXPECT_EQ(Pixel({0, 320}), 0xFF0000u);
    EXPECT_EQ(Pixel({0, 280}), 0x0000FFu);
    EXPECT_EQ(Pixel({0, -300}), 0x00FF00u);
    // What could not be decoded ahead is reported when drawn, as it always was.
    EXPECT_TRUE(Logged("missing picture: Pictures/huge: too large, it claims 16000 x 16000"));
    EXPECT_TRUE(Logged("missing picture: Pictures/missing"));
    EXPECT_EQ(Pixel({-250, 0}), kWhite);
    EXPECT_EQ(Pixel({250, 0}), kWhite);
    // The drawn pictures were taken, not decoded a second time and left aside.
    EXPECT_EQ(PictureFile::TakeDecodedAhead("Pictures/top"), nullptr);
    EXPECT_EQ(PictureFile::TakeDecodedAhead("Pictures/bottom"), nullptr);
}

TEST_F(PainterTest, HugePanelsAndFillsUprightAreDrawnCutToTheCanvas) {
    Build(
        R"(<Object w="30000" h="30000"><Image shape="rounded" radius="15000" color="#4CC38A"/></Object>)");
    Draw();
    EXPECT_EQ(Pixel({0, 0}), 0x4CC38Au);
    EXPECT_EQ(Pixel({-359, 639}), 0x4CC38Au);
    EXPECT_FALSE(Logged("not drawn"));
}

TEST_F(PainterTest, AClipLimitsWhatIsDrawnUntilItIsPoppedAndNothingAfter) {
    WritePicture("halves", 0xFF0000, 0xFF0000);
    const Color green{0.298f, 0.765f, 0.541f, 1};
    m_painter->BeginFrame(Color{1, 1, 1, 1});
    // A clip of 200 x 200 at the centre, inside another that ends at x = 50.
    m_painter->PushClip(Affine::Compose({0, 0, 0}, 0, {1, 1, 1}), {200, 200});
    m_painter->PushClip(Affine::Compose({-50, 0, 0}, 0, {1, 1, 1}), {200, 400});
    m_painter->FillRect(Affine{}, {600, 600}, green);
    m_painter->PopClip();
    m_painter->DrawSprite("Pictures/halves", Affine::Compose({0, -250, 0}, 0, {1, 1, 1}),
                          {400, 400}, Color{1, 1, 1, 1}, false);
    m_painter->PopClip();
    // After the last pop, pictures and panels are drawn whole again, on either path.
    m_painter->DrawSprite("Pictures/halves", Affine::Compose({-250, 400, 0}, 0, {1, 1, 1}), {8, 8},
                          Color{1, 1, 1, 1}, false);
    m_painter->FillRounded(Affine::Compose({250, 400, 0}, 0, {1, 1, 1}), {100, 100}, 20, green);
    m_painter->FillRect(Affine::Compose({0, -500, 0}, 0, {1, 1, 1}), {100, 100}, green);
    // Tinted and scaled: the renderer's path.
    m_painter->DrawSprite("Pictures/halves", Affine::Compose({250, -400, 0}, 0, {1, 1, 1}),
                          {60, 60}, Color{0, 0, 1, 1}, false);
    m_painter->EndFrame();
    SDL_RenderFlush(m_renderer);
    EXPECT_EQ(Pixel({-90, 0}), 0x4CC38Au);  // inside both clips
    EXPECT_EQ(Pixel({70, 0}), kWhite);      // beyond the inner clip, inside the outer
    EXPECT_EQ(Pixel({-150, 0}), kWhite);    // beyond both
    EXPECT_EQ(Pixel({0, -90}), 0xFF0000u);  // the outer clip alone
    EXPECT_EQ(Pixel({0, -120}), kWhite);
    EXPECT_EQ(Pixel({-250, 400}), 0xFF0000u);
    EXPECT_EQ(Pixel({250, 400}), 0x4CC38Au);
    EXPECT_EQ(Pixel({0, -500}), 0x4CC38Au);
    EXPECT_EQ(Pixel({250, -400}), 0x000000u);
}

// ---- The look of the quick paths

TEST_F(PainterTest, PicturesCutAtTheCanvasEdgeKeepTheirPlace) {
    // 250 canvas units a texel; the picture's left edge at x = -100, its halves meeting at y = 0.
    WritePicture("halves", 0xFF0000, 0x0000FF);
    Build(R"(<Object x="900" w="2000" h="2000"><Image sprite="Pictures/halves"/></Object>
             <Object x="-300" y="-1200" w="2000" h="2000"><Image shape="circle" color="#4CC38A"/></Object>)");
    Draw();
    EXPECT_EQ(Pixel({-150, 100}), kWhite);
    EXPECT_EQ(Pixel({-50, 300}), 0xFF0000u);
    EXPECT_EQ(Pixel({300, 300}), 0xFF0000u);
    EXPECT_EQ(Pixel({300, -300}), 0x0000FFu);
    // The circle's top reaches y = -200 on its axis.
    EXPECT_EQ(Pixel({-300, -190}), kWhite);
    EXPECT_EQ(Pixel({-300, -230}), 0x4CC38Au);
}

struct FillCase {
    const char* name;
    const char* image;  // an Image element over a black backdrop
    Uint32 want;        // at the centre, within two levels
};

class FillLookTest : public PainterTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillLookTest, OpaqueReplacesAndTranslucentBlendsEveryFrame) {
    WritePicture("red", 0xFF0000, 0xFF0000);
    Build(std::string(R"(<Object w="720" h="1280"><Image shape="rect" color="#000000"/></Object>
                         <Object w="300" h="300">)") +
          GetParam().image + "</Object>");
    // A steady tint is drawn from a copy from the second frame on: each frame must look alike.
    for (int frame = 0; frame < 4; ++frame) {
        Draw();
        EXPECT_TRUE(Near(Pixel({0, 0}), GetParam().want, 2))
            << "frame " << frame << ": " << std::hex << Pixel({0, 0});
        EXPECT_EQ(Pixel({0, 300}), 0u) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Images, FillLookTest,
    ::testing::Values(
        FillCase{"OpaqueRect", R"(<Image shape="rect" color="#FF0000"/>)", 0xFF0000},
        FillCase{"TranslucentRect", R"(<Image shape="rect" color="#FF000080"/>)", 0x800000},
        FillCase{"OpaquePanel", R"(<Image shape="rounded" radius="40" color="#00FF00"/>)",
                 0x00FF00},
        FillCase{"TranslucentPanel", R"(<Image shape="rounded" radius="40" color="#00FF0080"/>)",
                 0x008000},
        FillCase{"TranslucentCircle", R"(<Image shape="circle" color="#0000FF80"/>)", 0x000080},
        FillCase{"Picture", R"(<Image sprite="Pictures/red"/>)", 0xFF0000},
        FillCase{"FadedPicture", R"(<Image sprite="Pictures/red" alpha="0.5"/>)", 0x800000},
        FillCase{"TintedPicture", R"(<Image sprite="Pictures/red" color="#80FFFF"/>)", 0x800000}),
    [](const auto& param) { return std::string(param.param.name); });

// A bordered circle shows its fill inside and its border around it, also when the fill is
// see-through: what lies under such a fill shows through it, not the border's colour.
TEST_F(PainterTest, ABorderedCircleShowsItsFillInsideAndItsBorderAsARing) {
    struct Case {
        const char* fill;
        Uint32 inside;  // the fill over the white frame
    };
    for (Case c : {Case{"#3060C0", 0x3060C0}, Case{"#3060C080", 0x97AFDF}}) {
        SCOPED_TRACE(c.fill);
        Build(std::string(R"(<Object name="Disc" w="200" h="200"><Image shape="circle" color=")") +
              c.fill + R"(" border="#C25E00" borderWidth="12"/></Object>)");
        Draw();
        for (Vec2 at : {Vec2{0, 0}, Vec2{0, 80}, Vec2{-60, -50}})
            EXPECT_TRUE(Near(Pixel(at), c.inside, 3)) << std::hex << Pixel(at);
        for (Vec2 at : {Vec2{0, 94}, Vec2{-94, 0}, Vec2{66.5f, -66.5f}})
            EXPECT_TRUE(Near(Pixel(at), 0xC25E00, 3)) << std::hex << Pixel(at);
        EXPECT_EQ(Pixel({0, 104}), kWhite);
        world.Find("Disc")->Destroy();
        Frames(1);
    }
}

TEST_F(PainterTest, AShadowShowsBelowItsPanelAndNowhereElse) {
    Build(
        R"(<Object w="300" h="200"><Image shape="rounded" radius="30" color="#FFFFFF" shadow="#00000060"/></Object>
             <Object x="-200" y="400" w="200" h="100"><Image shape="rect" color="#FFFFFF" shadow="#00000060"/></Object>)");
    Draw();
    for (Vec2 panel : {Vec2{0, 0}, Vec2{-200, 400}}) {
        Vec2 half = panel.x == 0 ? Vec2{150, 100} : Vec2{100, 50};
        EXPECT_EQ(Pixel(panel), kWhite);
        EXPECT_EQ(Pixel({panel.x, panel.y + half.y - 2}), kWhite);
        EXPECT_EQ(Pixel({panel.x, panel.y + half.y + 3}), kWhite);
        EXPECT_TRUE(Near(Pixel({panel.x, panel.y - half.y - 3}), 0x9F9F9F, 2))
            << std::hex << Pixel({panel.x, panel.y - half.y - 3});
        EXPECT_EQ(Pixel({panel.x, panel.y - half.y - 8}), kWhite);
    }
}

// ---- Drawing straight into the headless frame

// A frame whose pixels run through every level of every channel, in a pattern that differs
// from pixel to pixel.
SDL_Surface* PatternedFrame() {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGB888);
    if (!frame) return nullptr;
    for (int y = 0; y < frame->h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) + y * frame->pitch);
        for (int x = 0; x < frame->w; ++x)
            row[x] = (static_cast<Uint32>(x * 7 + y) & 255) << 16 |
                     (static_cast<Uint32>(x + y * 3) & 255) << 8 |
                     (static_cast<Uint32>(x ^ y) & 255);
    }
    return frame;
}

struct BlendCase {
    const char* name;
    SDL_Color color;
    SDL_Rect rect;  // odd widths and offsets reach the lanes' ends; some cross the frame's edge
};

class BlendFrameTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendFrameTest, GivesTheRenderersOwnBlendedFillToThePixel) {
    SDL_Surface* mine = PatternedFrame();
    SDL_Surface* theirs = PatternedFrame();
    ASSERT_TRUE(mine && theirs);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs);
    ASSERT_NE(renderer, nullptr);
    const BlendCase& c = GetParam();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
    SDL_RenderFillRect(renderer, &c.rect);
    SDL_RenderFlush(renderer);
    BlendFrame(mine, c.rect, c.color);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < mine->h; ++y)
        for (int x = 0; x < mine->w; ++x) {
            Uint32 a =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(mine->pixels) + y * mine->pitch)[x];
            Uint32 b = reinterpret_cast<Uint32*>(static_cast<Uint8*>(theirs->pixels) +
                                                 y * theirs->pitch)[x];
            if (a == b) continue;
            if (differing++ == 0) firstX = x, firstY = y;
        }
    EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(mine);
    SDL_FreeSurface(theirs);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, BlendFrameTest,
    ::testing::Values(BlendCase{"FaintShadow", {0, 0, 0, 36}, {3, 5, 37, 19}},
                      BlendCase{"HalfWhite", {255, 255, 255, 128}, {0, 0, 720, 1280}},
                      BlendCase{"AlmostClear", {255, 0, 255, 1}, {101, 7, 5, 3}},
                      BlendCase{"AlmostOpaque", {12, 200, 99, 254}, {-20, 1270, 61, 40}},
                      BlendCase{"OnePixel", {80, 160, 240, 77}, {719, 0, 1, 1}}),
    [](const auto& param) { return std::string(param.param.name); });

// The largest difference of a colour channel between two frames of the same size, and where.
struct Difference {
    int levels = 0, x = 0, y = 0;
};
Difference WorstDifference(SDL_Surface* one, SDL_Surface* other) {
    Difference worst;
    for (int y = 0; y < one->h; ++y)
        for (int x = 0; x < one->w; ++x) {
            Uint32 a =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(one->pixels) + y * one->pitch)[x];
            Uint32 b =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(other->pixels) + y * other->pitch)[x];
            for (int shift : {0, 8, 16}) {
                int d = std::abs(static_cast<int>((a >> shift) & 255) -
                                 static_cast<int>((b >> shift) & 255));
                if (d > worst.levels) worst = {d, x, y};
            }
        }
    return worst;
}

// The same layout drawn by a painter that writes the frame itself (fills, unscaled copies) and
// by one that leaves every pixel to the renderer: alike but for the last bit or two of a blend,
// which the renderer rounds its own way for modulated copies.
TEST_F(PainterTest, WritingTheFrameDirectlyLooksLikeTheRenderersDrawing) {
    // A picture of clear, translucent and opaque pixels, so that runs of each are blitted.
    SDL_Surface* p = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(p, nullptr);
    for (int y = 0; y < p->h; ++y)
        for (int x = 0; x < p->w; ++x) {
            Uint32 alpha = x < 10 ? 0 : x < 25 ? static_cast<Uint32>(8 * x + y) : 255;
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(p->pixels) + y * p->pitch)[x] =
                alpha << 24 | static_cast<Uint32>(x * 6) << 16 | static_cast<Uint32>(y * 8) << 8 |
                0x40;
        }
    IMG_SavePNG(p, (m_dir / "Pictures" / "runs.png").c_str());
    SDL_FreeSurface(p);
    Build(R"(<Object w="720" h="1280"><Image shape="rect" color="#8A5A3C"/></Object>
             <Object x="-150" y="300" w="300" h="200"><Image shape="rounded" radius="31" color="#FFFFFF" shadow="#00000024"/></Object>
             <Object x="150" y="300.4" w="201" h="117"><Image shape="rounded" radius="20" color="#4A86C5E0"/></Object>
             <Object x="0.6" y="-0.3" w="40" h="30"><Image sprite="Pictures/runs"/></Object>
             <Object x="-200.5" y="-200.5" w="40" h="30"><Image sprite="Pictures/runs" color="#FF7A6B"/></Object>
             <Object x="200" y="-200" w="80" h="60"><Image sprite="Pictures/runs"/></Object>
             <Object x="0" y="-400" w="87" h="87"><Image shape="circle" color="#4CC38A6B"/></Object>
             <Object x="-355" y="600" w="300" h="40"><Image shape="rect" color="#00000030"/></Object>)");
    SDL_Surface* direct = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(direct, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(direct);
    ASSERT_NE(renderer, nullptr);
    SDL_RenderSetLogicalSize(renderer, 720, 1280);
    {
        Painter writer(renderer, direct);
        // Steady tints and sizes get copies of their own from the second frame on.
        for (int frame = 0; frame < 3; ++frame) {
            SceneRenderer::Draw(*m_painter);
            SceneRenderer::Draw(writer);
            SDL_RenderFlush(m_renderer);
            SDL_RenderFlush(renderer);
            const Difference d = WorstDifference(direct, m_frame);
            EXPECT_LE(d.levels, 2) << "frame " << frame << ", at " << d.x << "," << d.y;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(direct);
}

// ---- Turned drawings in the headless frame

// How far a frame's pixels are from white, summed over its channels; where the sum lies (its
// centre) and how it spreads about it (second moments, in pixels squared).
struct Ink {
    double amount = 0, x = 0, y = 0, xx = 0, yy = 0, xy = 0;
};
Ink InkOf(SDL_Surface* frame) {
    Ink ink;
    std::vector<double> weight(static_cast<std::size_t>(frame->w) * frame->h);
    for (int y = 0; y < frame->h; ++y)
        for (int x = 0; x < frame->w; ++x) {
            const Uint32 p =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) + y * frame->pitch)[x];
            const double w = 765. - ((p >> 16) & 255) - ((p >> 8) & 255) - (p & 255);
            weight[static_cast<std::size_t>(y) * frame->w + x] = w;
            ink.amount += w, ink.x += w * x, ink.y += w * y;
        }
    if (ink.amount <= 0) return ink;
    ink.x /= ink.amount, ink.y /= ink.amount;
    for (int y = 0; y < frame->h; ++y)
        for (int x = 0; x < frame->w; ++x) {
            const double w = weight[static_cast<std::size_t>(y) * frame->w + x];
            const double dx = x - ink.x, dy = y - ink.y;
            ink.xx += w * dx * dx, ink.yy += w * dy * dy, ink.xy += w * dx * dy;
        }
    ink.xx /= ink.amount, ink.yy /= ink.amount, ink.xy /= ink.amount;
    return ink;
}

struct TurnedCase {
    const char* name;
    std::function<void(Painter&)> draw;
};

class TurnedDrawingTest : public PainterTest, public ::testing::WithParamInterface<TurnedCase> {};

// The end of a test swings its whole page: turned panels, dots, pictures and texts are drawn
// into the headless frame by the painter's own loops, without a call to the renderer, and look
// like the renderer's own triangles and rotating blit: the same ink in the same place, as
// large and turned the same way (the rims are anti-aliased their own way).
TEST_P(TurnedDrawingTest, IsDrawnWithoutTheRendererAndLooksLikeItsDrawing) {
    WritePicture("halves", 0xE04030, 0x3050D0);
    SDL_Surface* direct = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(direct, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(direct);
    ASSERT_NE(renderer, nullptr);
    SDL_RenderSetLogicalSize(renderer, 720, 1280);
    {
        Painter writer(renderer, direct);
        for (Painter* painter : {m_painter.get(), &writer}) {
            painter->BeginFrame(Color{1, 1, 1, 1});
            GetParam().draw(*painter);
            painter->EndFrame();
        }
        SDL_RenderFlush(m_renderer);
        EXPECT_EQ(writer.LastFrameDrawCalls(), 0);
        EXPECT_GT(m_painter->LastFrameDrawCalls(), 0) << "the renderer's own drawing to compare";
        // The ink of each frame (how far its pixels are from the white background), where it
        // lies and how it spreads: the same amount, place, size and turn, the rims aside.
        const Ink want = InkOf(m_frame), got = InkOf(direct);
        ASSERT_GT(want.amount, 1000 * 255.);
        EXPECT_NEAR(got.amount, want.amount, want.amount * 0.03);
        EXPECT_NEAR(got.x, want.x, 1);
        EXPECT_NEAR(got.y, want.y, 1);
        const double spread = want.xx + want.yy;
        EXPECT_NEAR(got.xx, want.xx, spread * 0.03);
        EXPECT_NEAR(got.yy, want.yy, spread * 0.03);
        EXPECT_NEAR(got.xy, want.xy, spread * 0.03);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(direct);
}

Affine Turned(Vec2 at, float degrees, float scale = 1) {
    return Affine::Compose({at.x, at.y, 0}, degrees, {scale, scale, 1});
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TurnedDrawingTest,
    ::testing::Values(
        TurnedCase{
            "Panel",
            [](Painter& p) {
                p.FillRounded(Turned({-60, 120}, 23), {320, 140}, 36, Color{0.2f, 0.5f, 0.8f, 1});
            }},
        TurnedCase{"TranslucentPanelScaledDown",
                   [](Painter& p) {
                       p.FillRounded(Turned({90, -200}, -31, 0.6f), {400, 180}, 50,
                                     Color{0.9f, 0.3f, 0.1f, 0.5f});
                   }},
        TurnedCase{
            "Pill",
            [](Painter& p) {
                p.FillRounded(Turned({0, 300}, 12), {360, 80}, 40, Color{0.1f, 0.6f, 0.3f, 1});
            }},
        TurnedCase{"PanelOverItsShadow",
                   [](Painter& p) {
                       const Affine at = Turned({0, 0}, -18);
                       p.FillShadow(at, {300, 200}, 30, Color{0, 0, 0, 0.3f}, 8);
                       p.FillRounded(at, {300, 200}, 30, Color{1, 0.9f, 0.7f, 1});
                   }},
        TurnedCase{"Circle",
                   [](Painter& p) {
                       p.FillCircle(Turned({40, 40}, 29), {260, 260}, Color{0.8f, 0.2f, 0.5f, 1});
                   }},
        TurnedCase{"Picture",
                   [](Painter& p) {
                       p.DrawSprite("Pictures/halves", Turned({-100, -100}, 25, 1.3f), {160, 160},
                                    Color{1, 1, 1, 1}, false);
                   }},
        TurnedCase{"TintedFadingPicture",
                   [](Painter& p) {
                       p.DrawSprite("Pictures/halves", Turned({150, 250}, -14), {200, 120},
                                    Color{0.6f, 1, 0.8f, 0.6f}, false);
                   }},
        TurnedCase{"Text",
                   [](Painter& p) {
                       TextStyle style;
                       style.fontSize = 90;
                       style.color = Color{0.1f, 0.1f, 0.2f, 1};
                       p.DrawText("あいう", style, Turned({0, 0}, 21), {400, 140}, 1);
                   }},
        TurnedCase{
            "PanelInAClip",
            [](Painter& p) {
                p.PushClip(Turned({0, 0}, 0), {300, 200});
                p.FillRounded(Turned({60, 40}, 33), {420, 260}, 40, Color{0.2f, 0.7f, 0.7f, 1});
                p.PopClip();
            }}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- Panels in a window of another size than the canvas

struct WindowCase {
    const char* name;
    int width, height;  // the window's pixels: scaled below and above the canvas, letterboxed
};

class WindowPanelTest : public PainterTest, public ::testing::WithParamInterface<WindowCase> {};

// A rounded panel's pieces (corners, edges, centre) must meet on the same pixel edges at any
// scale: a gap shows the background as a line through the panel, an overlap blends a
// translucent panel twice.
TEST_P(WindowPanelTest, PanelPiecesMeetWithoutGapsOrOverlaps) {
    const int width = GetParam().width, height = GetParam().height;
    SDL_Surface* window =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(window, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(window);
    ASSERT_NE(renderer, nullptr);
    SDL_RenderSetLogicalSize(renderer, 720, 1280);

    struct Panel {
        Vec2 at, size;  // canvas units, origin at the centre, y up
        float radius, fill;
        Uint32 color;  // 0xRRGGBBAA
        bool shadow;
    };
    // Fractional places and sizes; radii giving even and odd discs; a bar partly filled.
    const Panel panels[] = {
        {{13.3f, 201.7f}, {217.7f, 93.1f}, 30, 1, 0xF4E8D0FF, false},
        {{-170.4f, -300.2f}, {300.9f, 121.3f}, 12.5f, 1, 0x4CC38AFF, true},
        {{0, 420}, {640, 300}, 40, 1, 0xF4E8D0FF, true},
        {{-250.5f, -560.5f}, {190.3f, 88.8f}, 44.4f, 1, 0x7B6CD9FF, false},
        {{300.7f, -50.1f}, {97.3f, 77.7f}, 20.3f, 1, 0x2E8F9AFF, false},
        {{0, -420.6f}, {500.5f, 30.3f}, 15.1f, 0.63f, 0xFF7A6BFF, false},
        {{170.2f, -230.9f}, {261.7f, 141.1f}, 33.3f, 1, 0xFFFFFF80, false},
    };
    const Uint32 background = 0x203040;
    auto colorOf = [](Uint32 rgba) {
        return Color{(rgba >> 24 & 255) / 255.f, (rgba >> 16 & 255) / 255.f,
                     (rgba >> 8 & 255) / 255.f, (rgba & 255) / 255.f};
    };
    {
        Painter painter(renderer);
        painter.BeginFrame(colorOf(background << 8 | 0xFF));
        for (const Panel& p : panels) {
            Affine place{1, 0, 0, 1, p.at.x, p.at.y};
            if (p.shadow) painter.FillShadow(place, p.size, p.radius, Color{0, 0, 0, 0.4f}, 6);
            painter.FillRounded(place, p.size, p.radius, colorOf(p.color), p.fill);
        }
        painter.EndFrame();
        SDL_RenderFlush(renderer);
    }
    auto pixel = [window](int x, int y) {
        auto* row = static_cast<Uint8*>(window->pixels) + y * window->pitch;
        return reinterpret_cast<Uint32*>(row)[x] & 0xFFFFFFu;
    };
    // The canvas sits in the middle of black bars where the window's proportions differ.
    float scale = std::min(width / 720.f, height / 1280.f);
    int left = 0, top = 0;
    while (left < width && pixel(left, height / 2) == 0) ++left;
    while (top < height && pixel(width / 2, top) == 0) ++top;
    ASSERT_EQ(pixel(left, height / 2), background);

    for (const Panel& p : panels) {
        Uint32 alpha = p.color & 255;
        Uint32 want = 0;
        for (int shift : {0, 8, 16}) {
            Uint32 over = p.color >> (shift + 8) & 255, under = background >> shift & 255;
            want |= (over * alpha + under * (255 - alpha) + 127) / 255 << shift;
        }
        // The panel's extent in window pixels, and the distance into it of a pixel's centre.
        float w = p.size.x * p.fill, h = p.size.y;
        float r = std::min({p.radius, w / 2, h / 2}) * scale;
        float cx = left + (360 + p.at.x - p.size.x / 2 + w / 2) * scale;
        float cy = top + (640 - p.at.y) * scale;
        float hw = w / 2 * scale, hh = h / 2 * scale;
        int wrong = 0, firstX = -1, firstY = -1;
        Uint32 firstColor = 0;
        for (int y = static_cast<int>(cy - hh); y <= static_cast<int>(cy + hh); ++y)
            for (int x = static_cast<int>(cx - hw); x <= static_cast<int>(cx + hw); ++x) {
                float qx = std::fabs(x + 0.5f - cx) - (hw - r),
                      qy = std::fabs(y + 0.5f - cy) - (hh - r);
                float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) +
                                std::min(std::max(qx, qy), 0.f) - r;
                if (outside > -1.5f || Near(pixel(x, y), want, 3)) continue;
                if (wrong++ == 0) firstX = x, firstY = y, firstColor = pixel(x, y);
            }
        EXPECT_EQ(wrong, 0) << "panel at " << p.at.x << "," << p.at.y << ": first at " << firstX
                            << "," << firstY << " is " << std::hex << firstColor << ", not "
                            << want;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(window);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowPanelTest,
                         ::testing::Values(WindowCase{"Default450x800", 450, 800},
                                           WindowCase{"Wider600x1000", 600, 1000},
                                           WindowCase{"Taller500x1000", 500, 1000},
                                           WindowCase{"Odd333x601", 333, 601},
                                           WindowCase{"Canvas720x1280", 720, 1280},
                                           WindowCase{"Larger1080x1920", 1080, 1920},
                                           WindowCase{"Larger1000x1700", 1000, 1700}),
                         [](const auto& param) { return std::string(param.param.name); });

// Turning translucent stars are blended into the frame by the painter itself, a fan at once:
// the very pixels the renderer gives them triangle by triangle, wherever they lie.
struct FanCase {
    const char* name;
    const char* layout;
};

class TurningFanTest : public PainterTest, public ::testing::WithParamInterface<FanCase> {};

TEST_P(TurningFanTest, LooksExactlyLikeTheRenderersTriangles) {
    Build(std::string(R"(<Object w="720" h="1280"><Image shape="rect" color="#1E2A44"/></Object>
             <Object x="-120" y="80" w="300" h="500"><Image shape="rect" color="#F4C95D"/></Object>
             <Object x="160" y="-60" w="260" h="420"><Image shape="rect" color="#6FCF97"/></Object>)") +
          GetParam().layout);
    SDL_Surface* direct = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(direct, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(direct);
    ASSERT_NE(renderer, nullptr);
    SDL_RenderSetLogicalSize(renderer, 720, 1280);
    {
        Painter writer(renderer, direct);
        SceneRenderer::Draw(*m_painter);
        SceneRenderer::Draw(writer);
        SDL_RenderFlush(m_renderer);
        SDL_RenderFlush(renderer);
        // The fans were drawn at all: the frame differs from the panels alone where they lie.
        EXPECT_GT(writer.LastFrameCounts().blendedFills, 0.01);
        const Difference d = WorstDifference(direct, m_frame);
        EXPECT_EQ(d.levels, 0) << "at " << d.x << "," << d.y;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(direct);
}

INSTANTIATE_TEST_SUITE_P(
    Fans, TurningFanTest,
    ::testing::Values(
        FanCase{
            "RaysInside",
            R"(<Object y="150" w="560" h="560" rot="7.3"><Image shape="rays" color="#FFFFFF40"/></Object>)"},
        // Wider than the canvas, so that the fan's bounds cross its left and right edges.
        FanCase{
            "RaysAcrossTheEdges",
            R"(<Object y="150" w="980" h="980" rot="-31.9"><Image shape="rays" color="#FFE9A04D"/></Object>)"},
        FanCase{
            "RaysOverTheTopLeftCorner",
            R"(<Object x="-330.4" y="610.7" w="400" h="400" rot="12.5"><Image shape="rays" color="#FF00FF80"/></Object>)"},
        FanCase{
            "TwoFansOverlapping",
            R"(<Object y="150" w="760" h="760" rot="3.1"><Image shape="rays" color="#FFE9A059"/></Object>
             <Object y="150" w="560" h="560" rot="-5.7"><Image shape="rays" color="#FFFFFF40"/></Object>)"},
        FanCase{
            "StarFaint",
            R"(<Object x="40.5" y="-300.25" w="201" h="199" rot="44"><Image shape="star" color="#4A86C503"/></Object>)"}),
    [](const auto& param) { return std::string(param.param.name); });

// Confetti: quads of flat colours, opaque and fading, overlapping, drawn in order. The painter
// hands opaque runs to the renderer unblended; the frame must be the one a single blended batch
// of them all gives, whichever way the painter writes it.
TEST_F(PainterTest, QuadsOpaqueAndFadingLookLikeOneBlendedBatch) {
    std::vector<Vec2> corners;
    std::vector<Color> colors;
    for (int i = 0; i < 60; ++i) {
        // Turned thin rectangles crossing one another, some across the canvas edge.
        Vec2 centre{-380.f + 13.7f * i, 300.f - 9.3f * i};
        float angle = 0.37f * i, hw = 14 + i % 7, hh = 6;
        Vec2 ex{std::cos(angle) * hw, std::sin(angle) * hw};
        Vec2 ey{-std::sin(angle) * hh, std::cos(angle) * hh};
        for (Vec2 corner : {centre - ex + ey, centre + ex + ey, centre + ex - ey, centre - ex - ey})
            corners.push_back(corner);
        const int alpha = i % 3 == 0 ? 255 : i % 5 == 0 ? 0 : 17 * (i % 15);
        colors.push_back(Color{(40 + 3 * i) / 255.f, (200 - 2 * i) / 255.f, (90 + i) / 255.f,
                               (i % 4 == 1 ? 255 : alpha) / 255.f});
    }
    SDL_Surface* theirs = PatternedFrame();
    SDL_Surface* direct = PatternedFrame();
    ASSERT_TRUE(theirs && direct);
    SDL_Renderer* reference = SDL_CreateSoftwareRenderer(theirs);
    ASSERT_NE(reference, nullptr);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (std::size_t q = 0; q < colors.size(); ++q) {
        const Color& c = colors[q];
        SDL_Color sdl{
            static_cast<Uint8>(std::lround(c.r * 255)), static_cast<Uint8>(std::lround(c.g * 255)),
            static_cast<Uint8>(std::lround(c.b * 255)), static_cast<Uint8>(std::lround(c.a * 255))};
        int base = static_cast<int>(vertices.size());
        for (int k = 0; k < 4; ++k) {
            Vec2 at = corners[q * 4 + k];
            vertices.push_back(SDL_Vertex{SDL_FPoint{at.x + 360, 640 - at.y}, sdl, SDL_FPoint{}});
        }
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    SDL_SetRenderDrawBlendMode(reference, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(reference, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    SDL_RenderFlush(reference);
    // The renderer-only painter, on a copy of the same pattern; and one that writes the frame.
    SDL_BlitSurface(direct, nullptr, m_frame, nullptr);
    m_painter->FillQuads(corners, colors);
    SDL_RenderFlush(m_renderer);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(direct);
    ASSERT_NE(renderer, nullptr);
    {
        Painter writer(renderer, direct);
        writer.FillQuads(corners, colors);
        SDL_RenderFlush(renderer);
    }
    for (SDL_Surface* frame : {m_frame, direct}) {
        const Difference d = WorstDifference(frame, theirs);
        EXPECT_EQ(d.levels, 0) << (frame == direct ? "writing the frame" : "renderer only")
                               << ", at " << d.x << "," << d.y;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyRenderer(reference);
    SDL_FreeSurface(direct);
    SDL_FreeSurface(theirs);
}

TEST_F(PainterTest, AFrameCountsThePixelsItFilledAndCopied) {
    WritePicture("red", 0xFF0000, 0xFF0000);
    Build(R"(<Object x="-180" w="360" h="640"><Image shape="rect" color="#FF0000"/></Object>
             <Object x="180" w="360" h="640"><Image shape="rect" color="#FF000080"/></Object>
             <Object y="400" w="480" h="480"><Image sprite="Pictures/red"/></Object>
             <Object y="-400" w="480" h="480"><Image sprite="Pictures/red" alpha="0.5"/></Object>)");
    Draw();
    const auto& drawn = m_painter->LastFrameCounts();
    // The background, then a quarter of the canvas of each kind.
    EXPECT_NEAR(drawn.opaqueFills, 1.25, 1e-3);
    EXPECT_NEAR(drawn.blendedFills, 0.25, 1e-3);
    EXPECT_NEAR(drawn.opaqueCopies, 0.25, 1e-3);
    EXPECT_NEAR(drawn.blendedCopies, 0.25, 1e-3);
    EXPECT_NEAR(drawn.clearCopies, 0, 1e-3);
}

// ---- Shapes

TEST(DiscCoverageTest, GivesEveryPixelTheAlphaOfItsDistanceFromTheCentre) {
    // Every size a screen draws up to 300 pixels across, and the largest ones, against the
    // distance taken at every pixel.
    std::vector<int> diameters;
    for (int d = 4; d <= 300; ++d) diameters.push_back(d);
    for (int d : {511, 512, 1023, 1024}) diameters.push_back(d);
    for (int d : diameters) {
        DiscCoverage coverage(d);
        float r = d / 2.f;
        int differing = 0;
        for (int y = 0; y < d; ++y)
            for (int x = 0; x < d; ++x) {
                float cx = x + 0.5f, cy = y + 0.5f;
                float want = std::clamp(r - std::hypot(cx - r, cy - r) + 0.5f, 0.f, 1.f);
                if (std::lround(coverage(cx, cy) * 255) != std::lround(want * 255)) ++differing;
            }
        EXPECT_EQ(differing, 0) << "diameter " << d;
    }
}

// ---- Plain colours on a window's GPU renderer

// A window's renderer draws plain colours as a white texel modulated by the colour; the frame
// must show exactly the colours the fills ask for, whatever was drawn before them.
class GpuPainterTest : public PointerWorldTest {
  protected:
    void SetUp() override {
        PointerWorldTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        m_window = SDL_CreateWindow("gpu painter", 0, 0, 720, 1280, SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        if (!m_renderer || SDL_GetRendererInfo(m_renderer, &info) != 0 ||
            (info.flags & SDL_RENDERER_SOFTWARE))
            GTEST_SKIP() << "no GPU renderer on this display";
        SDL_RenderSetLogicalSize(m_renderer, 720, 1280);
        m_painter = std::make_unique<Painter>(m_renderer);
    }
    void TearDown() override {
        m_painter.reset();
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        PointerWorldTest::TearDown();
    }
    // The drawn frame's colour (0xRRGGBB) at a canvas point (origin at the centre, y up).
    Uint32 Pixel(Vec2 at) {
        SDL_Rect one{static_cast<int>(360 + at.x), static_cast<int>(640 - at.y), 1, 1};
        Uint32 argb = 0;
        SDL_RenderReadPixels(m_renderer, &one, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
        return argb & 0xFFFFFFu;
    }
    // From the driver's start to its stop; the painter's own allocations are checked headless.
    test_support::DriverAllocations m_driver;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<Painter> m_painter;
};

TEST_F(GpuPainterTest, PlainFillsUprightAndTurnedShowTheirExactColours) {
    XmlDocument doc;
    ASSERT_TRUE(ParseXml(doc, R"(<Layout>
        <Object x="200" y="400" w="100" h="100"><Image shape="rect" color="#FF000080"/></Object>
        <Object x="-200" y="400" w="100" h="100"><Image shape="rect" color="#3366CC"/></Object>
        <Object x="-200" rot="30" w="100" h="100"><Image shape="rect" color="#3366CC"/></Object>
        <Object x="200" rot="30" w="100" h="100"><Image shape="rect" color="#FF000080"/></Object>
        <Object y="-400" w="200" h="100"><Image shape="rect" color="#20C060"/></Object>
        </Layout>)",
                         "inline layout"));
    for (auto node : doc.child("Layout").children("Object")) world.BuildFromXml(node, nullptr);
    Frames(1);
    SceneRenderer::Draw(*m_painter);
    EXPECT_EQ(Pixel({0, 200}), 0xFFFFFFu);
    EXPECT_EQ(Pixel({-200, 400}), 0x3366CCu);
    EXPECT_EQ(Pixel({-200, 0}), 0x3366CCu);
    EXPECT_EQ(Pixel({0, -400}), 0x20C060u);
    // Half red over the white background, the same upright and turned.
    Uint32 half = Pixel({200, 400});
    EXPECT_EQ(half >> 16, 0xFFu);
    EXPECT_NEAR(static_cast<int>((half >> 8) & 255), 127, 1);
    EXPECT_EQ((half >> 8) & 255, half & 255);
    EXPECT_EQ(Pixel({200, 0}), half);
}

// A frame of what the screens draw: panels with shadows, labels, translucent dots, a dim
// layer, a dialog over them, a clipped list, a turned panel and label, and PICTURES small pictures
// (PICTURESIDE pixels, named Pictures/p0...), so that drawing from the atlas page meets all of
// them.
void DrawBusyFrame(Painter& painter, int pictures) {
    painter.BeginFrame(Color{0.93f, 0.95f, 1, 1});
    TextStyle label;
    label.fontSize = 28;
    label.color = Color{0.2f, 0.2f, 0.3f, 1};
    for (int i = 0; i < 12; ++i) {
        const Affine at = Affine::Compose(
            {-240.f + 240 * static_cast<float>(i % 3), 420.f - 150 * static_cast<float>(i / 3), 0},
            0, {1, 1, 1});
        painter.FillShadow(at, {200, 110}, 24, Color{0, 0, 0, 0.15f}, 6);
        painter.FillRounded(at, {200, 110}, 24, Color{1, 1, 1, 1});
        painter.DrawText("かな " + std::to_string(i), label, at, {190, 60}, 1);
        painter.FillCircle(Affine::Compose({-240.f + 240 * static_cast<float>(i % 3) + 80,
                                            460.f - 150 * static_cast<float>(i / 3), 0},
                                           0, {1, 1, 1}),
                           {30, 30}, Color{0.9f, 0.4f, 0.2f, 0.7f});
    }
    painter.FillRect(Affine::Compose({0, 100, 0}, 0, {1, 1, 1}), {720, 200}, Color{0, 0, 0, 0.3f});
    // A dialog over the labels and dots drawn before it.
    painter.FillRounded(Affine::Compose({40, 300, 0}, 0, {1, 1, 1}), {420, 240}, 20,
                        Color{1, 0.97f, 0.9f, 1});
    const Affine list = Affine::Compose({0, -300, 0}, 0, {1, 1, 1});
    painter.PushClip(list, {600, 160});
    for (int i = 0; i < 4; ++i) {
        const Affine row =
            Affine::Compose({0, -220.f - 60 * static_cast<float>(i), 0}, 0, {1, 1, 1});
        painter.FillRounded(row, {560, 50}, 12, Color{0.8f, 0.9f, 1, 1});
        painter.DrawText("row " + std::to_string(i), label, row, {540, 50}, 1);
    }
    painter.PopClip();
    const Affine turned = Affine::Compose({0, -500, 0}, 17, {0.9f, 0.9f, 1});
    painter.FillRounded(turned, {300, 90}, 30, Color{0.3f, 0.6f, 0.4f, 1});
    painter.DrawText("まわる", label, turned, {280, 80}, 0.8f);
    for (int k = 0; k < pictures; ++k) {
        const Affine at = Affine::Compose({-330.f + 60 * static_cast<float>(k % 12),
                                           -400.f - 60 * static_cast<float>(k / 12) / 4, 0},
                                          0, {1, 1, 1});
        painter.DrawSprite("Pictures/p" + std::to_string(k), at, {48, 48}, Color{1, 1, 1, 1}, true);
    }
    painter.EndFrame();
}

// The frame as drawn, 0xRRGGBB a pixel, row by row.
std::vector<Uint32> ReadFrame(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h);
    SDL_Rect all{0, 0, w, h};
    // The whole output, past the canvas's letterbox: read without the logical scale.
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_RenderSetScale(renderer, 1, 1);
    SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    SDL_RenderSetLogicalSize(renderer, 720, 1280);
    for (Uint32& p : pixels) p &= 0xFFFFFFu;
    return pixels;
}

struct BatchCase {
    const char* name;
    int pictures, pictureSide;
    int mostCalls;  // a frame's draw calls from its second frame on; 0: not bounded
    int windowWidth = 720, windowHeight = 1280;  // the canvas scaled to the window
};

class GpuBatchTest : public GpuPainterTest, public ::testing::WithParamInterface<BatchCase> {};

// Drawn from the atlas page in runs, with opaque fills moved ahead where they cover nothing
// queued, a frame takes a few calls and shows the very pixels of one drawing at a time; also
// when the frame's pictures overflow the page, which is emptied once and the rest drawn from
// their own textures.
TEST_P(GpuBatchTest, AFrameGoesOutInFewCallsAndLooksAsDrawnOneAtATime) {
    const BatchCase& c = GetParam();
    test_support::TempFolder dir{"gpu-batch"};
    fs::create_directories(dir / "Pictures");
    const std::string previousRoot = Resources::Root();
    Resources::SetRoot(dir.string());
    for (int k = 0; k < c.pictures; ++k) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.pictureSide, c.pictureSide, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, 0xFF000000u | static_cast<Uint32>(k * 0x030507));
        SDL_Rect dot{c.pictureSide / 4, c.pictureSide / 4, c.pictureSide / 2, c.pictureSide / 2};
        SDL_FillRect(s, &dot, 0x80FFFFFFu);
        IMG_SavePNG(s, (dir / "Pictures" / ("p" + std::to_string(k) + ".png")).c_str());
        SDL_FreeSurface(s);
    }
    SDL_SetWindowSize(m_window, c.windowWidth, c.windowHeight);
    SDL_RenderSetLogicalSize(m_renderer, 720, 1280);
    Painter oneAtATime(m_renderer, nullptr, false);
    for (int frame = 0; frame < 2; ++frame) {
        DrawBusyFrame(oneAtATime, c.pictures);
        const std::vector<Uint32> want = ReadFrame(m_renderer);
        DrawBusyFrame(*m_painter, c.pictures);
        const std::vector<Uint32> got = ReadFrame(m_renderer);
        int worst = 0;
        std::size_t at = 0;
        for (std::size_t i = 0; i < got.size(); ++i)
            for (int shift : {0, 8, 16}) {
                const int d = std::abs(static_cast<int>((got[i] >> shift) & 255) -
                                       static_cast<int>((want[i] >> shift) & 255));
                if (d > worst) worst = d, at = i;
            }
        EXPECT_LE(worst, 2) << "frame " << frame << " at pixel " << at;
        if (frame > 0 && c.mostCalls > 0) {
            EXPECT_LE(m_painter->LastFrameDrawCalls(), c.mostCalls);
        }
        EXPECT_LT(m_painter->LastFrameDrawCalls(), oneAtATime.LastFrameDrawCalls());
    }
    Resources::SetRoot(previousRoot);
}

INSTANTIATE_TEST_SUITE_P(Frames, GpuBatchTest,
                         ::testing::Values(BatchCase{"PanelsTextsAndSmallPictures", 6, 64, 12},
                                           BatchCase{"MorePicturesThanThePageHolds", 48, 500, 0},
                                           BatchCase{"InASmallerWindow", 6, 64, 12, 450, 800}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- Pictures decoded ahead
// ---- Pictures decoded ahead

// What a decode started ahead hands over: the picture's own pixels, or the reason it is
// missing, and no log line until someone draws it.
TEST_F(PainterTest, ADecodeAheadHandsOverThePictureOrWhyItIsMissing) {
    WritePicture("halves", 0xFF0000, 0x0000FF);
    WriteFile("Pictures/huge.png", PngHeader(16000, 16000));
    WriteFile("Pictures/broken.png", Bytes(40, 0x5A));
    const struct {
        const char* resource;
        const char* warning;  // empty: decoded
    } cases[] = {
        {"Pictures/halves", ""},
        {"Pictures/absent", "missing picture: Pictures/absent"},
        {"Pictures/huge", "too large, it claims 16000 x 16000"},
        {"Pictures/broken", "not a PNG, JPEG or sized SVG file"},
    };
    PicturePrefetch prefetch(8);
    Log::ClearRecent();
    for (const auto& c : cases) prefetch.Start(c.resource);
    for (const auto& c : cases) {
        DecodedPicture decoded;
        ASSERT_TRUE(prefetch.Take(c.resource, decoded)) << c.resource;
        EXPECT_FALSE(prefetch.Pending(c.resource));
        if (*c.warning) {
            EXPECT_EQ(decoded.pixels, nullptr) << c.resource;
            EXPECT_NE(decoded.warning.find(c.warning), std::string::npos) << decoded.warning;
            continue;
        }
        ASSERT_NE(decoded.pixels, nullptr) << decoded.warning;
        EXPECT_EQ(decoded.pixels->format->format, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(decoded.pixels->w, 8);
        auto* pixels = static_cast<Uint32*>(decoded.pixels->pixels);
        EXPECT_EQ(pixels[0], 0xFFFF0000u);
        EXPECT_EQ(pixels[7 * decoded.pixels->pitch / 4], 0xFF0000FFu);
        EXPECT_DOUBLE_EQ(decoded.mix.opaque, 1);
        SDL_FreeSurface(decoded.pixels);
    }
    EXPECT_TRUE(Log::Recent().empty());
    DecodedPicture none;
    EXPECT_FALSE(prefetch.Take("Pictures/halves", none)) << "each result is taken once";
}

// Only a few decodes are on their way at once; the rest are asked for again later or decoded
// when drawn. Unfinished ones are let go with the prefetcher.
TEST_F(PainterTest, DecodesAheadAreFewAndFinishedOnesAreTakenWithoutWaiting) {
    for (const char* name : {"p0", "p1", "p2"}) WritePicture(name, 0x00FF00, 0x00FF00);
    PicturePrefetch prefetch(2);
    for (const char* name : {"Pictures/p0", "Pictures/p1", "Pictures/p2"}) prefetch.Start(name);
    EXPECT_TRUE(prefetch.Pending("Pictures/p0"));
    EXPECT_TRUE(prefetch.Pending("Pictures/p1"));
    EXPECT_FALSE(prefetch.Pending("Pictures/p2"));
    std::vector<std::string> taken;
    for (int tries = 0; taken.size() < 2 && tries < 2000; ++tries) {
        std::string resource;
        DecodedPicture decoded;
        if (prefetch.TakeFinished(resource, decoded)) {
            EXPECT_NE(decoded.pixels, nullptr) << resource;
            SDL_FreeSurface(decoded.pixels);
            taken.push_back(resource);
        } else {
            SDL_Delay(1);
        }
    }
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<std::string>{"Pictures/p0", "Pictures/p1"}));
    prefetch.Start("Pictures/p2");
    EXPECT_TRUE(prefetch.Pending("Pictures/p2"));
}

// Through the widgets: an image told its next pictures decodes them ahead, shows each one
// when it is set, and a missing one is logged when shown, once, with the image still usable.
TEST_F(PainterTest, AnImagesNextPicturesShowWhenSetAndAMissingOneIsLoggedThen) {
    WritePicture("red", 0xFF0000, 0xFF0000);
    WritePicture("blue", 0x0000FF, 0x0000FF);
    Build(R"(<Object name="Card" w="200" h="200"><Image sprite="Pictures/red"/></Object>)");
    auto* image = world.Find("Card")->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    Draw();
    EXPECT_EQ(Pixel({0, 0}), 0xFF0000u);
    Log::ClearRecent();
    image->SetNextSprites({"Pictures/blue", "Pictures/absent", "emoji:x", ""});
    Draw(3);
    EXPECT_FALSE(Logged("missing picture")) << "nothing is logged for a picture not yet shown";
    const struct {
        const char* sprite;
        Uint32 want;
        bool logged;
    } steps[] = {
        {"Pictures/blue", 0x0000FF, false},
        {"Pictures/absent", kWhite, true},
        {"Pictures/red", 0xFF0000, false},
        {"Pictures/absent", kWhite, false},
    };
    for (const auto& step : steps) {
        Log::ClearRecent();
        image->SetSprite(step.sprite);
        Draw();
        EXPECT_EQ(Pixel({0, 0}), step.want) << step.sprite;
        EXPECT_EQ(Logged("missing picture: Pictures/absent"), step.logged) << step.sprite;
    }
}

// A picture drawn at another size and texts, made ahead of their first draw, look exactly as
// made when first drawn, whether the painter writes the frame itself or leaves it to the
// renderer; and the frame they were made over keeps its look.
TEST_F(PainterTest, PicturesAndTextsMadeAheadLookAsMadeWhenDrawn) {
    WritePicture("halves", 0xFF0000, 0x0000FF);
    const char* layout =
        R"(<Object name="Card" x="-101.5" y="37.25" w="213" h="141"><Image sprite=""/></Object>
           <Object name="Word" y="-300" w="500" h="120"><Text text="" size="44"/></Object>)";
    const std::string picture = "Pictures/halves", word = "Strawberry <b>and</b> more";
    auto show = [&](Painter& painter, bool ahead) {
        world.Clear();
        Build(layout);
        auto* image = world.Find("Card")->GetComponent<Image>();
        auto* text = world.Find("Word")->GetComponent<Text>();
        if (ahead) {
            image->SetNextSprites({picture});
            text->SetNextTexts({word});
            for (int i = 0; i < 20; ++i) {
                SceneRenderer::Draw(painter);
                SDL_Delay(2);
            }
        }
        image->SetSprite(picture);
        text->SetText(word);
        for (int i = 0; i < 3; ++i) SceneRenderer::Draw(painter);
    };
    for (bool writesFrame : {false, true}) {
        SDL_Surface* frames[2] = {};
        for (bool ahead : {false, true}) {
            SDL_Surface* frame =
                SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGB888);
            ASSERT_NE(frame, nullptr);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
            ASSERT_NE(renderer, nullptr);
            {
                Painter painter(renderer, writesFrame ? frame : nullptr);
                show(painter, ahead);
                SDL_RenderFlush(renderer);
            }
            SDL_DestroyRenderer(renderer);
            frames[ahead] = frame;
        }
        const Difference d = WorstDifference(frames[1], frames[0]);
        EXPECT_EQ(d.levels, 0) << (writesFrame ? "writing the frame" : "renderer only") << ", at "
                               << d.x << "," << d.y;
        for (SDL_Surface* frame : frames) SDL_FreeSurface(frame);
    }
}

// A screen that writes a new text every frame (counters, a test's answers) does not keep them
// all: past the cache's bounds, texts unused for a while are let go, the ones on screen stay.
TEST_F(PainterTest, TextsNoLongerDrawnAreLetGoOnceTheCacheIsLarge) {
    Build(R"(<Object name="Counter" w="600" h="200"><Text text="" size="60"/></Object>
             <Object name="Title" y="400" w="600" h="100"><Text text="Title" size="40"/></Object>)");
    auto* counter = world.Find("Counter")->GetComponent<Text>();
    ASSERT_NE(counter, nullptr);
    auto drawCounting = [&](int from, int frames) {
        for (int i = from; i < from + frames; ++i) {
            char seconds[32];  // all as wide: each takes as many bytes
            std::snprintf(seconds, sizeof seconds, "%04d seconds", i);
            counter->SetText(seconds);
            Draw();
        }
    };
    drawCounting(0, 1);
    const std::size_t oneOfEach = m_painter->CachedTextBytes();  // the title and one count
    ASSERT_GT(oneOfEach, 0u);
    drawCounting(1, 350);
    // Past the size bound, what is kept is the texts of the last two seconds and the title.
    EXPECT_GT(oneOfEach * 351 / 2, std::size_t{8} << 20) << "the counts must pass the bound";
    EXPECT_LE(m_painter->CachedTextBytes(), oneOfEach * 122);
    EXPECT_NE(Pixel({0, 400}), kWhite) << "the title is still drawn";
}

// Pictures under the byte limit: one held by the software renderer is kept once (its texture's
// pixels serve the copies made of it), those not drawn lately are let go with their copies once
// the cache passes the limit while the one on screen stays, and one let go is drawn again
// exactly as it was.
struct PictureLimitCase {
    const char* name;
    bool writesFrame;  // the painter blits runs into the frame itself
    float side;        // the card's side in canvas units; 40, the pictures' own
};

class PictureLimitTest : public PainterTest,
                         public ::testing::WithParamInterface<PictureLimitCase> {};

TEST_P(PictureLimitTest, PicturesNotDrawnLatelyAreLetGoAndLookTheSameDrawnAgain) {
    const PictureLimitCase& c = GetParam();
    constexpr int kSide = 40, kPictures = 8;
    for (int i = 0; i < kPictures; ++i) {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Opaque, translucent and clear pixels, different in every picture.
                Uint32 alpha = (x + y) % 3 == 0 ? 255 : (x % 5 == 0 ? 0 : 90 + 20 * i);
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                    (alpha << 24) | (static_cast<Uint32>(30 * i) << 16) |
                    static_cast<Uint32>((x * 6) << 8) | static_cast<Uint32>(y * 6);
            }
        IMG_SavePNG(s, (m_dir / "Pictures" / ("p" + std::to_string(i) + ".png")).c_str());
        SDL_FreeSurface(s);
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(m_frame);
    ASSERT_NE(renderer, nullptr);
    {
        Painter painter(renderer, c.writesFrame ? m_frame : nullptr);
        char side[16];
        std::snprintf(side, sizeof side, "%g", c.side);
        Build(std::string(R"(<Object name="Card" x="-0.5" y="0.5" w=")") + side + "\" h=\"" + side +
              R"("><Image sprite=""/></Object>)");
        auto* card = world.Find("Card")->GetComponent<Image>();
        ASSERT_NE(card, nullptr);
        auto show = [&](int i) {
            card->SetSprite("Pictures/p" + std::to_string(i));
            for (int frame = 0; frame < 4; ++frame) SceneRenderer::Draw(painter);
            SDL_RenderFlush(renderer);
        };
        show(0);
        const std::size_t one = painter.CachedPictureBytes();
        if (c.side == kSide && !c.writesFrame) {
            EXPECT_EQ(one, std::size_t{kSide} * kSide * 4) << "the pixels are kept once";
        }
        SDL_Surface* first = SDL_DuplicateSurface(m_frame);
        painter.SetPictureByteLimit(one * 3);
        for (int i = 1; i < kPictures; ++i) {
            show(i);
            EXPECT_LE(painter.CachedPictureBytes(), one * 3) << "after picture " << i;
        }
        // Even under a limit it passes alone, the picture on screen is kept, not decoded again
        // every frame.
        painter.SetPictureByteLimit(1);
        show(0);
        EXPECT_GE(painter.CachedPictureBytes(), one) << "the picture on screen is kept";
        const Difference d = WorstDifference(m_frame, first);
        EXPECT_EQ(d.levels, 0) << "at " << d.x << "," << d.y;
        SDL_FreeSurface(first);
    }
    SDL_DestroyRenderer(renderer);
}

INSTANTIATE_TEST_SUITE_P(Cards, PictureLimitTest,
                         ::testing::Values(PictureLimitCase{"OwnSizeByTheRenderer", false, 40},
                                           PictureLimitCase{"OwnSizeBlittedAsRuns", true, 40},
                                           PictureLimitCase{"ResizedByTheRenderer", false, 97},
                                           PictureLimitCase{"ResizedBlittedAsRuns", true, 97}),
                         [](const auto& test) { return std::string(test.param.name); });

// A shrinking line (a coin balance in its box) is drawn at the largest size up to its own that
// fits its rect's width; a line that fits keeps its size.
TEST_F(PainterTest, AShrinkingTextIsDrawnSmallEnoughToFitItsWidth) {
    struct Case {
        const char* text;
        bool shrinks;
    };
    for (Case c : {Case{"120", false}, Case{"99999", true}, Case{"1234567", true}}) {
        SCOPED_TRACE(c.text);
        XmlDocument doc;
        ASSERT_TRUE(ParseXml(doc,
                             std::string(R"(<Object w="82" h="60"><Text text=")") + c.text +
                                 R"(" size="30" bold="true" wrap="false" shrink="true"/></Object>)",
                             "inline layout"));
        GameObject* o = world.BuildFromXml(doc.child("Object"), nullptr);
        auto* text = o->GetComponent<Text>();
        text->Draw(*m_painter, o->WorldTransform(), 1);
        TextStyle style;
        style.bold = true;
        style.wrap = false;
        style.fontSize = text->drawnFontSize();
        EXPECT_LE(m_painter->MeasureText(c.text, style, 0).x, 82);
        if (c.shrinks) {
            EXPECT_LT(text->drawnFontSize(), 30);
            style.fontSize += 1;
            EXPECT_GT(m_painter->MeasureText(c.text, style, 0).x, 82) << "smaller than needed";
        } else {
            EXPECT_EQ(text->drawnFontSize(), 30);
        }
        o->Destroy();
    }
}

}  // namespace
}  // namespace eng
