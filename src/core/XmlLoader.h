#pragma once
#include <functional>
#include <string>

#include <pugixml.hpp>

#include "engine/Component.h"

namespace tumble {

/// Base of every configuration reader. A reader is a component; when it first runs in its scene
/// (Start) the base calls Init, which empties the reader's tables and starts its loads.
///
/// Packaged files are read through a waiting read: a routine on the reader that reads and parses
/// the file in the next frame and then calls the parse callback. If the reader's object goes away
/// first, the callback never runs. Files of the writable folder are read at once.
///
/// Any failure while reading, parsing or inside the callback is caught and logged as
/// "Exception path=<path>" (on the waiting read followed by " www.text=<text read>"); rows the
/// callback stored before the failure stay.
class XmlLoader : public engine::Component {
public:
    using LoadFinishEvent = std::function<void(pugi::xml_document&)>;

    /// Empties the tables this reader refills and starts its loads. Empty in the base.
    virtual void Init() {}
    void Start() override { Init(); }

    /// Reads `fileName` from the packaged folder: under the language folder when
    /// isNeedLanguagePath (GameData::languagePathPrefix), else from its root.
    void LoadStreamAssetsPathFileWithName(const std::string& fileName, LoadFinishEvent lfe, bool isNeedLanguagePath);
    /// Reads `fileName` from the writable folder at once.
    void LoadPersistentDataPathFileWithName(const std::string& fileName, LoadFinishEvent lfe);
    /// The waiting read for a full path.
    engine::Routine LoadDefaultXmlDataToLang(std::string path, LoadFinishEvent lfe);

    /// Path LoadStreamAssetsPathFileWithName reads.
    static std::string PackagedPath(const std::string& fileName, bool isNeedLanguagePath);
    static std::string PersistentPath(const std::string& fileName);

    /// Waiting reads started and not yet finished or dropped, across every reader. The loading
    /// screen waits for 0 before it lets the next scene in, so no table is left half-read.
    static int PendingReads();
    static void ResetStatics();

    /// Parses `text` and calls `lfe`. Any failure (not well-formed text, an exception from the
    /// callback) is logged as `failureLine` with tag "XmlLoader" and swallowed; the reason follows
    /// as a debug line. Returns true when the callback ran to its end.
    static bool ParseAndDeliver(const std::string& text, const LoadFinishEvent& lfe, const std::string& failureLine);
};

}  // namespace tumble
