/*
 * Turns a list held in one XML attribute into integers: Ints fetches the text, Split cuts it, and
 * one bad piece fails the whole list.
 */
#include "ai/NPCTableLoader.h"

#include "engine/Numbers.h"

namespace tumble::NPCListRead {

// Gives one piece more than there are separators: "3,,5" yields "3", an empty piece and "5", and
// an empty text yields one empty piece.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<int> Ints(const pugi::xml_node& row, const char* attribute, char separator) {
    std::vector<int> values;
    const std::vector<std::string> pieces = Split(XmlRead::Text(row, attribute), separator);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::optional<int32_t> value = engine::Numbers::ParseInt(pieces[i]);
        // Throwing instead of skipping keeps each value at its own position in the list. The
        // message counts from 1, so "4,x,6" names piece 2.
        if (!value) {
            throw XmlParseError(std::string(attribute) + " piece " + std::to_string(i + 1) + " \"" +
                                engine::Log::Excerpt(pieces[i], 40) + "\" is no integer on <" + row.name() + "> " +
                                XmlRead::Where(row));
        }
        values.push_back(*value);
    }
    return values;
}

}  // namespace tumble::NPCListRead
