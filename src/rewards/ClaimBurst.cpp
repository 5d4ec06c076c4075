/*
 * Builds a root object with a fixed set of picture children, then places them each frame by a
 * formula of the burst's age. Play adds the component last, and Update reaches the pieces through
 * the root's child list, so no piece is stored and child order decides direction and speed.
 */
#include "rewards/ClaimBurst.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObjects.h"

namespace tumble {
namespace {
constexpr float kPieceSize = 44.0f;
constexpr float kSpeed = 260.0f;  ///< canvas units per second at the start
constexpr float kFall = 420.0f;   ///< canvas units per second squared
constexpr float kTau = 6.2831853f;
}  // namespace

ClaimBurst* ClaimBurst::Play(engine::Object& button, const std::string& spritePath, engine::Color colour) {
    engine::Object* root = engine::ui::CreateUiObject("ClaimBurst", &button.transform(), {0.0f, 0.0f});
    const std::shared_ptr<engine::Sprite> sprite = engine::Assets::Load<engine::Sprite>(spritePath);
    for (int i = 0; i < kPieces; ++i) {
        engine::Object* piece = engine::ui::CreateUiObject("Piece" + std::to_string(i + 1), &root->transform(),
                                                           {kPieceSize, kPieceSize});
        auto* image = piece->AddComponent<engine::ui::Image>();
        // The pieces sit in the button's own subtree; as raycast targets they could catch the
        // clicks meant for it.
        image->raycastTarget = false;
        if (sprite) image->SetSprite(*sprite);
        else image->SetColor(colour);
    }
    return root->AddComponent<ClaimBurst>();
}

void ClaimBurst::Update() {
    age_ += engine::Time::deltaTime();
    // Returning here also keeps a zero or negative fade out of the size and alpha below.
    if (age_ >= kSeconds) {
        engine::Object::Destroy(&object());
        return;
    }
    // Positions come from the total age rather than the last frame's place, so uneven frame times
    // do not bend the path.
    const float t = age_;
    const float fade = 1.0f - t / kSeconds;
    int i = 0;
    for (engine::Transform* child : object().transform().children()) {
        // Evenly round the ring, every other piece a little faster.
        const float angle = kTau * (static_cast<float>(i) + 0.25f) / static_cast<float>(kPieces);
        const float speed = kSpeed * (i % 2 == 0 ? 1.0f : 0.75f);
        const float x = std::cos(angle) * speed * t;
        // At t = 0.5 a fast piece has flown 130 units outward, and the fall term has pulled it
        // down by 52.5.
        const float y = std::sin(angle) * speed * t - 0.5f * kFall * t * t;
        if (auto* rect = child->object().GetComponent<engine::ui::RectTransform>()) {
            rect->SetAnchoredPosition({x, y});
            const float size = kPieceSize * (0.6f + 0.4f * fade);
            rect->SetSizeDelta({size, size});
        }
        if (auto* image = child->object().GetComponent<engine::ui::Image>()) {
            engine::Color c = image->color();
            // The factor 1.5 holds the alpha at 1 until fade drops below 2/3, about 0.27 s in;
            // after that it runs down to 0.
            c.a = std::clamp(fade * 1.5f, 0.0f, 1.0f);
            image->SetColor(c);
        }
        ++i;
    }
}

}  // namespace tumble
