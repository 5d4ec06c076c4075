#pragma once
#include <string_view>

namespace tumble {

/// True when `name` names a file directly inside an asset folder: not empty, no folder
/// separators, no drive, not "." or "..". Names read from device copies (which anyone with
/// the device can edit) are checked with it before they become asset paths.
bool IsPlainAssetName(std::string_view name);

}  // namespace tumble
