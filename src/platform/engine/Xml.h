#pragma once
// The XML reader: pugixml behind the engine's headers, so subsystem code parses layouts, text
// files and templates through one door.
#include <optional>
#include <pugixml.hpp>
#include <string>

namespace eng {

// How deep anything read from outside (layouts, templates, text and configuration files) may
// nest. Authored files nest about ten levels; the readers and the walks over what is built from
// them recurse, so deeper input is refused instead of running them out of stack.
inline constexpr int kMaxNestingDepth = 256;

using XmlDocument = pugi::xml_document;
using XmlNode = pugi::xml_node;
using XmlAttribute = pugi::xml_attribute;

// Parses TEXT; logs the error with NAME (the file or resource) and returns false when malformed
// or nested deeper than kMaxNestingDepth.
bool ParseXml(XmlDocument& doc, const std::string& text, const std::string& name);
// Reads resource NAME + ".xml" and parses it; false (logged) when missing or malformed.
bool LoadXmlResource(XmlDocument& doc, const std::string& name);

}  // namespace eng
