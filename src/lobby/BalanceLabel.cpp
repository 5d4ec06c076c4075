#include "lobby/BalanceLabel.h"

#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/ui/Text.h"

namespace tumble {

void BalanceLabel::Refresh() {
    auto* text = object().GetComponent<engine::ui::Text>();
    if (!text || key.empty()) return;
    if (waitsForFirstText && text->text().empty()) return;
    const int balance = engine::Preferences::GetInt(key, 0);
    const std::string wanted = std::to_string(balance);
    // Someone else may have written the label since (a floating count, an old value).
    if (shown_ == balance && text->text() == wanted) return;
    shown_ = balance;
    text->SetText(wanted);
    if (onChanged) onChanged(balance);
}

}  // namespace tumble
