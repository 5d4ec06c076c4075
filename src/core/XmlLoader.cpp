#include "core/XmlLoader.h"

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
                                                 bool isNeedLanguagePath) {
    // Every platform takes the waiting road: the callback arrives in a later frame, as it does
    // on the phone, so no reader comes to depend on another table being filled at parse time.
    StartCoroutine(LoadDefaultXmlDataToLang(PackagedPath(fileName, isNeedLanguagePath), std::move(lfe)));
}

void XmlLoader::LoadPersistentDataPathFileWithName(const std::string& fileName, LoadFinishEvent lfe) {
    const std::string path = PersistentPath(fileName);
    std::optional<std::string> text = engine::Files::ReadText(path);
    if (!text) {
        engine::Log::Error(kTag, "Exception path=" + path);
        engine::Log::Debug(kTag, "file could not be read");
        return;
    }
    ParseAndDeliver(*text, lfe, "Exception path=" + path);
}

engine::Routine XmlLoader::LoadDefaultXmlDataToLang(std::string path, LoadFinishEvent lfe) {
    PendingReadGuard pending;
    co_await engine::NextFrame();
    // A missing file reads as empty text and is reported by the parse failure below, with the
    // same line an unreadable file gives.
    const std::string text = engine::Files::ReadText(path).value_or(std::string());
    ParseAndDeliver(text, lfe, "Exception path=" + path + " www.text=" + text);
}

bool XmlLoader::ParseAndDeliver(const std::string& text, const LoadFinishEvent& lfe, const std::string& failureLine) {
    std::string reason;
    try {
        pugi::xml_document doc;
        pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
        if (!parsed) throw XmlParseError(std::string("not well-formed: ") + parsed.description());
        if (lfe) lfe(doc);
        return true;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = "unknown failure";
    }
    engine::Log::Error(kTag, failureLine);
    engine::Log::Debug(kTag, reason);
    return false;
}

int XmlLoader::PendingReads() { return pendingReads; }

void XmlLoader::ResetStatics() {
    pendingReads = 0;
    ++pendingEpoch;
}

}  // namespace tumble
