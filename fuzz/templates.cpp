// A template (prefab) placed in a screen the way layouts place one, then built, started and
// drawn for a few frames.
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartApp();
    fuzz::WriteResource("Scenes/FuzzTemplateHost", ".xml",
                        "<Scene name=\"FuzzTemplateHost\"><Object name=\"Canvas\" w=\"720\" "
                        "h=\"1280\"><Prefab resource=\"Prefabs/FuzzTemplate\" name=\"Placed\" "
                        "x=\"10\" y=\"-20\"/></Object></Scene>");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteResource("Prefabs/FuzzTemplate", ".xml", fuzz::AsText(data, size));
    fuzz::ShowScreen("FuzzTemplateHost", 4);
    return 0;
}
