// Pictures reach a decoder only as the PNG or JPEG their header says they are, and only at a
// size the painter can hold; anything else is a logged miss, drawn as nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "platform/engine/Log.h"
#include "platform/engine/PictureHeader.h"
#include "platform/engine/Resources.h"
#include "platform/os/Display.h"
#include "platform/os/Painter.h"
#include "platform/store/ProgressStore.h"

namespace eng {
namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int v : values) bytes += static_cast<char>(v);
    return bytes;
}

// A PNG signature and IHDR chunk of WIDTH x HEIGHT (the chunk's CRC is not checked here).
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes = Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13});
    bytes += "IHDR";
    for (const std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(v >> shift);
    return bytes + Bytes({8, 6, 0, 0, 0, 0, 0, 0, 0});
}

// SOI, an APP0 segment, padding, then a baseline frame header of WIDTH x HEIGHT.
std::string JpegHeader(int width, int height) {
    return Bytes({0xFF,       0xD8,        0xFF, 0xE0, 0,    4, 'J',         'F',
                  0xFF,       0xFF,        0xC0, 0,    11,   8, height >> 8, height & 255,
                  width >> 8, width & 255, 1,    1,    0x11, 0, 0xFF,        0xD9});
}

TEST(PictureHeaderTest, ReadsTheFormatAndSizeOrRefuses) {
    struct Case {
        const char* what;
        std::string bytes;
        bool read;
        PictureFormat format;
        int width, height;
    };
    const std::vector<Case> cases = {
        {"png", PngHeader(500, 300), true, PictureFormat::Png, 500, 300},
        {"jpeg after an app segment and padding", JpegHeader(640, 480), true, PictureFormat::Jpeg,
         640, 480},
        {"png cut inside its header", PngHeader(5, 5).substr(0, 20), false, {}, 0, 0},
        {"png of width zero", PngHeader(0, 5), false, {}, 0, 0},
        {"png wider than an int", PngHeader(0x80000000u, 5), false, {}, 0, 0},
        {"jpeg whose scan starts before any frame header",
         Bytes({0xFF, 0xD8, 0xFF, 0xDA, 0, 2, 0xFF, 0xD9}),
         false,
         {},
         0,
         0},
        {"jpeg segment length running past the end",
         Bytes({0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xF0}),
         false,
         {},
         0,
         0},
        {"jpeg segment length below its own two bytes",
         Bytes({0xFF, 0xD8, 0xFF, 0xE1, 0, 1, 0}),
         false,
         {},
         0,
         0},
        {"svg", "<svg xmlns='http://www.w3.org/2000/svg' width='1' height='1'/>", false, {}, 0, 0},
        {"gif", "GIF89a\x01\x00\x01\x00", false, {}, 0, 0},
        {"empty", "", false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto header = ReadPictureHeader(c.bytes);
        ASSERT_EQ(header.has_value(), c.read);
        if (!header) continue;
        EXPECT_EQ(header->format, c.format);
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
    }
}

// Files that once reached SDL_image's other decoders by their first bytes (an SVG leaked in
// one), and headers that ask for more pixels than any picture the app draws.
TEST(PictureLoadingTest, OnlyPngAndJpegWithinTheSizeReachADecoder) {
    test_support::TempFolder dir("picture-loading");
    ASSERT_FALSE(dir.path().empty());
    struct Case {
        const char* name;
        std::string bytes;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"svg_named_png",
         "GIF89\xff<svg\xff\xff\xff"
         "a\x01\x00\x01!\xf9\x04\x01\x00\x01\x00(",
         "(not a PNG or JPEG file)"},
        {"gif_named_png", "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00,",
         "(not a PNG or JPEG file)"},
        {"huge_png", PngHeader(100000, 100000), "more than 4096 a side)"},
        {"huge_jpeg", JpegHeader(65000, 65000), "more than 4096 a side)"},
        {"png_without_pixels", PngHeader(4, 4), "(cannot be decoded"},
    };
    for (const Case& c : cases) {
        std::FILE* file = std::fopen((dir / (std::string(c.name) + ".png")).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
        std::fclose(file);
    }
    Resources::SetRoot(dir.string());
    Display display;
    ASSERT_TRUE(display.StartVideo(true));
    ASSERT_TRUE(display.Open(true, 720, 1280, "test"));
    {
        auto painter = display.CreatePainter();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Log::ClearRecent();
            EXPECT_EQ(painter->SpriteSize(c.name).x, 0);
            EXPECT_FALSE(painter->DrawSprite(c.name, Affine{}, {10, 10}, {}, false));
            ASSERT_FALSE(Log::Recent().empty());
            EXPECT_NE(Log::Recent().back().find("missing picture: " + std::string(c.name)),
                      std::string::npos);
            EXPECT_NE(Log::Recent().back().find(c.logged), std::string::npos)
                << Log::Recent().back();
        }
    }
    display.Close();
}

// A file whose table reads well but whose pages elsewhere are damaged (found by fuzzing):
// adopted as it was, the flushes written into it were gone the next time it was opened.
TEST(StoreDamageOutsideTableTest, IsMovedAsideAtOpenSoThatFlushesSurvive) {
    test_support::TempFolder dir("store-damage-outside-table");
    ASSERT_FALSE(dir.path().empty());
    const std::string path = (dir / "progress.db").string();
    std::filesystem::copy_file(KANA_SOURCE_DIR "/test/fixtures/store/damaged-outside-table.db",
                               path);
    Log::SetQuiet(true);
    ProgressStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("GameCoin", 120);
    ASSERT_TRUE(store.Flush());
    store.Close();
    ProgressStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    Log::SetQuiet(false);
    EXPECT_EQ(reopened.GetInt("GameCoin", -1), 120);
    EXPECT_EQ(reopened.Keys().size(), 1u);
    bool movedAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        movedAside |= entry.path().filename().string().rfind("progress.db.corrupt-", 0) == 0;
    EXPECT_TRUE(movedAside);
}

}  // namespace
}  // namespace eng
