// The audio device and the mixer library behind it come with the first sound played, not with
// start-up nor with loading a screen's sounds; each clip is decoded at its first play.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../support/TempFolder.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/os/Audio.h"

namespace eng {
namespace {

// Whether a file whose name contains NAME is mapped into this process.
bool Mapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos) return true;
    return false;
}

bool Logged(const std::string& text) {
    for (const auto& line : Log::Recent())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Runs in a fresh process of its own: other tests of the same binary play sounds.
TEST(AudioDeviceTest, LoadingSoundsOpensNothingAndTheFirstPlayOpensTheDeviceThroughTheMixer) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            Resources::SetRoot(KANA_ASSET_DIR);
            Audio::Init(true);
            AudioClip click = AudioClip::Load("raw/click");
            AudioClip ok = AudioClip::Load("raw/ok");
            bool beforePlay = Mapped("SDL2_mixer") || Audio::DeviceOpen() || !click.IsValid();
            Audio::PlayOneShot(click, 0.5f);
            Audio::PlayOneShot(ok, 1.0f);
            bool playing = Mapped("SDL2_mixer") && Audio::DeviceOpen() && !Logged("sound");
            Audio::Shutdown();
            std::fprintf(stderr, "opened before a play: %d, playing after it: %d\n", beforePlay,
                         playing);
            std::exit(!beforePlay && playing ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(AudioDeviceTest, DamagedSoundsAreRefusedAtLoadOrAtTheirFirstPlayWithALogLine) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test_support::TempFolder folder("damaged-sounds");
    ASSERT_FALSE(folder.path().empty());
    std::filesystem::create_directories(folder.path() / "raw");
    // Not a sound at all, and an Ogg cut off after its first bytes.
    std::ofstream(folder.path() / "raw" / "text.ogg") << "this is no sound";
    std::ofstream(folder.path() / "raw" / "cut.ogg") << "OggS\\0\\2";
    std::string previousRoot = Resources::Root();
    Resources::SetRoot(folder.string());
    Log::ClearRecent();
    Audio::Init(true);
    AudioClip text = AudioClip::Load("raw/text");
    EXPECT_FALSE(text.IsValid());
    EXPECT_TRUE(Logged("raw/text.ogg: not an Ogg or WAVE file"));
    AudioClip cut = AudioClip::Load("raw/cut");
    EXPECT_TRUE(cut.IsValid());
    Audio::PlayOneShot(cut, 1.0f);
    Audio::PlayOneShot(cut, 1.0f);
    // Said once, at the first play; the second plays nothing and says nothing more.
    ASSERT_TRUE(Audio::DeviceOpen());
    int said = 0;
    for (const auto& line : Log::Recent())
        said += line.find("unreadable sound") != std::string::npos &&
                line.find("raw/cut.ogg") != std::string::npos;
    EXPECT_EQ(said, 1);
    Audio::Shutdown();
    Resources::SetRoot(previousRoot);
}

}  // namespace
}  // namespace eng
