#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
/// Any failure while reading, parsing or inside the callback is caught and logged at error level as
/// "Exception path=<path>" (on the waiting read followed by " www.text=<excerpt of the text>"),
/// then the reason: the parser's message and offset, the missing or malformed attribute and its
/// row. Rows the callback stored before the failure stay. A document whose elements nest deeper
/// than its format allows, or that holds more than kMaxElements, is rejected before the callback
/// sees it.
class XmlLoader : public engine::Component {
public:
    using LoadFinishEvent = std::function<void(pugi::xml_document&)>;
    /// Element nesting of every table format: root, row and, in data.xml, the row's entries.
    static constexpr int kTableDepth = 3;

    /// Empties the tables this reader refills and starts its loads. Empty in the base.
    virtual void Init() {}
    void Start() override { Init(); }

    /// Reads `fileName` from the packaged folder: under the language folder when
    /// isNeedLanguagePath (GameData::languagePathPrefix), else from its root.
    /// `maxDepth` is the element nesting the file's format allows (see ParseAndDeliver).
    void LoadStreamAssetsPathFileWithName(const std::string& fileName, LoadFinishEvent lfe, bool isNeedLanguagePath,
                                          int maxDepth = kTableDepth);
    /// Reads `fileName` from the writable folder at once.
    void LoadPersistentDataPathFileWithName(const std::string& fileName, LoadFinishEvent lfe);
    /// The waiting read for a full path.
    engine::Routine LoadDefaultXmlDataToLang(std::string path, LoadFinishEvent lfe, int maxDepth = kTableDepth);

    /// Path LoadStreamAssetsPathFileWithName reads.
    static std::string PackagedPath(const std::string& fileName, bool isNeedLanguagePath);
    static std::string PersistentPath(const std::string& fileName);

    /// Waiting reads started and not yet finished or dropped, across every reader. The loading
    /// screen waits for 0 before it lets the next scene in, so no table is left half-read.
    static int PendingReads();
    /// Paths of the waiting reads (packaged tables) that failed to read whole since the last
    /// ResetStatics, in the order they failed.
    static const std::vector<std::string>& FailedReads();
    static void ResetStatics();

    /// Parses `text`, the content of the file at `path`, and calls `lfe`. Any failure (not
    /// well-formed text, elements nested deeper than `maxDepth`, an exception from the callback)
    /// is logged with tag "XmlLoader" as one error line, "Exception path=<path>", then, when
    /// `quoteText`, " www.text=<excerpt>", then " (<reason>)"; and swallowed. Returns true when
    /// the callback ran to its end.
    static bool ParseAndDeliver(const std::string& text, const LoadFinishEvent& lfe, const std::string& path,
                                bool quoteText = false, int maxDepth = kTableDepth);
    /// The file ParseAndDeliver is delivering now (empty outside a delivery), so row checks can
    /// name it in their log lines.
    static const std::string& DeliveringPath();
    /// Depth of the deepest element (the root is 1, an empty document 0); walks without recursion.
    static int ElementDepth(const pugi::xml_document& doc);
    /// The most elements a table may hold, its root and every row and entry counted: our largest
    /// holds a few hundred, and a saved copy grown past this (a row repeated by a faulty tool)
    /// would hold every row in memory several times over as its readers copy it.
    static constexpr int kMaxElements = 10'000;
    /// The elements of `doc`, counted up to kMaxElements + 1 (no further); walks without recursion.
    static int ElementCount(const pugi::xml_document& doc);
    /// Why `doc` is no table of a format nesting `maxDepth` deep (elements nested deeper, or
    /// more than kMaxElements of them), or "" when it is none of those.
    static std::string ShapeDamage(const pugi::xml_document& doc, int maxDepth);

    /// The most findings ValueDamage lists for one table; the rest are counted in one more line.
    static constexpr int kMaxValueFindings = 5;
    /// Damage to the values of a table that parses and keeps its shape, which every reader would
    /// otherwise take in its stride: bytes that are not UTF-8; a negative number in an id (an
    /// attribute named "id" or ending in "Id"/"id") or in a row's first attribute; a whole number
    /// beyond the int range, or a decimal beyond the float range, in an attribute that holds
    /// numbers in range on the other rows of its list; a text that is no number in an attribute
    /// that holds a number on every other row of its list; and, in the lists inside a row (the entries
    /// of data.xml, the placements of the host settings), an entry without the attribute that
    /// names the entries (the first one of the list's first entry) or with a name used before.
    /// One short line each (no quoted value longer than a few dozen bytes), list by list, at
    /// most kMaxValueFindings + 1. `text` is the file's text, `doc` its parse.
    static std::vector<std::string> ValueDamage(std::string_view text, const pugi::xml_document& doc);
};

}  // namespace tumble
