/*
 * Converts a row's attributes or element text to values, throwing XmlParseError with the row's
 * place when one is absent or does not convert. The attribute readers go through Required first,
 * and a failed number conversion ends in Bad. IdWatch stands apart: it only logs, so reading goes
 * on after a finding.
 */
#include "core/XmlRead.h"

#include "engine/Log.h"
#include "engine/Numbers.h"

namespace tumble::XmlRead {

namespace {

pugi::xml_attribute Required(const pugi::xml_node& element, const char* attribute) {
    pugi::xml_attribute found = element.attribute(attribute);
    // pugixml reads an absent attribute as empty text, which Text would otherwise return as a real
    // value. An attribute that is present but empty passes.
    if (!found) {
        throw XmlParseError(std::string("missing attribute ") + attribute + " on <" + element.name() + "> " +
                            Where(element));
    }
    return found;
}

[[noreturn]] void Bad(const pugi::xml_node& element, const char* what, const std::string& text) {
    throw XmlParseError(std::string(what) + " \"" + engine::Log::Excerpt(text, 40) + "\" on <" + element.name() + "> " +
                        Where(element));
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

std::string Where(const pugi::xml_node& element) {
    long long row = 0;
    // Starts at the element itself, so the first row is 1; comments and text between rows are
    // skipped.
    for (pugi::xml_node n = element; n; n = n.previous_sibling())
        if (n.type() == pugi::node_element) ++row;
    return Where(element, row);
}

std::string Where(const pugi::xml_node& element, long long row) {
    std::string where = "row " + std::to_string(row);
    // pugixml gives a negative offset when it has none for the node; the message then names the
    // row alone.
    if (const ptrdiff_t offset = element.offset_debug(); offset >= 0) where += " at offset " + std::to_string(offset);
    return where;
}

// With 8 findings, 5 were logged as they came and this line reports the other 3.
IdWatch::~IdWatch() {
    if (findings_ > kMaxLines) {
        engine::Log::Warn(tag_, path_ + ": " + std::to_string(findings_ - kMaxLines) +
                                    " more rows with a negative or repeated id");
    }
}

void IdWatch::Report(const pugi::xml_node& row, const std::string& what) {
    // Counting goes on past the limit for the destructor, but Where, which walks the siblings,
    // runs only for lines that are logged.
    if (++findings_ <= kMaxLines) engine::Log::Warn(tag_, path_ + ": " + what + " in " + Where(row));
}

// Negative ids are remembered too, so -1 on two rows makes three findings: two negative and one
// repeated.
void IdWatch::Note(const pugi::xml_node& row, long long id) {
    if (id < 0) Report(row, "negative id " + std::to_string(id));
    if (!seen_.insert(id).second) Report(row, "repeated id " + std::to_string(id));
}

}  // namespace tumble::XmlRead
