/*
 * Reads the store page address from an XML resource on the first call and keeps it; if loading
 * fails, the result stays empty and is logged just once.
 */
#include "menu/StorePage.h"

#include "platform/engine/Log.h"
#include "platform/engine/Xml.h"

namespace StorePage {

const std::string& ReviewUrl() {
    static const std::string url = [] {
        eng::XmlDocument doc;
        std::string value;
        if (eng::LoadXmlResource(doc, kConfigResource))
            value = doc.child("StorePage").attribute("url").as_string();
        if (value.empty())
            eng::Log::Warn(std::string("no store page address in ") + kConfigResource);
        return value;
    }();
    return url;
}

}  // namespace StorePage
