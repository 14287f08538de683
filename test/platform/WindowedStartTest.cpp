// Starting in a window: what a second thread reads while the renderer starts (the progress
// store, the fonts, the first screen's pictures) is all there for the first frame.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "../support/DriverAllocations.h"
#include "../support/TempFolder.h"
#include "platform/engine/World.h"
#include "platform/shell/App.h"
#include "platform/store/ProgressStore.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

TEST(WindowedStartTest, TheStoreTextsAndPicturesReadAlongsideTheWindowShowInTheFirstFrame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test_support::TempFolder assets("windowed-assets"), data("windowed-data");
    ASSERT_FALSE(assets.path().empty() || data.path().empty());
    fs::create_directories(assets.path() / "Pictures");
    fs::create_directories(assets.path() / "Scenes");
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(red, nullptr, 0xFFFF0000u);
    IMG_SavePNG(red, (assets.path() / "Pictures" / "mark.png").c_str());
    SDL_FreeSurface(red);
    std::ofstream(assets.path() / "Scenes" / "First.xml") << R"(<Scene background="#FFFFFF">
        <Object y="300" w="200" h="200"><Image sprite="Pictures/mark"/></Object>
        <Object y="-300" w="300" h="200"><Text text="あ" font="klee" size="150" color="#000000"/>
        </Object></Scene>)";
    {
        ProgressStore earlier;
        ASSERT_TRUE(earlier.Open((data.path() / "progress.db").string()));
        earlier.SetInt("coins", 1234);
        earlier.Close();
    }

    AppConfig config;
    // The fixture's files laid over the built assets, whose fonts the text takes.
    config.assetDir = assets.string() + ":" + KANA_ASSET_DIR;
    config.dataDir = data.string();
    config.firstScene = "First";
    App& app = App::Get();
    // From the driver's start to its stop; what the app reads alongside is checked headless.
    std::optional<test_support::DriverAllocations> driver(std::in_place);
    ASSERT_TRUE(app.Init(config));
    EXPECT_EQ(ProgressStore::Instance().GetInt("coins", 0), 1234);
    World::Get().LoadScene("First");
    app.Frame(1.f / 60);
    const std::string shot = (data.path() / "first.png").string();
    ASSERT_TRUE(app.SaveScreenshot(shot));
    app.Shutdown();
    driver.reset();

    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(frame, nullptr);
    // The window shows the 720 x 1280 canvas at 450 x 800 (origin at the centre, y up).
    auto pixel = [frame](float x, float y) {
        int px = static_cast<int>((360 + x) * 450 / 720),
            py = static_cast<int>((640 - y) * 800 / 1280);
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) +
                                               py * frame->pitch)[px] &
               0xFFFFFFu;
    };
    EXPECT_EQ(pixel(0, 300), 0xFF0000u);
    EXPECT_EQ(pixel(0, 0), 0xFFFFFFu);
    int ink = 0;
    for (int y = -380; y <= -220; y += 2)
        for (int x = -100; x <= 100; x += 2) ink += pixel(x, y) == 0 ? 1 : 0;
    EXPECT_GT(ink, 100);
    SDL_FreeSurface(frame);
}

}  // namespace
}  // namespace eng
