#include "core/XmlLoader.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/XmlRead.h"
#include "engine/Files.h"
#include "engine/Log.h"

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
        if (const int depth = ElementDepth(doc); depth > maxDepth) {
            throw XmlParseError("elements nest " + std::to_string(depth) + " deep, more than the " +
                                std::to_string(maxDepth) + " its format allows");
        }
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

int XmlLoader::PendingReads() { return pendingReads; }

const std::vector<std::string>& XmlLoader::FailedReads() { return failedReads; }

void XmlLoader::ResetStatics() {
    pendingReads = 0;
    ++pendingEpoch;
    failedReads.clear();
}

}  // namespace tumble
