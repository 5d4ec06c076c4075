#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

/// A list of listeners raised together (the widgets' change and click events).
/// Invoke calls the listeners present when it starts, in the order they were added; listeners
/// may add or remove listeners (effective from the next Invoke) and may destroy objects.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.emplace_back(++nextId_, std::move(listener));
        return nextId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(Args... args) const {
        const auto copy = listeners_;
        for (const auto& entry : copy)
            if (entry.second) entry.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 0;
};

}  // namespace engine::ui
