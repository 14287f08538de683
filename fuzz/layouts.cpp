// A screen layout, built, started and drawn for a few frames by the headless app with every
// component class of the app known.
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteResource("Scenes/FuzzScene", ".xml", fuzz::AsText(data, size));
    fuzz::ShowScreen("FuzzScene", 4);
    return 0;
}
