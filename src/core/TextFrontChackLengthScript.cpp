#include "core/TextFrontChackLengthScript.h"

#include <vector>

#include "engine/Log.h"
#include "engine/text/Utf8.h"
#include "engine/ui/InputField.h"

namespace tumble {

namespace {

constexpr const char* kTag = "NameLength";

// Character weights: a name may hold ten weight-1 or five weight-2 characters. Characters are
// code points; a character outside the basic plane counts as one (and as wide).
int AsciiWeight(char32_t c) { return c < 0x80 && c != U'?' ? 1 : 2; }
// The platform's default encoding is UTF-8, so "one byte" means ASCII here too.
int GbWeight(char32_t c) { return c < 0x80 ? 1 : 2; }
int UnicodeWeight(char32_t c) { return c < 0x100 ? 1 : 2; }

std::string Binary(unsigned char b) {
    if (b == 0) return "0";
    std::string s;
    for (; b; b >>= 1) s.insert(s.begin(), static_cast<char>('0' + (b & 1)));
    return s;
}

}  // namespace

void TextFrontChackLengthScript::Check() {
    if (auto* field = input.Get()) field->SetText(GetSplitName(m_SplitType));
}

std::string TextFrontChackLengthScript::GetSplitName(SplitType type) const {
    const auto* field = input.Get();
    std::vector<char32_t> t = engine::utf8::Decode(field ? field->text() : std::string());
    if (static_cast<int>(t.size()) > CHARACTER_LIMIT) t.resize(CHARACTER_LIMIT + 1);
    const std::string cut = engine::utf8::Encode(t);

    int (*weigh)(char32_t) = nullptr;
    switch (type) {
    case SplitType::ASCII: weigh = AsciiWeight; break;
    case SplitType::GB: weigh = GbWeight; break;
    case SplitType::Unicode: weigh = UnicodeWeight; break;
    case SplitType::UTF8: break;
    default: return {};
    }
    std::vector<char32_t> kept;
    int sum = 0;
    for (char32_t c : t) {
        int w = 0;
        if (type == SplitType::UTF8) {
            const std::string bytes = engine::utf8::Encode(c);
            std::string line = "[" + cut + "]";
            for (unsigned char b : bytes) line += Binary(b) + "  ";
            engine::Log::Info(kTag, line);
            engine::Log::Info(kTag, "字节数=" + std::to_string(bytes.size()));
            w = bytes.size() == 1 ? 1 : 2;
        } else {
            w = weigh(c);
        }
        if (sum + w > CHARACTER_LIMIT) break;
        sum += w;
        kept.push_back(c);
    }
    return engine::utf8::Encode(kept);
}

}  // namespace tumble
