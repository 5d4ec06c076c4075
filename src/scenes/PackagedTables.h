#pragma once
#include <string>
#include <vector>

namespace tumble {

/// The boot's health check of the packaged data folder, over what the boot's readers do not see
/// on their own: every table of the folder and of each language folder parses and has rows; the
/// rows' keys are unique; a language folder's table has its root table's rows with the same
/// fields (a translation changes texts, never the shape or a number into a text); the packaged
/// tables behind the player's device copies (bag, missions, award ladder) read row by row; the
/// host settings hold their analytics key and every ad placement, each section once; the numbers
/// that count, price, time or name a kind are not negative; and no table's values are
/// damaged the way the loader base tells (XmlLoader::ValueDamage: text that is not UTF-8,
/// negative ids, numbers beyond range, entries of a list unnamed or named twice).
namespace PackagedTables {

struct Damage {
    std::string path;
    std::string why;  ///< one short line
};

/// Every damaged table of `dataDir`, in a fixed order (root folder, then language folders, each
/// by file name): one entry for its first fault of shape, then one per value damage; empty when
/// all are sound.
std::vector<Damage> Check(const std::string& dataDir);

}  // namespace PackagedTables

}  // namespace tumble
