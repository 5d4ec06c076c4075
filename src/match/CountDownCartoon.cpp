/*
 * Derives the text and size of the count from the game time since OnEnable, so no frame depends on
 * the one before and enabling the object again restarts it.
 */
#include "match/CountDownCartoon.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"

namespace tumble {

// At 1.0 s, 1.0 / 0.85 is cut to 1 and gives "2"; after 2.55 s the clamp holds "GO".
std::string CountDownCartoon::TextAt(float elapsed) {
    static const char* const kCount[] = {"3", "2", "1", "GO"};
    const int step = std::clamp(static_cast<int>(elapsed / kTick), 0, 3);
    return kCount[step];
}

void CountDownCartoon::OnEnable() {
    shownAt_ = engine::Time::timeAsDouble();
    Show();
}

void CountDownCartoon::Update() { Show(); }

void CountDownCartoon::Show() {
    const float elapsed = static_cast<float>(engine::Time::timeAsDouble() - shownAt_);
    engine::Transform* label = transform().Find("Text");
    if (!label) return;
    if (auto* text = label->object().GetComponent<engine::ui::Text>()) {
        const std::string shown = TextAt(elapsed);
        if (text->text() != shown) text->SetText(shown);
    }
    // Each number pops in at 1.5 times its size and settles within a third of its tick.
    const float intoTick = std::fmod(std::max(elapsed, 0.0f), kTick) / (kTick / 3.0f);
    // At 0.15 s into a tick, intoTick is about 0.53 and the scale about 1.24.
    const float scale = 1.0f + 0.5f * (1.0f - std::min(intoTick, 1.0f));
    label->SetLocalScale(engine::Vector3(scale, scale, 1.0f));
}

}  // namespace tumble
