#pragma once
#include <stdexcept>
#include <string>

#include <pugixml.hpp>

namespace tumble {

/// Thrown by table parses on a missing or malformed attribute; caught by the loader base, which
/// logs it and keeps the rows read before it.
class XmlParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Attribute readers for table rows. Each throws XmlParseError when the attribute is absent or
/// does not convert, so a bad row stops its parse where it stands.
namespace XmlRead {
int Int(const pugi::xml_node& element, const char* attribute);
float Float(const pugi::xml_node& element, const char* attribute);
std::string Text(const pugi::xml_node& element, const char* attribute);
/// Integer element text (data.xml style entries).
int IntText(const pugi::xml_node& element);
}  // namespace XmlRead

}  // namespace tumble
