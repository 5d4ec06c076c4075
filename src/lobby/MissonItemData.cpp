/*
 * Turns one mission element of the XML into a MissonItemData and converts its text fields to
 * numbers on demand. InitData fills the fields and throws XmlParseError when id, wi or the first
 * award's amount is not an integer. The other methods work on the stored text afterwards; Refusal
 * walks the awards through AwardPairs to report negative values, which parse without error.
 */
#include "lobby/MissonItemData.h"

#include <charconv>

#include "core/XmlRead.h"

namespace tumble {
namespace {

int IntOf(const std::string& text, const pugi::xml_node& element, const char* attribute) {
    int value = 0;
    if (!MissonItemData::ParseInt(text, value))
        throw XmlParseError(std::string("attribute \"") + attribute + "\" is not an integer: \"" + text + "\" at " +
                            XmlRead::Where(element));
    return value;
}

}  // namespace

// Succeeds only when the whole text is one integer that fits an int. std::from_chars rejects a
// leading plus, hence the skip. With "12a" it returns false though `out` already holds 12, so
// check the result before using `out`.
bool MissonItemData::ParseInt(const std::string& text, int& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    const auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && first != last;
}

void MissonItemData::InitData(const pugi::xml_node& element) {
    style = XmlRead::Text(element, "style");
    id = XmlRead::Text(element, "id");
    // Called only for its throw; the id itself stays text.
    IntOf(id, element, "id");
    mode = XmlRead::Text(element, "mode");
    type = XmlRead::Int(element, "type");
    wi = XmlRead::Text(element, "wi");
    IntOf(wi, element, "wi");
    path = XmlRead::Text(element, "path");
    desc = XmlRead::Text(element, "desc");
    count = XmlRead::Int(element, "count");
    awards = XmlRead::Text(element, "awards");

    // Only the first pair sets the type, icon and amount shown: "1002,5;1001,20" gives awardType 2
    // and awardNum "5".
    const std::string first = awards.substr(0, awards.find(';'));
    const size_t comma = first.find(',');
    int amount = 0;
    if (comma == std::string::npos || !ParseInt(first.substr(comma + 1), amount))
        throw XmlParseError("attribute \"awards\" has no amount: \"" + awards + "\" at " + XmlRead::Where(element));
    const std::string code = first.substr(0, comma);
    awardType = code == "1001" ? 1 : code == "1002" ? 2 : 3;
    awardPath = awardType == 2 ? "UI/candy_icon" : "UI/金币";
    awardNum = first.substr(comma + 1);

    // These attributes are optional; an absent one leaves its field as it was.
    if (element.attribute("curCount")) curCount = XmlRead::Int(element, "curCount");
    if (element.attribute("btnStatus")) btnStatus = XmlRead::Int(element, "btnStatus");
    if (pugi::xml_attribute date = element.attribute("todayDate")) todayDate = date.value();
}

int MissonItemData::IdValue() const {
    int v = 0;
    return ParseInt(id, v) ? v : 0;
}

int MissonItemData::WiValue() const {
    int v = 0;
    return ParseInt(wi, v) ? v : 0;
}

std::vector<std::pair<std::string, int>> MissonItemData::AwardPairs() const {
    std::vector<std::pair<std::string, int>> pairs;
    size_t start = 0;
    // For "1001,5;1002,3" (13 characters) start goes 0, 7, 14 and the loop ends. Empty awards take
    // one pass and yield no pair.
    while (start <= awards.size()) {
        size_t end = awards.find(';', start);
        if (end == std::string::npos) end = awards.size();
        const std::string pair = awards.substr(start, end - start);
        const size_t comma = pair.find(',');
        int amount = 0;
        if (comma != std::string::npos && ParseInt(pair.substr(comma + 1), amount))
            pairs.emplace_back(pair.substr(0, comma), amount);
        start = end + 1;
    }
    return pairs;
}

// An empty result means no objection; zero passes, and count is checked before the awards.
std::optional<std::string> MissonItemData::Refusal() const {
    if (count < 0) return "negative count " + std::to_string(count);
    for (const auto& [code, amount] : AwardPairs())
        if (amount < 0) return "negative amount " + std::to_string(amount) + " in awards \"" + awards + "\"";
    return std::nullopt;
}

}  // namespace tumble
