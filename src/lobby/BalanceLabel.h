#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"

namespace tumble {

/// Keeps a label on the balance it stands for: whenever the label is shown it reads the stored
/// balance (gold, candy or strength), however that balance was changed. The lobby's writers
/// (shop, size upgrade, rewards, purchases) store first and update their own labels only, so a
/// label that trusted them would show an old balance on another panel.
///
/// Owned by the label's object (it needs a Text there); it reads the preference once per frame
/// while shown and touches the text only when the balance differs from what it shows.
class BalanceLabel : public engine::Component {
public:
    std::string key;  ///< the preference holding the balance ("Gold", "Candy", "MyStrength")
    /// When true the label stays empty until someone first writes it (the shop's "after the
    /// purchase" line); from then on it follows the balance.
    bool waitsForFirstText = false;
    /// Called after the label changed, with the balance it shows now (the strength meter's colour).
    std::function<void(int)> onChanged;

    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
    /// Shows the stored balance now when it differs from the text.
    void Refresh();

private:
    std::optional<int> shown_;
};

}  // namespace tumble
