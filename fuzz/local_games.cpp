// The desktop game services' records file: read as the app reads it at start-up, then written
// and read back, which must give the same records.
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "platform/services/LocalGames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string path = fuzz::Scratch() + "/local_games.txt";
    const std::string again = fuzz::Scratch() + "/local_games_again.txt";
    // A damaged input goes aside under a new name each time: the names are cleared first.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::Scratch(), ec))
        if (entry.path().filename().string().rfind("local_games.txt.damaged", 0) == 0)
            std::filesystem::remove(entry.path(), ec);
    fuzz::WriteFile(path, fuzz::AsText(data, size));
    eng::LocalGameRecords records;
    records.Load(path);
    if (!records.Save(again)) fuzz::Fail("the records cannot be saved");
    eng::LocalGameRecords reread;
    if (reread.Load(again) != eng::LocalGameRecords::LoadResult::Loaded)
        fuzz::Fail("the saved records do not load");
    if (reread.Completed() != records.Completed() || reread.Bests() != records.Bests())
        fuzz::Fail("the saved records load otherwise");
    return 0;
}
