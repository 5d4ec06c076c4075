#include "core/XmlLoader.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/XmlRead.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Numbers.h"

namespace tumble {

namespace {

constexpr const char* kTag = "XmlLoader";

int pendingReads = 0;
std::vector<std::string> failedReads;
std::string deliveringPath;
// Bumped by ResetStatics so a read dropped after a reset (its frame destroyed by a later world
// reset) does not take the fresh count below zero.
unsigned pendingEpoch = 0;
const ClassStatics::Registrar kStaticsXmlLoader{"XmlLoader", &XmlLoader::ResetStatics};

/// Lives inside the waiting read's frame: counts the read from its first step until it ends or
/// its frame is destroyed unrun (the reader's object went away), so the loading screen never
/// moves on while a table is still being read.
class PendingReadGuard {
public:
    PendingReadGuard() : epoch_(pendingEpoch) { ++pendingReads; }
    ~PendingReadGuard() {
        if (epoch_ == pendingEpoch) --pendingReads;
    }
    PendingReadGuard(const PendingReadGuard&) = delete;
    PendingReadGuard& operator=(const PendingReadGuard&) = delete;

private:
    unsigned epoch_;
};

}  // namespace

std::string XmlLoader::PackagedPath(const std::string& fileName, bool isNeedLanguagePath) {
    // With the default language the prefix is empty, so both roads name the same file.
    std::string path = engine::Files::DataDir();
    if (isNeedLanguagePath) path += GameData::languagePathPrefix;
    return path + "/" + fileName;
}

std::string XmlLoader::PersistentPath(const std::string& fileName) {
    return engine::Files::Join(engine::Files::WritableDir(), fileName);
}

void XmlLoader::LoadStreamAssetsPathFileWithName(const std::string& fileName, LoadFinishEvent lfe,
                                                 bool isNeedLanguagePath, int maxDepth) {
    // Every platform takes the waiting road: the callback arrives in a later frame, as it does
    // on the phone, so no reader comes to depend on another table being filled at parse time.
    StartCoroutine(LoadDefaultXmlDataToLang(PackagedPath(fileName, isNeedLanguagePath), std::move(lfe), maxDepth));
}

void XmlLoader::LoadPersistentDataPathFileWithName(const std::string& fileName, LoadFinishEvent lfe) {
    const std::string path = PersistentPath(fileName);
    std::optional<std::string> text = engine::Files::ReadText(path);
    if (!text) {
        engine::Log::Error(kTag, "Exception path=" + path + " (file could not be read)");
        return;
    }
    ParseAndDeliver(*text, lfe, path);
}

engine::Routine XmlLoader::LoadDefaultXmlDataToLang(std::string path, LoadFinishEvent lfe, int maxDepth) {
    PendingReadGuard pending;
    co_await engine::NextFrame();
    const std::optional<std::string> text = engine::Files::ReadText(path);
    if (!text) {
        engine::Log::Error(kTag, "Exception path=" + path + " www.text= (file missing or unreadable)");
        failedReads.push_back(path);
        co_return;
    }
    if (!ParseAndDeliver(*text, lfe, path, /*quoteText=*/true, maxDepth)) failedReads.push_back(path);
}

int XmlLoader::ElementDepth(const pugi::xml_document& doc) {
    int depth = 0;
    int deepest = 0;
    pugi::xml_node node = doc.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            deepest = std::max(deepest, depth + 1);
            if (pugi::xml_node child = node.first_child()) {
                ++depth;
                node = child;
                continue;
            }
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            if (node == doc) return deepest;
            --depth;
        }
        if (node) node = node.next_sibling();
    }
    return deepest;
}

int XmlLoader::ElementCount(const pugi::xml_document& doc) {
    int count = 0;
    pugi::xml_node node = doc.first_child();
    while (node && count <= kMaxElements) {
        if (node.type() == pugi::node_element) {
            ++count;
            if (pugi::xml_node child = node.first_child()) {
                node = child;
                continue;
            }
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            if (node == doc) return count;
        }
        if (node) node = node.next_sibling();
    }
    return count;
}

std::string XmlLoader::ShapeDamage(const pugi::xml_document& doc, int maxDepth) {
    if (const int depth = ElementDepth(doc); depth > maxDepth)
        return "elements nest " + std::to_string(depth) + " deep, more than the " + std::to_string(maxDepth) +
               " its format allows";
    if (ElementCount(doc) > kMaxElements)
        return "more than " + std::to_string(kMaxElements) + " elements, more than a table may hold";
    return "";
}

bool XmlLoader::ParseAndDeliver(const std::string& text, const LoadFinishEvent& lfe, const std::string& path,
                                bool quoteText, int maxDepth) {
    std::string reason;
    try {
        pugi::xml_document doc;
        pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
        if (!parsed) {
            throw XmlParseError(std::string("not well-formed: ") + parsed.description() + " at offset " +
                                std::to_string(parsed.offset));
        }
        // Deeper documents are no table of ours, and rewriting one with its indent grows with the
        // square of its depth.
        if (const std::string damage = ShapeDamage(doc, maxDepth); !damage.empty()) throw XmlParseError(damage);
        struct Delivering {
            explicit Delivering(const std::string& p) : previous(std::move(deliveringPath)) { deliveringPath = p; }
            ~Delivering() { deliveringPath = std::move(previous); }
            std::string previous;
        } delivering(path);
        if (lfe) lfe(doc);
        return true;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = "unknown failure";
    }
    std::string line = "Exception path=" + path;
    if (quoteText) line += " www.text=" + engine::Log::Excerpt(text);
    line += " (" + reason + ")";
    engine::Log::Error(kTag, line);
    return false;
}

const std::string& XmlLoader::DeliveringPath() { return deliveringPath; }

namespace {

// Offset of the first byte that does not belong to a well-formed UTF-8 sequence (overlong forms,
// surrogates and values past U+10FFFF included), or npos.
size_t FirstBadUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = bytes[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return i;
        }
        if (i + length > n || bytes[i + 1] < low || bytes[i + 1] > high) return i;
        for (size_t k = 2; k < length; ++k)
            if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF) return i;
        i += length;
    }
    return std::string_view::npos;
}

bool IsIdName(std::string_view name) {
    return name == "id" || (name.size() > 2 && (name.ends_with("Id") || name.ends_with("id")));
}

bool IsWholeNumberText(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A number's text and whether it fits what the readers hold (int, or finite float); nullopt for
// a text that is no number at all.
std::optional<bool> NumberFits(const char* text) {
    if (IsWholeNumberText(text)) return engine::Numbers::ParseInt(text).has_value();
    if (!engine::Numbers::ParseDouble(text)) return std::nullopt;
    return engine::Numbers::ParseFloat(text).has_value();
}

std::vector<pugi::xml_node> ElementChildren(const pugi::xml_node& parent) {
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element) children.push_back(child);
    return children;
}

class Findings {
public:
    void Add(std::string line) {
        if (static_cast<int>(lines_.size()) < XmlLoader::kMaxValueFindings) {
            lines_.push_back(std::move(line));
        } else {
            ++more_;
        }
    }
    std::vector<std::string> Take() {
        if (more_ > 0) lines_.push_back(std::to_string(more_) + " more damaged values");
        return std::move(lines_);
    }

private:
    std::vector<std::string> lines_;
    int more_ = 0;
};

std::string Quoted(const char* text) { return "\"" + engine::Log::Excerpt(text, 30) + "\""; }

// One list: the element children of `parent` with the same name. `nested` when the list lies
// inside a row (its parent is no root), where the entries are named by their first attribute.
void CheckList(const std::vector<pugi::xml_node>& rows, bool nested, Findings& found) {
    // Numbers beyond range count only in a column that holds numbers in range elsewhere: a long
    // run of digits that is a name (an ad placement's id) is no number to the readers.
    std::map<std::string, bool> columnFits;
    // A text among numbers counts only where it is the one value of its column that is no
    // number: a column of names may well hold a name made of digits.
    std::map<std::string, int> columnRows, columnNumbers;
    for (const pugi::xml_node& row : rows)
        for (pugi::xml_attribute a : row.attributes()) {
            const std::optional<bool> fits = NumberFits(a.value());
            if (fits.value_or(false)) columnFits[a.name()] = true;
            ++columnRows[a.name()];
            if (fits) ++columnNumbers[a.name()];
        }

    std::string key;
    for (const pugi::xml_node& row : rows)
        if (row.first_attribute()) {
            key = row.first_attribute().name();
            break;
        }
    std::set<std::string> names;
    long long position = 0;
    for (const pugi::xml_node& row : rows) {
        ++position;
        const std::string where = " in <" + std::string(row.name()) + "> " + XmlRead::Where(row, position);
        bool first = true;
        for (pugi::xml_attribute a : row.attributes()) {
            const char* value = a.value();
            const bool isKey = first || IsIdName(a.name());
            first = false;
            if (isKey && IsWholeNumberText(value) && value[0] == '-')
                found.Add(std::string("negative ") + a.name() + " " + Quoted(value) + where);
            const std::optional<bool> fits = NumberFits(value);
            if (fits && !*fits && columnFits.contains(a.name()))
                found.Add(std::string(a.name()) + " " + Quoted(value) + " is beyond the range of a number" + where);
            if (!fits && columnNumbers[a.name()] > 0 && columnNumbers[a.name()] == columnRows[a.name()] - 1)
                found.Add(std::string(a.name()) + " " + Quoted(value) + " is no number, where every other row holds one" + where);
        }
        if (!nested || key.empty()) continue;
        const pugi::xml_attribute name = row.attribute(key.c_str());
        if (!name) {
            found.Add("no " + key + where);
        } else if (!names.insert(name.value()).second) {
            found.Add("repeated " + key + " " + Quoted(name.value()) + where);
        }
    }
}

}  // namespace

std::vector<std::string> XmlLoader::ValueDamage(std::string_view text, const pugi::xml_document& doc) {
    Findings found;
    if (const size_t bad = FirstBadUtf8(text); bad != std::string_view::npos)
        found.Add("bytes that are not UTF-8 at offset " + std::to_string(bad));
    // Every list of every element, breadth first with an explicit queue: no recursion.
    std::vector<pugi::xml_node> parents{doc.document_element()};
    for (size_t i = 0; i < parents.size(); ++i) {
        const pugi::xml_node parent = parents[i];
        if (!parent) continue;
        std::map<std::string, std::vector<pugi::xml_node>> lists;
        std::vector<std::string> order;
        for (const pugi::xml_node& child : ElementChildren(parent)) {
            auto& list = lists[child.name()];
            if (list.empty()) order.push_back(child.name());
            list.push_back(child);
            parents.push_back(child);
        }
        for (const std::string& name : order) CheckList(lists[name], parent != doc.document_element(), found);
    }
    return found.Take();
}

int XmlLoader::PendingReads() { return pendingReads; }

const std::vector<std::string>& XmlLoader::FailedReads() { return failedReads; }

void XmlLoader::ResetStatics() {
    pendingReads = 0;
    ++pendingEpoch;
    failedReads.clear();
}

}  // namespace tumble
