#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class InputField;
}

namespace tumble {

/// Keeps a typed player name within ten narrow (or five wide) characters.
class TextFrontChackLengthScript : public engine::Component {
public:
    enum class SplitType { ASCII = 1, GB = 2, Unicode = 3, UTF8 = 4 };
    static constexpr int CHARACTER_LIMIT = 10;

    engine::Handle<engine::ui::InputField> input;
    SplitType m_SplitType = SplitType::ASCII;

    /// Bound to the input field's events in the scene.
    void Check();
    std::string GetSplitName(SplitType type) const;
};

}  // namespace tumble
