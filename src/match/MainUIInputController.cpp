#include "match/MainUIInputController.h"

#include <vector>

#include "core/DefaultPlayerName.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/text/Utf8.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace tumble {

namespace {

/// The whitespace a name may not hold: the ASCII controls and spaces and Unicode's spaces and
/// line breaks (a pasted ideographic or no-break space would look like an empty name).
bool IsWhitespace(char32_t c) {
    switch (c) {
        case U'\t': case U'\n': case U'\v': case U'\f': case U'\r': case U' ':
        case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

}  // namespace

void MainUIInputController::Start() {
    engine::ui::InputField* field = InputText.Get();
    if (!field) return;
    // The default name is what the empty field shows; it stays the placeholder's, so that what
    // the player types replaces it instead of being appended to it.
    const auto* placeholder = dynamic_cast<const engine::ui::Text*>(field->placeholder.Get());
    const std::string defaultName = placeholder ? placeholder->text() : std::string();
    std::string name = engine::Preferences::GetString("Name");
    if (name.empty()) name = field->text().empty() ? defaultName : field->text();
    // A default name is stored in the language the lobby shows, whichever language's default
    // the field or the save held.
    const bool untyped = name == defaultName || IsDefaultPlayerName(name);
    if (untyped) name = DefaultPlayerName();
    engine::Preferences::SetString("Name", name);
    field->SetTextWithoutNotify(untyped ? std::string() : name);
}

void MainUIInputController::OnChanged() {
    engine::ui::InputField* field = InputText.Get();
    if (!field) return;
    const std::string fitted = FitName(field->text());
    if (fitted != field->text()) field->SetTextWithoutNotify(fitted);
    engine::Log::Debug("NameField", "123123123");
}

std::string MainUIInputController::FitName(std::string_view text) {
    int width = 0;
    std::vector<char32_t> kept;
    for (char32_t c : engine::utf8::Decode(text)) {
        width += c > 254 ? 2 : 1;
        if (width > kMaxNameWidth) break;
        kept.push_back(c);
    }
    std::erase_if(kept, IsWhitespace);
    return engine::utf8::Encode(kept);
}

}  // namespace tumble
