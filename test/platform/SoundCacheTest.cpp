// Decoded sounds kept under a byte limit and decoded ahead: a sound decoded ahead plays without a
// second decode, the sounds played longest ago are let go past the limit while the last few
// played stay, and a file that cannot be decoded is tried once and said once.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/SoundCache.h"

namespace eng {
namespace {

// Sounds of a given size by file name, "bad" ones failing; every decode and free is counted.
class FakeDecoder {
  public:
    SoundCache::Decode Decode() {
        return [this](const std::string& path) {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++decodes[path];
            decodeThreads[path] = std::this_thread::get_id();
            SoundCache::Decoded decoded;
            if (path.rfind("bad", 0) == 0) {
                decoded.error = "no sound in " + path;
                return decoded;
            }
            decoded.chunk = new Mix_Chunk{1, nullptr, kBytes, 128};
            return decoded;
        };
    }
    SoundCache::Free Free() {
        return [this](Mix_Chunk* chunk) {
            ++frees;
            delete chunk;
        };
    }
    static constexpr Uint32 kBytes = 1000;
    std::map<std::string, int> decodes;
    std::map<std::string, std::thread::id> decodeThreads;
    int frees = 0;

  private:
    std::mutex m_mutex;
};

TEST(SoundCacheTest, ASoundDecodedAheadPlaysWithoutASecondDecode) {
    FakeDecoder fake;
    SoundCache sounds(1 << 20, fake.Decode(), fake.Free());
    sounds.DecodeAhead("voice");
    sounds.DecodeAhead("voice");  // on its way already
    std::string error;
    Mix_Chunk* first = sounds.ForPlay("voice", error);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(sounds.ForPlay("voice", error), first);
    EXPECT_EQ(fake.decodes["voice"], 1);
    EXPECT_NE(fake.decodeThreads["voice"], std::this_thread::get_id()) << "decoded on a worker";
    EXPECT_EQ(sounds.Bytes(), FakeDecoder::kBytes);
    sounds.Clear();
    EXPECT_EQ(fake.frees, 1);
    EXPECT_EQ(sounds.Bytes(), 0u);
}

struct LimitCase {
    const char* name;
    std::vector<std::string> plays;  // in order, each 1000 bytes decoded
    std::size_t limit;
    std::vector<std::string> kept, letGo;
};

class SoundLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SoundLimitTest, TheSoundsPlayedLongestAgoAreLetGoFirst) {
    const LimitCase& c = GetParam();
    FakeDecoder fake;
    SoundCache sounds(c.limit, fake.Decode(), fake.Free());
    std::string error;
    for (const std::string& path : c.plays) ASSERT_NE(sounds.ForPlay(path, error), nullptr);
    EXPECT_LE(sounds.Bytes(), std::max<std::size_t>(c.limit, SoundCache::kRecentPlays * 1000));
    std::map<std::string, int> before = fake.decodes;
    for (const std::string& path : c.kept) {
        sounds.ForPlay(path, error);
        EXPECT_EQ(fake.decodes[path], before[path]) << path << " was to be kept";
    }
    for (const std::string& path : c.letGo) {
        sounds.ForPlay(path, error);
        EXPECT_EQ(fake.decodes[path], before[path] + 1) << path << " was to be let go";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plays, SoundLimitTest,
    ::testing::Values(
        // Six sounds under a limit of five: the first played goes.
        LimitCase{"OldestGoes", {"a", "b", "c", "d", "e", "f"}, 5000, {"b", "f"}, {"a"}},
        // Played again, the first is newer than the second, which goes instead.
        LimitCase{"PlayedAgainStays", {"a", "b", "c", "d", "a", "e", "f"}, 5000, {"a"}, {"b"}},
        // A limit smaller than one sound still keeps the last few played: letting go of a
        // sound stops it where it plays.
        LimitCase{"RecentStayPastTheLimit", {"a", "b", "c", "d", "e"}, 1, {"e", "d"}, {"a"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SoundCacheTest, AFileThatCannotBeDecodedIsTriedOnceAndSaidOnce) {
    FakeDecoder fake;
    SoundCache sounds(1 << 20, fake.Decode(), fake.Free());
    for (bool ahead : {false, true}) {
        const std::string path = ahead ? "bad-ahead" : "bad-now";
        if (ahead) sounds.DecodeAhead(path);
        std::string error;
        EXPECT_EQ(sounds.ForPlay(path, error), nullptr);
        EXPECT_EQ(error, "no sound in " + path);
        error.clear();
        EXPECT_EQ(sounds.ForPlay(path, error), nullptr);
        EXPECT_EQ(error, "") << "said once";
        sounds.DecodeAhead(path);
        EXPECT_EQ(fake.decodes[path], 1);
    }
}

}  // namespace
}  // namespace eng
