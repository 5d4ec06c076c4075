#include "lobby/BalanceLabel.h"

#include <string>

#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace tumble {

void BalanceLabel::OnEnable() {
    listening_ = Wallet::Listen([this](Currency changed, int) {
        if (changed == currency) Refresh();
    });
    Refresh();
}

void BalanceLabel::Refresh() {
    auto* text = object().GetComponent<engine::ui::Text>();
    if (!text) return;
    const int balance = Wallet::Balance(currency);
    const std::string wanted = std::to_string(balance);
    // Someone else may have written the label since (a floating count, an old value).
    if (shown_ == balance && text->text() == wanted) return;
    shown_ = balance;
    text->SetText(wanted);
}

}  // namespace tumble
