// The interface text file as the app reads it at start-up, and every look-up a screen makes of
// what was read, down to the rich-text markup of each entry.
#include "content/CTextManeger.h"
#include "fuzz/FuzzSupport.h"
#include "platform/os/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    fuzz::WriteResource(CTextManeger::InterfaceTextResource(0), ".xml", fuzz::AsText(data, size));
    CTextManeger::Unload();
    CTextManeger::UITextLoad();
    for (const auto& section : *CTextManeger::TextList()) {
        for (const auto& entry : section.strTextList) {
            const auto found = CTextManeger::getTextStructure(section.strSceneName, entry.strID);
            if (!found || found->strID != entry.strID)
                fuzz::Fail("a loaded entry is not found by its own id");
            eng::ParseRichText(found->strText);
            eng::StripRichText(found->strText);
        }
        section.getTextStructure("no such id");
    }
    return 0;
}
