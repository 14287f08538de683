#pragma once
// Generated documents for the readers' depth limits: INNER wrapped in DEPTH levels of TAG.
#include <string>

namespace test_support {

inline std::string NestedXml(int depth, const std::string& inner = "",
                             const std::string& tag = "Object") {
    std::string open = "<" + tag + ">", close = "</" + tag + ">";
    std::string xml;
    xml.reserve((open.size() + close.size()) * static_cast<std::size_t>(depth) + inner.size());
    for (int i = 0; i < depth; ++i) xml += open;
    xml += inner;
    for (int i = 0; i < depth; ++i) xml += close;
    return xml;
}

}  // namespace test_support
