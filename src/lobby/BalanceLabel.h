#pragma once
#include <optional>

#include "engine/Component.h"
#include "records/Wallet.h"

namespace tumble {

/// Keeps a label on the balance it stands for (gold, candy or strength): it shows the balance
/// when it is enabled and after every change the Wallet reports while it is, whoever made it.
///
/// Owned by the label's object (it needs a Text there); it listens only while enabled and
/// touches the text only when the balance differs from what it shows.
class BalanceLabel : public engine::Component {
public:
    Currency currency = Currency::Gold;

    void OnEnable() override;
    void OnDisable() override { listening_.Reset(); }
    /// Shows the stored balance now when it differs from the text.
    void Refresh();

private:
    std::optional<int> shown_;
    Wallet::Subscription listening_;
};

}  // namespace tumble
