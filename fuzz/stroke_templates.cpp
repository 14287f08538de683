// A kana's stroke template as the handwriting screen reads it, the questions the screen asks of
// it while a stroke is traced, and the guides the mini-lesson draws.
#include "fuzz/FuzzSupport.h"
#include "handwriting/StrokeTemplate.h"
#include "platform/engine/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string text(fuzz::AsText(data, size));
    eng::XmlDocument doc;
    if (eng::ParseXml(doc, text, "fuzz")) {
        std::string error;
        if (const auto parsed = StrokeTemplate::Parse(doc, error)) {
            for (const TemplateStroke& stroke : parsed->strokes) {
                for (const eng::Vec2 point : stroke.guide) {
                    stroke.region.Contains(point);
                    stroke.start.Contains(point);
                    stroke.end.Contains(point);
                }
                stroke.region.Contains(stroke.start.Centre());
            }
        }
    }
    fuzz::WriteResource("Kakujun/fuzz", ".xml", text);
    StrokeTemplate::LoadGuides("Kakujun/fuzz");
    return 0;
}
