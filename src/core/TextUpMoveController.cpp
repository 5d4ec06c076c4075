/*
 * Writes a signed amount into the text, then chains two tweens: 1.5 s to anchored Y 60, then 1 s
 * to transparent white, after which the object is destroyed.
 */
#include "core/TextUpMoveController.h"

#include <cstdlib>
#include <string>

#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tumble {

void TextUpMoveController::SetGoldNumToTextUp(int n) {
    auto* text = GetComponent<engine::ui::Text>();
    if (text) {
        // Magnitude through long long so the most negative int still prints its digits.
        text->SetText(n >= 0 ? "+" + std::to_string(n) : "-" + std::to_string(std::llabs(static_cast<long long>(n))));
    }
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    // The callbacks run later, when the object or text may be gone, so they capture handles and
    // look them up again instead of keeping raw pointers.
    engine::Handle<engine::Object> self(&object());
    engine::Handle<engine::ui::Text> label(text);
    engine::Tweens::AnchorPosY(*rect, 60.0f, 1.5f).OnComplete([self, label] {
        engine::ui::Text* t = label.Get();
        // With no text left to fade, the object goes as soon as the rise ends.
        if (!t) {
            if (engine::Object* o = self.Get()) engine::Object::Destroy(o);
            return;
        }
        engine::Tweens::ColorTo(*t, engine::Color(1, 1, 1, 0), 1.0f).OnComplete([self] {
            if (engine::Object* o = self.Get()) engine::Object::Destroy(o);
        });
    });
}

}  // namespace tumble
