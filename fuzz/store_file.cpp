// A progress store file of any content (damaged, cut short, another program's database, a
// table of another shape) opened as the app opens it at start-up; whatever is salvaged must
// then be written and read back unchanged.
#include <cmath>
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "platform/store/ProgressStore.h"

namespace {

bool SameValues(const eng::ProgressStore& a, const eng::ProgressStore& b) {
    if (a.Keys() != b.Keys()) return false;
    for (const std::string& key : a.Keys()) {
        if (a.TypeOf(key) != b.TypeOf(key)) return false;
        switch (a.TypeOf(key)) {
            case eng::ProgressStore::Type::Int:
                if (a.GetInt(key, 0) != b.GetInt(key, 1)) return false;
                break;
            case eng::ProgressStore::Type::Float: {
                const float x = a.GetFloat(key, 0), y = b.GetFloat(key, 1);
                if (!(x == y || (std::isnan(x) && std::isnan(y)))) return false;
                break;
            }
            default:
                if (a.GetString(key, "") != b.GetString(key, "-")) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(fuzz::Scratch()) / "store";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    const std::string path = (folder / "progress.db").string();
    fuzz::WriteFile(path, fuzz::AsText(data, size));
    eng::ProgressStore store;
    if (!store.Open(path))
        fuzz::Fail(
            "the store in a writable folder does not open for writing");  // a writable folder
                                                                          // always gives a usable
                                                                          // file
    store.SetInt("written after opening", 1);
    if (!store.Flush()) fuzz::Fail("a flush after opening fails");
    eng::ProgressStore reopened;
    if (!reopened.Open(path)) fuzz::Fail("the store written does not open again");
    if (!SameValues(store, reopened))
        fuzz::Fail("the store read back differs from what was written");
    return 0;
}
