#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
struct Sprite;
}

namespace tumble {

/// How the localisation pass reaches the interface's text and image widgets. The interface
/// layer fills it in once at start-up; with an entry missing, the pass skips that kind of
/// widget. Every widget handed out is a component; its object's name drives the pass.
struct LocalisedWidgets {
    /// Every text widget alive, on active and inactive objects alike.
    std::function<std::vector<engine::Component*>()> texts;
    std::function<std::string(engine::Component& text)> getText;
    std::function<void(engine::Component& text, const std::string& value)> setText;
    /// Gives the widget the font resource at `fontPath` (the interface keeps its own font when
    /// it has none there).
    std::function<void(engine::Component& text, const std::string& fontPath)> setFont;
    /// Every image widget alive, on active and inactive objects alike.
    std::function<std::vector<engine::Component*>()> images;
    /// The image widget of an object, or nullptr.
    std::function<engine::Component*(engine::Object& object)> imageOf;
    /// Sets (or, with nullptr, clears) the widget's sprite.
    std::function<void(engine::Component& image, std::shared_ptr<engine::Sprite> sprite)> setSprite;
};

/// Localises every text and image widget when it starts: texts by the id at the end of their
/// object's name ("title_10600") or else by their current source text, images by that id under
/// the language's image folder; every text gets the localisation font.
class LanguageTool : public engine::Component {
public:
    static std::string font;
    static LocalisedWidgets widgets;

    void Start() override;
    /// Localises the scene just built at once and puts a fresh pass on its "Main Camera" (or, in
    /// a scene without one, on an object of its own), which runs again when it starts.
    static void AddToScene();
    void ChangeAllFontOfScene();
    void ChangleAllPics();

    /// The localised text for a text widget (empty: leave it as it is).
    static std::string GetLetterByTxtName(engine::Component& txt);
    /// The same from the object's name and the widget's current text.
    static std::string GetLetterByTxtName(const std::string& objectName, const std::string& currentText);
    /// The sprite path for an image widget (empty: leave it as it is).
    static std::string GetPathByName(engine::Component& img);
    static std::string GetPathByName(const std::string& objectName);

    static void ResetStatics();
};

}  // namespace tumble
