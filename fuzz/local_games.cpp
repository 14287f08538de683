// The desktop game services' records file: read as the app reads it at start-up, then written
// and read back, which must give the same records.
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "platform/services/LocalGames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string path = fuzz::Scratch() + "/local_games.txt";
    const std::string again = fuzz::Scratch() + "/local_games_again.txt";
    std::error_code ec;
    std::filesystem::remove(path + ".damaged", ec);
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
