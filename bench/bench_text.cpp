// Cost of a language change as the title screen makes it: load one language's interface text
// and translation files, then label a screen of a few dozen text widgets. One benchmark per
// language; the median of the repetitions is the figure to read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../test/support/TempFolder.h"
#include "content/CTextManeger.h"
#include "content/StoreKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/store/ProgressStore.h"

namespace {

namespace fs = std::filesystem;

// Picks both the text section whose ids are shown and the layout that is loaded, so the labels and
// the screen belong together.
constexpr const char* kScreen = "MainMenuScene";
// An upper limit: a section with fewer entries gives fewer labels, and the benchmark reports the
// number really used.
constexpr std::size_t kLabels = 40;

// Indexed by the benchmark's language number, so the order has to follow the numbering that
// CTextManeger uses.
const char* const kLanguageNames[CTextManeger::kLanguageCount] = {"english",
                                                                  "japanese",
                                                                  "korean",
                                                                  "italiano",
                                                                  "french",
                                                                  "deutsch",
                                                                  "spanish",
                                                                  "portuguese",
                                                                  "russian",
                                                                  "chinese_simplified",
                                                                  "chinese_traditional"};

// An asset folder holding the built text files and a main menu layout of kLabels text widgets,
// each labelled with one of the screen's text ids.
class BenchScreen {
  public:
    // Takes the ids from language 0, then writes and loads a layout with one widget for each id.
    // Later languages are labelled through these same ids. Without a scratch folder the id list
    // stays empty, which the benchmark reports as an error.
    BenchScreen() {
        if (m_dir.path().empty()) return;
        fs::create_directories(m_dir / "Scenes");
        std::error_code ec;
        fs::create_directory_symlink(fs::path(KANA_ASSET_DIR) / "Text", m_dir / "Text", ec);
        // The root has to be set before the texts and the scene are loaded, since both come from
        // this folder.
        eng::Resources::SetRoot(m_dir.string());

        // Drops whatever was loaded before, and stores the language first because Start takes no
        // argument for it.
        CTextManeger::Unload();
        eng::ProgressStore::Instance().SetInt(StoreKeys::kLanguage, 0);
        CTextManeger::Start();
        std::string layout = "<Scene>";
        if (CTextManeger::IsLoaded())
            for (const auto& section : *CTextManeger::TextList())
                if (section.strSceneName == kScreen) {
                    for (const auto& entry : section.strTextList) {
                        if (m_ids.size() == kLabels) break;
                        m_ids.push_back(entry.strID);
                        // The id is already in the list when its size is read, so names count from
                        // 1: the first widget is Label_1. The benchmark's i + 1 relies on this.
                        layout += "<Object name=\"Label_" + std::to_string(m_ids.size()) +
                                  "\"><Text/></Object>";
                    }
                    break;
                }
        // The unnamed stream is closed at the end of this statement, so the whole layout is on
        // disk before LoadScene asks for it.
        std::ofstream(m_dir / "Scenes" / (std::string(kScreen) + ".xml")) << layout << "</Scene>";
        eng::World::Get().LoadScene(kScreen);
    }
    ~BenchScreen() { eng::World::Get().Clear(); }
    const std::vector<std::string>& ids() const { return m_ids; }

  private:
    test_support::TempFolder m_dir{"bench-text"};
    std::vector<std::string> m_ids;
};

// Built on the first call and shared by every language and repetition, which keeps the set-up
// outside the timed loop.
BenchScreen& Screen() {
    static BenchScreen screen;
    return screen;
}

bool FilesExist(int language) {
    return eng::Resources::Exists(CTextManeger::InterfaceTextResource(language), {".xml"}) &&
           eng::Resources::Exists(CTextManeger::TranslationResource(language), {".xml"});
}

void BM_LoadAndLabel(benchmark::State& state) {
    eng::Log::SetQuiet(true);
    const int language = static_cast<int>(state.range(0));
    const BenchScreen& screen = Screen();
    // Fewer than 24 labels would not stand for a full screen; from 24 up to kLabels the benchmark
    // runs.
    if (screen.ids().size() < 24) {
        state.SkipWithError("the English main menu section has too few texts to label a screen");
        return;
    }
    if (!FilesExist(language)) {
        state.SkipWithError("text files of this language are not built");
        return;
    }
    eng::ProgressStore::Instance().SetInt(StoreKeys::kLanguage, language);
    for (auto _ : state) {
        // Inside the loop so that each pass starts with nothing loaded; the unloading is therefore
        // part of the measured time.
        CTextManeger::Unload();
        CTextManeger::Start();
        for (std::size_t i = 0; i < screen.ids().size(); ++i)
            CTextManeger::SetTextObject("Label_" + std::to_string(i + 1), screen.ids()[i]);
    }
    state.SetLabel(kLanguageNames[language]);
    state.counters["labels"] = static_cast<double>(screen.ids().size());
}
// DenseRange includes both ends, hence the - 1: a count of 11 gives languages 0 to 10.
BENCHMARK(BM_LoadAndLabel)
    ->DenseRange(0, CTextManeger::kLanguageCount - 1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
