#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "rewards/RankInfo.h"

namespace engine {
class Object;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace tumble {

/// One row view of the rank list: place (a picture for the first three, else a number), name,
/// score and the medal the score would earn. Owned by its object; fields set by its template.
class RankItem : public engine::Component {
public:
    RankInfo info;
    engine::Handle<engine::ui::Image> rankImg;    ///< place picture
    engine::Handle<engine::ui::Text> rankText;    ///< place number
    engine::Handle<engine::ui::Text> rankName;
    engine::Handle<engine::ui::Text> rankScore;
    engine::Handle<engine::ui::Image> rankLevel;  ///< medal picture; child 0 the medal's name

    /// Shows `shown` at place index `index` (0 the best): pictures for 0 to 2, the number
    /// index + 1 up to index 9, "未上榜" beyond. The medal picture is left as it is when the
    /// score earns none.
    void Show(const RankInfo& shown, int index);

    /// The place pictures of the first three places.
    static const char* PlacePicture(int index);
    /// The template's builder (the row template and the player's row share it).
    static void BuildTemplate(engine::Object& root);
};

}  // namespace tumble
