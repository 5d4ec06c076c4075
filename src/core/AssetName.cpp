/*
 * Rejects names that could leave their asset folder or cut a C string short.
 */
#include "core/AssetName.h"

namespace tumble {

bool IsPlainAssetName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    return true;
}

}  // namespace tumble
