// The example words' translation file as the app reads it, and the lists the screens take from
// it by kana set.
#include "content/CTextManeger.h"
#include "fuzz/FuzzSupport.h"
#include "platform/os/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    fuzz::WriteResource(CTextManeger::TranslationResource(0), ".xml", fuzz::AsText(data, size));
    CTextManeger::Unload();
    CTextManeger::ReibunTextLoad();
    for (int set = -1; set <= 6; ++set)
        for (const std::string& text : CTextManeger::TranslateList(set)) eng::ParseRichText(text);
    return 0;
}
