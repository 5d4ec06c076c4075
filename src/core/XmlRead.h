#pragma once
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>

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
/// "row N at offset M" of an element: its place among its parent's elements (from 1) and its
/// offset in the file's text, for log lines and errors.
std::string Where(const pugi::xml_node& element);
/// The same for a reader that counts its rows itself (`row` from 1): no walk over the siblings,
/// so a line per row stays linear in the table's size.
std::string Where(const pugi::xml_node& element, long long row);

/// Watches the ids of a table's rows as a reader reads them and logs a negative or repeated one
/// with the file and the row. It never changes what the table holds: that stays the reader's rule.
/// The first kMaxLines findings get a line each; the rest are counted in one line when it goes.
class IdWatch {
public:
    static constexpr int kMaxLines = 5;
    /// `path` names the table in the log lines; `tag` is the reader's log tag.
    IdWatch(std::string path, std::string tag) : path_(std::move(path)), tag_(std::move(tag)) {}
    ~IdWatch();
    IdWatch(const IdWatch&) = delete;
    IdWatch& operator=(const IdWatch&) = delete;
    void Note(const pugi::xml_node& row, long long id);

private:
    void Report(const pugi::xml_node& row, const std::string& what);
    std::string path_;
    std::string tag_;
    int findings_ = 0;
    std::unordered_set<long long> seen_;
};
}  // namespace XmlRead

}  // namespace tumble
