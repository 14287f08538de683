// The audio device and the mixer library behind it come with the first sound, not with start-up.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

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

// Runs in a fresh process of its own: other tests of the same binary load sounds.
TEST(AudioDeviceTest, StartingAudioLoadsNoMixerAndTheFirstClipLoadsAndPlaysThroughIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            Resources::SetRoot(KANA_ASSET_DIR);
            Audio::Init(true);
            bool before = Mapped("SDL2_mixer") || Audio::DeviceOpen();
            AudioClip click = AudioClip::Load("raw/click");
            Audio::PlayOneShot(click, 0.5f);
            bool after =
                Mapped("SDL2_mixer") && Audio::DeviceOpen() && click.IsValid() && !Logged("sound");
            Audio::Shutdown();
            std::fprintf(stderr, "loaded before the first clip: %d, playing after it: %d\n", before,
                         after);
            std::exit(!before && after ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace eng
