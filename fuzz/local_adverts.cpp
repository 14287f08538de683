// The desktop adverts' tips and mini-lessons, as the app reads them at start-up.
#include "ads/LocalAdvertContent.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    fuzz::WriteResource("Adverts/fuzz", ".xml", fuzz::AsText(data, size));
    const eng::LocalAdsContent content = LoadLocalAdvertContent("Adverts/fuzz");
    for (const auto& lesson : content.lessons)
        if (lesson.file.empty() || lesson.kana.empty())
            fuzz::Fail("a lesson without its kana was kept");
    return 0;
}
