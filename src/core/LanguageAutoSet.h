#pragma once
#include <string>

#include "engine/Component.h"

namespace tumble {

/// Text and image lookups in the selected language. Only the class-wide operations are used; the
/// component itself does nothing.
class LanguageAutoSet : public engine::Component {
public:
    /// The id's text in the selected language. When that is missing or empty, `value` (callers
    /// pass the Chinese source text) unless it is empty too.
    static std::string GetLang(int key, const std::string& value = {});
    /// The selected language's text for a source text; empty when the source text is unknown,
    /// its id is 0 or below, or the language copy lacks it.
    static std::string GetLangByLetter(const std::string& value);
    /// The selected language's text for a source text that a table carries (a pick-up's name, a
    /// statistic's label); the source text itself when the language tables lack it.
    static std::string GetLangBySource(const std::string& value);
    /// The language's image folder followed by the image's relative path (the folder alone when
    /// the id has no entry).
    static std::string GetPicPathById(int id);
    /// The image folder of a language's folder prefix (GameData::PathPrefixOf).
    static std::string PictureFolder(const std::string& prefix);
    /// Gives the object's image widget the sprite at GetPicPathById(id); no sprite there clears
    /// it. A missing object does nothing.
    static void AddInternationIconOnGB(engine::Object* gObject, int id);
};

}  // namespace tumble
