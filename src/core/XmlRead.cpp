#include "core/XmlRead.h"

#include "engine/Numbers.h"

namespace tumble::XmlRead {

namespace {

pugi::xml_attribute Required(const pugi::xml_node& element, const char* attribute) {
    pugi::xml_attribute found = element.attribute(attribute);
    if (!found) throw XmlParseError(std::string("missing attribute ") + attribute + " on <" + element.name() + ">");
    return found;
}

[[noreturn]] void Bad(const pugi::xml_node& element, const char* what, const std::string& text) {
    throw XmlParseError(std::string(what) + " \"" + text + "\" on <" + element.name() + ">");
}

}  // namespace

int Int(const pugi::xml_node& element, const char* attribute) {
    const char* text = Required(element, attribute).value();
    if (auto v = engine::Numbers::ParseInt(text)) return *v;
    Bad(element, attribute, text);
}

float Float(const pugi::xml_node& element, const char* attribute) {
    const char* text = Required(element, attribute).value();
    if (auto v = engine::Numbers::ParseFloat(text)) return *v;
    Bad(element, attribute, text);
}

std::string Text(const pugi::xml_node& element, const char* attribute) {
    return Required(element, attribute).value();
}

int IntText(const pugi::xml_node& element) {
    const char* text = element.child_value();
    if (auto v = engine::Numbers::ParseInt(text)) return *v;
    Bad(element, "element text", text);
}

}  // namespace tumble::XmlRead
