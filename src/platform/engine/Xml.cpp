#include "platform/engine/Xml.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace eng {

namespace {
// Whether some element lies deeper than the limit; walks without recursing, stops at the first.
bool NestedTooDeep(XmlDocument& doc) {
    struct Walker : pugi::xml_tree_walker {
        bool tooDeep = false;
        bool for_each(pugi::xml_node& node) override {
            // depth() is 0 for the document's own children: elements there are at level 1.
            tooDeep = node.type() == pugi::node_element && depth() + 1 > kMaxNestingDepth;
            return !tooDeep;
        }
    } walker;
    doc.traverse(walker);
    return walker.tooDeep;
}
}  // namespace

bool ParseXml(XmlDocument& doc, const std::string& text, const std::string& name) {
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        Log::Warn("malformed XML in " + name + " at offset " + std::to_string(result.offset) +
                  ": " + result.description());
        doc.reset();
        return false;
    }
    if (NestedTooDeep(doc)) {
        Log::Warn("XML in " + name + " nests deeper than " + std::to_string(kMaxNestingDepth) +
                  " levels; refused");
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
