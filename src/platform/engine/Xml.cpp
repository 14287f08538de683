#include "platform/engine/Xml.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace eng {

bool ParseXml(XmlDocument& doc, const std::string& text, const std::string& name) {
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        Log::Warn("malformed XML in " + name + " at offset " + std::to_string(result.offset) +
                  ": " + result.description());
        doc.reset();
        return false;
    }
    return true;
}

bool LoadXmlResource(XmlDocument& doc, const std::string& name) {
    auto text = Resources::ReadText(name, ".xml");
    if (!text) return false;
    return ParseXml(doc, *text, name);
}

}  // namespace eng
