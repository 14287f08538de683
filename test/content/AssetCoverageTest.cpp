// Every per-kana resource that the screens derive from the catalogue, and every effect sound
// they play, is in the built asset folder and is a picture or clip of the expected kind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "content/KanaSets.h"
#include "platform/engine/Resources.h"

namespace {

using ::testing::IsEmpty;

struct PngSize {
    std::uint32_t width = 0, height = 0;
};

// Returns at most the first `bytes` bytes of the file. A shorter file gives a shorter string and
// one that cannot be opened an empty string, so callers check the length before reading at fixed
// offsets.
std::string Head(const std::string& path, size_t bytes) {
    std::ifstream in(path, std::ios::binary);
    std::string head(bytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(bytes));
    // A short read sets the stream's fail state, but gcount still tells how many bytes arrived;
    // without the cut the zero padding would pass for file content.
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

// The size in a PNG's header, or nullopt when the file is not a PNG.
std::optional<PngSize> ReadPngSize(const std::string& path) {
    const std::string head = Head(path, 24);
    // The length test comes first: it keeps the compare at 12 and the reads at 16 and 20 inside
    // the string, the last one ending exactly at byte 24.
    if (head.size() < 24 || head.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        head.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    // PNG stores its numbers with the high byte first. A width of 400 is 00 00 01 90: v becomes 1
    // after the third byte, then 256 + 144 = 400. The unsigned char cast stops 0x90 from being
    // sign-extended and setting the upper bits.
    const auto be32 = [&](size_t at) {
        std::uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(head[at + i]);
        return v;
    };
    return PngSize{be32(16), be32(20)};
}

// Checks the container's signature only, not that the sound decodes. In a RIFF file bytes 4 to 7
// hold a size and are skipped. The length must be 12 before the compare at 8, which throws if the
// string is shorter than that.
bool IsSoundFile(const std::string& path) {
    const std::string head = Head(path, 12);
    return head.rfind("OggS", 0) == 0 ||
           (head.rfind("RIFF", 0) == 0 && head.size() == 12 && head.compare(8, 4, "WAVE") == 0);
}

// A catalogue entry together with its set's index, which the tests need to choose file names and
// to skip sets without strokes.
struct Derived {
    int set;
    KanaEntry entry;
};

std::vector<Derived> AllKana() {
    std::vector<Derived> all;
    for (int set = 0; set < kKanaSetCount; ++set) {
        for (const KanaEntry& entry : KanaSetEntries(set)) all.push_back({set, entry});
    }
    return all;
}

// Points the global resource root at the built assets for one test and puts the earlier root back
// afterwards, so that other tests in the same program are not affected.
class BuiltAssets : public ::testing::Test {
  protected:
    void SetUp() override {
        m_previousRoot = eng::Resources::Root();
        eng::Resources::SetRoot(KANA_ASSET_DIR);
    }
    void TearDown() override { eng::Resources::SetRoot(m_previousRoot); }

    // NAME as a picture of WIDTH x HEIGHT; an empty string when it is, else what is wrong.
    static std::string CheckPicture(const std::string& name, std::uint32_t width,
                                    std::uint32_t height) {
        const std::optional<std::string> path = eng::Resources::Find(name, {".png"});
        if (!path) return name + " missing";
        const std::optional<PngSize> size = ReadPngSize(*path);
        if (!size) return name + " is no PNG";
        if (size->width != width || size->height != height) {
            return name + " is " + std::to_string(size->width) + "x" + std::to_string(size->height);
        }
        return "";
    }
    // Accepts either extension, and judges the format by the file's content, so a WAV file named
    // .ogg passes.
    static std::string CheckSound(const std::string& name) {
        const std::optional<std::string> path = eng::Resources::Find(name, {".ogg", ".wav"});
        if (!path) return name + " missing";
        return IsSoundFile(*path) ? "" : name + " is no Ogg or WAV file";
    }

  private:
    std::string m_previousRoot;
};

// Pins the catalogue's size: 214 kana, 142 of them with strokes. The tests below loop over the
// same list and would pass without checking anything if it were empty.
TEST_F(BuiltAssets, CatalogueCoversAllSixSets) {
    EXPECT_EQ(AllKana().size(), 214u);
    size_t handwriting = 0;
    for (const Derived& kana : AllKana()) handwriting += KanaSetHasStrokes(kana.set) ? 1 : 0;
    EXPECT_EQ(handwriting, 142u);
}

TEST_F(BuiltAssets, EveryKanaHasTheExamplePictureTheScreensLoad) {
    // Problems are gathered rather than asserted one by one, so a single run names all the bad
    // files.
    std::vector<std::string> problems;
    for (const Derived& kana : AllKana()) {
        // The katakana youon cards and questions show the hiragana youon pictures.
        const std::string file =
            kana.set == 5 ? HiraganaFileName(kana.entry.fileName) : kana.entry.fileName;
        const std::string problem = CheckPicture("ReibunImages/" + file + "_eximg", 400, 400);
        // The kana's own name goes in front because for set 5 the path in the message is that of
        // the hiragana picture.
        if (!problem.empty()) problems.push_back(kana.entry.fileName + ": " + problem);
    }
    EXPECT_THAT(problems, IsEmpty());
}

TEST_F(BuiltAssets, EveryKanaHasItsVoiceAndItsExampleWordSound) {
    std::vector<std::string> problems;
    for (const Derived& kana : AllKana()) {
        // Katakana share the voice of the hiragana of the same index.
        for (const std::string& name : {"raw/" + HiraganaFileName(kana.entry.fileName),
                                        "raw/" + kana.entry.fileName + "_ex"}) {
            // A missing voice that several kana share is reported once for each of them.
            const std::string problem = CheckSound(name);
            if (!problem.empty()) problems.push_back(kana.entry.fileName + ": " + problem);
        }
    }
    EXPECT_THAT(problems, IsEmpty());
}

TEST_F(BuiltAssets, EveryHandwritingKanaHasItsKanaPictureInTheWritingBox) {
    std::vector<std::string> problems;
    for (const Derived& kana : AllKana()) {
        if (!KanaSetHasStrokes(kana.set)) continue;
        const std::string problem = CheckPicture("Japanese/" + kana.entry.fileName, 500, 500);
        if (!problem.empty()) problems.push_back(problem);
    }
    EXPECT_THAT(problems, IsEmpty());
}

TEST_F(BuiltAssets, EveryEffectSoundExists) {
    // Listed by hand, so a new effect sound is covered only once its name is added here.
    const std::vector<std::string> effects = {
        "raw/click",      "raw/click_1",  "raw/kira_2",     "raw/ok",        "raw/wrong",
        "raw/next_stage", "raw/level_up", "raw/quiz_start", "raw/quiz_end",  "raw/touch",
        "raw/page_flip",  "raw/eraser",   "raw/correct",    "raw/incorrect", "raw/cracker",
    };
    std::vector<std::string> problems;
    for (const std::string& name : effects) {
        const std::string problem = CheckSound(name);
        if (!problem.empty()) problems.push_back(problem);
    }
    EXPECT_THAT(problems, IsEmpty());
}

}  // namespace
