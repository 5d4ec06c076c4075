/*
 * Counts frames between two readings of the real-time clock and turns them into a rate once the
 * interval has passed, then restarts the count.
 */
#include "core/ShowFPS.h"

#include <cstdio>

#include "engine/Time.h"
#include "engine/ui/Text.h"

namespace tumble {

void ShowFPS::Start() { Begin(engine::Time::realtimeSinceStartup()); }

void ShowFPS::Update() { Tick(engine::Time::realtimeSinceStartup()); }

void ShowFPS::Begin(float now) {
    f_LastInterval = now;
    i_Frames = 0;
}

void ShowFPS::Tick(float now) {
    ++i_Frames;
    if (now > f_LastInterval + f_UpdateInterval) {
        // Divides by the time that really passed, not the nominal interval: 31 frames in 0.62 s
        // give 50.
        f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
        i_Frames = 0;
        f_LastInterval = now;
        if (engine::ui::Text* t = label.Get()) t->SetText(Label());
    }
}

std::string ShowFPS::Label() const {
    char text[32];
    std::snprintf(text, sizeof text, "FPS:%.2f", static_cast<double>(f_Fps));
    return text;
}

}  // namespace tumble
