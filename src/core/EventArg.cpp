#include "core/EventArg.h"

#include "engine/Numbers.h"

namespace tumble {

std::string EventArg::ToText() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const { return engine::Numbers::FormatFloat(v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value_);
}

}  // namespace tumble
